/*
 * Draws small scenes through the real renderer and checks single pixels of the result. A test
 * places images or texts on the 1080 x 1920 canvas, calls Draw to step a frame, render it and read
 * it back, then looks at points given in canvas units or in output pixels. The pixel buffer is a
 * copy of the last Draw, so a change to the scene shows only after another one. Counters of
 * decodes, live textures and text layouts tell how much work the frames caused, which pixels
 * cannot. Text tests measure the bounds of lit pixels instead of comparing glyph shapes.
 */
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
// The centre of the canvas.
constexpr Vector2 kMid{540, 960};
}

TEST_F(SdlDrawTest, ImageLandsOnTheLetterboxedCanvasInItsClampedColour) {
  MakeImage("Red", {200, 300}, {100, 100}, Color::Red());
  // Out-of-range channels are drawn clamped.
  MakeImage("Odd", {800, 1500}, {100, 100}, Color{2, -1, 0.5f, 1});
  // Half-clear blue over the black canvas comes out at half strength, 128.
  Image* half = MakeImage("Half", {540, 300}, {100, 100}, Color{0, 0, 1, 0.5f});
  Draw();
  EXPECT_TRUE(Near(AtCanvas(200, 300), 255, 0, 0));
  // The red image spans x 150 to 250, so 140 is just outside it.
  EXPECT_TRUE(Near(AtCanvas(140, 300), 0, 0, 0)) << "outside the image is the black canvas";
  EXPECT_TRUE(Near(AtCanvas(800, 1500), 255, 0, 128));
  EXPECT_TRUE(Near(AtCanvas(540, 300), 0, 0, 128));
  // 600 px wide output, canvas 540 px wide: dark bars of 30 px either side.
  EXPECT_TRUE(Near(pixels.At(10, 480), 20, 20, 24));
  EXPECT_TRUE(Near(pixels.At(590, 480), 20, 20, 24));
  // The bar covers columns 0 to 29; column 31 already belongs to the canvas.
  EXPECT_TRUE(Near(pixels.At(31, 480), 0, 0, 0));
  // The image at the canvas origin corner sits right of the left bar.
  MakeImage("Corner", {25, 25}, {50, 50}, Color::Green());
  half->SetEnabled(false);
  Draw();
  // Output row 958 is canvas y 4 and column 31 is canvas x 2 or so, both inside the 50-unit corner
  // image: y is flipped and the bar is added.
  EXPECT_TRUE(Near(pixels.At(31, 958), 0, 255, 0));
  EXPECT_TRUE(Near(AtCanvas(540, 300), 0, 0, 0)) << "a disabled graphic is not drawn";
}

// The keyboard's focus is a bright ring around its button, visible on the
// canvas beside it; the hovered button is drawn lighter.
TEST_F(SdlDrawTest, FocusRingAroundTheFocusedButtonAndALighterHoveredOne) {
  auto* focusedImg = MakeImage("Focused", {540, 1200}, {500, 160}, Color{0.2f, 0.2f, 0.5f, 1});
  auto* focused = focusedImg->gameObject()->AddComponent<engine::Button>();
  auto* hoveredImg = MakeImage("Hovered", {540, 600}, {500, 160}, Color{0.2f, 0.2f, 0.5f, 1});
  auto* hovered = hoveredImg->gameObject()->AddComponent<engine::Button>();
  Draw();
  // Taken before any hover, to compare the same point later.
  const auto plain = AtCanvas(540, 600);
  // The button's right edge is at 540 + 250 = 790, so this point lies on the canvas beside it,
  // where the ring will be.
  EXPECT_TRUE(Near(AtCanvas(540 + 250 + 12, 1200), 0, 0, 0)) << "no ring without focus";

  engine::EventSystem::SetFocus(focused);
  // Sets the hover directly at a canvas point, with no mouse event. Focus and hover sit on
  // different buttons so that each look can be checked alone.
  engine::EventSystem::PointerHover(scene(), {540, 600});
  ASSERT_EQ(engine::EventSystem::Hovered(), hovered);
  Draw();
  const engine::Color32 ring = engine::SceneDraw::kFocusColor;
  // 12 canvas units right of the button's edge, in the middle of its side.
  EXPECT_TRUE(Near(AtCanvas(540 + 250 + 12, 1200), ring.r, ring.g, ring.b, 30));
  EXPECT_TRUE(Near(AtCanvas(540, 1200 + 80 + 12), ring.r, ring.g, ring.b, 30));
  EXPECT_TRUE(Near(AtCanvas(540, 1200), 51, 51, 128)) << "the button itself keeps its colour";
  const auto lit = AtCanvas(540, 600);
  // The plain colour sums to about 230 over the three channels, so the lit one must pass 260: a
  // change a player can see, not a rounding step.
  EXPECT_GT(lit.r + lit.g + lit.b, plain.r + plain.g + plain.b + 30);
  EXPECT_FALSE(Near(AtCanvas(540 + 250 + 12, 600), ring.r, ring.g, ring.b, 60)) << "hover is not the focus ring";
}

