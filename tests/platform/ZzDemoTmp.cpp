/*
 * Builds one portrait screen of quiz-like widgets, draws it and saves it as a PNG for a person to
 * look at. The widgets cover plain, sliced and radially filled images as well as fitted, outlined
 * and multi-line text. Nothing compares pixels: the test itself asserts just that the screenshot
 * was saved.
 */
#include "SdlFixture.h"
using engine::Color;
using engine::Image;
class SdlDemoTmp : public SdlFixture {};
TEST_F(SdlDemoTmp, Gallery) {
  // Set before the first LoadSprite, because the sprite names below are given relative to this
  // root.
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  auto* bg = MakeImage("Bg", {540, 960}, {1080, 1920}, Color{0.2f, 0.3f, 0.6f, 1});
  (void)bg;
  auto* rays = MakeImage("Rays", {540, 1300}, {1000, 1000}, Color{1, 1, 0.6f, 0.5f});
  rays->sprite = engine::Resources::LoadSprite("UI/rays");
  rays->rectTransform().localRotation = 20;
  auto* logo = MakeImage("Logo", {540, 1700}, {800, 260}, Color::White());
  logo->sprite = engine::Resources::LoadSprite("UI/logo");
  logo->preserveAspect = true;
  for (int i = 0; i < 4; ++i) {
    // Rows go down from y 900 in steps of 170, to 730, 560 and 390. At 140 high they leave gaps of
    // 30.
    auto* b = MakeImage("Btn", {540, 900.f - i * 170}, {900, 140}, i == 1 ? Color::Green() : Color{0.95f, 0.95f, 1, 1});
    b->sprite = engine::Resources::LoadSprite("UI/round");
    b->type = Image::Type::Sliced;
    b->sliceBorder = 40;
    auto* to = Make("Label", b->gameObject());
    to->rect().Stretch();
    auto* t = to->AddComponent<engine::Text>();
    t->text = i == 2 ? "A much longer answer text that should shrink to fit" : "Option " + std::to_string(i + 1);
    // Only the third label, the long one, is fitted; the others stay at size 56.
    t->bestFit = i == 2;
    t->fontSize = 56;
    t->color = Color::Black();
  }
  auto* ring = MakeImage("Ring", {180, 1200}, {220, 220}, Color::Yellow());
  ring->sprite = engine::Resources::LoadSprite("UI/ring");
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  // Six tenths of a full turn, an arc of 216 degrees.
  ring->fillAmount = 0.6f;
  auto* circle = MakeImage("Circle", {900, 1200}, {200, 200}, Color::Red());
  circle->sprite = engine::Resources::LoadSprite("UI/circle");
  auto* co = Make("Score", circle->gameObject());
  co->rect().Stretch();
  auto* st = co->AddComponent<engine::Text>();
  st->text = "10";
  st->fontSize = 90;
  st->outlineWidth = 4;
  st->centerOnGlyphs = true;
  auto* q = Make("Q");
  q->rect().Anchor({0, 0}, {540, 1050}, {900, 120});
  auto* qt = q->AddComponent<engine::Text>();
  qt->text = "Which flag is this?\nSecond line";
  qt->fontSize = 50;
  Draw();
  ASSERT_TRUE(sdl.SaveScreenshot("/tmp/sdl_gallery.png"));
}
