// The bot's sign-in: its guest code shows nowhere, neither in the log nor in the nickname every
// player of its rooms sees.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "engine/log/Log.h"
#include "engine/time/TestEngine.h"

using Velmor::App::Autoplay;

TEST(Autoplay, TheGuestCodeShowsInNeitherTheLogNorTheNickname) {
    Engine::TestEngine engine;
    Engine::LogCapture log;
    const std::string code = "48213390571";
    Autoplay::Create(code, "");
    const std::string nickname = Autoplay::GeneratedNickname(code);
    EXPECT_TRUE(log.Has("Autoplay: guest *********** as " + nickname));
    ASSERT_EQ(nickname.size(), 8u);
    EXPECT_EQ(nickname.rfind("Bot", 0), 0u);
    for (std::size_t at = 0; at + 3 <= code.size(); ++at) {
        const std::string piece = code.substr(at, 3);
        EXPECT_EQ(nickname.find(piece), std::string::npos) << piece;
        for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(piece), std::string::npos) << line;
    }
    EXPECT_EQ(Autoplay::GeneratedNickname(code), nickname);   // the same code, the same name
}
