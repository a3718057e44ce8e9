#pragma once

namespace engine {
// The reference canvas every layout is written against (portrait).
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;
}  // namespace engine
