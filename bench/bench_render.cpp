// CPU cost of one drawn frame: 540x960 headless, about 60 images and texts
// of the kind the quiz shows, with a spinning 1024 px image. Argument 0
// only builds the engine's draw list; 1 also submits it to SDL's software
// renderer (what a headless screenshot costs).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using engine::Color;
using engine::Image;

// Positions are in the 1080x1920 units of the backdrop. With no parent the anchor is {0, 0}, so
// `pos` counts from that corner; with one it is an offset from the parent's centre. A null
// `sprite` skips the load and leaves just the colour. The image is returned so that the caller can
// set its type, border or fill.
engine::Image* AddImage(engine::Scene& scene, engine::GameObject* parent, engine::Vector2 pos, engine::Vector2 size,
                        Color color, const char* sprite) {
  engine::GameObject* o = scene.CreateObject("Image", parent);
  o->rect().Anchor(parent ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{0, 0}, pos, size);
  auto* img = o->AddComponent<Image>();
  img->color = color;
  if (sprite) img->sprite = engine::Resources::LoadSprite(sprite);
  return img;
}

// The text has no size of its own: it stretches over `parent`, whose rectangle therefore decides
// the room for the label.
engine::Text* AddText(engine::Scene& scene, engine::GameObject* parent, const std::string& s, float size) {
  engine::GameObject* o = scene.CreateObject("Text", parent);
  o->rect().Stretch();
  auto* t = o->AddComponent<engine::Text>();
  t->text = s;
  t->fontSize = size;
  t->color = Color::Black();
  return t;
}

void BM_RenderQuizFrame(benchmark::State& state) {
  engine::Log::ClearSinks();
  // Has to come before the first AddImage, which loads its sprite from this root straight away.
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  platform::SdlPlatform sdl;
  platform::SdlConfig cfg;
  cfg.headless = true;
  cfg.audio = false;
  if (!sdl.Init(cfg)) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  {
    // The inner block ends the scene's life before sdl.Shutdown() below runs.
    engine::Scene scene;
    AddImage(scene, nullptr, {540, 960}, {1080, 1920}, Color{0.2f, 0.3f, 0.6f, 1}, nullptr);
    Image* rays = AddImage(scene, nullptr, {540, 1300}, {1000, 1000}, Color{1, 1, 0.6f, 0.5f}, "UI/rays");
    AddImage(scene, nullptr, {540, 1700}, {800, 230}, Color::White(), "UI/logo")->preserveAspect = true;
    // Four option buttons, sliced, with labels.
    for (int i = 0; i < 4; ++i) {
      // The buttons step down by 170 from 900: y is 900, 730, 560 and 390, which leaves 30 between
      // boxes 140 high.
      Image* b = AddImage(scene, nullptr, {540, 900.f - i * 170}, {900, 140}, Color::White(), "UI/round");
      b->type = Image::Type::Sliced;
      b->sliceBorder = 40;
      AddText(scene, b->gameObject(), "Option " + std::to_string(i + 1), 56);
    }
    // Lives, coins and the checkpoint ring.
    for (int i = 0; i < 3; ++i) AddImage(scene, nullptr, {100.f + i * 110, 1850}, {90, 90}, Color::Red(), "UI/life");
    Image* ring = AddImage(scene, nullptr, {980, 1850}, {120, 120}, Color::Yellow(), "UI/ring");
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0.7f;
    // Falling background pieces, small panels and labels up to ~60 graphics.
    for (int i = 0; i < 32; ++i)
      AddImage(scene, nullptr, {40.f + (i % 8) * 130, 100.f + (i / 8) * 60}, {60, 60}, Color{1, 1, 1, 0.4f},
               "UI/circle");
    // Two rows of six: i = 7 gives column 1, row 1, so x = 270, y = 1520 and the label "49".
    for (int i = 0; i < 12; ++i) {
      Image* p = AddImage(scene, nullptr, {90.f + (i % 6) * 180, 1450.f + (i / 6) * 70}, {160, 60}, Color::White(),
                          "UI/round");
      p->type = Image::Type::Sliced;
      p->sliceBorder = 20;
      AddText(scene, p->gameObject(), std::to_string(i * 7), 36);
    }
    engine::GameObject* q = scene.CreateObject("Question");
    q->rect().Anchor({0, 0}, {540, 1080}, {900, 140});
    AddText(scene, q, "Which country does this flag belong to?", 50)->color = Color::White();
    // Comes after the last object is added and before the first frame, so setup stays out of the
    // timed loop.
    scene.Awaken();
    size_t objects = scene.ObjectOrder().size();
    float angle = 0;
    const bool submit = state.range(0) != 0;
    size_t commands = 0;
    for (auto _ : state) {
      // A new angle each frame keeps the large image changing, so no two successive frames are
      // alike.
      angle += 1.5f;
      rays->rectTransform().localRotation = angle;
      engine::Engine::Frame(scene, 1.0f / 60, [&] {
        if (submit)
          sdl.Render(scene);
        else
          commands = sdl.draw().Build(scene, 540, 960).commands.size();
      });
      // Inside the timed loop, so argument 1 pays for presenting as well as rendering.
      if (submit) sdl.Present();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["layouts"] = static_cast<double>(sdl.draw().texts().layouts());
    // Written by the build branch alone; with argument 1 it would still be 0, so it is not
    // reported.
    if (!submit) state.counters["commands"] = static_cast<double>(commands);
  }
  sdl.Shutdown();
}
BENCHMARK(BM_RenderQuizFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
