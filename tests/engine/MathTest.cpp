/*
 * Checks rotations, vectors, colours and random numbers against values that can be worked out by
 * hand. Rotations are mostly compared by what they do to a vector, because different Euler angles,
 * or a quaternion and its negation, can stand for the same rotation. Colour tests cover both
 * accepted and rejected hex text. Random tests depend on a fixed seed, so they give the same
 * outcome on each run.
 */
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares each component on its own with an absolute tolerance, which leaves room for float
// rounding in the trigonometry.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Math, EulerAppliesZThenXThenY) {
    // Yaw 90 turns forward to right (left-handed, Y up).
    ExpectNear(Quaternion::FromEuler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Pitch 90 turns forward down.
    ExpectNear(Quaternion::FromEuler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // Roll 90 turns right to up.
    ExpectNear(Quaternion::FromEuler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Combined: Z first, then X, then Y. right --Z90--> up --X90--> forward --Y90--> right.
    ExpectNear(Quaternion::FromEuler(90, 90, 90) * Vector3::right(), Vector3::right());
    // The rightmost factor acts on the vector first, so this product is roll, then pitch, then
    // yaw, matching the order inside FromEuler.
    Quaternion composed = Quaternion::FromEuler(0, 30, 0) * Quaternion::FromEuler(20, 0, 0) * Quaternion::FromEuler(0, 0, 10);
    Quaternion direct = Quaternion::FromEuler(20, 30, 10);
    ExpectNear(composed * Vector3(1, 2, 3), direct * Vector3(1, 2, 3));
}

TEST(Math, ToEulerRoundTrips) {
    // The angles lie in 0 to 360 with pitch away from 90, so the same triple can come back; minus
    // 10 degrees is therefore written as 350.
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {60, 0, 120}, {0, 0, 0}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::FromEuler(e).ToEuler();
        ExpectNear(Quaternion::FromEuler(back) * Vector3(1, 2, 3), Quaternion::FromEuler(e) * Vector3(1, 2, 3));
        ExpectNear(back, e, 1e-2f);
    }
    // Gimbal lock still gives an equivalent rotation.
    Vector3 g = Quaternion::FromEuler(90, 30, 20).ToEuler();
    // At pitch 90, yaw and roll turn about the same axis and cannot be told apart, so the angles
    // themselves are not compared. The tolerance is ten times the default.
    ExpectNear(Quaternion::FromEuler(g) * Vector3(1, 2, 3), Quaternion::FromEuler(90, 30, 20) * Vector3(1, 2, 3), 1e-3f);
}

TEST(Math, LookRotationPointsForward) {
    Vector3 dir = Vector3(1, -2, 3).Normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir);
    // A direction fixes only where forward points; this also demands that the result is not upside
    // down.
    EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::up()), 0.0f);
    // Looking straight up makes the direction parallel to the usual up vector, whose cross product
    // with it is zero, so this case needs its own handling.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Math, VectorOps) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Length(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), Vector3(5, 10, 15));
    // The factor is clamped to 1, so the result stops at the end point instead of reaching (20,
    // 40, 60).
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(10, 20, 30));
    // A zero vector has no direction; it stays zero rather than becoming NaN through a division by
    // zero.
    EXPECT_EQ(Vector3().Normalized(), Vector3::zero());
}

TEST(Math, ColorFromHex) {
    Color c = Color::FromHex("#FF8000");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // Hex 80 is 128, hence 128/255 and not exactly one half.
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_NEAR(Color::FromHex("#00000080").a, 128.0f / 255.0f, 1e-6f);
    // The leading hash is optional on input; output has it, in upper case, with no alpha digits
    // for this opaque colour.
    EXPECT_EQ(Color::FromHex("12ab34").ToHex(), "#12AB34");
    for (const char* bad : {"", "#", "#12345", "#GG0000", "#1234567", "red"}) {
        EXPECT_FALSE(Color::ParseHex(bad).has_value()) << bad;
        EXPECT_EQ(Color::FromHex(bad, Color::black()), Color::black()) << bad;
    }
}

TEST(Math, RandomIsSeededAndInRange) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(1, 7));
    Random::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(1, 7), first[static_cast<size_t>(i)]);
    // Indexed by the drawn value itself, so slot 0 stays unused.
    bool seen[7] = {};
    for (int v : first) {
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 7);
        seen[v] = true;
    }
    // Range(1, 7) excludes 7 for integers, and fifty draws must have produced each value from 1 to
    // 6.
    for (int v = 1; v < 7; ++v) EXPECT_TRUE(seen[v]) << v;
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its first bound.
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        // Unlike the integer form, the float form may return its upper bound.
        ASSERT_LE(f, 3.0f);
    }
}
