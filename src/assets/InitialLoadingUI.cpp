/*
 * Drives the loading screen with two coroutines that share the progress bar and the flags bIsSkip
 * and bLoading. Start reads the messages and runs the loading loop, which refills the bar until
 * ShowComplete clears bLoading and starts the completion loop. The caller polls IsSkip() to learn
 * that a bar is full, and must call ShowComplete while it waits on that flag. The error box is
 * separate from both loops, which keep running behind it.
 */
#include "assets/InitialLoadingUI.h"

#include "assets/DisplayLanguage.h"
#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "engine/resource/Resources.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"

#include <boost/json.hpp>

std::optional<std::string> InitialLoadingUI::LoadBuiltin(const std::string& base) {
    // The text in the display language, else the Korean one.
    if (auto text = Engine::Resources::LoadText(Velmor::DisplayLanguage::Resource(base), ".json")) return text;
    return Engine::Resources::LoadText(base, ".json");
}

void InitialLoadingUI::Read(const boost::json::object& fields) {
    m_ProgressBarPath = Engine::JsonFields::GetString(fields, "progressBar", m_ProgressBarPath);
    m_StatusLabelPath = Engine::JsonFields::GetString(fields, "statusLabel", m_StatusLabelPath);
}

void InitialLoadingUI::Write(boost::json::object& fields) const {
    fields["progressBar"] = m_ProgressBarPath;
    fields["statusLabel"] = m_StatusLabelPath;
}

// Hides the box in case the scene was authored with it visible.
void InitialLoadingUI::Awake() { HideError(); }

void InitialLoadingUI::Start() {
    // A widget reference that is already set is kept; the path is looked up only for a missing
    // one.
    if (!_progressBar)
        if (Engine::GameObject* bar = gameObject()->Find(m_ProgressBarPath)) _progressBar = bar->GetComponent<Engine::UIProgressBar>();
    if (!_statusLabel)
        if (Engine::GameObject* label = gameObject()->Find(m_StatusLabelPath)) _statusLabel = label->GetComponent<Engine::UILabel>();

    completeStr.clear();
    loadingText.clear();
    const auto text = LoadBuiltin(MESSAGES);
    boost::json::error_code ec;
    const boost::json::value messages = text ? boost::json::parse(*text, ec) : boost::json::value();
    if (!text || ec || !messages.is_array()) Engine::Log::Warning("InitialLoadingUI: no LoadingText messages");
    else {
        const auto& list = messages.get_array();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) continue;
            // The position in the array decides, not the count of strings: ["Done", "A", "B"]
            // gives completeStr "Done" and loadingText {"A", "B"}. If the first entry is not a
            // string, completeStr stays empty and no later entry takes its place.
            if (i == 0) completeStr = std::string(list[i].get_string());
            else loadingText.emplace_back(list[i].get_string());
        }
    }
    if (_progressBar) _progressBar->SetValue(0.0f);
    bIsSkip = false;
    labelIndex = 0;
    StartCoroutine(LoadingRoutine());
}

std::string InitialLoadingUI::LoadingMessage() const {
    // With no loading messages the line stays empty until the completion message.
    if (loadingText.empty()) return {};
    return loadingText[static_cast<std::size_t>(labelIndex) % loadingText.size()];
}

void InitialLoadingUI::Show(const std::string& text) {
    if (_statusLabel) _statusLabel->SetText(text);
}

void InitialLoadingUI::AddStep() {
    if (_progressBar) _progressBar->SetValue(_progressBar->value() + STEP);
}

Engine::Routine InitialLoadingUI::LoadingRoutine() {
    // IntroMain waits for this flag before it begins its work.
    bShow = true;
    for (;;) {
        if (!bLoading) co_return;
        Show(LoadingMessage());
        AddStep();
        co_await Engine::WaitForSeconds(WAIT);
        // Without a progress bar BarValue() stays 0, so the loop never gets past this line and
        // IsSkip() never turns true.
        if (BarValue() < 1.0f) continue;
        // The flag is up for this one wait, which must outlast a frame so that a caller polling
        // once per frame can see it.
        bIsSkip = true;
        co_await Engine::WaitForSeconds(WAIT);
        // Wraps around: with three messages the index runs 0, 1, 2, 0.
        labelIndex = loadingText.empty() ? 0 : (labelIndex + 1) % static_cast<int>(loadingText.size());
        bIsSkip = false;
        if (_progressBar) _progressBar->SetValue(0.0f);
        Show(LoadingMessage());
        co_await Engine::WaitForSeconds(WAIT);
    }
}

void InitialLoadingUI::ShowComplete() {
    // Cleared so that the caller's next wait on IsSkip() lasts until the completion bar is full
    // instead of passing at once. The loading loop is still inside its wait; when it wakes it
    // empties the bar, which lets the completion bar fill from zero, and then ends at its bLoading
    // check.
    bIsSkip = false;
    bLoading = false;
    StartCoroutine(CompleteRoutine());
}

Engine::Routine InitialLoadingUI::CompleteRoutine() {
    bShow = true;
    for (;;) {
        // Set again on each step because the loading loop writes one more loading message before
        // it ends.
        Show(completeStr);
        AddStep();
        co_await Engine::WaitForSeconds(WAIT);
        // The loop has no exit, so the bar stays full and the flag stays true until the coroutine
        // is stopped from outside.
        if (BarValue() >= 1.0f) bIsSkip = true;
    }
}

std::string InitialLoadingUI::ErrorText(const std::string& kind, const std::string& fallback) {
    const auto text = LoadBuiltin(ERROR_TEXTS);
    boost::json::error_code ec;
    const boost::json::value texts = text ? boost::json::parse(*text, ec) : boost::json::value();
    // A missing resource leaves `texts` null, which is no object, so it ends in `fallback` just
    // like a parse error or an unknown kind.
    const boost::json::object* object = ec ? nullptr : texts.if_object();
    const boost::json::value* value = object ? object->if_contains(kind) : nullptr;
    return value && value->is_string() ? std::string(value->get_string()) : fallback;
}

void InitialLoadingUI::ShowError(const std::string& message, std::function<void()> onRetry) {
    Engine::GameObject* panel = gameObject()->Find("Error");
    if (!panel) {
        Engine::Log::Error("InitialLoadingUI: no Error panel to show: " + message);
        return;
    }
    panel->SetActive(true);
    if (Engine::GameObject* label = panel->Find("Label"))
        if (auto* text = label->GetComponent<Engine::UILabel>()) text->SetText(message);
    if (Engine::GameObject* retry = panel->Find("Btn_Retry")) {
        if (Engine::GameObject* caption = retry->Find("Label"))
            if (auto* text = caption->GetComponent<Engine::UILabel>()) text->SetText(ErrorText("retry", "Retry"));
        if (auto* button = retry->GetComponent<Engine::UIButton>()) {
            // Without this, handlers from earlier failures would pile up and one click would run
            // several retries.
            button->onClick.Clear();
            button->onClick.Add([this, onRetry = std::move(onRetry)] {
                // Hidden before the callback runs, so that an error shown by the callback itself
                // would stay visible.
                HideError();
                if (onRetry) onRetry();
            });
        }
    }
}

void InitialLoadingUI::HideError() {
    if (Engine::GameObject* panel = gameObject()->Find("Error")) panel->SetActive(false);
}

bool InitialLoadingUI::IsShowingError() const {
    Engine::GameObject* panel = gameObject()->Find("Error");
    return panel && panel->activeSelf();
}
