// The frame as data: what SceneDraw puts in the draw list, read without a
// window (the pixels themselves are checked in platform/SdlRendererTest).
#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/SceneDraw.h"
#include "platform/png/PngFile.h"
#include "platform/sdl/SdlPlatform.h"

using engine::Color;
using engine::DrawList;
using engine::Image;

namespace {

// Builds draw lists from a small scene and reads them as data. The canvas is 1080 x 1920 with y
// going up, while the output's y goes down.
class SceneDrawTest : public TestWorld {
 protected:
  // 600 x 960: the canvas at half size with bars of 30 px left and right.
  const DrawList& Build(int w = 600, int h = 960) {
    // One frame of the world runs first, then the list is built. The result is a reference, so
    // copy what must outlast the next Build.
    Frames(1);
    return draw.Build(scene(), w, h);
  }
  // With the anchor at {0, 0} the centre counts from the canvas's lower left corner. A sprite is
  // loaded at once, so its Picture must be written before this call.
  Image* MakeImage(const std::string& name, engine::Vector2 center, engine::Vector2 size, Color color,
                   const char* sprite = nullptr) {
    engine::GameObject* o = Make(name);
    o->rect().Anchor({0, 0}, center, size);
    auto* img = o->AddComponent<Image>();
    img->color = color;
    if (sprite) img->sprite = engine::Resources::LoadSprite(sprite);
    return img;
  }
  // A picture of one colour under the test's own resources.
  void Picture(const std::string& name, int w, int h, uint8_t r = 255) {
    // Only the first picture sets up the folder; later ones in the same test join it there.
    if (resourcesDir.empty()) UseOwnResources();
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 255);
    // Red stays at 255 and `r` lowers the other two: the default 255 gives pure red, 0 would give
    // white.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 2] = 255 - r;
    std::string why;
    std::filesystem::create_directories(std::filesystem::path(resourcesDir + "/" + name).parent_path());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(platform::WritePngFile(resourcesDir + "/" + name + ".png", rgba.data(), w, h, why)) << why;
  }
  // Null when the texture was not uploaded in this list, which is also the case for one uploaded
  // in an earlier frame.
  static const engine::TextureUpload* UploadOf(const DrawList& list, engine::TextureId id) {
    for (const auto& up : list.uploads)
      if (up.id == id) return &up;
    return nullptr;
  }

  void SetUp() override {
    TestWorld::SetUp();
    // Set before any Build, since that is where pictures get decoded.
    draw.textures().SetReader(platform::SdlPlatform::ReadPicture);
  }

  // Keeps its textures and laid out texts from one Build to the next, which the tests of reuse
  // rely on. Every test gets a new one.
  engine::SceneDraw draw;
};

// Three quads of 4 vertices and 6 indices in a single command, clipped to the canvas: 540 px wide
// between two bars of 30.
TEST_F(SceneDrawTest, AFrameIsBarsACanvasAndImagesInOrderInsideTheCanvas) {
  MakeImage("Red", {200, 300}, {100, 100}, Color::Red());
  MakeImage("Blue", {400, 300}, {100, 100}, Color{0, 0, 1, 0.5f});
  const DrawList& list = Build();
  EXPECT_EQ(list.width, 600);
  EXPECT_EQ(list.clear, engine::SceneDraw::kBarColor);
  ASSERT_EQ(list.commands.size(), 1u) << "plain colour all of it: one command";
  const auto& cmd = list.commands[0];
  EXPECT_EQ(cmd.texture, 0u);
  EXPECT_EQ(cmd.vertexCount, 12u) << "the black canvas, then the two images";
  EXPECT_EQ(cmd.indexCount, 18u);
  EXPECT_EQ(cmd.clip.x, 30);
  EXPECT_EQ(cmd.clip.w, 540);
  // The red one: canvas 150..250 x 250..350, at half size right of the bar.
  const engine::DrawVertex& topLeft = list.vertices[4];
  EXPECT_FLOAT_EQ(topLeft.x, 30 + 75);
  // The top edge is at 350 in the canvas, 175 at half size, and is taken from 960 because the
  // output counts from the top.
  EXPECT_FLOAT_EQ(topLeft.y, 960 - 175);
  EXPECT_EQ(topLeft.color, (engine::Color32{255, 0, 0, 255}));
  // Vertex 8 is the blue image's first; half of 255 is 127.5, rounded up.
  EXPECT_EQ(list.vertices[8].color.a, 128);
}

