// The window's own path: SDL's GL renderer in a real window, on an X server
// of the test's own (software GL on a machine without a GPU).
#include <cstdlib>
#include <memory>
#include <utility>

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

 private:
  std::unique_ptr<Xvfb> m_server;
  std::string m_oldDisplay;
};

}  // namespace

// A big picture that is mostly clear is drawn only where it shows: the same
// pixels as one quad over all of it, at the edges of its cells too (a lone
// texel either side of one, on the picture's last row and column), where a
// see-through patch crosses them, and turned. Under it a full-window
// backdrop, drawn as a clear.
TEST_F(GpuDrawTest, AMostlyClearPictureLooksTheSameDrawnOnlyWhereItShows) {
  if (!Accelerated()) GTEST_SKIP() << "no GL renderer here";
  WritePng("UI/sparse", 512, 512, [](int x, int y) {
    if (x >= 300 && x < 340 && y >= 300 && y < 340) return SDL_Color{255, 255, 255, 128};
    for (auto [tx, ty] : {std::pair{31, 31}, std::pair{32, 100}, std::pair{200, 63}, std::pair{64, 64},
                          std::pair{511, 200}, std::pair{480, 511}})
      if (x == tx && y == ty) return SDL_Color{255, 0, 0, 255};
    return SDL_Color{0, 255, 0, 0};
  });
  MakeImage("Under", {540, 960}, {1080, 1920}, Color{0.1f, 0.2f, 0.3f, 1});
  Image* img = MakeImage("Sparse", {540, 960}, {1080, 1080}, Color::White());
  img->sprite = engine::Resources::LoadSprite("UI/sparse");
  ASSERT_NE(img->sprite, nullptr);
  for (float turn : {0.0f, 17.0f}) {
    img->rectTransform().localRotation = turn;
    img->type = Image::Type::Simple;
    Draw();
    EXPECT_GT(sdl.renderer().cellsSkipped(), 200u) << "most of it is clear";
    const platform::PixelBuffer inCells = pixels;
    // Filled all the way: one quad over the whole picture.
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 1;
    Draw();
    EXPECT_EQ(sdl.renderer().cellsSkipped(), 0u);
    ASSERT_EQ(pixels.rgba.size(), inCells.rgba.size());
    int worst = 0, red = 0;
    for (size_t i = 0; i < pixels.rgba.size(); ++i) {
      worst = std::max(worst, std::abs(int(pixels.rgba[i]) - int(inCells.rgba[i])));
      red += i % 4 == 0 && pixels.rgba[i] > 100;
    }
    // Rounding apart: a gap or a twice-blended edge would be tens off.
    EXPECT_LE(worst, 2) << "turned " << turn;
    EXPECT_GT(red, 6) << "the texels and the patch show";
    EXPECT_TRUE(Near(pixels.At(2, 2), 26, 51, 77, 1)) << "the backdrop reaches the window's corner";
  }
}
