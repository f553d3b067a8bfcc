/*
 * Shows one character model at a time in front of a dedicated camera and lets the player turn it
 * by dragging. Awake finds the camera, the model parent and the background, which the state
 * accessors, Set_MainChar and Update then share, so it has to run before them. Set_MainChar swaps
 * the model and starts Greeting for its clips, while Update turns whatever model m_MainChar holds
 * at that moment.
 */
#include "ui/screens/menu/UIMeshController.h"

#include "assets/ResManager.h"
#include "data/TableManager.h"
#include "engine/anim/Animation.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"
#include "engine/resource/JsonFields.h"
#include "engine/resource/Prefab.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Velmor {

// The background is looked up once, here, so a path that Read sets later does not change m_BG.
void UIMeshController::Awake() {
    if (Engine::GameObject* cam = gameObject()->Find("UIMeshCamera")) m_camera = cam->GetComponent<Engine::Camera>();
    m_MainCharParent = gameObject()->Find("MainCharPos");
    if (!m_BGPath.empty()) m_BG = gameObject()->Find(m_BGPath);
}

void UIMeshController::Read(const boost::json::object& in) {
    m_BGPath = Engine::JsonFields::GetString(in, "m_BG", m_BGPath);
}

void UIMeshController::Write(boost::json::object& out) const { out["m_BG"] = m_BGPath; }

// A missing object reports false just like an inactive one, and the setters do nothing when theirs
// is missing; the same holds for the other two pairs.
bool UIMeshController::UIMeshCamera_State() const {
    return m_camera.Get() != nullptr && m_camera->gameObject()->activeSelf();
}
void UIMeshController::SetUIMeshCamera_State(bool active) {
    if (m_camera.Get() != nullptr) m_camera->gameObject()->SetActive(active);
}
bool UIMeshController::BG_State() const { return m_BG.Get() != nullptr && m_BG->activeSelf(); }
void UIMeshController::SetBG_State(bool active) {
    if (m_BG.Get() != nullptr) m_BG->SetActive(active);
}
bool UIMeshController::MainChar_State() const {
    return m_MainCharParent.Get() != nullptr && m_MainCharParent->activeSelf();
}
void UIMeshController::SetMainChar_State(bool active) {
    if (m_MainCharParent.Get() != nullptr) m_MainCharParent->SetActive(active);
}

void UIMeshController::PlayClip(const std::string& clip) const {
    // Models without the clip (or without an animation player) simply stand still.
    if (Engine::GameObject* model = m_MainChar.Get())
        if (auto* animation = model->GetComponentInChildren<Engine::Animation>(true))
            if (animation->GetClip(clip) != nullptr) animation->Play(clip);
}

void UIMeshController::Set_MainChar(const std::string& id) {
    if (id == SaveCharID) {
        PlayClip("idle1");
        return;
    }
    // SaveCharID is empty before the first character, so the first model gets only the idle clip
    // and a replacement gets the happy one first.
    const bool changed = !SaveCharID.empty();
    if (changed && m_MainChar.Get() != nullptr) {
        Engine::Destroy(m_MainChar.Get());
        m_MainChar = nullptr;
    }
    SaveCharID = id;
    const auto& table = TableManager::Instance().CharacterInfos();
    const auto it = table.find(id);
    if (it == table.end()) return;
    std::string path = MODEL_PATH;
    // Swaps the three characters "{0}" for the table's prefab name: "Abc" gives
    // "Prefabs/Character/Basic/Abc_Lobby".
    path.replace(path.find("{0}"), 3, it->second.Prefab);
    const auto prefab = ResManager::Instance().LoadObject(path);
    if (prefab == nullptr || m_MainCharParent.Get() == nullptr) {
        Engine::Log::Warning("UIMeshController: no model " + path);
        return;
    }
    Engine::GameObject* model = prefab->Instantiate(m_MainCharParent->transform());
    if (model == nullptr) return;
    model->transform()->SetLocalPosition({0, 0, 0});
    model->transform()->SetLocalEulerAngles({0, 0, 0});
    model->transform()->SetLocalScale({1, 1, 1});
    m_MainChar = model;
    if (isActiveAndEnabled()) StartCoroutine(Greeting(changed));
}

// PlayClip looks up m_MainChar on each call, so the idle after the wait goes to the model shown by
// then.
Engine::Routine UIMeshController::Greeting(bool changed) {
    if (!changed) {
        PlayClip("idle1");
        co_await Engine::WaitForSeconds(GREETING_SECONDS);
        co_return;
    }
    PlayClip("happy1");
    co_await Engine::WaitForSeconds(GREETING_SECONDS);
    PlayClip("idle1");
}

void UIMeshController::Update() {
    if (!UIMeshCamera_State() || !BG_State() || !MainChar_State() || m_MainChar.Get() == nullptr) return;
    const Engine::Vector2 pointer = Engine::Input::mousePosition();
    if (Engine::Input::GetMouseButtonDown()) {
        Engine::RaycastHit hit;
        // A drag has to begin on the model parent's collider, but may leave it afterwards, since
        // later frames test only charRotState.
        if (Engine::Physics::Raycast(m_camera->ScreenPointToRay(pointer), hit) && hit.gameObject() != nullptr &&
            hit.gameObject()->name() == "MainCharPos") {
            charRotState = true;
            BeforePos = pointer;
        }
    }
    if (Engine::Input::GetMouseButtonUp()) charRotState = false;
    if (charRotState && pointer.x != BeforePos.x) {
        // Turns by the horizontal movement since the last step: from x 300 to 320 the y angle
        // changes by -20. BeforePos then moves along, so no movement is counted twice.
        m_MainChar->transform()->Rotate({0, BeforePos.x - pointer.x, 0});
        BeforePos = pointer;
    }
}

}  // namespace Velmor
