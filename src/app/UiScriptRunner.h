#pragma once
// Runs a UI script (UiScript) against the live UI, one command after another: each command runs
// in its own frame, waits run across frames. Paths start at the UI root. A failed command
// reports what it expected and what it found, and the program exits 1; after the last command
// the program keeps running until it quits by itself or by `quit`.
//
// Timing is real (unscaled) time, so a `--time-scale` does not stretch waits and sleeps.
// The runner lives on a persistent object, so it survives the change from the intro scene to
// the main scene.
#include <functional>
#include <string>
#include <vector>

#include "app/UiScript.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Velmor::App {

class UiScriptRunner : public Engine::Component {
public:
    // What happens on a failure; the default prints the report to standard error and quits
    // the loop with code 1.
    using FailureHandler = std::function<void(const std::string& report)>;

    void SetCommands(std::vector<UiCommand> commands) { m_Commands = std::move(commands); }
    void SetFailureHandler(FailureHandler handler) { m_OnFailure = std::move(handler); }

    bool Finished() const { return m_Next >= m_Commands.size() || m_Failed; }
    bool Failed() const { return m_Failed; }
    const std::string& FailureReport() const { return m_Report; }
    std::size_t NextIndex() const { return m_Next; }

    // Creates a persistent object running these commands.
    static UiScriptRunner* Create(std::vector<UiCommand> commands);

    // The UI tree below the UI root: one line per object with its active flag, label texts,
    // button, toggle and input states.
    static std::string DumpTree();
    // The object at a path from the UI root, or null; `found` describes how far the path got.
    static Engine::GameObject* FindPath(const std::string& path, std::string* found = nullptr);

protected:
    void Update() override;

private:
    enum class Step { Done, Waiting };

    Step Run(const UiCommand& c);
    Step RunWait(const UiCommand& c);
    Step RunSleep(const UiCommand& c);
    void RunClick(const UiCommand& c);
    void RunType(const UiCommand& c);
    void RunToggle(const UiCommand& c);
    void RunExpect(const UiCommand& c);
    void RunTapTile(const UiCommand& c);
    void RunScreenshot(const UiCommand& c);
    void RunDump(const UiCommand& c);
    // An active object at the command's path, or null after reporting the failure.
    Engine::GameObject* RequireActive(const UiCommand& c, const char* what);
    void Fail(const UiCommand& c, const std::string& expected, const std::string& found);

    std::vector<UiCommand> m_Commands;
    std::size_t m_Next = 0;
    double m_StepElapsed = 0.0;   // real seconds spent on the current command
    bool m_StepStarted = false;
    bool m_Failed = false;
    std::string m_Report;
    FailureHandler m_OnFailure;
};

}  // namespace Velmor::App
