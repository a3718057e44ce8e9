// Pictures decoded on the worker pool's real threads (and inline, as in the
// browser build): the frame that first shows them waits for them, a sheet
// let go meanwhile takes its pixels with it, a late picture is decoded once.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "engine/MainThreadQueue.h"
#include "engine/SceneDraw.h"
#include "engine/WorkerPool.h"
#include "platform/sdl/SdlPlatform.h"

using engine::Color;
using engine::DrawList;
using engine::Image;
using engine::TextureCache;

namespace {

// The platform's reader, watched: which threads it ran on, and held at a
// gate while the test wants a decode under way.
struct WatchedReader {
  std::atomic<bool> open{true};
  std::atomic<int> calls{0};
  std::atomic<bool> onMainThread{false};
  std::thread::id main = std::this_thread::get_id();

  TextureCache::Reader Reader() {
    return [this](const std::string& file, engine::RectInt area, TextureCache::Picture& out, std::string& error) {
      ++calls;
      if (std::this_thread::get_id() == main) onMainThread = true;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!open && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return platform::SdlPlatform::ReadPicture(file, area, out, error);
    };
  }
};

class TextureDecodeTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    UseOwnResources();
    engine::WorkerPool::SetThreaded(true);
  }
  void TearDown() override {
    reader.open = true;
    engine::WorkerPool::SetThreaded(true);
    TestWorld::TearDown();
  }

  Image* MakeImage(const std::string& name, float x, const std::string& sprite) {
    std::filesystem::create_directories(std::filesystem::path(resourcesDir + "/" + sprite).parent_path());
    WriteTestPng(resourcesDir + "/" + sprite + ".png", 64, 48);
    engine::GameObject* o = Make(name);
    o->rect().Anchor({0, 0}, {x, 600}, {200, 150});
    auto* img = o->AddComponent<Image>();
    img->color = Color::White();
    img->sprite = engine::Resources::LoadSprite(sprite);
    return img;
  }
  // Commands that draw with a texture (the pictures; no text here).
  static size_t Textured(const DrawList& list) {
    return size_t(std::count_if(list.commands.begin(), list.commands.end(),
                                [](const engine::DrawCommand& c) { return c.texture != 0 && c.indexCount > 0; }));
  }
  // One frame of the cache alone, as SceneDraw uses it: true when drawn.
  bool GetInAFrame(TextureCache& cache, const engine::Sprite& sprite) {
    DrawList list;
    cache.BeginFrame(list);
    TextureCache::Use use;
    const bool drawn = cache.Get(sprite, 1, use);
    uploads = list.uploads.size();
    cache.EndFrame();
    return drawn;
  }

  WatchedReader reader;
  size_t uploads = 0;
};

TEST_F(TextureDecodeTest, TheFrameThatFirstShowsPicturesWaitsForThemDecodedOffTheMainThread) {
  for (int i = 0; i < 3; ++i) MakeImage("P" + std::to_string(i), 200.0f + 300 * i, "UI/p" + std::to_string(i));
  Frames(1);
  engine::SceneDraw draw;
  draw.textures().SetReader(reader.Reader());
  const DrawList& list = draw.Build(scene(), 540, 960);
  EXPECT_EQ(draw.textures().decodes(), 3u);
  EXPECT_EQ(reader.calls, 3);
  EXPECT_FALSE(reader.onMainThread) << "decoded on the pool";
  EXPECT_EQ(draw.textures().waiting(), 0u);
  EXPECT_GE(list.uploads.size(), 3u) << "every picture uploaded in its first frame";
  EXPECT_EQ(Textured(list), 3u) << "each picture drawn, a texture each";
}

TEST_F(TextureDecodeTest, WithoutThreadsThePicturesAreDecodedOnTheMainThreadInTheSameFrame) {
  engine::WorkerPool::SetThreaded(false);
  MakeImage("P", 300, "UI/p");
  Frames(1);
  engine::SceneDraw draw;
  draw.textures().SetReader(reader.Reader());
  const DrawList& list = draw.Build(scene(), 540, 960);
  EXPECT_TRUE(reader.onMainThread);
  EXPECT_EQ(draw.textures().decodes(), 1u);
  EXPECT_EQ(Textured(list), 1u);
}

TEST_F(TextureDecodeTest, APictureNotInYetIsAskedForOnceAndDrawnWhenItComes) {
  Image* img = MakeImage("P", 300, "UI/p");
  TextureCache cache;
  cache.SetReader(reader.Reader());
  reader.open = false;
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(GetInAFrame(cache, *img->sprite)) << frame;
    EXPECT_EQ(cache.waiting(), 1u);
  }
  EXPECT_EQ(cache.decodes(), 1u) << "one decode under way, not one a frame";
  EXPECT_FALSE(cache.AwaitDecodes(0)) << "nothing in yet";
  reader.open = true;
  ASSERT_TRUE(cache.AwaitDecodes(20));
  EXPECT_TRUE(GetInAFrame(cache, *img->sprite));
  EXPECT_GT(uploads, 0u);
  EXPECT_EQ(cache.waiting(), 0u);
  EXPECT_EQ(reader.calls, 1);
}

TEST_F(TextureDecodeTest, ASheetLetGoWhileItsDecodeIsUnderWayTakesItsPixelsWithIt) {
  Image* img = MakeImage("P", 300, "UI/p");
  TextureCache cache;
  cache.SetReader(reader.Reader());
  reader.open = false;
  EXPECT_FALSE(GetInAFrame(cache, *img->sprite));
  // Nothing shows it any more: the sheet and its record go.
  img->sprite = nullptr;
  engine::Resources::UnloadUnusedAssetsNow();
  reader.open = true;
  EXPECT_FALSE(cache.AwaitDecodes(20)) << "its pixels went nowhere";
  EXPECT_EQ(cache.liveTextures(), 0u);
  // Shown again: read again, drawn.
  img->sprite = engine::Resources::LoadSprite("UI/p");
  EXPECT_FALSE(GetInAFrame(cache, *img->sprite));
  ASSERT_TRUE(cache.AwaitDecodes(20));
  EXPECT_TRUE(GetInAFrame(cache, *img->sprite));
  EXPECT_EQ(cache.decodes(), 2u);
  EXPECT_GT(cache.liveTextures(), 0u);
}

TEST_F(TextureDecodeTest, ACacheDestroyedWithADecodeUnderWayNeverHearsItsReply) {
  Image* img = MakeImage("P", 300, "UI/p");
  {
    TextureCache cache;
    cache.SetReader(reader.Reader());
    EXPECT_FALSE(GetInAFrame(cache, *img->sprite));
    // Destroyed at once: its group waits for the running decode and drops
    // the reply.
  }
  engine::MainThreadQueue::Drain();
  EXPECT_LE(reader.calls, 1) << "run once, or dropped before it started";
}

}  // namespace