// B lies on top of A2, so it may not be drawn before it, and A3 after B cannot join the first
// batch. At half size A1 and A2 are 256 px wide and A3 is 64.
TEST_F(SceneDrawTest, TexturesAreBatchedInPaintersOrderAndUploadedOnceWithSmallerLevels) {
  Picture("UI/a", 256, 256);
  Picture("UI/b", 16, 16);
  MakeImage("A1", {200, 300}, {512, 512}, Color::White(), "UI/a");
  MakeImage("A2", {600, 300}, {512, 512}, Color::White(), "UI/a");
  MakeImage("B", {800, 300}, {32, 32}, Color::White(), "UI/b");
  MakeImage("A3", {200, 900}, {128, 128}, Color::White(), "UI/a");  // 64 px: a quarter
  const DrawList& list = Build();
  ASSERT_EQ(list.commands.size(), 4u) << "canvas, A1+A2, B, A3";
  // Two quads of 6 indices: A1 and A2 share a command.
  EXPECT_EQ(list.commands[1].indexCount, 12u);
  // 256 -> 128 -> 64 -> 32, and B alone.
  ASSERT_EQ(list.uploads.size(), 5u);
  const auto* full = UploadOf(list, list.commands[1].texture);
  const auto* quarter = UploadOf(list, list.commands[3].texture);
  ASSERT_TRUE(full && quarter);
  EXPECT_EQ(full->width, 256) << "drawn at its own size";
  EXPECT_EQ(quarter->width, 64) << "drawn at a quarter: the level that size";
  // One decode for each picture; the smaller levels come from the same pixels.
  EXPECT_EQ(draw.textures().decodes(), 2u);
  const DrawList& next = Build();
  EXPECT_TRUE(next.uploads.empty()) << "nothing uploaded twice";
  EXPECT_TRUE(next.releases.empty());
}

// Both levels of the picture must go once nothing holds the sprite any more.
TEST_F(SceneDrawTest, AnUnloadedSheetsTexturesAreReleasedInTheNextFrame) {
  Picture("UI/a", 64, 64);
  Image* img = MakeImage("A", {540, 960}, {128, 128}, Color::White(), "UI/a");
  const DrawList& first = Build();
  // The ids are copied before the next Build can change the list they come from.
  std::vector<engine::TextureId> made;
  for (const auto& up : first.uploads) made.push_back(up.id);
  ASSERT_EQ(made.size(), 2u) << "64 and 32";
  // The image holds the sprite too; while it does, the sheet still counts as used.
  img->sprite.reset();
  engine::Resources::UnloadUnusedAssetsNow();
  const DrawList& next = Build();
  std::vector<engine::TextureId> released = next.releases;
  // The order of releases is left open, so they are sorted; the uploads are expected in rising
  // order of id already.
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, made);
  EXPECT_EQ(draw.textures().liveTextures(), 0u);
}

// An opaque image over the whole output can be the clear colour, which saves its quad and
// everything below it.
TEST_F(SceneDrawTest, AFullOutputBackdropIsTheClearColourAndHidesWhatIsBehindIt) {
  Picture("UI/behind", 8, 8);
  MakeImage("Behind", {540, 960}, {400, 400}, Color::White(), "UI/behind");
  MakeImage("Backdrop", {540, 960}, {1080, 1920}, Color{0.2f, 0.4f, 0.6f, 1});
  MakeImage("Front", {200, 300}, {100, 100}, Color::Green());
  // 540 x 960 has the canvas's own shape, so the backdrop reaches every edge of the output.
  const DrawList& list = Build(540, 960);  // no bars
  // 0.2, 0.4 and 0.6 of 255.
  EXPECT_EQ(list.clear, (engine::Color32{51, 102, 153, 255}));
  EXPECT_TRUE(list.uploads.empty()) << "the hidden sheet is not decoded";
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].vertexCount, 4u) << "only the front image";
  const DrawList& barred = Build(600, 960);
  EXPECT_EQ(barred.clear, engine::SceneDraw::kBarColor) << "with bars the backdrop is a quad";
  // Backdrop and front image. The black canvas under the backdrop is left out as well, or there
  // would be twelve.
  EXPECT_EQ(barred.commands[0].vertexCount, 8u);
}

TEST_F(SceneDrawTest, WithoutBackdropOrBarsTheBlackCanvasIsTheClearColour) {
  MakeImage("Front", {200, 300}, {100, 100}, Color::Green());
  const DrawList& list = Build(540, 960);
  EXPECT_EQ(list.clear, (engine::Color32{0, 0, 0, 255}));
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].vertexCount, 4u) << "only the image";
}

