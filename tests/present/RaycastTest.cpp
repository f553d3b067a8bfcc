// Cameras and ray casts: projection round trips, layer masks, nearest hits, transformed boxes.
#include <gtest/gtest.h>

#include "PresentFixture.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Physics.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

class Raycast : public PresentFixture {
protected:
    BoxCollider* Box(const char* name, Vector3 pos, int layer, Vector3 size = Vector3::one()) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(pos);
        o->SetLayer(layer);
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
};

TEST_F(Raycast, ScreenPointsAndWorldPointsRoundTrip) {
    GameObject* o = GameObject::Create("Main Camera");
    o->transform()->SetPosition({1.0f, 6.0f, -7.0f});
    o->transform()->LookAt({0.0f, 0.0f, 0.0f});
    auto* camera = o->AddComponent<Camera>();
    camera->SetFieldOfView(40.0f);
    // The point looked at is the centre of the screen.
    const Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    for (const Vector3 p : {Vector3{2.0f, 0.0f, 1.0f}, Vector3{-1.5f, 0.5f, -2.0f}}) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        EXPECT_TRUE(Vector3::Near(camera->ScreenToWorldPoint(s), p, 1e-3f));
        // The ray through the point's screen position passes through the point.
        const Ray ray = camera->ScreenPointToRay(Vector2{s.x, s.y});
        const Vector3 toPoint = p - ray.origin;
        EXPECT_NEAR(Vector3::Cross(ray.direction, toPoint.Normalized()).Length(), 0.0f, 1e-4f);
    }
    // Up in the world is up on the screen (smaller y), right is right.
    EXPECT_LT(camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f}).y, centre.y);
    EXPECT_GT(camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x, centre.x);
}

TEST_F(Raycast, LayerMaskFiltersAndNearestHitWins) {
    const int tiles = LayerMask::TILES;
    BoxCollider* nearDefault = Box("NearDefault", {0.0f, 0.0f, 2.0f}, LayerMask::DEFAULT);
    BoxCollider* farTile = Box("FarTile", {0.0f, 0.0f, 6.0f}, tiles);
    BoxCollider* nearTile = Box("NearTile", {0.0f, 0.0f, 4.0f}, tiles);
    const Ray ray({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, nearDefault);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
    EXPECT_TRUE(Vector3::Near(hit.point, {0.0f, 0.0f, 1.5f}));
    EXPECT_TRUE(Vector3::Near(hit.normal, {0.0f, 0.0f, -1.0f}));
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::INFINITE, LayerMask::Bit(tiles)));
    EXPECT_EQ(hit.collider, nearTile);
    EXPECT_EQ(Physics::RaycastAll(ray, Physics::INFINITE, LayerMask::Bit(tiles)).size(), 2u);
    // Distance limit, a layer with nothing on it, inactive and disabled colliders.
    EXPECT_FALSE(Physics::Raycast(ray, 5.0f));
    EXPECT_FALSE(Physics::Raycast(ray, Physics::INFINITE, LayerMask::Bit(LayerMask::UI)));
    nearTile->gameObject()->SetActive(false);
    farTile->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::INFINITE, LayerMask::Bit(tiles)));
    // A ray pointing away hits nothing.
    EXPECT_FALSE(Physics::Raycast(Ray({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -1.0f})));
}

TEST_F(Raycast, CollidersFollowTheirTransform) {
    BoxCollider* box = Box("Tile", {3.0f, 0.0f, 0.0f}, LayerMask::TILES, {1.0f, 0.2f, 1.0f});
    GameObject* parent = GameObject::Create("Board");
    parent->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    box->transform()->SetParent(parent->transform(), false);   // local (3,0,0) → world (6,0,0), twice the size
    box->transform()->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    const Ray down({6.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_NEAR(hit.distance, 9.8f, 1e-3f);   // top face at y = 0.2
    EXPECT_TRUE(Vector3::Near(hit.normal, {0.0f, 1.0f, 0.0f}, 1e-3f));
    // A corner of the unrotated box, now outside the rotated one: (6.95, _, 0.95).
    EXPECT_FALSE(Physics::Raycast(Ray({6.95f, 10.0f, 0.95f}, {0.0f, -1.0f, 0.0f})));
    // A degenerate (zero) scale is no box at all.
    parent->transform()->SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(Physics::Raycast(down));
}

}  // namespace

namespace {

TEST_F(Raycast, TextMeshesFaceTheCameraOrLieInTheirPlane) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0.0f, 5.0f, -5.0f});
    cam->transform()->LookAt(Vector3::zero());
    cam->AddComponent<Camera>();
    GameObject* o = GameObject::Create("Title");
    o->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});   // lying flat, read from above
    auto* text = o->AddComponent<TextMesh>();
    text->SetText("x2");
    DrawList frame;
    Graphics::BuildFrame(frame);
    ASSERT_EQ(frame.Texts().size(), 1u);
    const DrawText& flat = frame.Texts()[0];
    // Lying flat and seen from the front and above: the far (top) edge is drawn narrower than the near one.
    const float topWidth = flat.corners[1][0] - flat.corners[0][0];
    const float bottomWidth = flat.corners[2][0] - flat.corners[3][0];
    EXPECT_GT(topWidth, 0.0f);   // not mirrored
    EXPECT_LT(topWidth, bottomWidth);
    EXPECT_LT(flat.corners[0][1], flat.corners[3][1]);   // top above bottom on the screen

    text->SetBillboard(true);
    Graphics::BuildFrame(frame);
    ASSERT_EQ(frame.Texts().size(), 1u);
    const DrawText& board = frame.Texts()[0];
    EXPECT_NEAR(board.corners[0][1], board.corners[1][1], 1e-3f);   // upright, square to the screen
    EXPECT_NEAR(board.corners[0][0], board.corners[3][0], 1e-3f);
    EXPECT_NEAR((board.corners[0][0] + board.corners[1][0]) * 0.5f, 640.0f, 1.0f);
    // Behind the camera: nothing.
    o->transform()->SetPosition({0.0f, 10.0f, -20.0f});
    Graphics::BuildFrame(frame);
    EXPECT_TRUE(frame.Texts().empty());
}

}  // namespace
