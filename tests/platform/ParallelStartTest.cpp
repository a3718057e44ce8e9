// The game's start: the scene built, woken, its first frame stepped and that
// frame's pictures decoded and texts made on a second thread while this one
// makes the renderer, as main does.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"
#include "scene/QuizSceneFixture.h"

namespace {

class ParallelStartTest : public QuizSceneTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A bank, and a start screen picture large enough to be decoded on a
  // worker; the platform opened up to its renderer.
  bool Open(platform::SdlPlatform& sdl) {
    WriteBank(12);
    WriteTestPng(resourcesDir + "/UI/trail.png", 700, 700);
    platform::SdlConfig cfg;
    cfg.headless = true;
    cfg.width = 540;
    cfg.height = 960;
    cfg.audio = false;
    cfg.fastRaster = GetParam();
    if (!sdl.Open(cfg)) return false;
    engine::Application::SetServices(&services);
    return true;
  }
  // What main's second thread does: build, wake, step and prefetch.
  void BuildAndPrefetch(platform::SdlPlatform& sdl) {
    refs = scene::BuildQuizScene(scene(), values);
    Awaken();
    engine::Engine::Step(scene(), kFrame);
    sdl.PrefetchFirstFrame(scene());
  }
  // Samples of the frame that are not near black.
  static int Lit(const platform::PixelBuffer& px) {
    int lit = 0;
    for (int y = 0; y < px.height; y += 16)
      for (int x = 0; x < px.width; x += 16) {
        auto c = px.At(x, y);
        lit += c.r + c.g + c.b > 60;
      }
    return lit;
  }
};

TEST_P(ParallelStartTest, TheSceneBuiltBesideTheRendererDrawsItsFirstFrameWhole) {
  platform::SdlPlatform sdl;
  ASSERT_TRUE(Open(sdl));

  std::thread builder([&] {
    BuildAndPrefetch(sdl);
    engine::Log::Info("built on the worker");
  });
  ASSERT_TRUE(sdl.MakeRenderer());
  for (int i = 0; i < 20; ++i) engine::Log::Info("renderer thread line " + std::to_string(i));
  builder.join();
  sdl.FinishStart();
  // The texts came made from the worker; the first frame makes none again.
  const size_t made = sdl.renderer().text().rasterized();
  EXPECT_GT(made, 3u);

  // The first frame only draws here, its steps done.
  engine::Engine::FinishFrame(scene(), [&] { sdl.Render(scene()); });
  platform::PixelBuffer px;
  ASSERT_TRUE(sdl.ReadPixels(px));
  EXPECT_TRUE(Visible("Canvas/StartPanel") || Visible("Canvas/WarningPanel"));
  // Something of the start screen is drawn, not a black canvas.
  EXPECT_GT(Lit(px), 100);
  EXPECT_EQ(sdl.renderer().text().rasterized(), made);
  // Every line whole, none lost.
  EXPECT_EQ(log().Count("renderer thread line "), 20u);
  EXPECT_EQ(log().Count("built on the worker"), 1u);
  EXPECT_TRUE(log().Contains("Video: dummy"));
  EXPECT_EQ(sdl.renderer().texturesDecoded() > 0, true);
  sdl.Shutdown();
}

// A renderer slower than the worker (a software GL driver): the worker
// decodes every sheet itself before it is there, and the first frame draws
// from those pixels.
TEST_P(ParallelStartTest, SheetsDecodedBeforeTheRendererIsMadeAreDrawn) {
  platform::SdlPlatform sdl;
  ASSERT_TRUE(Open(sdl));
  std::thread builder([&] { BuildAndPrefetch(sdl); });
  builder.join();
  ASSERT_TRUE(sdl.MakeRenderer());
  sdl.FinishStart();
  engine::Engine::FinishFrame(scene(), [&] { sdl.Render(scene()); });
  platform::PixelBuffer px;
  ASSERT_TRUE(sdl.ReadPixels(px));
  EXPECT_GT(Lit(px), 100);
  EXPECT_GT(sdl.renderer().texturesDecoded(), 0u);
  EXPECT_EQ(log().Count("Could not decode image"), 0u);
  sdl.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Start, ParallelStartTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? std::string("Raster") : std::string("SdlRenderer");
});

}  // namespace
