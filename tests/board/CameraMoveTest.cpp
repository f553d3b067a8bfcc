// The board camera eases its look point toward its target and its field of view toward the zoom.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraMove.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/TestEngine.h"

using namespace Velmor;

namespace {

class BoardCamera : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* rig = Engine::GameObject::Create("CameraRig");
        Engine::GameObject* offset = Engine::GameObject::Create("Offset", rig);
        Engine::GameObject* camObj = Engine::GameObject::Create("Main Camera", offset);
        camObj->transform()->SetPosition({0, 64, -49});
        camera = camObj->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(15);
        move = rig->AddComponent<CameraMove>();
        target = Engine::GameObject::Create("Piece");
        target->transform()->SetPosition({6, 0.4f, -8.5f});
        engine.Frame();
    }

    Engine::TestEngine engine;
    Engine::Camera* camera = nullptr;
    CameraMove* move = nullptr;
    Engine::GameObject* target = nullptr;
};

TEST_F(BoardCamera, AtRestNothingChanges) {
    ASSERT_EQ(move->MainCamera(), camera);
    const Engine::Quaternion before = camera->transform()->rotation();
    engine.Frames(20);
    EXPECT_EQ(move->CurrentLookat(), Engine::Vector3::zero());
    EXPECT_EQ(camera->transform()->rotation(), before);
    EXPECT_EQ(camera->fieldOfView(), 15.0f);
}

TEST_F(BoardCamera, FollowingEasesTheLookPointAndZoomsInThenOut) {
    move->ZoomIn(target);
    engine.Frame();   // 10 ms: 2% of the way
    const Engine::Vector3 goal = target->transform()->position();
    EXPECT_NEAR(move->CurrentLookat().x, goal.x * 0.02f, 1e-3f);
    engine.Advance(0.5);
    const float left = Engine::Vector3::Distance(move->CurrentLookat(), goal) / goal.Length();
    EXPECT_NEAR(left, std::pow(0.98f, 51.0f), 0.01f);   // about e^-1 after 0.5 s
    // The field of view reaches 7 asymptotically and snaps once within 0.1.
    float last = camera->fieldOfView();
    bool snapped = false;
    for (int i = 0; i < 400 && !snapped; ++i) {
        engine.Frame();
        const float fov = camera->fieldOfView();
        EXPECT_LE(fov, last);
        if (fov == 7.0f) {
            EXPECT_LT(last - 7.0f, 0.1f / (1.0f - 0.03f) + 1e-4f);
            snapped = true;
        }
        last = fov;
    }
    EXPECT_TRUE(snapped);
    move->ZoomOut();
    engine.Advance(3.0);
    EXPECT_EQ(camera->fieldOfView(), 15.0f);
    EXPECT_EQ(move->tTarget.Get(), nullptr);
}

TEST_F(BoardCamera, AVeryLongFrameSnapsTheLookPointToItsTarget) {
    move->ZoomIn(target);
    engine.SetDt(1.5);
    engine.Frame();
    EXPECT_EQ(move->CurrentLookat(), target->transform()->position());
    EXPECT_EQ(camera->fieldOfView(), 7.0f);
}

// Frames of 0.7 s (a raised time scale) once swung the field of view past the zoom and further
// out each frame; it must stay between the two zooms and settle.
TEST_F(BoardCamera, LongFramesNeverSwingTheZoomPastItsTarget) {
    engine.SetDt(0.7);
    for (int round = 0; round < 3; ++round) {
        move->ZoomIn(target);
        for (int i = 0; i < 10; ++i) {
            engine.Frame();
            EXPECT_GE(camera->fieldOfView(), 7.0f);
            EXPECT_LE(camera->fieldOfView(), 15.0f);
        }
        EXPECT_EQ(camera->fieldOfView(), 7.0f);
        move->ZoomOut();
        for (int i = 0; i < 10; ++i) engine.Frame();
        EXPECT_EQ(camera->fieldOfView(), 15.0f);
    }
}

}  // namespace
