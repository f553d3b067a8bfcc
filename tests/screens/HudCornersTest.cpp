// The HUD's corners against the board's: for two, three and four players, each player's money
// stack (the board corner the HUD publishes for them) stands on the same side of the screen as
// the corner panel that shows them, as the board camera sees it.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "board/BoardTestWorld.h"
#include "engine/render/Camera.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

using VelmorTest::BoardTestWorld;

namespace {

const char* const CORNERS[] = {"BottomRight", "BottomLeft", "TopLeft", "TopRight"};

TEST(HudCorners, EachPlayersMoneyStackIsOnTheSideOfTheirPanel) {
    for (int players = 2; players <= 4; ++players) {
        SCOPED_TRACE(players);
        auto world = std::make_unique<BoardTestWorld>();
        ASSERT_TRUE(world->ready);
        ASSERT_NE(world->MakeBoard(), nullptr);
        world->gm->Maxium = players;
        // The local player in the second seat, so the rotation to the local player matters.
        for (int seat = 0; seat < players; ++seat)
            world->AddPlayer(seat == 1 ? BoardTestWorld::ME : "u" + std::to_string(seat), seat);
        Velmor::UIManager::Instance()->ShowUI_PanelIngameUI();
        world->engine.Frame();
        Velmor::UINotiManager::Instance()->Raise(Velmor::UIEvent::OrderingStart());
        world->engine.Advance(0.6 * players + 0.3);

        Engine::GameObject* cam = world->map->MapObject()->Find("CameraRig/Offset/Main Camera");
        ASSERT_NE(cam, nullptr);
        const Engine::Camera* camera = cam->GetComponent<Engine::Camera>();
        ASSERT_NE(camera, nullptr);
        const Engine::Vector3 centre = camera->WorldToScreenPoint(Engine::Vector3::zero());

        std::set<int> used;
        int seated = 0;
        for (const char* corner : CORNERS) {
            const std::string path = std::string("Panel_IngameUI/User_Info/") + corner;
            if (world->Active(path) == nullptr) continue;
            ++seated;
            const std::string name = world->LabelText(path + "/Contents/label_name");
            ASSERT_EQ(name.size(), 2u) << corner;
            const int seat = name[1] - '0';
            // The seat's frame and name plate are in the sheet (the name is white on the plate).
            for (const char* part : {"/Contents/sprite_color", "/Contents/sprite_nameback"})
                EXPECT_TRUE(world->Must<Engine::UISprite>(path + part).HasSprite()) << corner << part;
            const std::string uid = seat == 1 ? BoardTestWorld::ME : "u" + std::to_string(seat);
            if (std::string(corner) == "BottomRight") {
                EXPECT_EQ(uid, BoardTestWorld::ME);
            }
            const auto it = world->gm->UserObjectPosition.find(uid);
            ASSERT_NE(it, world->gm->UserObjectPosition.end()) << corner;
            EXPECT_TRUE(used.insert(it->second).second) << "corner " << it->second << " given twice";
            Engine::GameObject* money = world->map->Corner(it->second) != nullptr
                                            ? world->map->Corner(it->second)->Find("MoneyObj")
                                            : nullptr;
            ASSERT_NE(money, nullptr) << corner;
            const Engine::Vector3 at = camera->WorldToScreenPoint(money->transform()->position());
            const std::string side = std::string(at.y > centre.y ? "Bottom" : "Top") + (at.x > centre.x ? "Right" : "Left");
            EXPECT_EQ(side, corner) << name << " has board corner " << it->second;
        }
        EXPECT_EQ(seated, players);
    }
}

}  // namespace