// The vertices themselves have to be cut at the canvas, not just hidden by the clip. The turned
// image passes the left edge, the filled one the right and the top, and the last lies wholly
// outside.
TEST_F(SceneDrawTest, NoGeometryLeavesTheCanvas) {
  Image* turned = MakeImage("Turned", {100, 300}, {900, 300}, Color::Red());
  turned->rectTransform().localRotation = 35;
  Image* fill = MakeImage("Fill", {1000, 1800}, {400, 400}, Color::Green());
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Radial360;
  fill->fillAmount = 0.8f;
  MakeImage("Off", {-200, 900}, {300, 300}, Color{0, 0, 1, 1});
  const DrawList& list = Build();
  // Four would be the canvas alone, and the loop would then prove nothing about the images.
  ASSERT_GT(list.vertices.size(), 4u);
  for (const auto& v : list.vertices) {
    EXPECT_GE(v.x, 30);
    EXPECT_LE(v.x, 570);
    EXPECT_GE(v.y, 0);
    EXPECT_LE(v.y, 960);
  }
}

// SDL's software renderer overflows on big textured triangles (the start
// screen's turning trail at 1920 x 1080 crashed it): they come in pieces
// that still cover the picture exactly once.
TEST_F(SceneDrawTest, BigTurnedPicturesComeInTrianglesSmallEnoughForEveryBackend) {
  Picture("Big", 64, 64);
  for (float angle : {0.0f, 17.0f}) {
    SCOPED_TRACE(angle);
    Image* big = MakeImage("Big", {540, 960}, {700, 700}, Color::White(), "Big");
    big->rectTransform().localRotation = angle;
    // At this size one canvas unit is one pixel, so the picture should cover 700 x 700 px.
    const DrawList& list = Build(1080, 1920);
    double covered = 0;
    for (const auto& cmd : list.commands) {
      if (!cmd.texture) continue;
      for (uint32_t i = 0; i < cmd.indexCount; i += 3) {
        // Indices count from the command's own first vertex, not from the start of the list.
        const engine::DrawVertex* v = list.vertices.data() + cmd.firstVertex;
        const int* ix = list.indices.data() + cmd.firstIndex + i;
        const auto &a = v[ix[0]], &b = v[ix[1]], &c = v[ix[2]];
        // Half the cross product of two sides; without its sign the direction of the corners does
        // not matter.
        const double area = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        // The limit is asked of turned pictures only; an upright one just has to cover its area.
        if (angle != 0) {
          EXPECT_LE(area, engine::SceneDraw::kMaxTexturedTriangle);
        }
        covered += area;
      }
    }
    // A gap between the pieces would make the sum smaller, an overlap larger.
    EXPECT_NEAR(covered, 700.0 * 700.0, 1.0);
    // The next angle makes an image of its own, and this one would be added to its area.
    big->gameObject()->SetActive(false);
  }
}

// A screen where only the falling background moves may rest; anything else
// that changes, a new picture included, is motion.
TEST_F(SceneDrawTest, AFrameSaysWhenOnlyAmbientGraphicsMoved) {
  Picture("UI/a", 16, 16);
  Image* falling = MakeImage("Falling", {200, 300}, {50, 50}, Color::White(), "UI/a");
  falling->ambient = true;
  Image* still = MakeImage("Still", {600, 900}, {100, 100}, Color::Red());
  Build();
  EXPECT_FALSE(draw.list().onlyAmbientMotion) << "a first frame, with an upload";
  Build();
  EXPECT_TRUE(draw.list().onlyAmbientMotion) << "nothing moved";
  // Moved, but marked ambient, so the frame may still rest.
  falling->rectTransform().anchoredPosition.y -= 7;
  Build();
  EXPECT_TRUE(draw.list().onlyAmbientMotion);
  still->color.g = 0.5f;
  Build();
  EXPECT_FALSE(draw.list().onlyAmbientMotion);
  Build();
  EXPECT_TRUE(draw.list().onlyAmbientMotion);
  // A new sprite on an image that stays where it is, and a texture to upload with it.
  Picture("UI/b", 16, 16);
  still->sprite = engine::Resources::LoadSprite("UI/b");
  Build();
  EXPECT_FALSE(draw.list().onlyAmbientMotion);
}

