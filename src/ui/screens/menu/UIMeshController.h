#pragma once
// The main menu's character model ("UIMesh" in the main scene): its own camera ("UIMeshCamera"),
// a background object and the model parent "MainCharPos" (with a collider, so the player can
// turn the model by dragging across it).
#include <string>

#include <boost/json/object.hpp>

#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Velmor {

class UIMeshController : public Engine::Component {
public:
    static constexpr const char* MODEL_PATH = "Prefabs/Character/Basic/{0}_Lobby";
    static constexpr float GREETING_SECONDS = 0.18f;

    // Shows the character with this table identifier (replaying its idle when it is shown already).
    void Set_MainChar(const std::string& id);

    bool UIMeshCamera_State() const;
    void SetUIMeshCamera_State(bool active);
    bool BG_State() const;
    void SetBG_State(bool active);
    bool MainChar_State() const;
    void SetMainChar_State(bool active);

    Engine::GameObject* MainChar() const { return m_MainChar.Get(); }
    const std::string& SaveCharIDValue() const { return SaveCharID; }

    // Authored: "m_BG": child path of the background object.
    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<Engine::GameObject> m_BG;
    Engine::Ref<Engine::GameObject> m_MainCharParent;
    std::string SaveCharID;
    Engine::Ref<Engine::GameObject> m_MainChar;
    bool charRotState = false;
    Engine::Vector2 BeforePos;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Routine Greeting(bool changed);
    void PlayClip(const std::string& clip) const;

    std::string m_BGPath = "BG";
};

}  // namespace Velmor
