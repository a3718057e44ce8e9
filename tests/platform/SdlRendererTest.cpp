/*
 * Draws small scenes through the SDL platform and checks the pixels read back, together with the
 * renderer's counts of decoded textures and rasterised texts. The drawing and text tests run
 * twice, once for each value of FastRaster(), and the few results that differ between the paths
 * branch on GetParam(). A test changes the scene, calls Draw() to refresh the pixel buffer, then
 * probes it in canvas units through AtCanvas or in output pixels through pixels.At; probes made
 * before the next Draw() still see the old frame. The last test needs no platform and checks the
 * coverage grid of a picture directly.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "SdlFixture.h"

using engine::Color;
using engine::Image;
using engine::Vector2;

namespace {
// The centre of the 1080 x 1920 canvas, output pixel (300, 480) in the fixture's window.
constexpr Vector2 kMid{540, 960};
}

TEST_P(SdlDrawTest, ImageLandsOnTheLetterboxedCanvasInItsClampedColour) {
  MakeImage("Red", {200, 300}, {100, 100}, Color::Red());
  // Out-of-range channels are drawn clamped.
  MakeImage("Odd", {800, 1500}, {100, 100}, Color{2, -1, 0.5f, 1});
  // Blue at half alpha over the black canvas: 255 x 0.5 gives about 128.
  Image* half = MakeImage("Half", {540, 300}, {100, 100}, Color{0, 0, 1, 0.5f});
  Draw();
  EXPECT_TRUE(Near(AtCanvas(200, 300), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(140, 300), 0, 0, 0)) << "outside the image is the black canvas";
  EXPECT_TRUE(Near(AtCanvas(800, 1500), 255, 0, 128));
  EXPECT_TRUE(Near(AtCanvas(540, 300), 0, 0, 128));
  // 600 px wide output, canvas 540 px wide: dark bars of 30 px either side.
  EXPECT_TRUE(Near(pixels.At(10, 480), 20, 20, 24));
  EXPECT_TRUE(Near(pixels.At(590, 480), 20, 20, 24));
  // The bar takes columns 0 to 29, so column 31 is already canvas.
  EXPECT_TRUE(Near(pixels.At(31, 480), 0, 0, 0));
  // The image at the canvas origin corner sits right of the left bar.
  MakeImage("Corner", {25, 25}, {50, 50}, Color::Green());
  half->SetEnabled(false);
  Draw();
  // Corner covers canvas 0 to 50 both ways, which is columns 30 to 54 and the bottom 25 rows.
  // Pixel (31, 958) is just inside its lower left corner.
  EXPECT_TRUE(Near(pixels.At(31, 958), 0, 255, 0));
  EXPECT_TRUE(Near(AtCanvas(540, 300), 0, 0, 0)) << "a disabled graphic is not drawn";
}

// The keyboard's focus is a bright ring around its button, visible on the
// canvas beside it; the hovered button is drawn lighter.
TEST_P(SdlDrawTest, FocusRingAroundTheFocusedButtonAndALighterHoveredOne) {
  auto* focusedImg = MakeImage("Focused", {540, 1200}, {500, 160}, Color{0.2f, 0.2f, 0.5f, 1});
  auto* focused = focusedImg->gameObject()->AddComponent<engine::Button>();
  auto* hoveredImg = MakeImage("Hovered", {540, 600}, {500, 160}, Color{0.2f, 0.2f, 0.5f, 1});
  auto* hovered = hoveredImg->gameObject()->AddComponent<engine::Button>();
  Draw();
  // Taken before anything is hovered, as the measure for the lighter colour further down.
  const auto plain = AtCanvas(540, 600);
  EXPECT_TRUE(Near(AtCanvas(540 + 250 + 12, 1200), 0, 0, 0)) << "no ring without focus";

  engine::EventSystem::SetFocus(focused);
  // Hover is set directly on the event system in canvas units, with no SDL event or pump between.
  engine::EventSystem::PointerHover(scene(), {540, 600});
  ASSERT_EQ(engine::EventSystem::Hovered(), hovered);
  Draw();
  const SDL_Color ring = platform::SdlRenderer::kFocusColor;
  // 12 canvas units right of the button's edge, in the middle of its side.
  EXPECT_TRUE(Near(AtCanvas(540 + 250 + 12, 1200), ring.r, ring.g, ring.b, 30));
  // The same 12 units beyond the top edge: the button is 160 high, so its edge is 80 above the
  // centre.
  EXPECT_TRUE(Near(AtCanvas(540, 1200 + 80 + 12), ring.r, ring.g, ring.b, 30));
  EXPECT_TRUE(Near(AtCanvas(540, 1200), 51, 51, 128)) << "the button itself keeps its colour";
  const auto lit = AtCanvas(540, 600);
  // The plain button is about 51 + 51 + 128 = 230 in sum, so the lit one has to pass 260.
  EXPECT_GT(lit.r + lit.g + lit.b, plain.r + plain.g + plain.b + 30);
  EXPECT_FALSE(Near(AtCanvas(540 + 250 + 12, 600), ring.r, ring.g, ring.b, 60)) << "hover is not the focus ring";
}

TEST_P(SdlDrawTest, InactiveObjectsAreNotDrawnAndLaterObjectsDrawOnTop) {
  Image* back = MakeImage("Back", kMid, {300, 300}, Color::Red());
  MakeImage("Front", kMid, {100, 100}, Color::Green());
  // Placed from its parent's centre, so it sits at (740, 1160) and covers 690 to 790 by 1110 to
  // 1210. That is outside Back's own box, which ends at 690 and 1110: children are not clipped to
  // their parent.
  MakeImage("Child", {200, 200}, {100, 100}, Color::White(), back->gameObject());
  back->gameObject()->SetActive(false);
  Draw();
  EXPECT_TRUE(Near(AtCanvas(540, 960), 0, 255, 0));
  // 1080 is within Back (810 to 1110) but above Front (910 to 1010), so this probe shows Back
  // alone.
  EXPECT_TRUE(Near(AtCanvas(540, 1080), 0, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(740, 1160), 0, 0, 0)) << "the child of an inactive object";
  back->gameObject()->SetActive(true);
  Draw();
  // Front was made after Back and stays on top when Back returns.
  EXPECT_TRUE(Near(AtCanvas(540, 960), 0, 255, 0));
  EXPECT_TRUE(Near(AtCanvas(540, 1080), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(740, 1160), 255, 255, 255));
}

TEST_P(SdlDrawTest, RotationAndParentScaleTransformTheQuad) {
  Image* bar = MakeImage("Bar", kMid, {400, 100}, Color::Red());
  bar->rectTransform().localRotation = 90;
  engine::GameObject* parent = Make("Parent");
  parent->rect().Anchor({0, 0}, {250, 1500}, {10, 10});
  parent->rect().localScale = {2, 2, 1};
  Image* child = MakeImage("Child", {0, 0}, {50, 20}, Color::Green(), parent);
  child->rectTransform().localRotation = 90;
  Draw();
  // Standing upright: 100 wide, 400 tall.
  EXPECT_TRUE(Near(AtCanvas(540, 960 + 180), 255, 0, 0));
  // Unturned, the bar would reach only from 910 to 1010 in y and from 340 to 740 in x. Then these
  // two probes would be black and the one at x 690 red, so each of them tells the turn apart.
  EXPECT_TRUE(Near(AtCanvas(540, 960 - 180), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(540 + 150, 960), 0, 0, 0));
  // Child: 20 x 50 rotated, doubled by the parent: 40 wide, 100 tall.
  EXPECT_TRUE(Near(AtCanvas(250, 1500 + 45), 0, 255, 0));
  // The child covers x 230 to 270 and y 1450 to 1550. Without its rotation it would be 100 wide
  // and 40 tall, and both probes would come out the other way round.
  EXPECT_TRUE(Near(AtCanvas(250 + 30, 1500), 0, 0, 0));
}

TEST_P(SdlDrawTest, HalfClearQuadHasNoSeamAndNothingSpillsIntoTheBars) {
  Image* img = MakeImage("Glass", kMid, {400, 400}, Color{1, 1, 1, 0.5f});
  img->rectTransform().localRotation = 30;
  // Half off the canvas to the left: the bar must stay dark.
  MakeImage("Off", {0, 300}, {200, 200}, Color::Red());
  Draw();
  std::set<int> values;
  // Steps of 3 units are 1.5 output pixels, close enough to cross the diagonal many times. The
  // furthest sample is about 85 units from the centre, well inside the turned square of half side
  // 200.
  for (int dy = -60; dy <= 60; dy += 3)
    for (int dx = -60; dx <= 60; dx += 3) values.insert(AtCanvas(540.f + dx, 960.f + dy).r);
  // White at half alpha over black is 128 once; blended a second time it would be about 191, a
  // second value in the set.
  EXPECT_EQ(values.size(), 1u) << "a pixel on the shared diagonal was blended twice";
  EXPECT_NEAR(*values.begin(), 128, 2);
  EXPECT_TRUE(Near(AtCanvas(50, 300), 255, 0, 0));
  // Pixel (15, 810) is canvas (-30, 300), which Off would cover if drawing were not clipped to the
  // canvas.
  EXPECT_TRUE(Near(pixels.At(15, 810), 20, 20, 24));
}

TEST_P(SdlDrawTest, FilledImagesCoverTheRightQuadrants) {
  struct Case {
    Image::FillMethod method;
    float amount;
    bool clockwise;
    std::set<int> filled;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
  };
  using F = Image::FillMethod;
  // The radial fill starts at the top: a quarter clockwise is the top right, a quarter the other
  // way the top left. Three quarters anticlockwise leaves out only the top right. Horizontal fills
  // from the left and Vertical from the bottom.
  const Case cases[] = {
      {F::Radial360, 0.25f, true, {1}},         {F::Radial360, 0.25f, false, {0}},
      {F::Radial360, 0.5f, true, {1, 3}},       {F::Radial360, 0.75f, false, {0, 2, 3}},
      {F::Radial360, 1.0f, true, {0, 1, 2, 3}}, {F::Radial360, 0.0f, true, {}},
      {F::Horizontal, 0.5f, true, {0, 2}},      {F::Vertical, 0.5f, true, {2, 3}},
  };
  Image* img = MakeImage("Fill", kMid, {400, 400}, Color::White());
  img->type = Image::Type::Filled;
  // Each probe is 100 units off the centre both ways, the middle of its quadrant, and the order
  // matches the numbers used in Case::filled.
  const Vector2 probes[4] = {{440, 1060}, {640, 1060}, {440, 860}, {640, 860}};
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillAmount = c.amount;
    img->fillClockwise = c.clockwise;
    Draw();
    // All four quadrants are probed for every case, so a fill that covers too much fails just like
    // one that covers too little.
    for (int q = 0; q < 4; ++q) {
      bool want = c.filled.count(q) > 0;
      EXPECT_EQ(AtCanvas(probes[q].x, probes[q].y).r > 128, want)
          << "method " << static_cast<int>(c.method) << " amount " << c.amount << " clockwise " << c.clockwise
          << " quadrant " << q;
    }
  }
}

TEST_P(SdlDrawTest, SpritesDrawFromTheirSheetAndSlicedKeepsCorners) {
  // 30 x 30: red 10 px corners, green edges, blue middle.
  WritePng("UI/box", 30, 30, [](int x, int y) {
    bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
    if (ex && ey) return SDL_Color{255, 0, 0, 255};
    if (ex || ey) return SDL_Color{0, 255, 0, 255};
    return SDL_Color{0, 0, 255, 255};
  });
  Image* sliced = MakeImage("Sliced", {300, 1400}, {400, 200}, Color::White());
  sliced->sprite = engine::Resources::LoadSprite("UI/box");
  ASSERT_NE(sliced->sprite, nullptr);
  sliced->type = Image::Type::Sliced;
  // In canvas units: the sheet's 10 px corners are drawn 40 units wide and high whatever the size
  // of the box.
  sliced->sliceBorder = 40;
  Image* simple = MakeImage("Simple", {800, 400}, {300, 300}, Color{1, 1, 1, 1});
  simple->sprite = sliced->sprite;
  Draw();
  // Box spans x 100..500, y 1300..1500; corners are 40 units.
  EXPECT_TRUE(Near(AtCanvas(120, 1320), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(480, 1480), 255, 0, 0));
  // 80 units in from the left. A plain stretch would make the corner a third of 400, about 133
  // units, and this point would still be red.
  EXPECT_TRUE(Near(AtCanvas(180, 1320), 0, 255, 0)) << "past the corner the edge is stretched";
  EXPECT_TRUE(Near(AtCanvas(120, 1400), 0, 255, 0));
  EXPECT_TRUE(Near(AtCanvas(300, 1400), 0, 0, 255));
  // Simple stretches the whole sprite: corners are a third of the box.
  EXPECT_TRUE(Near(AtCanvas(650 + 80, 250 + 80), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(800, 400), 0, 0, 255));
  // Tint multiplies the sprite.
  simple->color = Color{1, 1, 1, 1};
  simple->color.b = 0.5f;
  Draw();
  // Full blue times the tint's 0.5 gives 128. The tint is applied in drawing, so it causes no
  // further decode.
  EXPECT_TRUE(Near(AtCanvas(800, 400), 0, 0, 128));
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 1u) << "one sheet decoded once, for both images";
  // The texture lives in the sheet: unloaded with it, decoded again on reuse.
  sliced->sprite.reset();
  simple->sprite.reset();
  engine::Resources::UnloadUnusedAssetsNow();
  EXPECT_EQ(engine::Resources::LoadedSheetCount(), 0u);
  simple->sprite = engine::Resources::LoadSprite("UI/box");
  Draw();
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 2u);
  EXPECT_TRUE(Near(AtCanvas(800, 400), 0, 0, 128));
}

TEST_P(SdlDrawTest, ALargeSheetIsDecodedASpriteAtATimeAndKeepsAFew) {
  // 1100 x 1000 (past the whole-sheet limit): six 300 x 300 sprites, each
  // its own colour, a white frame around each so a wrong offset shows.
  constexpr int kSprites = 6;
  const SDL_Color colours[kSprites] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                       {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
  ASSERT_GT(int64_t(1100) * 1000, platform::SdlRenderer::kWholeSheetPixels);
  WritePng("Atlas/big", 1100, 1000, [&](int x, int y) {
    // Sprites start at x 20, 370 and 720 and at y 20 and 470, 300 px each way with gaps between
    // them. Division rounds towards zero, so x below 20 would also give column 0; the test for the
    // margin on the next line keeps those texels white, and it runs before colours is indexed.
    int col = (x - 20) / 350, row = (y - 20) / 450, ix = (x - 20) % 350, iy = (y - 20) % 450;
    if (x < 20 || y < 20 || col > 2 || row > 1 || ix >= 300 || iy >= 300) return SDL_Color{255, 255, 255, 255};
    return colours[row * 3 + col];
  });
  std::string json = R"({"sprites": [)";
  // Uses the same grid as the PNG, counted from the top left: sprite 4 is column 1, row 1, so x
  // 370 and y 470.
  for (int i = 0; i < kSprites; ++i)
    json += (i ? "," : "") + std::string(R"({"name": "s)") + std::to_string(i) + R"(", "x": )" +
            std::to_string(20 + i % 3 * 350) + R"(, "y": )" + std::to_string(20 + i / 3 * 450) +
            R"(, "w": 300, "h": 300})";
  json += "]}";
  // WritePng has to come first, since it sets resourcesDir and creates the Atlas folder. The
  // unnamed stream closes at the end of the statement, so the JSON is complete before the sheet is
  // loaded.
  std::ofstream(resourcesDir + "/Atlas/big.json") << json;
  const std::vector<engine::SpritePtr> sprites = engine::Resources::LoadAllSprites("Atlas/big");
  ASSERT_EQ(sprites.size(), size_t(kSprites));
  auto sprite = [&](int i) { return sprites[size_t(i)]; };

  Image* a = MakeImage("A", {300, 600}, {300, 300}, Color::White());
  Image* b = MakeImage("B", {780, 600}, {300, 300}, Color::White());
  a->sprite = sprite(0);
  b->sprite = sprite(4);
  Draw();
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 2u) << "one part for each sprite drawn";
  // Edges included: nothing of the white frame around the sprite shows.
  for (float d : {-140.0f, 0.0f, 140.0f}) {
    // 140 of the half size 150, so the outer probes are 5 output pixels from the corners. A runs
    // along one diagonal and B along the other.
    EXPECT_TRUE(Near(AtCanvas(300 + d, 600 + d), 255, 0, 0)) << d;
    EXPECT_TRUE(Near(AtCanvas(780 + d, 600 - d), 0, 255, 255)) << d;
  }
  // The same sprites next frame: nothing decoded again.
  Draw();
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 2u);
  // Other sprites one after another on A: each is decoded, and the one
  // drawn longest ago makes room, never B's, drawn every frame.
  ASSERT_EQ(platform::SdlRenderer::kRegionsPerSheet, 2u);
  // Two parts are kept for the sheet. Sprite 4 on B holds one place, so each new sprite on A
  // pushes out A's previous one: four new sprites take the count from 2 to 6.
  for (int i : {1, 2, 3, 5}) {
    a->sprite = sprite(i);
    Draw();
    EXPECT_TRUE(Near(AtCanvas(300, 600), colours[i].r, colours[i].g, colours[i].b)) << i;
    EXPECT_TRUE(Near(AtCanvas(780, 600), 0, 255, 255)) << i;
  }
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 6u) << "B's sprite was never decoded again";
  a->sprite = sprite(5);
  Draw();
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 6u) << "the last one is still kept";
  // Sprite 3 left when 5 came in, so going back to it costs a seventh decode.
  a->sprite = sprite(3);
  Draw();
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 7u) << "the one before went to make room";
  EXPECT_TRUE(Near(AtCanvas(300, 600), 255, 255, 0));
  EXPECT_TRUE(Near(AtCanvas(780, 600), 0, 255, 255));

  // A damaged sheet: one warning for the sprite, not one a frame.
  std::string good;
  {
    std::ifstream in(resourcesDir + "/Atlas/big.png", std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A third of the file keeps the PNG's header but cuts off picture data. The sprites come from
  // the JSON, so all six still load and the fault shows at decoding, when one is drawn.
  std::ofstream(resourcesDir + "/Atlas/bad.png", std::ios::binary) << good.substr(0, good.size() / 3);
  std::ofstream(resourcesDir + "/Atlas/bad.json") << json;
  const std::vector<engine::SpritePtr> bad = engine::Resources::LoadAllSprites("Atlas/bad");
  ASSERT_EQ(bad.size(), size_t(kSprites));
  b->sprite = bad[5];
  // Clears earlier messages so that the count covers these three draws alone. One warning in three
  // frames means that the failed decode is remembered.
  log().Clear();
  for (int i = 0; i < 3; ++i) Draw();
  EXPECT_EQ(log().Count("Could not decode image"), 1u);
  EXPECT_TRUE(Near(AtCanvas(300, 600), 255, 255, 0)) << "the rest still draws";
}

TEST_P(SdlDrawTest, ABigPictureNotDrawnForAWhileLetsItsTextureGo) {
  WritePng("UI/big", 600, 600, [](int, int) { return SDL_Color{0, 200, 0, 255}; });
  WritePng("UI/small", 8, 8, [](int, int) { return SDL_Color{200, 0, 0, 255}; });
  ASSERT_GE(int64_t(600) * 600, platform::SdlRenderer::kIdleReleasePixels);
  Image* big = MakeImage("Big", {300, 600}, {300, 300}, Color::White());
  Image* small = MakeImage("Small", {800, 600}, {100, 100}, Color::White());
  big->sprite = engine::Resources::LoadSprite("UI/big");
  small->sprite = engine::Resources::LoadSprite("UI/small");
  Draw();
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 2u);
  // Shown all along: kept.
  for (uint64_t i = 0; i < platform::SdlRenderer::kIdleFrames + 120; ++i) sdl.Render(scene());
  EXPECT_NE(big->sprite->texture->backend, nullptr);
  // Hidden: gone after the idle time; the small one stays.
  big->gameObject()->SetActive(false);
  small->gameObject()->SetActive(false);
  for (uint64_t i = 0; i < platform::SdlRenderer::kIdleFrames / 2; ++i) sdl.Render(scene());
  EXPECT_NE(big->sprite->texture->backend, nullptr) << "not idle long enough yet";
  // With the half period before, the picture has now been hidden for one and a half times
  // kIdleFrames.
  for (uint64_t i = 0; i < platform::SdlRenderer::kIdleFrames; ++i) sdl.Render(scene());
  EXPECT_EQ(big->sprite->texture->backend, nullptr);
  // The small sheet was hidden just as long. Its 64 pixels are below kIdleReleasePixels, so it is
  // kept.
  EXPECT_NE(small->sprite->texture->backend, nullptr);
  // Shown again: decoded again, the same pixels.
  big->gameObject()->SetActive(true);
  Draw();
  // Two decodes at the start and one for the big picture's return.
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 3u);
  EXPECT_TRUE(Near(AtCanvas(300, 600), 0, 200, 0));
}

// A large picture drawn at half its size or less is drawn from a texture of
// half its size on SDL's renderer: a fine pattern shows its mean colour, as
// the software rasteriser's smaller levels give. Drawn larger, it is decoded
// again at full size.
TEST_P(SdlDrawTest, ALargePictureDrawnSmallShowsItsMeanColourAndIsDecodedWholeWhenDrawnLarger) {
  WritePng("UI/fine", 1024, 1024, [](int x, int y) {
    // A checkerboard of single red and blue texels. Its mean is (128, 0, 128), while a drawing
    // that picked single texels would show red or blue in places.
    return (x + y) % 2 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
  });
  Image* fine = MakeImage("Fine", kMid, {1000, 1000}, Color::White());  // 500 px: under half
  fine->sprite = engine::Resources::LoadSprite("UI/fine");
  ASSERT_NE(fine->sprite, nullptr);
  Draw();
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 1u);
  for (float x : {300.0f, 540.0f, 777.0f})
    for (float y : {700.0f, 960.0f, 1213.0f}) EXPECT_TRUE(Near(AtCanvas(x, y), 128, 0, 128, 12)) << x << "," << y;
  // Twice as large: past what half the pixels hold.
  fine->rectTransform().sizeDelta = {2000, 2000};
  Draw();
  // Our rasteriser keeps the full picture beside its smaller levels, so one decode serves both
  // sizes. SDL's renderer has to fetch the full size in a second one.
  EXPECT_EQ(sdl.renderer().texturesDecoded(), GetParam() ? 1u : 2u);
  Draw();
  EXPECT_EQ(sdl.renderer().texturesDecoded(), GetParam() ? 1u : 2u) << "decoded whole once";
}

TEST_P(SdlDrawTest, WhatAnOpaqueFullScreenImageHidesIsNotDecoded) {
  WritePng("UI/behind", 8, 8, [](int, int) { return SDL_Color{255, 0, 0, 255}; });
  Image* behind = MakeImage("Behind", kMid, {400, 400}, Color::White());
  behind->sprite = engine::Resources::LoadSprite("UI/behind");
  ASSERT_NE(behind->sprite, nullptr);
  // Behind keeps its sprite through the whole test, so the sheet stays loaded and this plain
  // pointer stays valid.
  engine::Texture* sheet = behind->sprite->texture;
  Image* backdrop = MakeImage("Backdrop", kMid, {1080, 1920}, Color{0, 0, 1, 1});
  MakeImage("Front", {200, 300}, {100, 100}, Color::Green());
  // What stops the backdrop from hiding the sprite.
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // Each case breaks one condition for hiding: opaque, upright, covering the whole canvas, fully
  // filled, without a sprite, enabled. A height of 1900 leaves a strip of 10 units open at the top
  // and bottom.
  const Case cases[] = {
      {"see-through", [&] { backdrop->color.a = 0.99f; }},
      {"turned", [&] { backdrop->rectTransform().localRotation = 1; }},
      {"short of the top edge",
       [&] {
         backdrop->rectTransform().sizeDelta = {1080, 1900};
       }},
      {"filled halfway",
       [&] {
         backdrop->type = Image::Type::Filled;
         backdrop->fillAmount = 0.5f;
       }},
      {"with a sprite", [&] { backdrop->sprite = behind->sprite; }},
      {"disabled", [&] { backdrop->SetEnabled(false); }},
  };
  Draw();
  EXPECT_EQ(sheet->backend, nullptr) << "the hidden sheet is not decoded";
  EXPECT_EQ(sdl.renderer().texturesDecoded(), 0u);
  EXPECT_TRUE(Near(AtCanvas(540, 960), 0, 0, 255));
  EXPECT_TRUE(Near(AtCanvas(200, 300), 0, 255, 0)) << "what comes after the backdrop still draws";
  for (const Case& c : cases) {
    c.change();
    Draw();
    EXPECT_NE(sheet->backend, nullptr) << c.what;
    EXPECT_TRUE(Near(AtCanvas(200, 300), 0, 255, 0)) << c.what;
    // Back to the plain backdrop, the sheet undecoded.
    backdrop->color = Color{0, 0, 1, 1};
    backdrop->type = Image::Type::Simple;
    backdrop->fillAmount = 1;
    backdrop->sprite.reset();
    backdrop->rectTransform().localRotation = 0;
    backdrop->rectTransform().sizeDelta = {1080, 1920};
    backdrop->SetEnabled(true);
    // Without dropping the texture here, the next case would find it already decoded and pass
    // whether or not the sprite was drawn.
    sheet->backend.reset();
  }
  Draw();
  EXPECT_EQ(sheet->backend, nullptr);
}

// With no bars, a full-screen backdrop is every pixel of the output in its
// colour (the window's renderer clears to it); with bars they stay dark.
TEST_P(SdlDrawTest, AFullScreenBackdropFillsTheWholeOutputAndBarsStayDark) {
  MakeImage("Backdrop", kMid, {1080, 1920}, Color{0.2f, 0.4f, 0.6f, 1});
  MakeImage("Front", {200, 300}, {100, 100}, Color::Green());
  // 540 x 960 has exactly the canvas's shape, so there are no bars; 600 adds 30 px on each side.
  for (int width : {540, kWidth}) {
    // SetUp has already started the platform, so it is shut down before starting again at the new
    // width. The scene belongs to the test world and is kept.
    sdl.Shutdown();
    platform::SdlConfig cfg = Config();
    cfg.width = width;
    ASSERT_TRUE(sdl.Init(cfg));
    Draw();
    ASSERT_EQ(pixels.width, width);
    const bool bars = width != 540;
    // For width 600, columns 29 and 30 are the last of the left bar and the first of the canvas,
    // and 569 is the last canvas column before the right bar.
    for (int x : {0, 29, 30, 300, width - 31, width - 1})
      for (int y : {0, 480, kHeight - 1}) {
        const bool inBar = bars && (x < 30 || x >= width - 30);
        EXPECT_TRUE(inBar ? Near(pixels.At(x, y), 20, 20, 24) : Near(pixels.At(x, y), 51, 102, 153, 1))
            << width << ": " << x << "," << y;
      }
    EXPECT_TRUE(Near(AtCanvas(200, 300), 0, 255, 0)) << width;
  }
}

TEST_P(SdlDrawTest, PreserveAspectLetterboxesTheSpriteInsideItsBox) {
  WritePng("wide", 40, 20, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
  Image* img = MakeImage("Wide", kMid, {400, 400}, Color::White());
  img->sprite = engine::Resources::LoadSprite("wide");
  img->preserveAspect = true;
  Draw();
  // The 40 x 20 sprite grows ten times to 400 x 200, covering y 860 to 1060: 1040 is inside, 1080
  // is not.
  EXPECT_TRUE(Near(AtCanvas(540, 960 + 80), 255, 255, 255));
  EXPECT_TRUE(Near(AtCanvas(540, 960 + 120), 0, 0, 0)) << "the box is 400 x 200 high, centred";
  EXPECT_TRUE(Near(AtCanvas(540 - 190, 960), 255, 255, 255));
}

TEST_P(SdlDrawTest, EnlargedSpritesAreFilteredNotBlocky) {
  // Two texels, black and white, stretched over 200 pixels: filtered, the
  // row ramps from black to white; unfiltered it would jump once.
  WritePng("ramp", 2, 1, [](int x, int) { return x ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 255}; });
  Image* img = MakeImage("Ramp", kMid, {400, 100}, Color::White());
  img->sprite = engine::Resources::LoadSprite("ramp");
  Draw();
  std::vector<int> row;
  // The image covers x 340 to 740, so the texel centres lie at 440 and 640. Samples outside those
  // two keep the end colours, and between them each step of 20 units adds a tenth of the range.
  for (float x = 360; x <= 720; x += 20) row.push_back(AtCanvas(x, 960).r);
  EXPECT_LT(row.front(), 8) << "texel centres keep their colour; the ends are clamped";
  EXPECT_GT(row.back(), 247) << ::testing::PrintToString(row);
  EXPECT_NEAR(AtCanvas(540, 960).r, 128, 12) << "halfway between the texels";
  std::set<int> levels(row.begin(), row.end());
  EXPECT_GE(levels.size(), 6u) << "a ramp of many steps";
  EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
  // The same picture drawn at its own size stays exact in our rasteriser
  // (SDL's software renderer samples a little off the texel centres).
  if (!GetParam()) return;
  // 4 x 2 units are 2 x 1 output pixels, one for each texel: canvas x 539 falls into column 299
  // and 541 into column 300.
  img->rectTransform().sizeDelta = {4, 2};
  Draw();
  EXPECT_TRUE(Near(AtCanvas(539, 960), 0, 0, 0, 2));
  EXPECT_TRUE(Near(AtCanvas(541, 960), 255, 255, 255, 2));
}

TEST_P(SdlDrawTest, PressedButtonLooksDarkerUntilReleased) {
  Image* img = MakeImage("Button", kMid, {200, 200}, Color::White());
  auto* button = img->gameObject()->AddComponent<engine::Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  engine::EventSystem::PointerDown(scene(), kMid);
  Draw();
  // White times the pressed shade, with 0.5 added to round to the nearest whole level.
  int shaded = static_cast<int>(255 * platform::SdlRenderer::kPressedShade + 0.5f);
  EXPECT_TRUE(Near(AtCanvas(540, 960), shaded, shaded, shaded));
  engine::EventSystem::PointerUp(scene(), kMid);
  Draw();
  EXPECT_TRUE(Near(AtCanvas(540, 960), 255, 255, 255));
  EXPECT_EQ(clicks, 1);
  // Not interactable: drawn as it is.
  button->interactable = false;
  engine::EventSystem::PointerDown(scene(), kMid);
  Draw();
  EXPECT_TRUE(Near(AtCanvas(540, 960), 255, 255, 255));
}

namespace {
// Bounds of the pixels found so far. They start inside out, so the first pixel sets all four. With
// a count of 0 they would pass any "inside the box" check, so the count has to be tested too.
struct Ink {
  int count = 0;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // canvas units
};
}  // namespace

// Adds a text helper and an ink measurement to the drawing fixture. The ink is taken from the last
// Draw(), so a changed text has to be drawn before it is measured.
class SdlTextTest : public SdlDrawTest {
 protected:
  // Inked (non-black) pixels of the canvas, as canvas bounds.
  Ink InkOf() {
    Ink ink;
    const auto& box = sdl.video().letterbox();
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) {
        auto c = pixels.At(x, y);
        // One channel of 64 or more is enough, so coloured text counts as well as white. The
        // faintest edge pixels of a glyph are left out.
        if (c.r < 64 && c.g < 64 && c.b < 64) continue;
        if (Near(c, 20, 20, 24, 2)) continue;  // bars
        // Uses the pixel's centre: pixel (300, 480) becomes canvas (541, 959). A pixel is 2 units
        // wide here, so the bounds can be a unit off the real edge, which is why the tests allow
        // one unit.
        Vector2 p = box.ToCanvas(x + 0.5f, y + 0.5f);
        ++ink.count;
        ink.x0 = std::min(ink.x0, p.x);
        ink.x1 = std::max(ink.x1, p.x);
        ink.y0 = std::min(ink.y0, p.y);
        ink.y1 = std::max(ink.y1, p.y);
      }
    return ink;
  }
  engine::Text* MakeText(const std::string& s, Vector2 center, Vector2 size, float fontSize) {
    engine::GameObject* o = Make("Text");
    o->rect().Anchor({0, 0}, center, size);
    auto* t = o->AddComponent<engine::Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }
  void SetUp() override {
    SdlDrawTest::SetUp();
    engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  }
};

TEST_P(SdlTextTest, TextInksInsideItsBoxAtEachAlignment) {
  using A = engine::Text::Align;
  engine::Text* t = MakeText("Hola", kMid, {800, 400}, 80);
  Draw();
  if (sdl.renderer().text().fontPath().empty()) GTEST_SKIP() << "no font on this machine";
  struct Case {
    A align;
    int h, v;  // -1 left/bottom, 0 centre, 1 right/top
  };
  const Case cases[] = {{A::UpperLeft, -1, 1}, {A::MiddleCenter, 0, 0}, {A::LowerRight, 1, -1}, {A::UpperRight, 1, 1}};
  for (const Case& c : cases) {
    t->alignment = c.align;
    Draw();
    Ink ink = InkOf();
    ASSERT_GT(ink.count, 200) << static_cast<int>(c.align);
    // The 800 x 400 box around the centre runs from 140 to 940 and from 760 to 1160.
    EXPECT_GE(ink.x0, 140 - 1);
    EXPECT_LE(ink.x1, 940 + 1);
    EXPECT_GE(ink.y0, 760 - 1);
    EXPECT_LE(ink.y1, 1160 + 1);
    float cx = (ink.x0 + ink.x1) / 2, cy = (ink.y0 + ink.y1) / 2;
    if (c.h == 0) {
      EXPECT_NEAR(cx, 540, 10);
    } else {
      // Right alignment needs a centre beyond 640, and left alignment needs one that is not.
      EXPECT_EQ(cx > 540 + 100, c.h > 0) << cx;
    }
    if (c.v == 0) {
      // The line box also holds room above and below the letters, so the ink of "Hola" need not
      // sit in its middle. With centerOnGlyphs further down the limit shrinks from 25 to 3.
      EXPECT_NEAR(cy, 960, 25) << "the line box is centred";
    } else {
      EXPECT_EQ(cy > 960 + 50, c.v > 0) << cy;
    }
  }
  t->alignment = A::MiddleCenter;
  t->centerOnGlyphs = true;
  Draw();
  Ink ink = InkOf();
  EXPECT_NEAR((ink.y0 + ink.y1) / 2, 960, 3) << "the ink is centred";
}

TEST_P(SdlTextTest, WrapsBreaksLinesFitsAndCachesTheRaster) {
  engine::Text* t = MakeText("uno dos tres cuatro cinco seis", kMid, {400, 600}, 60);
  Draw();
  if (sdl.renderer().text().fontPath().empty()) GTEST_SKIP() << "no font on this machine";
  Ink wrapped = InkOf();
  EXPECT_LE(wrapped.x1 - wrapped.x0, 401);
  EXPECT_GT(wrapped.y1 - wrapped.y0, 150) << "several lines";
  // A steady frame rasterises nothing new.
  size_t before = sdl.renderer().text().rasterized();
  Draw();
  Draw();
  EXPECT_EQ(sdl.renderer().text().rasterized(), before);
  // Colour changes tint the cached raster.
  t->color = Color::Red();
  Draw();
  EXPECT_EQ(sdl.renderer().text().rasterized(), before);
  EXPECT_GT(InkOf().count, 100);

  t->text = "A\nB";
  t->wrap = false;
  Draw();
  Ink lines = InkOf();
  // Two lines of 60 units have more than 90 units of ink, while a single letter a line stays under
  // 60 wide. With wrap off, the break can only come from the newline.
  EXPECT_GT(lines.y1 - lines.y0, 90) << "the line break is honoured";
  EXPECT_LT(lines.x1 - lines.x0, 60);

  // Too long for its box: shrunk to fit.
  t->text = "una frase demasiado larga para una caja pequena";
  t->rectTransform().sizeDelta = {300, 80};
  t->wrap = true;
  t->bestFit = true;
  t->fontSize = 120;
  Draw();
  Ink fit = InkOf();
  ASSERT_GT(fit.count, 50);
  // The box is 300 x 80, so 150 and 40 either side of the centre plus one unit for the pixel size.
  EXPECT_GE(fit.x0, 540 - 151);
  EXPECT_LE(fit.x1, 540 + 151);
  EXPECT_GE(fit.y0, 960 - 41);
  EXPECT_LE(fit.y1, 960 + 41);
}

// The player's larger text sizes make a short answer larger and leave a
// long one inside its button all the same.
TEST_P(SdlTextTest, LargerTextSizesGrowFittedTextsAndKeepThemInTheirBox) {
  // An answer's label: 820 x 100 inside its button, 48 units at normal size.
  engine::Text* t = MakeText("Paris", kMid, {820, 100}, 48);
  t->bestFit = true;
  Draw();
  Ink normal = InkOf();
  // A scale of 1.4 asks for about 67 units instead of 48. "Paris" has room for that in 820 x 100,
  // and asking for 1.25 times the width leaves slack for whole font sizes and pixel edges.
  engine::Text::SetFitScale(1.4f);
  Draw();
  Ink larger = InkOf();
  EXPECT_GT(larger.x1 - larger.x0, (normal.x1 - normal.x0) * 1.25f) << "a short answer grows";

  t->text = "Saint Vincent and the Grenadines, the United Kingdom of Great Britain";
  for (float scale : {1.0f, 1.2f, 1.4f}) {
    engine::Text::SetFitScale(scale);
    Draw();
    Ink ink = InkOf();
    // Needed before the bounds, because a text that drew nothing would pass all four of them.
    ASSERT_GT(ink.count, 50) << scale;
    EXPECT_GE(ink.x0, 540 - 411) << scale;
    EXPECT_LE(ink.x1, 540 + 411) << scale;
    EXPECT_GE(ink.y0, 960 - 51) << scale;
    EXPECT_LE(ink.y1, 960 + 51) << scale;
  }
}

TEST_P(SdlTextTest, BestFitMeasuresLikeTheRasterAndRasterisesOnce) {
  platform::SdlText& text = sdl.renderer().text();
  platform::SdlText::Request q;
  q.text = "x";
  int w = 0, h = 0;
  if (!text.Measure(q, 20, w, h)) GTEST_SKIP() << "no font on this machine";
  // The measure breaks lines as SDL_ttf draws them: wrapped, unwrapped with
  // line breaks, one line short of the width, a word longer than it.
  struct Case {
    const char* text;
    int wrapPx;
    int hAlign;
  };
  const Case cases[] = {
      {"Which country does this flag belong to?", 300, 1},
      {"Which country does this flag belong to?", 300, 0},
      {"Short", 400, 0},
      {"Short", 400, 2},
      {"Your remaining questions are kept\nfor your next visit.", 0, 1},
      {"A\n\nB", 0, 0},
      {"Supercalifragilisticexpialidocious", 120, 1},
      {"\u00bfQu\u00e9 pa\u00eds es?  Espa\u00f1a", 150, 2},
  };
  for (const Case& c : cases)
    for (int size : {9, 23, 50, 90}) {
      // Renders the same text with SDL_ttf itself, from the same font file and size, to have the
      // true width and height to compare Measure with.
      TTF_Font* f = TTF_OpenFont(text.fontPath().c_str(), size);
      ASSERT_NE(f, nullptr);
      TTF_SetFontWrappedAlign(f, c.hAlign);
      // A wrap width of 0 makes SDL_ttf break at newlines only, which the cases with 0 rely on.
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, c.text, SDL_Color{255, 255, 255, 255}, c.wrapPx);
      ASSERT_NE(s, nullptr);
      q.text = c.text;
      q.wrapPx = c.wrapPx;
      q.hAlign = c.hAlign;
      ASSERT_TRUE(text.Measure(q, size, w, h));
      EXPECT_EQ(w, s->w) << c.text << " at " << size;
      EXPECT_EQ(h, s->h) << c.text << " at " << size;
      SDL_FreeSurface(s);
      TTF_CloseFont(f);
    }

  // Shrunk to the largest size that fits, drawn once.
  engine::Text* t = MakeText("Which country does this flag belong to?", kMid, {500, 200}, 120);
  t->bestFit = true;
  size_t before = text.rasterized();
  Draw();
  // Trying sizes must only measure. If each try were rasterised, the count would rise by more than
  // one.
  EXPECT_EQ(text.rasterized(), before + 1);
  // Describes the request the renderer makes for this label, so that Get finds its block in the
  // cache. The 500 x 200 box is 250 x 100 output pixels.
  q.text = t->text;
  q.sizePx = 60;  // 120 at the fixture's scale of 0.5
  q.wrapPx = 250;
  q.hAlign = 1;
  q.fitW = 250;
  q.fitH = 100;
  const platform::SdlText::Block* b = text.Get(q);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(text.rasterized(), before + 1) << "the block drawn is the cached one";
  EXPECT_LT(b->sizePx, 60);
  EXPECT_LE(b->width, 250);
  EXPECT_LE(b->height, 100);
  // One pixel larger, the wrapped lines no longer fit into 100 px, so the size chosen is the
  // largest possible.
  ASSERT_TRUE(text.Measure(q, b->sizePx + 1, w, h));
  EXPECT_GT(h, 100) << "one size up would not fit";
}

TEST_P(SdlTextTest, TextsMadeAheadOnAWorkerAreTheBlocksGetMakes) {
  platform::SdlText& ahead = sdl.renderer().text();
  // A second text maker with its own cache that builds its blocks on demand, to compare with those
  // made ahead.
  platform::SdlText now(nullptr, true);
  platform::SdlText::Request fit, plain, nothing;
  fit.text = "Which country does this flag belong to?";
  fit.sizePx = 60;
  fit.wrapPx = fit.fitW = 250;
  fit.fitH = 100;
  fit.hAlign = 1;
  plain.text = "PLAY";
  plain.sizePx = 40;
  size_t before = ahead.rasterized(), cached = ahead.cached();
  // Four requests make two blocks: fit is listed twice, and the one left at its defaults has
  // nothing to draw.
  ahead.Prefetch({fit, plain, fit, nothing});
  // Puts the worker's finished blocks into the cache. The counts and the Get calls below rely on
  // it having run.
  ahead.Collect();
  if (ahead.fontPath().empty()) GTEST_SKIP() << "no font on this machine";
  EXPECT_EQ(ahead.cached(), cached + 2) << "made and cached before anyone asked";
  const platform::SdlText::Block* a = ahead.Get(fit);
  for (const auto* q : {&fit, &plain}) {
    const platform::SdlText::Block* b = ahead.Get(*q);
    const platform::SdlText::Block* c = now.Get(*q);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(b->sizePx, c->sizePx) << q->text;
    EXPECT_EQ(b->width, c->width) << q->text;
    EXPECT_EQ(b->height, c->height) << q->text;
    EXPECT_EQ(b->ink.x, c->ink.x) << q->text;
    EXPECT_EQ(b->ink.h, c->ink.h) << q->text;
  }
  // Comparing the pointers shows that a later Get returns the same cached block, not an equal
  // copy.
  EXPECT_EQ(ahead.Get(fit), a);
  EXPECT_EQ(ahead.rasterized(), before + 2) << "each text made once, ahead, none again by Get";
  // Nothing new to make: no work, and the cache serves.
  ahead.Prefetch({plain});
  ahead.Collect();
  EXPECT_EQ(ahead.rasterized(), before + 2);
}

TEST_P(SdlTextTest, OutlineDrawsAroundTheGlyphs) {
  engine::Text* t = MakeText("I", kMid, {400, 400}, 200);
  t->color = Color::Black();
  Draw();
  if (sdl.renderer().text().fontPath().empty()) GTEST_SKIP() << "no font on this machine";
  EXPECT_EQ(InkOf().count, 0) << "black on black";
  t->outlineWidth = 6;
  t->outlineColor = Color::White();
  Draw();
  Ink ink = InkOf();
  EXPECT_GT(ink.count, 100);
  // The middle of the ink is the stem of the letter. It has to stay black, so the outline is drawn
  // around the glyph and not over it.
  EXPECT_TRUE(Near(AtCanvas((ink.x0 + ink.x1) / 2, 960), 0, 0, 0, 40)) << "the glyph stays its own colour";
}

TEST_P(SdlDrawTest, ScreenshotIsAPngOfTheFrameAlsoAfterPresent) {
  MakeImage("Red", kMid, {1080, 1920}, Color::Red());
  Frames(1);
  sdl.Render(scene());
  std::string before = DataFile("before.png"), after = DataFile("after.png");
  ASSERT_TRUE(sdl.SaveScreenshot(before));
  // SDL does not promise what the back buffer holds after a present, so the second screenshot must
  // not depend on it.
  sdl.Present();
  ASSERT_TRUE(sdl.SaveScreenshot(after));
  for (const std::string& path : {before, after}) {
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 480, column 300, four bytes a pixel: the middle of the picture. RGBA32 has its bytes in
    // the order red, green, blue, alpha on every machine, so p[0] is red.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + 480 * rgba->pitch + 300 * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(std::filesystem::exists(before + ".tmp"));
  // The folder does not exist, so the call has to return false and log an error.
  EXPECT_FALSE(sdl.SaveScreenshot(DataFile("no/such/dir/x.png")));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Could not write screenshot"));
}

// The name ends up in the test's full name, so a failure tells which path it came from; true is
// our rasteriser.
auto PathName = [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Raster" : "SdlRenderer"; };
INSTANTIATE_TEST_SUITE_P(Sdl, SdlDrawTest, ::testing::Bool(), PathName);
// The text tests form a suite of their own and would not run through the line above, although
// their fixture derives from SdlDrawTest.
INSTANTIATE_TEST_SUITE_P(Sdl, SdlTextTest, ::testing::Bool(), PathName);

// Which cells of a big picture are drawn: those with a visible texel in them
// or a texel beside them (linear filtering reaches that far).
TEST(PictureCoverage, KeepsTheCellsAVisibleTexelOrItsNeighbourTouches) {
  using Coverage = platform::SdlRenderer::Coverage;
  struct Case {
    const char* what;
    int size;
    std::vector<std::pair<int, int>> texels;  // visible, the rest clear
    std::vector<std::pair<int, int>> kept;    // (column, row); empty: no coverage at all
  };
  // Cells are 32 texels wide. Texel 31 touches column 1 through its neighbour 32, and texel 32
  // touches column 0 through 31. Texel 100 lies in cell 3 (96 to 127) with both neighbours. In a
  // picture of 300 the last cell is 9, from 288 to 299. The cell (-1, -1) marks a picture that has
  // coverage but keeps no cell, apart from the empty list, which means no coverage.
  const Case cases[] = {
      {"a small picture is drawn whole", 255, {{3, 3}}, {}},
      {"a texel in a cell's last column reaches the next", 256, {{31, 0}}, {{0, 0}, {1, 0}}},
      {"a texel at a corner reaches four cells", 256, {{32, 32}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"in the middle of a cell it keeps only that one", 256, {{100, 100}}, {{3, 3}}},
      {"the last, partial cell", 300, {{299, 299}}, {{9, 9}}},
      {"nothing visible: nothing drawn", 256, {}, {{-1, -1}}},
  };
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.size, c.size, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // The background is white with alpha 0, so colour alone must not make a texel visible.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    for (auto [x, y] : c.texels) {
      SDL_Rect r{x, y, 1, 1};
      // Alpha 1 is the smallest that is not clear, and it already has to count. SDL_FillRect
      // writes the value without blending.
      SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 255, 255, 255, 1));
    }
    const Coverage cover = Coverage::Of(*s);
    SDL_FreeSurface(s);
    if (c.kept.empty()) {
      EXPECT_FALSE(cover.any()) << c.what;
      continue;
    }
    ASSERT_TRUE(cover.any()) << c.what;
    // Rounded up, so a partial cell counts: 300 gives 331 / 32 = 10, and 256 gives 8.
    EXPECT_EQ(cover.columns(), (c.size + 31) / 32) << c.what;
    std::set<std::pair<int, int>> kept;
    for (int row = 0; row < cover.rows(); ++row)
      for (int col = 0; col < cover.columns(); ++col)
        if (cover.kept[size_t(row) * cover.columns() + col]) kept.insert({col, row});
    std::set<std::pair<int, int>> want(c.kept.begin(), c.kept.end());
    // Drops the marker, leaving an empty set to compare with when nothing is visible.
    want.erase({-1, -1});
    EXPECT_EQ(kept, want) << c.what;
  }
}
