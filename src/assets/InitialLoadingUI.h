#pragma once
// The start-up scene's loading screen: a bar that fills again and again (0.02 every 0.05 s, full
// after 51 steps), each time with the next of the loading messages, then a completion message on
// a bar that fills once and stays full. The bar paces the start-up rather than measuring it: the
// start-up moves on only while IsSkip() is true, the one wait after a bar has filled.
//
// The messages come from the built-in text resource "LoadingText" (a JSON array: the completion
// message, then the loading messages). When a download fails the screen shows the reason and a
// retry button ("Error/Label", "Error/Btn_Retry"); its texts come from "LoadingError". Both are
// read in the display language ("LoadingText_en", ...) when there is one, else in Korean.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class InitialLoadingUI : public Engine::Component {
public:
    static constexpr float STEP = 0.02f;
    static constexpr float WAIT = 0.05f;
    static constexpr const char* MESSAGES = "LoadingText";
    static constexpr const char* ERROR_TEXTS = "LoadingError";

    bool IsSkip() const { return bIsSkip; }
    void ShowComplete();

    // Shows `message` with the retry button; a click hides the message and calls `onRetry`.
    void ShowError(const std::string& message, std::function<void()> onRetry);
    void HideError();
    bool IsShowingError() const;
    // The built-in text for a failure kind ("manifest", "bundle", "retry"), or `fallback`.
    static std::string ErrorText(const std::string& kind, const std::string& fallback);
    // A built-in text resource in the display language, else the Korean one.
    static std::optional<std::string> LoadBuiltin(const std::string& base);

    // Authored fields: child paths of the widgets {"progressBar", "statusLabel"}.
    void Read(const boost::json::object& fields);
    void Write(boost::json::object& fields) const;

    float BarValue() const { return _progressBar ? _progressBar->value() : 0.0f; }
    std::string StatusText() const { return _statusLabel ? _statusLabel->text() : std::string(); }

    bool bShow = false;
    int labelIndex = 0;
    bool bIsSkip = false;
    bool bLoading = true;
    std::string completeStr;
    std::vector<std::string> loadingText;

    Engine::Ref<Engine::UIProgressBar> _progressBar;
    Engine::Ref<Engine::UILabel> _statusLabel;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine LoadingRoutine();
    Engine::Routine CompleteRoutine();
    void Show(const std::string& text);
    void AddStep();
    std::string LoadingMessage() const;

    std::string m_ProgressBarPath = "ProgressBar";
    std::string m_StatusLabelPath = "StatusLabel";
};
