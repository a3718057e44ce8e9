// The interface at the four window shapes players use most: every box of
// the question screen and of the popups inside the canvas, which is the
// whole window in landscape; picture and answers side by side there.
#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Files.h"
#include "scene/QuizSceneFixture.h"

namespace {

struct WindowSize {
  int width, height;
};

// Maps the four corners of the local rectangle through localToWorld and takes their smallest and
// largest coordinates. The result is the box around the object in canvas units, parent offsets and
// scale included. If the corners land at x 40 and x 100, x is 40 and the width 60.
engine::Rect WorldRect(engine::GameObject* o) {
  const auto& rt = o->rect();
  engine::Rect r = rt.rect();
  engine::Affine2 m = rt.localToWorld();
  // The bounds start inside out, so the first corner replaces all four of them.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (engine::Vector2 c :
       {engine::Vector2{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}}) {
    engine::Vector2 p = m.Apply(c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class Layout : public QuizSceneTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  // The canvas gets its size before the test body calls Start, so the scene is built for the
  // window shape under test.
  void SetUp() override {
    QuizSceneTest::SetUp();
    engine::Canvas::SetSize(engine::Canvas::ForOutput(GetParam().width, GetParam().height));
  }
  // A missing path ends this helper only, so the caller's loop still checks the paths after it.
  // The half unit on each side absorbs float rounding.
  void ExpectInside(const std::string& path) {
    engine::GameObject* o = scene().Find(path);
    ASSERT_NE(o, nullptr) << path;
    engine::Rect r = WorldRect(o);
    engine::Vector2 c = engine::Canvas::Size();
    EXPECT_GE(r.x, -0.5f) << path;
    EXPECT_GE(r.y, -0.5f) << path;
    EXPECT_LE(r.x + r.width, c.x + 0.5f) << path;
    EXPECT_LE(r.y + r.height, c.y + 0.5f) << path;
  }
};

TEST_P(Layout, BoxesLieInsideTheWindow) {
  const bool landscape = GetParam().width > GetParam().height;
  WriteBank(12);
  Start();
  EXPECT_EQ(engine::Canvas::Landscape(), landscape);
  if (landscape) {
    // The canvas takes the window's shape: nothing is letterboxed away.
    float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    // Both landscape sizes give 16:9, about 1.778.
    EXPECT_NEAR(engine::Canvas::Width() / engine::Canvas::Height(), aspect, 0.01f);
  } else {
    // Both portrait sizes are 9:16, so 540x960 gets the same 1080x1920 canvas as the larger one.
    EXPECT_EQ(engine::Canvas::Size(), (engine::Vector2{1080, 1920}));
  }
  for (const char* path :
       {"Canvas/Quiz/TopBar", "Canvas/Quiz/TopBar/ExitButton", "Canvas/Quiz/TopBar/AudioButton",
        "Canvas/Quiz/QuestionLabel", "Canvas/Quiz/QuestionNumber", "Canvas/Quiz/Topic", "Canvas/Quiz/Card",
        "Canvas/Quiz/Card/Picture", "Canvas/Quiz/ValueBadge", "Canvas/Quiz/QuestionText", "Canvas/Quiz/Option1",
        "Canvas/Quiz/Option2", "Canvas/Quiz/Option3", "Canvas/Quiz/Option4", "Canvas/ValorPanel"})
    ExpectInside(path);

  engine::Rect card = WorldRect(scene().Find("Canvas/Quiz/Card"));
  engine::Rect question = WorldRect(scene().Find("Canvas/Quiz/QuestionText"));
  engine::Rect lastOption = WorldRect(scene().Find("Canvas/Quiz/Option4"));
  // The strip kept free for a banner stays free, along the whole bottom.
  engine::Rect banner = WorldRect(scene().Find("Canvas/HouseBanner"));
  EXPECT_EQ(banner.width, engine::Canvas::Width());
  // Y grows upward: banner.y + banner.height is the banner's top edge, and the last option's y is
  // its bottom edge.
  EXPECT_GE(lastOption.y, banner.y + banner.height - 0.5f);
  EXPECT_GE(card.y, banner.y + banner.height - 0.5f);
  if (landscape) {
    EXPECT_LT(card.x + card.width, question.x) << "the picture beside the question";
    EXPECT_LT(card.x + card.width, lastOption.x) << "the picture beside the answers";
  } else {
    EXPECT_GT(card.y, question.y + question.height) << "the picture above the question";
  }

  // Popups fit the window once popped in; their shades cover all of it.
  for (const char* popup :
       {"Canvas/ExitPopup", "Canvas/LivesPopup", "Canvas/ResultPopup", "Canvas/InfoPanel", "Canvas/DonationPanel"}) {
    // Each popup is switched on directly, without playing up to it. The wait outlasts the pop-in,
    // whose scale would otherwise change the measured box, and the popup is hidden again before
    // the next one.
    scene().Find(popup)->SetActive(true);
    Advance(values.zoomDuration + 0.2f);
    ExpectInside(std::string(popup) + "/Window");
    scene().Find(popup)->SetActive(false);
  }
  for (const char* shade : {"Canvas/Shade", "Canvas/ExitShade", "Canvas/InputBlocker"}) {
    // WorldRect reads only the transform, so the shades are measured without being switched on.
    // The sizes must match exactly, with no tolerance.
    engine::Rect r = WorldRect(scene().Find(shade));
    EXPECT_EQ(r.width, engine::Canvas::Width()) << shade;
    EXPECT_EQ(r.height, engine::Canvas::Height()) << shade;
  }
}

// Every place of the start screen, the hidden ones shown: inside the window,
// clear of the banner's strip along the bottom, and none over another.
TEST_P(Layout, TheStartScreensPlacesStayApartAndClearOfTheBanner) {
  WriteBank(12);
  engine::Files::SetDataWritable(false);  // the storage notice too
  Start(false);
  engine::Files::SetDataWritable(true);
  const char* places[] = {"Logo",       "Tagline",         "Hint",         "StorageNotice",    "Play",   "Summary",
                          "Topics",     "Daily",           "DailyStatus",  "Statistics",       "Quit",   "Quit/Word",
                          "TextSize",   "TextSize/Word",   "Language",     "Language/Word",    "Motion", "Motion/Word",
                          "InfoButton", "InfoButton/Word", "DonateButton", "DonateButton/Word"};
  std::vector<std::pair<std::string, engine::Rect>> boxes;
  for (const char* place : places) {
    const std::string path = std::string("Canvas/StartPanel/") + place;
    engine::GameObject* o = scene().Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->SetActive(true);
    ExpectInside(path);
    boxes.emplace_back(place, WorldRect(o));
  }
  Frames(1);
  const float strip = WorldRect(scene().Find("Canvas/HouseBanner")).height;
  for (const auto& [name, r] : boxes) {
    EXPECT_GE(r.y, strip - 0.5f) << name << " reaches into the banner's strip";
    for (const auto& [other, o] : boxes) {
      if (name >= other || name.rfind(other + "/", 0) == 0 || other.rfind(name + "/", 0) == 0) continue;
      const bool apart = r.x + r.width <= o.x + 0.5f || o.x + o.width <= r.x + 0.5f || r.y + r.height <= o.y + 0.5f ||
                         o.y + o.height <= r.y + 0.5f;
      EXPECT_TRUE(apart) << name << " overlaps " << other;
    }
  }
  // New game and the topics share a place: never shown together.
  EXPECT_EQ(WorldRect(scene().Find("Canvas/StartPanel/NewGame")).y, boxes[6].second.y);
}

// The question screen at every text size: the boxes that grow for larger
// text take their room from their neighbours, never from each other; the
// checkpoint's label stays clear of the points badge, and so do the topic
// and the row above it (a round's name and its "4/10" among them).
TEST_P(Layout, AtEveryTextSizeTheQuestionScreensBoxesStayApart) {
  WriteBank(12);
  Start();
  auto box = [&](const char* path) { return WorldRect(scene().Find(std::string("Canvas/Quiz/") + path)); };
  auto apart = [](engine::Rect a, engine::Rect b) {
    return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
           b.y + b.height <= a.y + 0.5f;
  };
  scene().Find("Canvas/Quiz/TopBar/Progress/Countdown")->SetActive(true);
  float normalHeight = 0;
  for (float scale : {1.0f, 1.2f, 1.4f}) {
    SCOPED_TRACE(scale);
    engine::Text::SetFitScale(scale);
    Frames(1);
    const engine::Rect question = box("QuestionText"), card = box("Card"), topic = box("Topic");
    if (scale == 1.0f) normalHeight = question.height;
    EXPECT_TRUE(apart(question, card));
    EXPECT_TRUE(apart(question, box("Option1")));
    EXPECT_TRUE(apart(topic, card));
    EXPECT_TRUE(apart(topic, box("QuestionLabel")));
    EXPECT_TRUE(apart(topic, box("QuestionNumber")));
    EXPECT_TRUE(apart(topic, box("ValueBadge")));
    EXPECT_TRUE(apart(box("QuestionLabel"), box("QuestionNumber")));
    EXPECT_TRUE(apart(box("QuestionNumber"), box("ValueBadge")));
    EXPECT_TRUE(apart(box("TopBar/Progress/Countdown/Label"), box("ValueBadge")));
    EXPECT_TRUE(apart(box("TopBar/Progress/Countdown/Label"), box("TopBar/Score")));
    EXPECT_TRUE(apart(box("TopBar/Progress/Countdown/Label"), box("QuestionNumber")));
    for (const char* path : {"QuestionText", "Card", "Card/Picture", "Topic", "TopBar/Lives/Count",
                             "TopBar/Score/Total", "TopBar/Progress/Countdown/Label"})
      ExpectInside(std::string("Canvas/Quiz/") + path);
    if (scale > 1.0f) {
      EXPECT_GT(question.height, normalHeight);
    }
  }
  engine::Text::SetFitScale(1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layout,
                         ::testing::Values(WindowSize{1920, 1080}, WindowSize{1280, 720}, WindowSize{540, 960},
                                           WindowSize{1080, 1920}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, hence the
                           // plain "x", as in "1920x1080". Each size must give a different name.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
