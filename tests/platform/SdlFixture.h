#pragma once
// A TestWorld with the real SDL platform on the headless target (dummy video
// driver, software renderer): draws the scene and reads its pixels back.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "platform/sdl/SdlPlatform.h"

class SdlFixture : public TestWorld {
 protected:
  // 600 x 960: the canvas is scaled by 0.5 with bars of 30 px left and right.
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 960;

  void SetUp() override {
    TestWorld::SetUp();
    ASSERT_TRUE(sdl.Init(Config()));
    engine::Application::SetServices(&services);
  }
  virtual platform::SdlConfig Config() const {
    platform::SdlConfig cfg;
    cfg.headless = true;
    cfg.width = kWidth;
    cfg.height = kHeight;
    cfg.audio = false;
    return cfg;
  }
  void TearDown() override {
    sdl.Shutdown();
    TestWorld::TearDown();
  }
  // One frame drawn, its pixels read back.
  void Draw() {
    Frames(1);
    sdl.Render(scene());
    ASSERT_TRUE(sdl.ReadPixels(pixels));
  }
  platform::PixelBuffer::Rgba AtCanvas(float x, float y) {
    engine::Vector2 p = sdl.video().letterbox().ToPixels({x, y});
    return pixels.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool Near(platform::PixelBuffer::Rgba c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
  }

  // An image with its centre at a canvas point.
  engine::Image* MakeImage(const std::string& name, engine::Vector2 center, engine::Vector2 size, engine::Color color,
                           engine::GameObject* parent = nullptr) {
    engine::GameObject* o = Make(name, parent);
    o->rect().Anchor(parent ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{0, 0}, center, size);
    auto* img = o->AddComponent<engine::Image>();
    img->color = color;
    return img;
  }

  // A PNG drawn pixel by pixel, saved under the test's own resources.
  void WritePng(const std::string& name, int w, int h, const std::function<SDL_Color(int x, int y)>& pixel) {
    if (resourcesDir.empty()) UseOwnResources();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        SDL_Color c = pixel(x, y);
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
      }
    std::string path = resourcesDir + "/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
  }

  platform::SdlPlatform sdl;
  platform::PixelBuffer pixels;
};

using SdlDrawTest = SdlFixture;
