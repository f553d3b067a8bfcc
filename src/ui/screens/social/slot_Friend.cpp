/*
 * Fills a friend entry from JSON and fetches its picture in the background. Awake must have found
 * the widgets before Set runs; Set writes the name at once and starts DownloadTexture, which waits
 * for the web request and loads the bytes into the texture widget. Failures of the download are
 * logged and end the routine without an exception, whereas a friend without a "picture" object
 * makes Set throw.
 */
#include "ui/screens/social/slot_Friend.h"

#include <boost/json/serialize.hpp>

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/net/WebBrowser.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/PollUntil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {
namespace {

// Strings are returned as they are because serialize would wrap them in quotes; other values
// become their JSON text, so the number 12 gives "12".
std::string ValueText(const boost::json::value& v) {
    if (v.is_string()) return std::string(v.as_string());
    return boost::json::serialize(v);
}

// The returned pointer refers into `o` and is valid only while that object lives unchanged; an
// absent member and one that is not an object both give null.
const boost::json::object* Member(const boost::json::object& o, const char* name) {
    const auto it = o.find(name);
    return it != o.end() && it->value().is_object() ? &it->value().as_object() : nullptr;
}

}  // namespace

void slot_Friend::Awake() {
    sp_pic = ScreenUtil::Find<Engine::UITexture>(this, "picframe/pic");
    sp_char = ScreenUtil::Find<Engine::UISprite>(this, "char");
    la_name = ScreenUtil::Find<Engine::UILabel>(this, "Label_name");
}

std::string slot_Friend::PictureUrl(const boost::json::object& friendData) {
    const boost::json::object* picture = Member(friendData, "picture");
    const boost::json::object* data = picture != nullptr ? Member(*picture, "data") : nullptr;
    if (data == nullptr) return {};
    const auto it = data->find("url");
    return it != data->end() && it->value().is_string() ? std::string(it->value().as_string()) : std::string();
}

void slot_Friend::Set(Panel_FriendUI* panel, const boost::json::object& friendData) {
    (void)panel;
    for (const auto& member : friendData) Engine::Log::Info(std::string(member.key()) + "-> " + ValueText(member.value()));
    // Thrown before any widget is changed. Only the "picture" object itself is required: if its
    // "data" or "url" is missing, PictureUrl gives an empty string and the address check in
    // DownloadTexture deals with it.
    if (Member(friendData, "picture") == nullptr) throw std::runtime_error("friend without a \"picture\"");
    const std::string url = PictureUrl(friendData);
    Engine::Log::Info("image_url: " + url);
    const auto name = friendData.find("name");
    if (la_name != nullptr) la_name->SetText(name != friendData.end() ? ValueText(name->value()) : std::string());
    if (sp_char != nullptr) sp_char->gameObject()->SetActive(false);
    StartCoroutine(DownloadTexture(url, sp_pic));
}

// The address is taken by value because the routine outlives the call: Set passes a local string,
// and a reference to it would dangle after the first wait.
Engine::Routine slot_Friend::DownloadTexture(std::string image_url, Engine::UITexture* pic) {
    Engine::Log::Info("image_url: " + image_url);
    // Only web addresses: a friend list must not make the client read local files.
    if (!Engine::WebBrowser::IsWebAddress(image_url)) {
        Engine::Log::Warning("slot_Friend: picture address refused: \"" + image_url + "\"");
        co_return;
    }
    Engine::WebRequest::Options options;
    // The limits are 4u << 20 = 4,194,304 bytes, 5 seconds to connect and 15 seconds in total.
    options.maxBytes = MAX_PICTURE_BYTES;
    options.connectTimeoutSeconds = CONNECT_TIMEOUT_SECONDS;
    options.totalTimeoutSeconds = TOTAL_TIMEOUT_SECONDS;
    // The widget can be destroyed while the download runs, so it is held through a Ref and tested
    // after the wait instead of using the raw `pic` again.
    const Engine::Ref<Engine::UITexture> target = pic;
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(image_url, options);
    // Capturing `request` by reference works because it lives in the routine's own frame, which
    // persists while it is suspended.
    co_await Engine::PollUntil([&request] { return request->isDone(); });
    if (!request->Error().empty()) {
        Engine::Log::Warning("slot_Friend: picture not downloaded from " + image_url + ": " + request->Error());
        co_return;
    }
    if (!target) co_return;
    if (target.Get()->LoadImage(request->Data())) pictureShown = true;
    else Engine::Log::Warning("slot_Friend: picture from " + image_url + " is not an image");
}

}  // namespace Velmor
