#pragma once
// Friend pictures on a loopback HTTP server: "good.png" (a character face from the sources) and
// "broken.png" (not a picture), plus friend entries as the social network answers them.
#include <boost/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "account/AuthManager.h"
#include "assets/LoopbackHttpServer.h"
#include "assets/TempFolder.h"

namespace VelmorTest {

class FriendPictureHost {
public:
    FriendPictureHost() {
        std::ofstream(folder.Path() / "good.png", std::ios::binary) << ReadAll(GoodPictureSource());
        std::ofstream(folder.Path() / "broken.png", std::ios::binary) << "this is not a picture";
    }

    std::string Url(const std::string& file) const { return http.BaseUrl() + file; }

    // The face served as "good.png".
    static std::filesystem::path GoodPictureSource() {
        const char* source = std::getenv("VELMOR_SOURCE_DIR");
        return std::filesystem::path(source != nullptr ? source : ".") / "content/resources/Texture/char_dodo.png";
    }

    static std::string ReadAll(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // One friend; without an address the entry has no picture at all.
    static boost::json::object Friend(const std::string& id, const std::string& name, const std::string* url) {
        boost::json::object f;
        f["id"] = id;
        f["name"] = name;
        if (url != nullptr) {
            boost::json::object data;
            data["is_silhouette"] = false;
            data["url"] = *url;
            f["picture"] = boost::json::object{{"data", data}};
        }
        return f;
    }

    // Installs a friend list as the social network answers it.
    static void SetFriends(const boost::json::array& friends) {
        boost::json::object answer;
        answer["data"] = friends;
        Velmor::AuthManager::Instance().FriendListCallBack({"", boost::json::serialize(answer)});
    }

    TempFolder folder;
    LoopbackHttpServer http{folder.Path()};
};

}  // namespace VelmorTest
