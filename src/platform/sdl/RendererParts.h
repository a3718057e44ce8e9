#pragma once
// What the renderer's two halves share: the drawing (SdlRenderer.cpp) and
// its sheets (SdlSheets.cpp). Not for use elsewhere.
#include <SDL.h>

#include <cmath>

#include "engine/Math.h"
#include "platform/png/PngFile.h"

namespace platform::draw {

// Pictures for a GPU renderer: R, G, B, A bytes. A software GL driver
// (llvmpipe) stores a texture so, and converts ARGB8888 texel by texel on
// upload: a 1024 x 1024 sheet took some 4.5 ms of the first frame that way,
// 2 ms without.
constexpr Uint32 kGpuFormat = SDL_PIXELFORMAT_RGBA32;
constexpr PngOrder kGpuOrder = PngOrder::Rgba;

// Colours may run past 0..1 (effects push them); drawing clamps, NaN is 0.
inline Uint8 ToByte(float v) {
  if (!(v > 0)) return 0;
  return v >= 1 ? 255 : static_cast<Uint8>(std::lround(v * 255.0f));
}

// Fits a box of the sprite's aspect inside r, placed by the pivot like the
// box itself.
inline engine::Rect PreserveAspect(engine::Rect r, engine::Vector2 pivot, float spriteW, float spriteH) {
  if (spriteW <= 0 || spriteH <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = spriteW / spriteH, rectRatio = r.width / r.height;
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

}  // namespace platform::draw
