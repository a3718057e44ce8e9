/*
 * Converts between PNG bytes and RGBA pixel buffers through the platform's PNG code, turning its
 * errors into the two kinds of message callers expect.
 */
#include "app/quizpack/Png.h"

#include <cstring>

#include "engine/Resources.h"
#include "platform/png/PngFile.h"

namespace quizpack {

bool DecodePng(const std::string& bytes, Pixels& out, std::string& error) {
  platform::PngPixels px;
  if (!platform::ReadPng(bytes, {}, px, error, platform::PngOrder::Rgba)) {
    if (error != "not a PNG file") error = "damaged PNG (" + error + ")";
    return false;
  }
  out.width = px.width;
  out.height = px.height;
  // Each element of px.argb holds one four-byte pixel, so a 3 x 2 picture gives 6 elements and 24
  // bytes, already in RGBA order.
  out.rgba.resize(px.argb.size() * 4);
  std::memcpy(out.rgba.data(), px.argb.data(), out.rgba.size());
  return true;
}

bool PngSize(const std::string& bytes, int& width, int& height) {
  return engine::Resources::ReadPngSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), width,
                                        height);
}

std::string EncodePng(const Pixels& image) {
  std::string png, error;
  // The size test runs first, since the encoder gets only a bare pointer and cannot notice a short
  // buffer.
  if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4 ||
      !platform::EncodePng(image.rgba.data(), image.width, image.height, png, error))
    png.clear();
  return png;
}

}  // namespace quizpack
