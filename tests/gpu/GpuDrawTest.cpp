// The window's own path: SDL's GL renderer in a real window, on an X server
// of the test's own (software GL on a machine without a GPU), against SDL's
// software renderer, which headless screenshots come from.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "e2e/Xvfb.h"
#include "platform/SdlFixture.h"

using engine::Color;
using engine::Image;

namespace {

class GpuDrawTest : public SdlFixture {
 protected:
  void SetUp() override {
    m_server = std::make_unique<Xvfb>();
    ASSERT_FALSE(m_server->display().empty()) << "Xvfb did not start";
    if (const char* d = std::getenv("DISPLAY")) m_oldDisplay = d;
    setenv("DISPLAY", m_server->display().c_str(), 1);
    SdlFixture::SetUp();
  }
  void TearDown() override {
    SdlFixture::TearDown();
    if (m_oldDisplay.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", m_oldDisplay.c_str(), 1);
    m_server.reset();
  }
  platform::SdlConfig Config() const override {
    platform::SdlConfig cfg = SdlFixture::Config();
    cfg.headless = false;
    cfg.width = 540;  // the canvas' own shape: no bars
    cfg.vsync = false;
    return cfg;
  }
  bool Accelerated() {
    SDL_RendererInfo info{};
    return sdl.video().renderer() && SDL_GetRendererInfo(sdl.video().renderer(), &info) == 0 &&
           (info.flags & SDL_RENDERER_ACCELERATED);
  }
  // The same scene drawn by SDL's software renderer, from a list of its own.
  platform::PixelBuffer Software(int w, int h) {
    platform::PixelBuffer out;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) return out;
    {
      engine::SceneDraw draw;
      draw.textures().SetReader(platform::SdlPlatform::ReadPicture);
      platform::SdlRenderer backend(r);
      backend.Submit(draw.Build(scene(), w, h));
      out.width = w;
      out.height = h;
      out.rgba.resize(size_t(w) * h * 4);
      SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
  }

 private:
  std::unique_ptr<Xvfb> m_server;
  std::string m_oldDisplay;
};

}  // namespace

// Sprites simple, sliced, filled and turned, plain colour, see-through
// glass, text with an outline, over a backdrop: the window and a headless
// screenshot look alike (filtering and edge rounding apart).
TEST_F(GpuDrawTest, TheWindowDrawsTheListAsHeadlessScreenshotsDo) {
  if (!Accelerated()) GTEST_SKIP() << "no GL renderer here";
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  MakeImage("Backdrop", {540, 960}, {1080, 1920}, Color{0.1f, 0.2f, 0.3f, 1});
  Image* trail = MakeImage("Trail", {540, 1300}, {900, 900}, Color::White());
  trail->sprite = engine::Resources::LoadSprite("UI/trail");
  Image* button = MakeImage("Button", {540, 700}, {800, 160}, Color{0.2f, 0.6f, 0.3f, 1});
  button->sprite = engine::Resources::LoadSprite("UI/round");
  button->type = Image::Type::Sliced;
  button->sliceBorder = 40;
  Image* ring = MakeImage("Ring", {250, 300}, {300, 300}, Color::Yellow());
  ring->sprite = engine::Resources::LoadSprite("UI/ring");
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  ring->fillAmount = 0.6f;
  Image* turned = MakeImage("Turned", {800, 300}, {300, 120}, Color::Red());
  turned->rectTransform().localRotation = 30;
  MakeImage("Glass", {540, 1000}, {600, 200}, Color{1, 1, 1, 0.4f});
  engine::GameObject* label = Make("Label", button->gameObject());
  label->rect().Stretch();
  auto* text = label->AddComponent<engine::Text>();
  text->text = "Which flag is this?";
  text->fontSize = 64;
  text->outlineWidth = 3;
  text->outlineColor = Color::Black();
  Draw();
  const platform::PixelBuffer window = pixels;
  const platform::PixelBuffer soft = Software(window.width, window.height);
  ASSERT_EQ(soft.rgba.size(), window.rgba.size());
  ASSERT_FALSE(soft.rgba.empty());
  size_t off = 0;
  long total = 0;
  for (size_t i = 0; i < window.rgba.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(window.rgba[i + c]) - int(soft.rgba[i + c]));
      worst = std::max(worst, d);
      total += d;
    }
    off += worst > 40;
  }
  const size_t count = window.rgba.size() / 4;
  EXPECT_LT(double(total) / double(count * 3), 2.0) << "mean difference per channel";
  EXPECT_LT(off, count / 200) << "pixels far apart (edges of turned and filled shapes only)";
  EXPECT_TRUE(Near(window.At(2, 2), 26, 51, 77, 1)) << "the backdrop reaches the window's corner";
}
