#pragma once
// Which point of a text block (or a widget) sits at its position.
namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

// The anchor's point within a box of unit size: x 0 left .. 1 right, y 0 top .. 1 bottom.
inline void AnchorFactors(TextAnchor anchor, float& fx, float& fy) {
    const int i = static_cast<int>(anchor);
    fx = static_cast<float>(i % 3) * 0.5f;
    fy = static_cast<float>(i / 3) * 0.5f;
}

}  // namespace Engine
