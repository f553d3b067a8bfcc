#pragma once
// One entry of the friend list: the friend's name and picture. The picture is downloaded from
// the address the social network gave (http or https only) and shown on the texture widget once
// it arrives; a missing, refused or broken picture leaves the frame as it was, logged.
#include <boost/json/object.hpp>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace Engine

namespace Velmor {
class Panel_FriendUI;

class slot_Friend : public Engine::Component {
public:
    // Downloads are bounded: a picture is small, and a slow host cannot hold an entry for long.
    static constexpr std::size_t MAX_PICTURE_BYTES = 4u << 20;
    static constexpr long CONNECT_TIMEOUT_SECONDS = 5;
    static constexpr long TOTAL_TIMEOUT_SECONDS = 15;

    // Fills the entry from one friend of the friend list; throws std::runtime_error when the
    // friend has no picture address (the listing stops there).
    void Set(Panel_FriendUI* panel, const boost::json::object& friendData);
    // Downloads the picture at `image_url` and puts it on `pic`.
    Engine::Routine DownloadTexture(std::string image_url, Engine::UITexture* pic);

    // The picture address of a friend ("picture" -> "data" -> "url"), or empty.
    static std::string PictureUrl(const boost::json::object& friendData);

    Engine::UITexture* sp_pic = nullptr;
    Engine::UISprite* sp_char = nullptr;
    Engine::UILabel* la_name = nullptr;
    // Whether the last download put a picture on the widget.
    bool pictureShown = false;

protected:
    void Awake() override;
};

}  // namespace Velmor
