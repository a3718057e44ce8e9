#pragma once
#include "engine/Math.h"

namespace engine {
// The reference canvas every portrait layout is written against.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;
// A landscape window gets a canvas 1080 units tall and as wide as its
// aspect asks, at least this wide (narrower windows are letterboxed above
// and below), so the picture and the answers can stand side by side.
inline constexpr float kLandscapeHeight = 1080.0f;
inline constexpr float kLandscapeMinWidth = 1728.0f;

// The canvas the root of the interface fills, in canvas units: the platform
// sets it from the window's shape before each frame.
class Canvas {
 public:
  static Vector2 Size() { return s_size; }
  static float Width() { return s_size.x; }
  static float Height() { return s_size.y; }
  static bool Landscape() { return s_size.x > s_size.y; }
  static void SetSize(Vector2 size) { s_size = size; }
  // The output (the window's inside, or the offscreen target) in pixels,
  // as the platform last drew it; the reference size until it does.
  static int OutputWidth() { return s_outputWidth; }
  static int OutputHeight() { return s_outputHeight; }
  static void SetOutputSize(int width, int height) {
    s_outputWidth = width;
    s_outputHeight = height;
  }
  static void Reset() {
    s_size = {kCanvasWidth, kCanvasHeight};
    SetOutputSize(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  }
  // The canvas a window of this many pixels gets.
  static Vector2 ForOutput(int width, int height) {
    if (width <= height || height <= 0) return {kCanvasWidth, kCanvasHeight};
    float w = kLandscapeHeight * static_cast<float>(width) / static_cast<float>(height);
    return {w < kLandscapeMinWidth ? kLandscapeMinWidth : w, kLandscapeHeight};
  }

 private:
  static inline Vector2 s_size{kCanvasWidth, kCanvasHeight};
  static inline int s_outputWidth = static_cast<int>(kCanvasWidth);
  static inline int s_outputHeight = static_cast<int>(kCanvasHeight);
};

// Where the canvas lands in an output of pixels: scaled to fit, centred,
// the rest left to bars.
struct Letterbox {
  int outputWidth = 1;
  int outputHeight = 1;
  float canvasWidth = kCanvasWidth;  // the canvas this output gets (Canvas::ForOutput)
  float canvasHeight = kCanvasHeight;
  float scale = 1;  // output pixels per canvas unit
  float offsetX = 0;
  float offsetY = 0;
  // Canvas (origin bottom-left, y up) to output pixels (origin top-left).
  Affine2 canvasToPixels() const { return {scale, 0, 0, -scale, offsetX, offsetY + canvasHeight * scale}; }
  Vector2 ToCanvas(float px, float py) const { return {(px - offsetX) / scale, canvasHeight - (py - offsetY) / scale}; }
  Vector2 ToPixels(Vector2 canvas) const { return canvasToPixels().Apply(canvas); }
  // The canvas's pixels, rounded: drawing is clipped to them.
  RectInt pixelRect() const;

  static Letterbox Fit(int outputWidth, int outputHeight);
};

}  // namespace engine
