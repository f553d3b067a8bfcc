#pragma once
// The component on each flag, building and island model: plays its construction, removal and
// bankruptcy clips on the building and its shadow (or water).
#include <boost/json/object.hpp>

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animation;
class GameObject;
}  // namespace Engine

namespace Velmor {

enum class eBuildingType { Common = 0, Vacation = 1 };

class BuildingInfo : public Engine::Component {
public:
    eBuildingType BuildingType = eBuildingType::Common;
    // Authored as child names of the model.
    std::string BuildingObjName = "Building";
    std::string ShadowObjName = "Shadow";

    Engine::GameObject* BuildingObj() const { return m_BuildingObj.Get(); }
    Engine::GameObject* ShadowObj() const { return m_ShadowObj.Get(); }
    Engine::Animation* buildingAnim() const { return m_BuildingAnim.Get(); }
    Engine::Animation* shadowAnim() const { return m_ShadowAnim.Get(); }

    void PlayBuild();
    void PlayRemove();
    void PlayBankrupt();

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override;

private:
    void Play(Engine::Animation* anim, const char* clip);

    Engine::Ref<Engine::GameObject> m_BuildingObj;
    Engine::Ref<Engine::GameObject> m_ShadowObj;
    Engine::Ref<Engine::Animation> m_BuildingAnim;
    Engine::Ref<Engine::Animation> m_ShadowAnim;
};

}  // namespace Velmor