// A picture that lets what lies behind it show (a letterboxed or see-through
// one) keeps its look inside the ring: the ring is hollow.
TEST_F(SdlDrawTest, AFocusedPictureGetsARingAndNoFillBehindIt) {
  MakeImage("Back", {540, 960}, {1080, 1920}, Color{0.8f, 0.8f, 0.8f, 1});
  // White at 0.3 over the 0.8 grey gives about 219. A focus fill drawn behind the picture would
  // shine through and shift that value.
  auto* picture = MakeImage("Picture", {540, 960}, {400, 300}, Color{1, 1, 1, 0.3f});
  auto* button = picture->gameObject()->AddComponent<engine::Button>();
  Draw();
  const auto plain = AtCanvas(540, 960);
  engine::EventSystem::SetFocus(button);
  Draw();
  const engine::Color32 ring = engine::SceneDraw::kFocusColor;
  EXPECT_TRUE(Near(AtCanvas(540 + 200 + 12, 960), ring.r, ring.g, ring.b, 30));
  EXPECT_TRUE(Near(AtCanvas(540, 960), plain.r, plain.g, plain.b, 3)) << "inside the ring nothing changed";
  // A second point, 150 left and 100 up, still inside the 400 x 300 picture, so a fill that spares
  // just the middle is caught as well.
  EXPECT_TRUE(Near(AtCanvas(540 - 150, 960 + 100), plain.r, plain.g, plain.b, 3));
}

TEST_F(SdlDrawTest, InactiveObjectsAreNotDrawnAndLaterObjectsDrawOnTop) {
  Image* back = MakeImage("Back", kMid, {300, 300}, Color::Red());
  MakeImage("Front", kMid, {100, 100}, Color::Green());
  // A child is anchored to its parent's centre, so this one is drawn at (540 + 200, 960 + 200).
  MakeImage("Child", {200, 200}, {100, 100}, Color::White(), back->gameObject());
  back->gameObject()->SetActive(false);
  Draw();
  EXPECT_TRUE(Near(AtCanvas(540, 960), 0, 255, 0));
  // 120 above the centre is inside Back, which reaches 150, but outside Front, which reaches 50;
  // it shows Back alone.
  EXPECT_TRUE(Near(AtCanvas(540, 1080), 0, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(740, 1160), 0, 0, 0)) << "the child of an inactive object";
  back->gameObject()->SetActive(true);
  Draw();
  // Front was made later and stays on top after Back has been switched off and on: the order comes
  // from the scene, not from when an object became active.
  EXPECT_TRUE(Near(AtCanvas(540, 960), 0, 255, 0));
  EXPECT_TRUE(Near(AtCanvas(540, 1080), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(740, 1160), 255, 255, 255));
}

TEST_F(SdlDrawTest, RotationAndParentScaleTransformTheQuad) {
  Image* bar = MakeImage("Bar", kMid, {400, 100}, Color::Red());
  // Rotation is in degrees; a quarter turn swaps the bar's width and height.
  bar->rectTransform().localRotation = 90;
  engine::GameObject* parent = Make("Parent");
  parent->rect().Anchor({0, 0}, {250, 1500}, {10, 10});
  parent->rect().localScale = {2, 2, 1};
  Image* child = MakeImage("Child", {0, 0}, {50, 20}, Color::Green(), parent);
  child->rectTransform().localRotation = 90;
  Draw();
  // Standing upright: 100 wide, 400 tall.
  EXPECT_TRUE(Near(AtCanvas(540, 960 + 180), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(540, 960 - 180), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(540 + 150, 960), 0, 0, 0));
  // Child: 20 x 50 rotated, doubled by the parent: 40 wide, 100 tall.
  EXPECT_TRUE(Near(AtCanvas(250, 1500 + 45), 0, 255, 0));
  EXPECT_TRUE(Near(AtCanvas(250 + 30, 1500), 0, 0, 0));
}

TEST_F(SdlDrawTest, HalfClearQuadHasNoSeamAndNothingSpillsIntoTheBars) {
  Image* img = MakeImage("Glass", kMid, {400, 400}, Color{1, 1, 1, 0.5f});
  // The tilt puts the quad's edges and diagonal at odd angles to the pixel grid, where overlaps or
  // gaps between its triangles would show.
  img->rectTransform().localRotation = 30;
  // Half off the canvas to the left: the bar must stay dark.
  MakeImage("Off", {0, 300}, {200, 200}, Color::Red());
  Draw();
  std::set<int> values;
  // A grid of 41 x 41 points, 3 units apart, across the middle. Its corners are 85 units from the
  // centre, well inside the square's half side of 200, so no edge pixel gets in.
  for (int dy = -60; dy <= 60; dy += 3)
    for (int dx = -60; dx <= 60; dx += 3) values.insert(AtCanvas(540.f + dx, 960.f + dy).r);
  EXPECT_EQ(values.size(), 1u) << "a pixel on the shared diagonal was blended twice";
  // White at one half over black is 128. Blended twice it would be about 191, and a pixel left out
  // would be 0, so one value near 128 rules out both.
  EXPECT_NEAR(*values.begin(), 128, 2);
  EXPECT_TRUE(Near(AtCanvas(50, 300), 255, 0, 0));
  // Output row 810 is canvas y 300, level with the red image. Column 15 is where its cut-off left
  // half would appear if drawing were not clipped to the canvas.
  EXPECT_TRUE(Near(pixels.At(15, 810), 20, 20, 24));
}