// Text is laid out once and drawn as glyph quads from one atlas, inside its
// block; the measure quizpack uses is the block's size.
TEST_F(SceneDrawTest, TextIsLaidOutOnceAsGlyphsOfOneAtlas) {
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  engine::GameObject* o = Make("Label");
  o->rect().Anchor({0, 0}, {540, 960}, {800, 200});
  auto* t = o->AddComponent<engine::Text>();
  t->text = "Hola mundo";
  t->fontSize = 80;
  const DrawList& list = Build(540, 960);
  // Without a font there would be no glyphs to count, so the test is skipped rather than failed.
  if (draw.texts().typeface().path().empty()) GTEST_SKIP() << "no font on this machine";
  ASSERT_EQ(list.commands.size(), 1u) << "the glyphs (the canvas is the clear colour)";
  EXPECT_EQ(list.commands[0].vertexCount, 9u * 4) << "nine glyphs, no quad for the space";
  const auto* atlas = UploadOf(list, list.commands[0].texture);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->order, engine::PixelOrder::Rgba) << "white glyphs: a GL driver's own order";
  for (uint32_t i = 0; i < list.commands[0].vertexCount; ++i) {
    const auto& v = list.vertices[list.commands[0].firstVertex + i];
    EXPECT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1);
    // The 800 x 200 block around 540, 960 is 400 x 100 at half size: 70 to 470 across and 430 to
    // 530 down.
    EXPECT_TRUE(v.x >= 70 && v.x <= 470 && v.y >= 430 && v.y <= 530) << v.x << "," << v.y;
  }
  // The count must not rise when the same text is drawn again.
  const size_t layouts = draw.texts().layouts();
  Build(540, 960);
  EXPECT_EQ(draw.texts().layouts(), layouts);
  EXPECT_TRUE(draw.list().uploads.empty()) << "no glyph made again";
  int w = 0, h = 0;
  // Size 40 is the label's 80 at half size, and the wrap of 400 below is half its width of 800.
  ASSERT_TRUE(draw.texts().typeface().Measure("Hola mundo", 40, 0, w, h));
  const engine::TextCache::Block* b = draw.texts().Get({"Hola mundo", 40, 400, 1, 0, 0});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(h, b->height);
  EXPECT_LE(b->ink.w, w);
}

// Measure takes a size in pixels and a wrap width, 0 for none, and returns false when there is
// nothing to draw.
TEST_F(SceneDrawTest, TheMeasureBreaksLinesAndFitsTheLargestSizeThatFits) {
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  engine::Typeface font;
  if (!font.Ready()) GTEST_SKIP() << "no font on this machine";
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0, w = 0, h = 0;
  ASSERT_TRUE(font.Measure("Paris", 40, 0, w1, h1));
  EXPECT_TRUE(font.Measure("Paris\n", 40, 0, w, h));
  EXPECT_EQ(h, h1) << "a last line break starts no line";
  ASSERT_TRUE(font.Measure("Paris\nRome", 40, 0, w2, h2));
  // More than one and a half lines high, which allows for line spacing without fixing it.
  EXPECT_GT(h2, h1 * 3 / 2);
  ASSERT_TRUE(font.Measure("uno dos tres cuatro cinco seis", 40, 200, w, h));
  EXPECT_EQ(w, 200) << "a wrapped block is as wide as its wrap";
  EXPECT_GE(h, h1 * 3) << "several lines";
  ASSERT_TRUE(font.Measure("Supercalifragilisticexpialidocious", 40, 100, w, h));
  EXPECT_GT(h, h1 * 3) << "a word longer than the width is broken inside";
  EXPECT_FALSE(font.Measure("", 40, 0, w, h));
  EXPECT_FALSE(font.Measure("\n", 40, 0, w, h)) << "nothing to draw";

  engine::Typeface::Layout fit;
  const std::string question = "Which country does this flag belong to?";
  // Starts from size 60 and goes down until the text, wrapped at 250, fits a box of 250 x 100.
  ASSERT_TRUE(font.Lay({question, 60, 250, 1, 250, 100}, fit));
  EXPECT_LT(fit.sizePx, 60);
  EXPECT_LE(fit.width, 250);
  EXPECT_LE(fit.height, 100);
  // Measured with the same wrap one size larger, to show that the search did not stop too low.
  ASSERT_TRUE(font.Measure(question, fit.sizePx + 1, 250, w, h));
  EXPECT_TRUE(w > 250 || h > 100) << "one size up would not fit";
}

}  // namespace
