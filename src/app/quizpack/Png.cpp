/*
 * Converts between PNG bytes held in a string and RGBA pixels, using stb_image and
 * stb_image_write. Reading starts with a signature test in both DecodePng and PngSize, and writing
 * collects stb's output in memory, so no file is touched here.
 */
#include "app/quizpack/Png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>

#include "engine/Resources.h"

namespace quizpack {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The length is tested first, so memcmp does not read past a short input.
bool HasSignature(const std::string& bytes) {
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

// Callback for stb_image_write; the context is the string of EncodePng. It appends because output
// may come in several pieces.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool DecodePng(const std::string& bytes, Pixels& out, std::string& error) {
  // stb_image also reads JPEG, BMP and the rest; the game's sheets must be PNG.
  if (!HasSignature(bytes)) {
    error = "not a PNG file";
    return false;
  }
  // stb takes the length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "file too large to decode";
    return false;
  }
  if (!engine::Resources::PngChunksFit(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error))
    return false;
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the buffer has w * h * 4 bytes.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = std::string("damaged PNG (") + (why && *why ? why : "truncated or corrupt") + ")";
    return false;
  }
  // Set only after each check has passed, which keeps `out` untouched on failure.
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

bool PngSize(const std::string& bytes, int& width, int& height) {
  if (!HasSignature(bytes) || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
  int channels = 0;
  return stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                               &width, &height, &channels) != 0;
}

std::string EncodePng(const Pixels& image) {
  std::string png;
  // A buffer shorter than the stated size would make stb read past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return png;
  // Drops partial output, so empty means failure.
  if (!stbi_write_png_to_func(Append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    png.clear();
  return png;
}

}  // namespace quizpack