TEST_F(SdlDrawTest, FilledImagesCoverTheRightQuadrants) {
  struct Case {
    Image::FillMethod method;
    float amount;
    bool clockwise;
    std::set<int> filled;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
  };
  using F = Image::FillMethod;
  // The radial fill starts at the top: a quarter clockwise is the top right, a quarter the other
  // way the top left. The horizontal one grows from the left, the vertical one from the bottom.
  const Case cases[] = {
      {F::Radial360, 0.25f, true, {1}},         {F::Radial360, 0.25f, false, {0}},
      {F::Radial360, 0.5f, true, {1, 3}},       {F::Radial360, 0.75f, false, {0, 2, 3}},
      {F::Radial360, 1.0f, true, {0, 1, 2, 3}}, {F::Radial360, 0.0f, true, {}},
      {F::Horizontal, 0.5f, true, {0, 2}},      {F::Vertical, 0.5f, true, {2, 3}},
  };
  Image* img = MakeImage("Fill", kMid, {400, 400}, Color::White());
  img->type = Image::Type::Filled;
  // The middles of the four quadrants, 100 units from both centre lines, so that no probe falls on
  // the edge of a fill.
  const Vector2 probes[4] = {{440, 1060}, {640, 1060}, {440, 860}, {640, 860}};
  // One image goes through all the cases, so geometry kept from the case before would show up as a
  // wrong quadrant.
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillAmount = c.amount;
    img->fillClockwise = c.clockwise;
    Draw();
    for (int q = 0; q < 4; ++q) {
      bool want = c.filled.count(q) > 0;
      EXPECT_EQ(AtCanvas(probes[q].x, probes[q].y).r > 128, want)
          << "method " << static_cast<int>(c.method) << " amount " << c.amount << " clockwise " << c.clockwise
          << " quadrant " << q;
    }
  }
}

TEST_F(SdlDrawTest, SpritesDrawFromTheirSheetAndSlicedKeepsCorners) {
  // 30 x 30: red 10 px corners, green edges, blue middle.
  WritePng("UI/box", 30, 30, [](int x, int y) {
    // Marks the outer 10 px on each axis: outer on both is a corner, on one an edge, on none the
    // middle.
    bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
    if (ex && ey) return SDL_Color{255, 0, 0, 255};
    if (ex || ey) return SDL_Color{0, 255, 0, 255};
    return SDL_Color{0, 0, 255, 255};
  });
  Image* sliced = MakeImage("Sliced", {300, 1400}, {400, 200}, Color::White());
  sliced->sprite = engine::Resources::LoadSprite("UI/box");
  ASSERT_NE(sliced->sprite, nullptr);
  sliced->type = Image::Type::Sliced;
  // The corners' size on the canvas: 10 px of the picture are drawn as 40 units, whatever the size
  // of the box.
  sliced->sliceBorder = 40;
  Image* simple = MakeImage("Simple", {800, 400}, {300, 300}, Color{1, 1, 1, 1});
  simple->sprite = sliced->sprite;
  Draw();
  // Box spans x 100..500, y 1300..1500; corners are 40 units.
  EXPECT_TRUE(Near(AtCanvas(120, 1320), 255, 0, 0));
  EXPECT_TRUE(Near(AtCanvas(480, 1480), 255, 0, 0));
  // x 180 is 80 units in from the left. Plain stretching would give the corner a third of 400,
  // about 133 units, and this point would be red.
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
  // Blue 255 times 0.5 is 128; red and green are 0 in the sprite and stay so.
  EXPECT_TRUE(Near(AtCanvas(800, 400), 0, 0, 128));
  EXPECT_EQ(sdl.draw().textures().decodes(), 1u) << "one sheet decoded once, for both images";
  // The texture lives in the sheet: unloaded with it, decoded again on reuse.
  sliced->sprite.reset();
  simple->sprite.reset();
  // Both images have to drop their sprites first, since a sheet still in use is not unloaded.
  engine::Resources::UnloadUnusedAssetsNow();
  EXPECT_EQ(engine::Resources::LoadedSheetCount(), 0u);
  simple->sprite = engine::Resources::LoadSprite("UI/box");
  Draw();
  EXPECT_EQ(sdl.draw().textures().decodes(), 2u);
  EXPECT_TRUE(Near(AtCanvas(800, 400), 0, 0, 128));
}

