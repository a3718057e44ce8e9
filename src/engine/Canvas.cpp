/*
 * Fits the canvas into an output of pixels with one uniform scale, the smaller of the two ratios,
 * and splits the leftover evenly between opposite bars.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int w, int h) {
  Letterbox b;
  // A zero or negative size becomes 1, which keeps the divisions here and in ToCanvas away from a
  // zero scale.
  b.outputWidth = std::max(1, w);
  b.outputHeight = std::max(1, h);
  const Vector2 canvas = Canvas::ForOutput(b.outputWidth, b.outputHeight);
  b.canvasWidth = canvas.x;
  b.canvasHeight = canvas.y;
  b.scale = std::min(b.outputWidth / b.canvasWidth, b.outputHeight / b.canvasHeight);
  b.offsetX = (b.outputWidth - b.canvasWidth * b.scale) / 2;
  b.offsetY = (b.outputHeight - b.canvasHeight * b.scale) / 2;
  return b;
}

RectInt Letterbox::pixelRect() const {
  const int x0 = static_cast<int>(std::lround(offsetX)), y0 = static_cast<int>(std::lround(offsetY));
  const int x1 = static_cast<int>(std::lround(offsetX + canvasWidth * scale));
  const int y1 = static_cast<int>(std::lround(offsetY + canvasHeight * scale));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
