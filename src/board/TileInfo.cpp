/*
 * Turns the building lists and multipliers it is handed into objects, effects, sounds and texts on
 * one tile. SetRefObject finds the anchors and labels first, and Build then hangs prefabs on those
 * anchors. Each standing object sits in mBuildedObject at the index of its list entry, and the
 * build and demolition paths test that slot before acting. Buildings pass through a queue that a
 * coroutine empties, while a landmark first waits for the demolition of what stands there.
 * Callbacks report the end after fixed delays, not when an animation finishes.
 */
#include "board/TileInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "assets/ResManager.h"
#include "board/BuildingInfo.h"
#include "core/EnumName.h"
#include "core/PlayerColor.h"
#include "data/SoundManager.h"
#include "engine/anim/Animation.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/resource/JsonFields.h"
#include "engine/resource/Prefab.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "rules/BuildingRules.h"

namespace Velmor {

namespace {

constexpr const char* FX_CONSTRUCT = "Effect/Fx_Building_Contruct";
constexpr const char* FX_REMOVE = "Effect/Fx_Building_Remove";
constexpr const char* FX_MONOPOLY = "Effect/Fx_Monopoly";
constexpr const char* FX_TILE_MONOPOLY = "Effect/Fx_Tile_Monopoly";

// The flag and the buildings stand where their entry is exactly 1; a landmark entry other than 0
// is raised, and any landmark entry above 0 makes a landmark list.
using Common::BuildingRules;
using Reading = BuildingRules::Reading;

void PlaySound(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_One(key);
}

// The search restarts from the beginning after each cut, so a "001" formed by the cut goes too:
// "000101" becomes "001" and then an empty string.
std::string WithoutEvery001(std::string s) {
    for (auto at = s.find("001"); at != std::string::npos; at = s.find("001")) s.erase(at, 3);
    return s;
}

// Used for effects: a missing prefab gives null without a log entry, whereas CreateObject logs an
// error for buildings.
Engine::GameObject* Load(const std::string& path, Engine::Transform* parent) {
    auto prefab = ResManager::Instance().LoadObject(path);
    if (prefab == nullptr) return nullptr;
    return prefab->Instantiate(parent);
}

}  // namespace

// Taken once on waking, so later moves of the tile do not change it.
void TileInfo::Awake() { defaultPos = transform()->localPosition(); }

// TileData must be filled before this call, because the tile type decides which block path is
// searched. An anchor that is not found is logged and left null, and the search goes on.
void TileInfo::SetRefObject(Engine::GameObject* tileObject) {
    if (tileObject == nullptr) return;
    auto fail = [&](const std::string& what) { Engine::Log::Error(tileObject->name() + " : " + what + " not found"); };
    const TileType type = TileData.eTileType;
    // Only these two types have a block with building anchors and texts. On other types those
    // references stay null, Anchor returns null and the text setters do nothing.
    if (type == TileType::TileType_Land || type == TileType::TileType_VacationSpot) {
        const std::string f = type == TileType::TileType_Land ? "Block_BasicTile/Block" : "Block_VacationTile/Block";
        auto find = [&](const char* leaf, Engine::Ref<Engine::GameObject>& into) {
            // For a land tile and "BuildA" the path searched is "Block_BasicTile/Block/BuildA".
            into = tileObject->Find(f + "/" + leaf);
            if (!into) fail(f + "/" + leaf);
        };
        find("BuildA", mRefObject_BuildA);
        find("BuildB", mRefObject_BuildB);
        find("BuildC", mRefObject_BuildC);
        find("BuildD", mRefObject_BuildD);
        find("LandMark", mRefObject_Landmark);
        auto text = [&](const char* leaf) -> Engine::TextMesh* {
            Engine::GameObject* o = tileObject->Find(f + "/" + leaf);
            return o != nullptr ? o->GetComponent<Engine::TextMesh>() : nullptr;
        };
        tm_Title = text("TextMesh");
        tm_multi = text("TextMesh_multi");
        // The price label may be missing without an error, unlike the title and the multiplier.
        m_PriceLabel = text("Price");
        if (!tm_Title) fail(f + "/TextMesh");
        if (!tm_multi) fail(f + "/TextMesh_multi");
        // Comes after tm_multi is found, so that the authored text of the label is cleared along
        // with ratio.
        SetMulti("0");
    }
    auto child = [&](const char* name) -> Engine::Transform* {
        Engine::GameObject* o = tileObject->Find(name);
        if (o == nullptr) fail(name);
        return o != nullptr ? o->transform() : nullptr;
    };
    station = child("station");
    olympic = child("olympic");
    monopoly = child("monopoly");
    const auto anims = tileObject->GetComponentsInChildren<Engine::Animation>(true);
    mAnim = anims.empty() ? nullptr : anims.front();
}

bool TileInfo::IsBuiltLandmark(const std::vector<std::int32_t>& list) {
    return BuildingRules::HasLandmark(list, Reading::AtLeastOne);
}

int TileInfo::BuiltCount(const std::vector<std::int32_t>& list) {
    return BuildingRules::CountStanding(list, Reading::ExactlyOne);
}

// The anchor names run one letter ahead of the levels: LAND stands on BuildA, BUILDING_A on
// BuildB, and BUILDING_C on BuildD. The remaining levels share the landmark anchor. Returns null
// when the anchor was not found or is gone.
Engine::Transform* TileInfo::Anchor(BuildingLevel level) const {
    const Engine::Ref<Engine::GameObject>* ref = nullptr;
    switch (level) {
        case BuildingLevel::LAND: ref = &mRefObject_BuildA; break;
        case BuildingLevel::BUILDING_A: ref = &mRefObject_BuildB; break;
        case BuildingLevel::BUILDING_B: ref = &mRefObject_BuildC; break;
        case BuildingLevel::BUILDING_C: ref = &mRefObject_BuildD; break;
        default: ref = &mRefObject_Landmark; break;
    }
    Engine::GameObject* o = ref->Get();
    return o != nullptr ? o->transform() : nullptr;
}

// The whole name is lowered, so a mark name "Ab" gives "flag_ab". The character goes through
// unsigned char because tolower is undefined for negative values.
std::string TileInfo::FlagSprite() const {
    std::string name = "flag_" + m_MarkSpriteName;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The enum name is the colour suffix of the prefab paths, so renaming a PlayerColor value changes
// which prefabs are loaded. m_OwnerColour is -1 until Build has stored an owner's colour.
std::string TileInfo::OwnerColour() const { return EnumName(static_cast<PlayerColor>(m_OwnerColour)); }

// Three cases, tested in this order: a landmark, a lone flag, then separate buildings. Without a
// landmark the call only adds objects: an entry that has gone back to 0 does not take its building
// down, which is left to the destroy methods. The bankrupt flag changes only the animation of
// queued buildings.
void TileInfo::Build(const std::string& owner, const std::vector<std::int32_t>* list, Callback callback, bool bankrupt) {
    const PlayerData* player = owner.empty() || m_Context == nullptr ? nullptr : m_Context->Player(owner);
    if (player == nullptr || list == nullptr) {
        // Nothing to raise; the end is still reported so that the game flow goes on.
        if (callback) callback();
        return;
    }
    // Colour, character and list are stored before any branch, because the paths below and the
    // delayed RaiseLandmark read them from the members.
    m_OwnerColour = player->iColor;
    m_OwnerCharacter = WithoutEvery001(player->CharID);
    mBuildList = *list;

    if (IsBuiltLandmark(mBuildList)) {
        mTileOwner = owner;
        // The landmark waits until the flag and buildings are gone, about 1.6 s, or goes up at
        // once on an empty tile. The lambda copies the callback because it may run long after
        // Build has returned.
        DestroyCommonBuilding([this, callback] { RaiseLandmark(callback); });
        return;
    }
    // A list of 1,0,0,0 is bare land and gets the flag or island. With 1,1,0,0 the count is 2, so
    // no flag is made and BUILDING_A is queued below; a flag already standing stays.
    if (BuildingRules::Stands(mBuildList, 0, Reading::ExactlyOne) && BuiltCount(mBuildList) == 1) {
        mTileOwner = owner;
        if (!mBuildedObject[0]) {
            const bool resort = TileData.eTileType == TileType::TileType_VacationSpot;
            const std::string path =
                (resort ? "Prefabs/Island/Island_" : "Prefabs/Building_New/Flag_") + OwnerColour();
            Engine::GameObject* made = CreateObject(path, Anchor(BuildingLevel::LAND));
            mBuildedObject[0] = made;
            if (made != nullptr) {
                Effect(FX_CONSTRUCT, made, createDelay);
                if (auto* info = made->GetComponent<BuildingInfo>()) info->PlayBuild();
            }
        }
    } else {
        static constexpr const char* PATHS[] = {"", "Prefabs/Building_New/BuildingA_", "Prefabs/Building_New/BuildingB_",
                                                "Prefabs/Building_New/BuildingC_"};
        for (std::size_t j = 0; j < mBuildList.size() && j < BUILDING_COUNT; ++j) {
            // An occupied slot is skipped, so a repeated list does not stack a second building on
            // the first.
            if (!BuildingRules::Stands(mBuildList, static_cast<std::int32_t>(j), Reading::ExactlyOne) || mBuildedObject[j])
                continue;
            mTileOwner = owner;
            // PATHS has entries for 1 to 3 only. Entry 0 can still set the owner here but queues
            // nothing.
            if (j >= 1 && j <= 3) {
                const auto level = static_cast<BuildingLevel>(j);
                buildQ.push(BuildItemInfo{PATHS[j] + OwnerColour(), level, Anchor(level)});
            }
        }
    }
    // Also started with an empty queue, as after a flag, so that the callback still comes, 0.5 s
    // later.
    StartCoroutine(BuildRoutine(std::move(callback), bankrupt));
}

// Raises the queued buildings one by one, 0.3 s apart, then waits 0.5 s before reporting: one
// building ends after about 0.8 s, three after about 1.4 s. The callback is taken by value since
// the routine outlives the call that started it.
Engine::Routine TileInfo::BuildRoutine(Callback callback, bool bankrupt) {
    while (!buildQ.empty()) {
        // Copied before the pop, which destroys the queue's own element.
        BuildItemInfo item = buildQ.front();
        buildQ.pop();
        Engine::GameObject* made = CreateObject(item.Path, item.RefObj.Get());
        // A failed creation leaves the slot empty, so a later Build with the same list tries
        // again.
        mBuildedObject[static_cast<std::size_t>(item.SetBuilding)] = made;
        if (made != nullptr) {
            Effect(FX_CONSTRUCT, made, createDelay);
            if (auto* info = made->GetComponent<BuildingInfo>()) {
                if (bankrupt)
                    info->PlayBankrupt();
                else
                    info->PlayBuild();
            }
        }
        co_await Engine::WaitForSeconds(0.3f);
    }
    co_await Engine::WaitForSeconds(0.5f);
    if (callback) callback();
}

// Reads mBuildList when it runs, which may be well after Build stored it. If the list has been
// cleared by then, nothing is raised and the callback comes at once.
void TileInfo::RaiseLandmark(Callback callback) {
    bool raised = false;
    for (int j = 6; j >= 4; --j) {
        // Any value other than 0 counts here, while the choice of the landmark path in Build needs
        // an entry of at least 1.
        if (!BuildingRules::Stands(mBuildList, j, Reading::NonZero)) continue;
        Engine::GameObject* made = CreateLandmark(static_cast<BuildingLevel>(j), m_OwnerCharacter, OwnerColour());
        mBuildedObject[static_cast<std::size_t>(j)] = made;
        if (made != nullptr) {
            if (auto* anim = made->GetComponentInChildren<Engine::Animation>()) anim->Play("Landmark_Build_ABC");
            Effect(FX_CONSTRUCT, made, createDelay);
        }
        PlaySound("Landmark");
        raised = true;
    }
    // One end for the whole landmark, even when the list names more than one level.
    if (raised) StartCoroutine(CallAfter(0.5f, std::move(callback)));
    else if (callback) callback();
}

Engine::GameObject* TileInfo::CreateLandmark(BuildingLevel level, const std::string& characterName,
                                             const std::string& colour) {
    const auto slot = static_cast<std::size_t>(level);
    // A landmark already in the slot is handed back instead of a second one being made, so a
    // replacement needs the slot emptied first.
    if (slot < BUILDING_COUNT && mBuildedObject[slot]) return mBuildedObject[slot].Get();
    static constexpr const char* LETTERS[] = {"A", "B", "C"};
    // The distance from LANDMARK_A picks the letter: 0 gives A, 1 gives B, 2 gives C. Other levels
    // return null, which keeps the index inside LETTERS.
    const int letter = static_cast<int>(level) - static_cast<int>(BuildingLevel::LANDMARK_A);
    if (letter < 0 || letter > 2) return nullptr;
    return CreateObject("Prefabs/Landmark_New/Landmark_" + characterName + "_" + LETTERS[letter] + "_" + colour,
                        Anchor(BuildingLevel::LANDMARK_A));
}

// Returns null, with a logged error, when the prefab is missing or cannot be instantiated; callers
// test the result before playing anything on it.
Engine::GameObject* TileInfo::CreateObject(const std::string& path, Engine::Transform* parent) {
    auto prefab = ResManager::Instance().LoadObject(path);
    if (prefab == nullptr) {
        Engine::Log::Error("not found prefab [CreateBuilding] " + path);
        return nullptr;
    }
    // A tile without the anchor (one that holds no buildings, when a server builds on it anyway)
    // keeps the object under itself, so that it goes with the board.
    Engine::GameObject* made = prefab->Instantiate(parent != nullptr ? parent : transform());
    if (made == nullptr) {
        Engine::Log::Error("failed instantiate prefab [CreateBuilding] " + path);
        return nullptr;
    }
    // Zero position and identity rotation are relative to the parent, so the object takes the
    // place and direction of its anchor.
    made->transform()->SetLocalPosition(Engine::Vector3::zero());
    made->transform()->SetLocalRotation(Engine::Quaternion::identity());
    made->SetActive(true);
    PlaySound("Building_Spawn");
    return made;
}

// Needs a non-null `at`. The effect hangs under the tile, not under the object, so removing the
// object does not cut it short. With createDelay it lasts 1.5 s, longer than the 0.8 s after which
// a single building is reported.
void TileInfo::Effect(const std::string& path, Engine::GameObject* at, float lifetime) {
    Engine::GameObject* fx = Load(path, transform());
    if (fx == nullptr) return;
    fx->transform()->SetPosition(at->transform()->position());
    fx->transform()->SetRotation(Engine::Quaternion::identity());
    Engine::Destroy(fx, lifetime);
}

Engine::Routine TileInfo::CallAfter(float seconds, Callback callback) {
    co_await Engine::WaitForSeconds(seconds);
    if (callback) callback();
}

// Plays the removal at once and destroys the object 1.5 s later. An empty slot ends the routine
// without sound or effect.
Engine::Routine TileInfo::DestroyRoutine(int slot) {
    Engine::GameObject* old = mBuildedObject[static_cast<std::size_t>(slot)].Get();
    if (old == nullptr) co_return;
    Engine::GameObject* fx = Load(FX_REMOVE, transform());
    if (fx != nullptr) {
        fx->transform()->SetPosition(old->transform()->position());
        fx->transform()->SetRotation(Engine::Quaternion::identity());
    }
    if (auto* info = old->GetComponent<BuildingInfo>())
        info->PlayRemove();
    else if (auto* anim = old->GetComponentInChildren<Engine::Animation>())
        anim->Play("Landmark_Remove_ABC");
    PlaySound("Building_Crash");
    // Held as references across the wait, because either object may be destroyed meanwhile and a
    // raw pointer would then dangle.
    Engine::Ref<Engine::GameObject> oldRef = old;
    Engine::Ref<Engine::GameObject> fxRef = fx;
    co_await Engine::WaitForSeconds(destroyDelay);
    if (Engine::GameObject* o = oldRef.Get()) Engine::Destroy(o);
    if (Engine::GameObject* f = fxRef.Get()) Engine::Destroy(f);
    // The slot is cleared only if it still holds the old object or nothing. After Release a new
    // building may have taken it during the wait, and that one must stay.
    if (mBuildedObject[static_cast<std::size_t>(slot)] == oldRef.Get() || !mBuildedObject[static_cast<std::size_t>(slot)])
        mBuildedObject[static_cast<std::size_t>(slot)] = nullptr;
}

void TileInfo::DestroyBuilding(BuildingLevel level, Callback callback) {
    StartCoroutine(DestroyRoutine(static_cast<int>(level)));
    // The extra 0.1 s lets DestroyRoutine, which ends at 1.5 s, free the slot before the callback
    // runs at 1.6 s. The callback comes even when the slot was empty.
    StartCoroutine(CallAfter(destroyDelay + 0.1f, std::move(callback)));
}

// Covers slots 0 to 6, so a standing landmark goes too. The demolitions run side by side and share
// one callback, which comes at once when nothing stood.
void TileInfo::DestroyCommonBuilding(Callback callback) {
    bool any = false;
    for (int slot = 0; slot <= 6; ++slot) {
        if (!mBuildedObject[static_cast<std::size_t>(slot)]) continue;
        any = true;
        StartCoroutine(DestroyRoutine(slot));
    }
    if (any)
        StartCoroutine(CallAfter(destroyDelay + 0.1f, std::move(callback)));
    else if (callback)
        callback();
}

// Unlike DestroyCommonBuilding, clears the multiplier first and goes through all eight slots. The
// owner and the building list are kept; Release clears those.
void TileInfo::AllDestroy(Callback callback) {
    SetMulti("0");
    bool any = false;
    for (int slot = 0; slot < BUILDING_COUNT; ++slot) {
        if (!mBuildedObject[static_cast<std::size_t>(slot)]) continue;
        any = true;
        StartCoroutine(DestroyRoutine(slot));
    }
    if (any)
        StartCoroutine(CallAfter(destroyDelay + 0.1f, std::move(callback)));
    else if (callback)
        callback();
}

void TileInfo::Release() {
    MonopolySet(false);
    if (Engine::GameObject* fx = m_OlympicEffect.Get()) Engine::Destroy(fx);
    m_OlympicEffect = nullptr;
    // Must come before the slots are emptied below, since it looks there for the objects to
    // demolish.
    AllDestroy();
    // The demolitions hold their own objects: the slots are free at once for whoever buys next.
    for (auto& slot : mBuildedObject) slot = nullptr;
    ratio = 0;
    mTileOwner.clear();
    mBuildList.clear();
    m_OwnerCharacter.clear();
    m_OwnerColour = -1;
    mTakeOverPrice = 0;
}

// Acts on what stands now. Something built later appears active, even while the rest is hidden.
void TileInfo::VisibleBuilding(bool visible) {
    for (auto& ref : mBuildedObject)
        if (Engine::GameObject* o = ref.Get()) o->SetActive(visible);
}

void TileInfo::MonopolySet(bool on) {
    if (on) {
        // A standing effect marks the ratio as already doubled; without this test a second call
        // would turn 3 into 6 and then 12.
        if (Fx_Monopoly) return;
        Engine::GameObject* fx = Load(FX_MONOPOLY, monopoly.Get());
        if (fx != nullptr) {
            fx->transform()->SetLocalPosition(Engine::Vector3::zero());
            fx->transform()->SetLocalRotation(Engine::Quaternion::identity());
        }
        Fx_Monopoly = fx;
        ratio *= 2;
        SetMulti(ratio);
        if (Engine::GameObject* flash = Load(FX_TILE_MONOPOLY, transform())) {
            flash->transform()->SetLocalPosition(Engine::Vector3::zero());
            flash->transform()->SetLocalRotation(Engine::Quaternion::identity());
            Engine::Destroy(flash, 2.0f);
        }
        return;
    }
    // Undoes the doubling only when the effect is there, so switching off twice does not halve
    // twice: 6 goes back to 3 and stays.
    if (Engine::GameObject* fx = Fx_Monopoly.Get()) {
        ratio /= 2;
        SetMulti(ratio);
        Engine::Destroy(fx);
        Fx_Monopoly = nullptr;
    }
}

void TileInfo::SetMulti(int value) { SetMulti(std::to_string(value)); }

// Sets ratio and label together. "3" shows "x3"; "1" is stored but shows nothing; "2.5", an empty
// text or a number too large for int gives 0 and an empty label.
void TileInfo::SetMulti(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) value = 0;   // not a whole number: cleared
    // The multiplier the server reports is the whole one the toll is charged with (olympics,
    // events, monopoly and resorts): the panels read it back through GetRatio.
    ratio = value;
    if (Engine::TextMesh* label = tm_multi.Get()) label->SetText(value > 1 ? "x" + text : std::string());
}

void TileInfo::SetTitleName(const std::string& text) {
    if (Engine::TextMesh* t = tm_Title.Get()) t->SetText(text);
}

void TileInfo::SetPriceText(const std::string& text) {
    if (Engine::TextMesh* t = m_PriceLabel.Get()) t->SetText(text);
}

void TileInfo::SetPassageDouble() {
    // Doubling stops at 8: the label goes X2, X4, X8, and further calls change nothing.
    if (m_doubleCount > 7) return;
    m_doubleCount *= 2;
    SetPriceText("X" + std::to_string(m_doubleCount));
}

void TileInfo::ResetPassagePrice() {
    // Back to 1, so the next doubling shows X2 again.
    m_doubleCount = 1;
    SetPriceText("");
}

void TileInfo::Read(const boost::json::object& in) {
    using Engine::JsonFields;
    // Read before the TileData test, so the sprite name is taken even when that block is absent;
    // without the key the present name stays.
    m_MarkSpriteName = JsonFields::GetString(in, "m_MarkSpriteName", m_MarkSpriteName);
    const boost::json::object* data = JsonFields::GetObject(in, "TileData");
    if (data == nullptr) return;
    TileData.Name = JsonFields::GetString(*data, "Name");
    TileData.ObjectID = JsonFields::GetString(*data, "ObjectID");
    TileData.NextObjectID = JsonFields::GetString(*data, "NextObjectID");
    TileData.GroupID = JsonFields::GetString(*data, "GroupID");
    // Emptied first so that a second read does not append. An entry that is not an integer becomes
    // 0 instead of being dropped, which keeps the later prices at their index.
    TileData.PriceList.clear();
    if (const boost::json::array* prices = JsonFields::GetArray(*data, "PriceList"))
        for (const auto& v : *prices)
            TileData.PriceList.push_back(v.is_int64() ? static_cast<std::int32_t>(v.as_int64()) : 0);
    // A type name that does not parse falls back to TileType_None, and SetRefObject then looks for
    // no building block.
    TileData.eTileType =
        ParseEnum<TileType>(JsonFields::GetString(*data, "eTileType")).value_or(TileType::TileType_None);
    TileData.ePosType =
        ParseEnum<TilePosType>(JsonFields::GetString(*data, "ePosType")).value_or(TilePosType::TilePosType_None);
}

// Uses the same keys as Read and stores enums by name, so the two must change together. Only
// authored data is written: owner, buildings and multiplier are left out.
void TileInfo::Write(boost::json::object& out) const {
    boost::json::object data;
    data["Name"] = TileData.Name;
    data["ObjectID"] = TileData.ObjectID;
    data["NextObjectID"] = TileData.NextObjectID;
    data["GroupID"] = TileData.GroupID;
    boost::json::array prices;
    for (std::int32_t p : TileData.PriceList) prices.emplace_back(p);
    data["PriceList"] = std::move(prices);
    data["eTileType"] = EnumName(TileData.eTileType);
    data["ePosType"] = EnumName(TileData.ePosType);
    out["TileData"] = std::move(data);
    out["m_MarkSpriteName"] = m_MarkSpriteName;
}

}  // namespace Velmor
