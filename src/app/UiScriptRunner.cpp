/*
 * Plays a parsed UI script against the live object tree, driven by Update once per frame. Update
 * passes the current command to Run, which picks a handler; waits and sleeps may keep the command
 * current over several frames, while the others finish in one call. UI handlers resolve their
 * target from the UI root through FindPath, and problems go to Fail, which sets m_Failed and so
 * stops the sequence for good.
 */
#include "app/UiScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Loop.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIToggle.h"

namespace Velmor::App {
namespace {

// Looked up afresh on each call rather than kept, so a scene change leaves no stale pointer here.
// Null means no UI root exists, and callers must handle that.
Engine::GameObject* RootObject() {
    Engine::UIRoot* root = Engine::UIRoot::Find();
    return root != nullptr ? root->gameObject() : nullptr;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Writes a parent before its children, indented two spaces per level, so depth 2 starts after four
// spaces. Inactive objects and their children are listed too.
void DumpObject(const Engine::GameObject* o, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o->name();
    // "(inactive)" means the object's own flag is off; "(inactive parent)" means its own flag is
    // on but something above it is off.
    out << (o->activeInHierarchy() ? "" : o->activeSelf() ? " (inactive parent)" : " (inactive)");
    if (const auto* label = o->GetComponent<Engine::UILabel>()) out << " label=\"" << label->text() << '"';
    if (const auto* button = o->GetComponent<Engine::UIButton>()) out << (button->isEnabled() ? " button" : " button=disabled");
    if (const auto* toggle = o->GetComponent<Engine::UIToggle>()) out << (toggle->value() ? " toggle=on" : " toggle=off");
    if (const auto* input = o->GetComponent<Engine::UIInput>()) out << " input=\"" << input->value() << '"';
    out << '\n';
    for (const auto& child : o->childObjects()) DumpObject(child.get(), depth + 1, out);
}

}  // namespace

// Only stores the commands; the first one runs in a later Update, so a failure handler set on the
// returned runner right away covers the whole script.
UiScriptRunner* UiScriptRunner::Create(std::vector<UiCommand> commands) {
    Engine::GameObject* o = Engine::GameObject::Create("UiScriptRunner");
    Engine::SceneManager::DontDestroyOnLoad(o);
    auto* runner = o->AddComponent<UiScriptRunner>();
    runner->SetCommands(std::move(commands));
    return runner;
}

std::string UiScriptRunner::DumpTree() {
    std::ostringstream out;
    if (Engine::GameObject* root = RootObject()) DumpObject(root, 0, out);
    else out << "(no UI root)\n";
    return out.str();
}

// Takes one part per pass: for "LoginBTN/Btn_Guest" the slash is at 8, so "LoginBTN" is looked up
// first, then the search restarts at 9 for "Btn_Guest". An inactive object is returned as well, so
// callers that need an active one must check.
Engine::GameObject* UiScriptRunner::FindPath(const std::string& path, std::string* found) {
    Engine::GameObject* o = RootObject();
    if (o == nullptr) {
        if (found != nullptr) *found = "no UI root";
        return nullptr;
    }
    std::string walked = o->name();
    std::size_t start = 0;
    // The bound includes path.size() so that an empty path, or the end of "A/", yields an empty
    // part and fails instead of quietly resolving to the object reached so far.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Engine::GameObject* next = part.empty() ? nullptr : o->Find(part);
        if (next == nullptr) {
            if (found != nullptr) *found = "no " + Quote(part) + " under " + walked;
            return nullptr;
        }
        o = next;
        walked += "/" + part;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (found != nullptr) *found = o->activeInHierarchy() ? "active" : "inactive";
    return o;
}

void UiScriptRunner::Update() {
    while (!m_Failed && m_Next < m_Commands.size()) {
        const UiCommand& c = m_Commands[m_Next];
        if (!m_StepStarted) {
            // The starting frame adds no time, because its delta passed before the command began;
            // counting starts with the next frame.
            m_StepStarted = true;
            m_StepElapsed = 0.0;
            Engine::Log::Info("UiScript " + c.Describe());
        } else {
            m_StepElapsed += Engine::Time::unscaledDeltaTime();
        }
        // A failed handler also ends as Done, so m_Failed is tested as well. Returning here leaves
        // m_Next on the failed command, which is what NextIndex then reports.
        if (Run(c) == Step::Waiting || m_Failed) return;
        ++m_Next;
        m_StepStarted = false;
        // One command per frame: the next one sees what this one caused.
        return;
    }
}

// Only Wait and Sleep can answer Waiting. Done means "nothing more to do this frame", not success;
// Update learns of a failure from m_Failed.
UiScriptRunner::Step UiScriptRunner::Run(const UiCommand& c) {
    switch (c.kind) {
    case UiCommandKind::Wait: return RunWait(c);
    case UiCommandKind::Sleep: return RunSleep(c);
    case UiCommandKind::Click: RunClick(c); break;
    case UiCommandKind::Type: RunType(c); break;
    case UiCommandKind::Toggle: RunToggle(c); break;
    case UiCommandKind::Expect: RunExpect(c); break;
    case UiCommandKind::TapTile: RunTapTile(c); break;
    case UiCommandKind::Screenshot: RunScreenshot(c); break;
    case UiCommandKind::Dump: RunDump(c); break;
    case UiCommandKind::Quit:
        Engine::Log::Info("UiScript quit " + std::to_string(c.code));
        Engine::Loop::Quit(c.code);
        break;
    }
    return Step::Done;
}

UiScriptRunner::Step UiScriptRunner::RunWait(const UiCommand& c) {
    std::string found;
    Engine::GameObject* o = FindPath(c.path, &found);
    // Tested before the time limit, so an object that turns up in the very frame the limit passes
    // still counts. With a limit of 0 there is exactly one look.
    if (o != nullptr && o->activeInHierarchy()) return Step::Done;
    if (m_StepElapsed >= c.seconds) {
        std::ostringstream expected;
        expected << c.path << " to exist and be active within " << c.seconds << " s";
        Fail(c, expected.str(), found);
        return Step::Done;
    }
    return Step::Waiting;
}

UiScriptRunner::Step UiScriptRunner::RunSleep(const UiCommand& c) {
    // Ends on the first frame at or past the limit: with 0.2 s frames, a 0.5 s sleep sees 0, 0.2,
    // 0.4 and ends at 0.6.
    return m_StepElapsed >= c.seconds ? Step::Done : Step::Waiting;
}

// Looks once and does not wait, so a script needs a wait before using something that appears
// later. `what` only words the report; checking for the component is left to the caller.
Engine::GameObject* UiScriptRunner::RequireActive(const UiCommand& c, const char* what) {
    std::string found;
    Engine::GameObject* o = FindPath(c.path, &found);
    if (o == nullptr || !o->activeInHierarchy()) {
        Fail(c, std::string("an active ") + what + " at " + c.path, found);
        return nullptr;
    }
    return o;
}

void UiScriptRunner::RunClick(const UiCommand& c) {
    Engine::GameObject* o = RequireActive(c, "button");
    if (o == nullptr) return;
    // A tap presses and releases what listens to presses (the roll button) before it clicks.
    auto* trigger = o->GetComponent<Engine::UIEventTrigger>();
    if (trigger != nullptr) {
        trigger->OnUIPress(true);
        trigger->OnUIPress(false);
    }
    // A button takes precedence: an object that also has a toggle gets only the button's click.
    if (auto* button = o->GetComponent<Engine::UIButton>()) {
        // Checked here so that a click on a disabled button fails the script instead of passing
        // unnoticed.
        if (!button->isEnabled()) {
            Fail(c, "an enabled button at " + c.path, "a disabled button");
            return;
        }
        button->Click();
        return;
    }
    if (auto* toggle = o->GetComponent<Engine::UIToggle>()) {
        toggle->OnUIClick();
        return;
    }
    // An object with only an event trigger has already had its press and release, so that counts
    // as a click.
    if (trigger == nullptr) Fail(c, "a button or toggle at " + c.path, "an object without either");
}

void UiScriptRunner::RunType(const UiCommand& c) {
    Engine::GameObject* o = RequireActive(c, "text input");
    if (o == nullptr) return;
    auto* input = o->GetComponent<Engine::UIInput>();
    // A path may name the input's label rather than the input itself.
    if (input == nullptr && o->parent() != nullptr && o->GetComponent<Engine::UILabel>() != nullptr)
        input = o->parent()->GetComponent<Engine::UIInput>();
    if (input == nullptr) {
        Fail(c, "a text input at " + c.path, "an object without one");
        return;
    }
    // The value is read back afterwards because the input may keep something other than what it
    // was given.
    input->SetValue(c.text);
    // The typed text may be a guest code: the report gives lengths, never the text.
    if (input->value() != c.text)
        Fail(c, "the input to take the " + std::to_string(c.text.size()) + " characters typed",
             "it holds " + std::to_string(input->value().size()) + " characters");
}

void UiScriptRunner::RunToggle(const UiCommand& c) {
    Engine::GameObject* o = RequireActive(c, "toggle");
    if (o == nullptr) return;
    auto* toggle = o->GetComponent<Engine::UIToggle>();
    if (toggle == nullptr) {
        Fail(c, "a toggle at " + c.path, "an object without one");
        return;
    }
    // Sets a state rather than flipping it, so repeating the command is harmless. The read-back
    // catches a toggle that does not take the new state.
    toggle->Set(c.on);
    if (toggle->value() != c.on)
        Fail(c, std::string("the toggle ") + (c.on ? "on" : "off"), std::string("it stays ") + (toggle->value() ? "on" : "off"));
}

// Compares the whole text exactly and only once, in the frame the command runs. A path may name a
// button or similar object, in which case the label on its "Label" child is used.
void UiScriptRunner::RunExpect(const UiCommand& c) {
    Engine::GameObject* o = RequireActive(c, "label");
    if (o == nullptr) return;
    auto* label = o->GetComponent<Engine::UILabel>();
    if (label == nullptr)
        if (Engine::GameObject* child = o->Find("Label")) label = child->GetComponent<Engine::UILabel>();
    if (label == nullptr) {
        Fail(c, "a label at " + c.path, "an object without one");
        return;
    }
    if (label->text() != c.text) Fail(c, "the text " + Quote(c.text), "the text " + Quote(label->text()));
}

// Here c.path is a tile id, looked up by object name across the scenes and not from the UI root.
// Done means the tap was injected, not that the tile reacted to it.
void UiScriptRunner::RunTapTile(const UiCommand& c) {
    Engine::GameObject* tile = Engine::GameObject::FindInScenes(c.path);
    if (tile == nullptr) {
        Fail(c, "a board tile " + c.path, "no such tile (the board does not exist yet?)");
        return;
    }
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) {
        Fail(c, "a camera that shows the board", "no main camera");
        return;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(tile->transform()->position());
    // z is the depth in front of the camera; at zero or below, x and y do not mark a place where
    // the tile is seen.
    if (screen.z <= 0) {
        Fail(c, "the tile " + c.path + " in front of the camera", "it is behind the camera");
        return;
    }
    Engine::Input::InjectTap({screen.x, screen.y});
}

void UiScriptRunner::RunScreenshot(const UiCommand& c) {
    std::error_code ec;
    const std::filesystem::path file(c.path);
    // A bare "shot.png" has no parent and skips this. An error in ec is not examined, since a
    // folder that is still missing shows up as a failed screenshot.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!Engine::Graphics::Screenshot(c.path)) Fail(c, "a screenshot written to " + c.path, "the renderer could not write it");
}

void UiScriptRunner::RunDump(const UiCommand& c) {
    const std::string tree = DumpTree();
    if (c.path.empty()) {
        std::cout << tree << std::flush;
        return;
    }
    std::ofstream out(c.path);
    out << tree;
    // One check covers opening and writing: a stream that did not open is already in a failed
    // state, and the insertion leaves it so.
    if (!out) Fail(c, "the tree written to " + c.path, "the file could not be written");
}

// The flag and report are stored before the handler is called, so Failed and FailureReport are
// already valid inside it. With a handler set, nothing is printed to standard error and the loop
// is not quit here.
void UiScriptRunner::Fail(const UiCommand& c, const std::string& expected, const std::string& found) {
    m_Failed = true;
    m_Report = "script failed at " + c.Describe() + "\n  expected: " + expected + "\n  found:    " + found;
    Engine::Log::Error(m_Report);
    if (m_OnFailure) {
        m_OnFailure(m_Report);
        return;
    }
    std::cerr << "velmor: " << m_Report << std::endl;
    Engine::Loop::Quit(1);
}

}  // namespace Velmor::App
