#pragma once
// One tile of the board. It finds the anchor points of its model, remembers who owns it and which
// buildings the server says stand on it, and turns each change into scene objects: a flag or an
// island for bare land, up to three buildings, a landmark, the monopoly and olympic marks and the
// toll multiplier text. Constructions and demolitions play with fixed delays and report their end
// through a callback. The tile decides nothing: the game flow calls it with what the server said.
// It is the game's ITileInfo: the game manager and the panels reach it through the board.
#include <boost/json/object.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "board/BuildItemInfo.h"
#include "board/StationInfo.h"
#include "core/BuildingLevel.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/BoardContext.h"
#include "game/ITileInfo.h"
#include "rules/Tile.h"

namespace Engine {
class Animation;
class GameObject;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Velmor {

class TileInfo : public Engine::Component, public ITileInfo {
public:
    static constexpr int BUILDING_COUNT = 8;
    using Callback = std::function<void()>;

    // Authored with the board.
    Data::Tile TileData;
    std::string m_MarkSpriteName;

    Engine::Ref<Engine::Transform> station;
    Engine::Ref<Engine::Transform> olympic;
    Engine::Ref<Engine::Transform> monopoly;
    Engine::Ref<Engine::GameObject> Fx_Monopoly;
    int ratio = 0;   // the toll multiplier last set through SetMulti (0 or below: none)

    const float createDelay = 1.5f;
    const float destroyDelay = 1.5f;
    Engine::Vector3 defaultPos;

    // What the tile reads of the game (its owners' colours and characters); the board hands it on.
    void SetContext(std::shared_ptr<const BoardContext> context) { m_Context = std::move(context); }

    // Finds the anchors, the title and multiplier texts and the block animation in `tileObject`.
    void SetRefObject(Engine::GameObject* tileObject);

    void Build(const std::string& owner, const std::vector<std::int32_t>* list, Callback callback = {},
               bool bankrupt = false);
    void Build(const std::string& owner, const std::optional<std::vector<std::int32_t>>& list, Callback onEnd,
               bool bankrupt) override {
        Build(owner, list ? &*list : nullptr, std::move(onEnd), bankrupt);
    }
    void AllDestroy(Callback callback = {}) override;
    // Back to the bank: every building and the flag removed with their animation, no marks, no
    // multiplier, no owner.
    void Release() override;
    void DestroyCommonBuilding(Callback callback);
    void DestroyBuilding(BuildingLevel level, Callback callback);
    void VisibleBuilding(bool visible);

    // Entry 4, 5 or 6 above 0: the list raises a landmark.
    static bool IsBuiltLandmark(const std::vector<std::int32_t>& list);
    // How many entries equal 1.
    static int BuiltCount(const std::vector<std::int32_t>& list);

    Engine::GameObject* CreateObject(const std::string& path, Engine::Transform* parent);
    Engine::GameObject* CreateLandmark(BuildingLevel level, const std::string& characterName, const std::string& colour);

    void MonopolySet(bool on) override;
    void SetMulti(int value);
    void SetMulti(const std::string& text) override;
    float GetRatio() const { return ratio <= 0 ? 1.0f : static_cast<float>(ratio); }
    void SetTitleName(const std::string& text);
    void SetPriceText(const std::string& text);
    void SetPassageDouble();
    void ResetPassagePrice();

    // Where pieces stand on this tile; bExist is false when the model has no "station" (or it went).
    StationInfo GetStation() const { return StationInfo{static_cast<bool>(station), station}; }
    Engine::Animation* AnimControl() const { return mAnim.Get(); }
    const std::string& TileOwner() const override { return mTileOwner; }
    const std::vector<std::int32_t>& BuildList() const override { return mBuildList; }
    const std::array<Engine::Ref<Engine::GameObject>, BUILDING_COUNT>& BuildedObjects() const { return mBuildedObject; }
    std::int64_t TakeOverPrice() const override { return mTakeOverPrice; }
    void SetTakeOverPrice(std::int64_t price) override { mTakeOverPrice = price; }

    // The game's view of the tile.
    const std::string& ObjectID() const override { return TileData.ObjectID; }
    TileType Type() const override { return TileData.eTileType; }
    const Data::Tile& Desc() const override { return TileData; }
    std::string FlagSprite() const override;
    float Multiplier() const override { return GetRatio(); }

    // The olympic effect standing on the tile (the game flow makes and removes it) and its anchor.
    Engine::GameObject* OlympicEffect() const override { return m_OlympicEffect.Get(); }
    void SetOlympicEffect(Engine::GameObject* effect) override { m_OlympicEffect = effect; }
    Engine::Transform* OlympicAnchor() const override { return olympic.Get(); }

    Engine::TextMesh* TitleText() const { return tm_Title.Get(); }
    Engine::TextMesh* MultiText() const { return tm_multi.Get(); }
    Engine::TextMesh* PriceText() const { return m_PriceLabel.Get(); }
    Engine::Transform* Anchor(BuildingLevel level) const;
    std::size_t QueuedBuildings() const { return buildQ.size(); }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override;

private:
    Engine::Routine BuildRoutine(Callback callback, bool bankrupt);
    Engine::Routine LandmarkRoutine(Callback callback);
    Engine::Routine DestroyRoutine(int slot);
    Engine::Routine CallAfter(float seconds, Callback callback);
    // Puts an effect at `at`'s position with identity rotation, removed after `lifetime`.
    void Effect(const std::string& path, Engine::GameObject* at, float lifetime);
    void RaiseLandmark(Callback callback);
    std::string OwnerColour() const;

    Engine::Ref<Engine::GameObject> m_OlympicEffect;
    Engine::Ref<Engine::Animation> mAnim;
    int m_doubleCount = 1;
    Engine::Ref<Engine::TextMesh> m_PriceLabel;
    Engine::Ref<Engine::TextMesh> tm_Title;
    Engine::Ref<Engine::TextMesh> tm_multi;
    std::string mTileOwner;
    std::vector<std::int32_t> mBuildList;
    Engine::Ref<Engine::GameObject> mRefObject_BuildA;
    Engine::Ref<Engine::GameObject> mRefObject_BuildB;
    Engine::Ref<Engine::GameObject> mRefObject_BuildC;
    Engine::Ref<Engine::GameObject> mRefObject_BuildD;
    Engine::Ref<Engine::GameObject> mRefObject_Landmark;
    std::array<Engine::Ref<Engine::GameObject>, BUILDING_COUNT> mBuildedObject;
    std::int64_t mTakeOverPrice = 0;
    std::queue<BuildItemInfo> buildQ;
    std::string m_OwnerCharacter;   // the owner's character with every "001" removed, for landmarks
    int m_OwnerColour = -1;
    std::shared_ptr<const BoardContext> m_Context;
};

}  // namespace Velmor
