#pragma once
// A saved screenshot read back, looked at in canvas units.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>

struct Pixel {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw) {
      m_surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() {
    if (m_surface) SDL_FreeSurface(m_surface);
  }
  bool ok() const { return m_surface != nullptr; }
  int width() const { return m_surface->w; }
  int height() const { return m_surface->h; }
  // Canvas units (1080 x 1920, y up) to the picture's pixels.
  Pixel AtCanvas(float x, float y) const {
    int px = static_cast<int>(x / 1080.0f * static_cast<float>(m_surface->w));
    int py = static_cast<int>((1920.0f - y) / 1920.0f * static_cast<float>(m_surface->h));
    auto* p = static_cast<uint8_t*>(m_surface->pixels) + py * m_surface->pitch + px * 4;
    return {p[0], p[1], p[2]};
  }
  // How many pixels of the picture differ from the first one.
  int Varied() const {
    auto* first = static_cast<uint32_t*>(m_surface->pixels);
    int n = 0;
    for (int y = 0; y < m_surface->h; y += 4)
      for (int x = 0; x < m_surface->w; x += 4)
        if (*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4) !=
            *first)
          ++n;
    return n;
  }

 private:
  SDL_Surface* m_surface = nullptr;
};

inline bool Near(Pixel p, int r, int g, int b, int tolerance = 40) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// The game's right colour (0.10, 0.49, 0.27) and wrong colour in 8 bits.
constexpr int kRightR = 26, kRightG = 125, kRightB = 69;
constexpr int kWrongR = 199, kWrongG = 41, kWrongB = 48;