TEST_F(SdlDrawTest, ALargeSheetIsDecodedASpriteAtATimeAndLetsIdleOnesGo) {
  // 1100 x 1000 (past the whole-sheet limit): six 300 x 300 sprites, each
  // its own colour, a white frame around each so a wrong offset shows.
  constexpr int kSprites = 6;
  const SDL_Color colours[kSprites] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                       {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
  // Checks what the test rests on: the sheet is over the limit for decoding it whole, and a 300 x
  // 300 part is large enough to be let go when idle. A changed limit fails here, not further down
  // in a puzzling way.
  ASSERT_GT(int64_t(1100) * 1000, engine::TextureCache::kWholeSheetPixels);
  ASSERT_GE(300 * 300, engine::TextureCache::kKeepPixels);
  WritePng("Atlas/big", 1100, 1000, [&](int x, int y) {
    // Finds the cell and the place within it. Pixel (400, 500) gives column 1, row 1, offset 30,
    // 30: sprite 1 x 3 + 1 = 4.
    int col = (x - 20) / 350, row = (y - 20) / 450, ix = (x - 20) % 350, iy = (y - 20) % 450;
    // The margins are tested first because (10 - 20) / 350 rounds to 0 and would pass for column
    // 0. The gaps between cells, the right side and the bottom are white too, and the colour table
    // is not read out of range.
    if (x < 20 || y < 20 || col > 2 || row > 1 || ix >= 300 || iy >= 300) return SDL_Color{255, 255, 255, 255};
    return colours[row * 3 + col];
  });
  // Describes the same grid as the picture: sprite 4 is at x 20 + 350 = 370 and y 20 + 450 = 470.
  // The two must change together.
  std::string json = R"({"sprites": [)";
  for (int i = 0; i < kSprites; ++i)
    json += (i ? "," : "") + std::string(R"({"name": "s)") + std::to_string(i) + R"(", "x": )" +
            std::to_string(20 + i % 3 * 350) + R"(, "y": )" + std::to_string(20 + i / 3 * 450) +
            R"(, "w": 300, "h": 300})";
  json += "]}";
  std::ofstream(resourcesDir + "/Atlas/big.json") << json;
  const std::vector<engine::SpritePtr> sprites = engine::Resources::LoadAllSprites("Atlas/big");
  ASSERT_EQ(sprites.size(), size_t(kSprites));
  auto sprite = [&](int i) { return sprites[size_t(i)]; };

  Image* a = MakeImage("A", {300, 600}, {300, 300}, Color::White());
  Image* b = MakeImage("B", {780, 600}, {300, 300}, Color::White());
  a->sprite = sprite(0);
  b->sprite = sprite(4);
  Draw();
  EXPECT_EQ(sdl.draw().textures().decodes(), 2u) << "one part for each sprite drawn";
  // Edges included: nothing of the white frame around the sprite shows.
  for (float d : {-140.0f, 0.0f, 140.0f}) {
    // 140 is 10 units inside the sprite's edge, so an offset of a few pixels in the sheet would
    // let the white frame in.
    EXPECT_TRUE(Near(AtCanvas(300 + d, 600 + d), 255, 0, 0)) << d;
    EXPECT_TRUE(Near(AtCanvas(780 + d, 600 - d), 0, 255, 255)) << d;
  }
  // The same sprites next frame: nothing decoded again.
  Draw();
  EXPECT_EQ(sdl.draw().textures().decodes(), 2u);
  // Other sprites one after another on A: each is decoded once, B's never again.
  for (int i : {1, 2, 3, 5}) {
    // Four sprites not seen before add four decodes to the first two, which makes 6.
    a->sprite = sprite(i);
    Draw();
    EXPECT_TRUE(Near(AtCanvas(300, 600), colours[i].r, colours[i].g, colours[i].b)) << i;
    EXPECT_TRUE(Near(AtCanvas(780, 600), 0, 255, 255)) << i;
  }
  EXPECT_EQ(sdl.draw().textures().decodes(), 6u) << "B's sprite was never decoded again";
  a->sprite = sprite(1);
  Draw();
  EXPECT_EQ(sdl.draw().textures().decodes(), 6u) << "drawn a moment ago: still kept";
  // Not drawn for a while: let go, decoded again when next drawn; B, drawn
  // every frame, stays.
  for (uint64_t i = 0; i < engine::TextureCache::kIdleFrames + 60; ++i) sdl.Render(scene());
  // Sprite 3 was last drawn before the idle stretch, in which A showed sprite 1 and B sprite 4. It
  // has to be decoded again: the seventh decode.
  a->sprite = sprite(3);
  Draw();
  EXPECT_EQ(sdl.draw().textures().decodes(), 7u);
  EXPECT_TRUE(Near(AtCanvas(300, 600), 255, 255, 0));
  EXPECT_TRUE(Near(AtCanvas(780, 600), 0, 255, 255));

  // A damaged sheet: one warning for the sprite, not one a frame.
  std::string good;
  {
    std::ifstream in(resourcesDir + "/Atlas/big.png", std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The first third of a good PNG: it still starts like one, so the damage is met while decoding
  // the pixels. The description is whole, so all six sprites load.
  std::ofstream(resourcesDir + "/Atlas/bad.png", std::ios::binary) << good.substr(0, good.size() / 3);
  std::ofstream(resourcesDir + "/Atlas/bad.json") << json;
  const std::vector<engine::SpritePtr> bad = engine::Resources::LoadAllSprites("Atlas/bad");
  ASSERT_EQ(bad.size(), size_t(kSprites));
  b->sprite = bad[5];
  // Emptied so that the count covers these three frames alone.
  log().Clear();
  for (int i = 0; i < 3; ++i) Draw();
  EXPECT_EQ(log().Count("Could not decode image"), 1u);
  EXPECT_TRUE(Near(AtCanvas(300, 600), 255, 255, 0)) << "the rest still draws";
}

TEST_F(SdlDrawTest, ABigPictureNotDrawnForAWhileLetsItsTextureGo) {
  WritePng("UI/big", 600, 600, [](int, int) { return SDL_Color{0, 200, 0, 255}; });
  WritePng("UI/small", 8, 8, [](int, int) { return SDL_Color{200, 0, 0, 255}; });
  // The two pictures lie on either side of the limit: 360000 pixels may be let go, 64 are kept.
  ASSERT_GE(int64_t(600) * 600, engine::TextureCache::kKeepPixels);
  ASSERT_LT(8 * 8, engine::TextureCache::kKeepPixels);
  const engine::TextureCache& cache = sdl.draw().textures();
  Image* big = MakeImage("Big", {300, 600}, {300, 300}, Color::White());
  Image* small = MakeImage("Small", {800, 600}, {100, 100}, Color::White());
  big->sprite = engine::Resources::LoadSprite("UI/big");
  small->sprite = engine::Resources::LoadSprite("UI/small");
  Draw();
  EXPECT_EQ(cache.decodes(), 2u);
  // Counts textures, not pictures: the smaller levels of the big one are included.
  const size_t live = cache.liveTextures();
  // Shown all along: kept.
  for (uint64_t i = 0; i < engine::TextureCache::kIdleFrames + 120; ++i) sdl.Render(scene());
  EXPECT_EQ(cache.liveTextures(), live);
  // Hidden: gone after the idle time (its smaller levels with it); the
  // small one stays.
  big->gameObject()->SetActive(false);
  small->gameObject()->SetActive(false);
  for (uint64_t i = 0; i < engine::TextureCache::kIdleFrames / 2; ++i) sdl.Render(scene());
  EXPECT_EQ(cache.liveTextures(), live) << "not idle long enough yet";
  // With the half before it, the pictures have now been hidden for one and a half times the idle
  // limit.
  for (uint64_t i = 0; i < engine::TextureCache::kIdleFrames; ++i) sdl.Render(scene());
  // Below live - 1 means that at least two textures went: the big picture and at least one of its
  // smaller levels.
  EXPECT_LT(cache.liveTextures(), live - 1);
  // The cache's count alone could fall while the renderer still held the textures; the two must
  // agree.
  EXPECT_EQ(sdl.renderer().textures(), cache.liveTextures()) << "the backend let them go too";
  big->gameObject()->SetActive(true);
  small->gameObject()->SetActive(true);
  Draw();
  EXPECT_EQ(cache.decodes(), 3u) << "only the big one decoded again";
  EXPECT_TRUE(Near(AtCanvas(300, 600), 0, 200, 0)) << "the same pixels";
  EXPECT_TRUE(Near(AtCanvas(800, 600), 200, 0, 0));
}

// A picture drawn at half its size or less is drawn from a smaller level:
// a fine pattern shows its mean colour, not a few of its texels. Drawn
// larger, the full level serves it, decoded once with the rest.
TEST_F(SdlDrawTest, APictureDrawnSmallShowsItsMeanColourFromASmallerLevel) {
  // A chequerboard of single red and blue texels. Their mean is (128, 0, 128), a colour that no
  // texel has, so seeing it proves averaging.
  WritePng("UI/fine", 1024, 1024, [](int x, int y) {
    return (x + y) % 2 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
  });
  Image* fine = MakeImage("Fine", kMid, {1000, 1000}, Color::White());  // 500 px: under half
  fine->sprite = engine::Resources::LoadSprite("UI/fine");
  ASSERT_NE(fine->sprite, nullptr);
  Draw();
  EXPECT_EQ(sdl.draw().textures().decodes(), 1u);
  // Nine points across the picture, since a single one could hit a blend of two texels by chance.
  for (float x : {300.0f, 540.0f, 777.0f})
    for (float y : {700.0f, 960.0f, 1213.0f}) EXPECT_TRUE(Near(AtCanvas(x, y), 128, 0, 128, 12)) << x << "," << y;
  // Twice as large: past what half the pixels hold.
  fine->rectTransform().sizeDelta = {2000, 2000};
  Draw();
  EXPECT_EQ(sdl.draw().textures().decodes(), 1u) << "decoded once";
  int red = 0;
  // Looks at 60 x 40 = 2400 points. The averaged level has a red of about 128, so values over 200
  // can come only from the full one.
  for (float y = 900; y < 1020; y += 2)
    for (float x = 500; x < 580; x += 2) red += AtCanvas(x, y).r > 200;
  EXPECT_GT(red, 20) << "the full level's own texels";
}

TEST_F(SdlDrawTest, WhatAnOpaqueFullScreenImageHidesIsNotDecoded) {
  WritePng("UI/behind", 8, 8, [](int, int) { return SDL_Color{255, 0, 0, 255}; });
  Image* behind = MakeImage("Behind", kMid, {400, 400}, Color::White());
  behind->sprite = engine::Resources::LoadSprite("UI/behind");
  ASSERT_NE(behind->sprite, nullptr);
  // The sheet's cache field holds its decoded texture; null means that nothing has been decoded.
  // The sprite on Behind keeps the sheet loaded throughout.
  engine::Texture* sheet = behind->sprite->texture;
  // Opaque, upright, without a sprite and exactly as large as the canvas: together these let the
  // renderer skip what was drawn before it.
  Image* backdrop = MakeImage("Backdrop", kMid, {1080, 1920}, Color{0, 0, 1, 1});
  MakeImage("Front", {200, 300}, {100, 100}, Color::Green());
  // What stops the backdrop from hiding the sprite.
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // Each row breaks one of those conditions, some by very little: an alpha of 0.99, a turn of one
  // degree, or 10 units left open at the top and at the bottom.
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
  EXPECT_EQ(sheet->cache, nullptr) << "the hidden sheet is not decoded";
  EXPECT_EQ(sdl.draw().textures().decodes(), 0u);
  EXPECT_TRUE(Near(AtCanvas(540, 960), 0, 0, 255));
  EXPECT_TRUE(Near(AtCanvas(200, 300), 0, 255, 0)) << "what comes after the backdrop still draws";
  for (const Case& c : cases) {
    c.change();
    Draw();
    EXPECT_NE(sheet->cache, nullptr) << c.what;
    EXPECT_TRUE(Near(AtCanvas(200, 300), 0, 255, 0)) << c.what;
    // Back to the plain backdrop, the sheet undecoded.
    backdrop->color = Color{0, 0, 1, 1};
    backdrop->type = Image::Type::Simple;
    backdrop->fillAmount = 1;
    backdrop->sprite.reset();
    backdrop->rectTransform().localRotation = 0;
    backdrop->rectTransform().sizeDelta = {1080, 1920};
    backdrop->SetEnabled(true);
    // Emptied by hand, or the texture from this case would make the next one pass without any
    // decoding.
    sheet->cache.reset();
  }
  Draw();
  // The restored backdrop hides the sheet again, so the changes above were undone completely.
  EXPECT_EQ(sheet->cache, nullptr);
}

// With no bars, a full-screen backdrop is every pixel of the output in its
// colour (the window's renderer clears to it); with bars they stay dark.
TEST_F(SdlDrawTest, AFullScreenBackdropFillsTheWholeOutputAndBarsStayDark) {
  MakeImage("Backdrop", kMid, {1080, 1920}, Color{0.2f, 0.4f, 0.6f, 1});
  MakeImage("Front", {200, 300}, {100, 100}, Color::Green());
  for (int width : {540, kWidth}) {
    // The fixture has already started the platform at its own size, so it is shut down before each
    // new start.
    sdl.Shutdown();
    platform::SdlConfig cfg = Config();
    cfg.width = width;
    ASSERT_TRUE(sdl.Init(cfg));
    Draw();
    ASSERT_EQ(pixels.width, width);
    // At 540 x 960 the canvas fits exactly at half scale; at 600 the spare 60 px become two bars
    // of 30.
    const bool bars = width != 540;
    // Columns on both sides of an edge: 29 is the last of the left bar and 30 the first of the
    // canvas; at a width of 600, 569 is the canvas's last and 599 the output's.
    for (int x : {0, 29, 30, 300, width - 31, width - 1})
      for (int y : {0, 480, kHeight - 1}) {
        const bool inBar = bars && (x < 30 || x >= width - 30);
        // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153. The tolerance of 1 allows for rounding but
        // not for blending at the edges.
        EXPECT_TRUE(inBar ? Near(pixels.At(x, y), 20, 20, 24) : Near(pixels.At(x, y), 51, 102, 153, 1))
            << width << ": " << x << "," << y;
      }
    EXPECT_TRUE(Near(AtCanvas(200, 300), 0, 255, 0)) << width;
  }
}

TEST_F(SdlDrawTest, PreserveAspectLetterboxesTheSpriteInsideItsBox) {
  WritePng("wide", 40, 20, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
  Image* img = MakeImage("Wide", kMid, {400, 400}, Color::White());
  img->sprite = engine::Resources::LoadSprite("wide");
  img->preserveAspect = true;
  Draw();
  // The sprite is twice as wide as it is high, so it fills the width of 400 and is 200 high: 80
  // above the centre is inside, 120 is in the empty part of the box.
  EXPECT_TRUE(Near(AtCanvas(540, 960 + 80), 255, 255, 255));
  EXPECT_TRUE(Near(AtCanvas(540, 960 + 120), 0, 0, 0)) << "the box is 400 x 200 high, centred";
  EXPECT_TRUE(Near(AtCanvas(540 - 190, 960), 255, 255, 255));
}

TEST_F(SdlDrawTest, EnlargedSpritesAreFilteredNotBlocky) {
  // Two texels, black and white, stretched over 200 pixels: filtered, the
  // row ramps from black to white; unfiltered it would jump once.
  WritePng("ramp", 2, 1, [](int x, int) { return x ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 0, 255}; });
  Image* img = MakeImage("Ramp", kMid, {400, 100}, Color::White());
  img->sprite = engine::Resources::LoadSprite("ramp");
  Draw();
  std::vector<int> row;
  // Nineteen samples. The texel centres lie at x 440 and 640, so the ramp runs between them and
  // the samples outside repeat the end colours.
  for (float x = 360; x <= 720; x += 20) row.push_back(AtCanvas(x, 960).r);
  EXPECT_LT(row.front(), 8) << "texel centres keep their colour; the ends are clamped";
  EXPECT_GT(row.back(), 247) << ::testing::PrintToString(row);
  EXPECT_NEAR(AtCanvas(540, 960).r, 128, 12) << "halfway between the texels";
  std::set<int> levels(row.begin(), row.end());
  EXPECT_GE(levels.size(), 6u) << "a ramp of many steps";
  // Sorted means that brightness does not fall from left to right; noise could also give many
  // levels.
  EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
}

TEST_F(SdlDrawTest, PressedButtonLooksDarkerUntilReleased) {
  Image* img = MakeImage("Button", kMid, {200, 200}, Color::White());
  auto* button = img->gameObject()->AddComponent<engine::Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  engine::EventSystem::PointerDown(scene(), kMid);
  Draw();
  // Rounds the shade to the nearest byte, to compare with the drawn white.
  int shaded = static_cast<int>(255 * engine::SceneDraw::kPressedShade + 0.5f);
  EXPECT_TRUE(Near(AtCanvas(540, 960), shaded, shaded, shaded));
  engine::EventSystem::PointerUp(scene(), kMid);
  Draw();
  EXPECT_TRUE(Near(AtCanvas(540, 960), 255, 255, 255));
  EXPECT_EQ(clicks, 1);
  // Not interactable: drawn as it is.
  button->interactable = false;
  // The press lands on the same spot, but a button that cannot be used must not look as if it
  // reacted.
  engine::EventSystem::PointerDown(scene(), kMid);
  Draw();
  EXPECT_TRUE(Near(AtCanvas(540, 960), 255, 255, 255));
}

namespace {
// The lit area of a frame. The bounds start inside out so that the first pixel sets all four; with
// a count of 0 they mean nothing, so check the count first.
struct Ink {
  int count = 0;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // canvas units
};
}  // namespace

class SdlTextTest : public SdlDrawTest {
 protected:
  // Inked (non-black) pixels of the canvas, as canvas bounds.
  Ink InkOf() {
    Ink ink;
    const auto& box = sdl.video().letterbox();
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) {
        auto c = pixels.At(x, y);
        // Dim pixels, such as the faint rim of smoothed glyphs, are left out; one channel of 64 or
        // more is enough to count, so coloured text does too.
        if (c.r < 64 && c.g < 64 && c.b < 64) continue;
        if (Near(c, 20, 20, 24, 2)) continue;  // bars
        // Measures at the pixel's centre. One pixel is 2 canvas units wide, so the bounds can be
        // off by about 1, the slack that the box checks allow.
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
    // Anchored at the canvas origin, so the centre is given in canvas units.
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

TEST_F(SdlTextTest, TextInksInsideItsBoxAtEachAlignment) {
  using A = engine::Text::Align;
  engine::Text* t = MakeText("Hola", kMid, {800, 400}, 80);
  Draw();
  if (sdl.draw().texts().typeface().path().empty()) GTEST_SKIP() << "no font on this machine";
  struct Case {
    A align;
    int h, v;  // -1 left/bottom, 0 centre, 1 right/top
  };
  // h and v say where the ink should lie, with v upwards: UpperLeft is -1, 1.
  const Case cases[] = {{A::UpperLeft, -1, 1}, {A::MiddleCenter, 0, 0}, {A::LowerRight, 1, -1}, {A::UpperRight, 1, 1}};
  for (const Case& c : cases) {
    t->alignment = c.align;
    Draw();
    Ink ink = InkOf();
    ASSERT_GT(ink.count, 200) << static_cast<int>(c.align);
    EXPECT_GE(ink.x0, 140 - 1);
    EXPECT_LE(ink.x1, 940 + 1);
    EXPECT_GE(ink.y0, 760 - 1);
    EXPECT_LE(ink.y1, 1160 + 1);
    float cx = (ink.x0 + ink.x1) / 2, cy = (ink.y0 + ink.y1) / 2;
    if (c.h == 0) {
      EXPECT_NEAR(cx, 540, 10);
    } else {
      // One check for both sides: right-aligned ink must have its centre past 640, left-aligned
      // ink must not.
      EXPECT_EQ(cx > 540 + 100, c.h > 0) << cx;
    }
    if (c.v == 0) {
      // The tolerance is wide because "Hola" has nothing below the baseline, so its ink need not
      // sit in the middle of the line box.
      EXPECT_NEAR(cy, 960, 25) << "the line box is centred";
    } else {
      EXPECT_EQ(cy > 960 + 50, c.v > 0) << cy;
    }
  }
  t->alignment = A::MiddleCenter;
  // Centres the visible ink instead of the line box, which is why the tolerance below drops from
  // 25 to 3.
  t->centerOnGlyphs = true;
  Draw();
  Ink ink = InkOf();
  EXPECT_NEAR((ink.y0 + ink.y1) / 2, 960, 3) << "the ink is centred";
}

TEST_F(SdlTextTest, WrapsBreaksLinesFitsAndLaysOutOnce) {
  engine::Text* t = MakeText("uno dos tres cuatro cinco seis", kMid, {400, 600}, 60);
  Draw();
  if (sdl.draw().texts().typeface().path().empty()) GTEST_SKIP() << "no font on this machine";
  Ink wrapped = InkOf();
  EXPECT_LE(wrapped.x1 - wrapped.x0, 401);
  EXPECT_GT(wrapped.y1 - wrapped.y0, 150) << "several lines";
  // A steady frame lays out nothing new.
  size_t before = sdl.draw().texts().layouts();
  Draw();
  Draw();
  EXPECT_EQ(sdl.draw().texts().layouts(), before);
  // Colour changes tint the same glyphs.
  t->color = Color::Red();
  Draw();
  EXPECT_EQ(sdl.draw().texts().layouts(), before);
  EXPECT_GT(InkOf().count, 100);

  t->text = "A\nB";
  // With wrapping off, the break in the text is the one thing that can make a second line.
  t->wrap = false;
  Draw();
  Ink lines = InkOf();
  EXPECT_GT(lines.y1 - lines.y0, 90) << "the line break is honoured";
  // As wide as a single letter: A and B stand one above the other, not side by side.
  EXPECT_LT(lines.x1 - lines.x0, 60);

  // Too long for its box: shrunk to fit.
  t->text = "una frase demasiado larga para una caja pequena";
  t->rectTransform().sizeDelta = {300, 80};
  t->wrap = true;
  t->bestFit = true;
  // Larger than the 80-unit height of the box, so the text cannot fit unless it is shrunk.
  t->fontSize = 120;
  Draw();
  Ink fit = InkOf();
  ASSERT_GT(fit.count, 50);
  // The box spans x 390 to 690 and y 920 to 1000; the extra unit is half a pixel.
  EXPECT_GE(fit.x0, 540 - 151);
  EXPECT_LE(fit.x1, 540 + 151);
  EXPECT_GE(fit.y0, 960 - 41);
  EXPECT_LE(fit.y1, 960 + 41);
}

// The player's larger text sizes make a short answer larger and leave a
// long one inside its button all the same.
TEST_F(SdlTextTest, LargerTextSizesGrowFittedTextsAndKeepThemInTheirBox) {
  // An answer's label: 820 x 100 inside its button, 48 units at normal size.
  engine::Text* t = MakeText("Paris", kMid, {820, 100}, 48);
  t->bestFit = true;
  Draw();
  Ink normal = InkOf();
  // A static setting that acts on fitted texts as a whole, not on this one object.
  engine::Text::SetFitScale(1.4f);
  Draw();
  Ink larger = InkOf();
  // At a scale of 1.4 the word should be about 1.4 times as wide; 1.25 leaves room for glyph sizes
  // and pixel edges that round.
  EXPECT_GT(larger.x1 - larger.x0, (normal.x1 - normal.x0) * 1.25f) << "a short answer grows";

  t->text = "Saint Vincent and the Grenadines, the United Kingdom of Great Britain";
  // The larger scale may raise the wished size but not beat the box: half of 820 and of 100, plus
  // one unit, bounds the ink at each scale.
  for (float scale : {1.0f, 1.2f, 1.4f}) {
    engine::Text::SetFitScale(scale);
    Draw();
    Ink ink = InkOf();
    ASSERT_GT(ink.count, 50) << scale;
    EXPECT_GE(ink.x0, 540 - 411) << scale;
    EXPECT_LE(ink.x1, 540 + 411) << scale;
    EXPECT_GE(ink.y0, 960 - 51) << scale;
    EXPECT_LE(ink.y1, 960 + 51) << scale;
  }
}

TEST_F(SdlTextTest, OutlineDrawsAroundTheGlyphs) {
  engine::Text* t = MakeText("I", kMid, {400, 400}, 200);
  // Black glyphs on the black canvas count as no ink, so whatever is measured later comes from the
  // outline alone.
  t->color = Color::Black();
  Draw();
  if (sdl.draw().texts().typeface().path().empty()) GTEST_SKIP() << "no font on this machine";
  EXPECT_EQ(InkOf().count, 0) << "black on black";
  t->outlineWidth = 6;
  t->outlineColor = Color::White();
  Draw();
  Ink ink = InkOf();
  EXPECT_GT(ink.count, 100);
  // The middle of the ink is the stem of the I, which the white outline must surround and not
  // cover. The tolerance allows for smoothed edges.
  EXPECT_TRUE(Near(AtCanvas((ink.x0 + ink.x1) / 2, 960), 0, 0, 0, 40)) << "the glyph stays its own colour";
}

TEST_F(SdlDrawTest, ScreenshotIsAPngOfTheFrameAlsoAfterPresent) {
  MakeImage("Red", kMid, {1080, 1920}, Color::Red());
  Frames(1);
  sdl.Render(scene());
  std::string before = DataFile("before.png"), after = DataFile("after.png");
  ASSERT_TRUE(sdl.SaveScreenshot(before));
  sdl.Present();
  // Presenting must not lose the frame: the second picture is taken with no new Render in between.
  ASSERT_TRUE(sdl.SaveScreenshot(after));
  for (const std::string& path : {before, after}) {
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    // A loaded PNG may have another pixel layout; RGBA32 fixes the bytes as red, green, blue,
    // alpha on any host.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 480, column 300, four bytes a pixel. Rows are stepped by the pitch because SDL may pad
    // them.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + 480 * rgba->pitch + 300 * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
  }
  // No temporary file is left beside the finished picture.
  EXPECT_FALSE(std::filesystem::exists(before + ".tmp"));
  // A folder that does not exist makes the save fail with false and an error in the log, not a
  // crash.
  EXPECT_FALSE(sdl.SaveScreenshot(DataFile("no/such/dir/x.png")));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Could not write screenshot"));
}
