/*
 * Drives the information and donation panels through the real quiz scene: presses open them, and
 * the wheel, drags and a manually advanced clock act on them. The fixture writes a question bank
 * and a credits text before the scene starts, and the tests read the panel's wrapped lines back
 * from its scroll text. Scroll tests compare the offset with its two ends, while donation tests
 * watch which addresses reach the platform services. The last test calls the wrapping function
 * directly, with no scene.
 */
#include <string>

#include "app/quiz/KeyRouter.h"
#include "engine/Input.h"
#include "game/panels/CoffeeDonation.h"
#include "game/panels/PublicInfoPanel.h"
#include "game/panels/ScrollText.h"
#include "scene/QuizSceneFixture.h"

namespace {

class InfoPanelsTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    // The 7 is the number the panel must show as "Question bank 7".
    WriteBank(12, 7);
    // Each part of the credits serves a check: a sentence too long for one line, an indented link,
    // a 60-letter word that is longer than the 50-character wrap, and enough lines to scroll.
    WriteResource("credits.txt",
                  "PICTURES\nEmoji pictures: Twemoji, Copyright 2019 Twitter, Inc and other contributors, CC-BY "
                  "4.0.\n  https://creativecommons.org/licenses/by/4.0/\n\n" +
                      std::string(60, 'x') + "\n" + Lots());
  }
  static std::string Lots() {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "Licence line " + std::to_string(i) + "\n";
    return s;
  }
  game::ScrollText* Scroll() { return scene().Find("Canvas/InfoPanel/Window/Text")->GetComponent<game::ScrollText>(); }
  // Joins the lines with one space, which puts back the space a wrap took out. A phrase split over
  // two lines can then be searched for as a whole.
  std::string AllText() {
    std::string all;
    auto* s = Scroll();
    for (size_t i = 0; i < s->lineCount(); ++i) all += s->line(i)->text + " ";
    return all;
  }
  // Also used after the panel has closed, so the lookup has to find hidden objects.
  game::CoffeeDonation* Donation() {
    return scene().Find("Canvas/DonationPanel")->GetComponent<game::CoffeeDonation>();
  }
};

TEST_F(InfoPanelsTest, OpensFromBothScreensWithRulesCreditsAndVersions) {
  Start(false);
  EXPECT_FALSE(Visible("Canvas/InfoPanel"));
  Press("Canvas/StartPanel/InfoButton");
  ASSERT_TRUE(Visible("Canvas/InfoPanel"));
  EXPECT_TRUE(Visible("Canvas/InfoShade"));
  const std::string all = AllText();
  for (const char* part : {"HOW TO PLAY", "worth 10 points, on the second 7, on the third 1", "three lives",
                           "checkpoint", "Game 1.0.0", "Question bank 7", "CREDITS",
                           // Wrapped over lines, read back whole.
                           "Twemoji, Copyright 2019 Twitter, Inc and other contributors, CC-BY 4.0.",
                           "https://creativecommons.org/licenses/by/4.0/", "Licence line 79"})
    EXPECT_NE(all.find(part), std::string::npos) << part;
  // No line is longer than the wrap allows, except a single long word.
  for (size_t i = 0; i < Scroll()->lineCount(); ++i) {
    const std::string& text = Scroll()->line(i)->text;
    // A line without a space is a single word, which the wrap leaves whole, such as the 60 x's.
    if (text.find(' ') == std::string::npos) continue;
    EXPECT_LE(text.size(), 50u) << text;
  }

  Press("Canvas/InfoPanel/Window/Close");
  EXPECT_FALSE(Visible("Canvas/InfoPanel"));
  EXPECT_FALSE(Visible("Canvas/InfoShade"));

  Press("Canvas/StartPanel/Play");
  Frames(1);
  Press("Canvas/Quiz/TopBar/InfoButton");
  EXPECT_TRUE(Visible("Canvas/InfoPanel"));
  app::PressForKey(scene(), "escape");  // Escape closes it, not the game
  EXPECT_FALSE(Visible("Canvas/InfoPanel"));
  EXPECT_FALSE(Visible("Canvas/ExitPopup"));
}

TEST_F(InfoPanelsTest, LongContentScrollsByWheelAndDragWithinItsEnds) {
  Start(false);
  Press("Canvas/StartPanel/InfoButton");
  game::ScrollText* s = Scroll();
  // Leaves room for the 300-unit drag below, which would otherwise stop early at the end of the
  // text.
  ASSERT_GT(s->maxOffset(), 1000.0f);
  EXPECT_EQ(s->offset(), 0.0f);
  auto drawn = [s] {
    size_t n = 0;
    for (size_t i = 0; i < s->lineCount(); ++i) n += s->line(i)->enabled();
    return n;
  };
  EXPECT_LT(drawn(), s->lineCount() / 2) << "lines below the box are not drawn";
  EXPECT_TRUE(s->line(0)->enabled());

  // Wheel down shows later lines; a tiny value is ignored; wheel up goes back.
  engine::Input::SetAxis("Mouse ScrollWheel", -0.2f);
  Frames(1);
  EXPECT_FLOAT_EQ(s->offset(), 0.2f * s->wheelSpeed);
  // Upwards on purpose: from the present offset there is room to go back, so an unchanged offset
  // means the value was ignored, not stopped at an end.
  engine::Input::SetAxis("Mouse ScrollWheel", 0.005f);
  Frames(1);
  EXPECT_FLOAT_EQ(s->offset(), 0.2f * s->wheelSpeed);
  // 25 times the first step, so without the stop the offset would be 4.8 wheel speeds below zero.
  engine::Input::SetAxis("Mouse ScrollWheel", 5.0f);
  Frames(1);
  EXPECT_EQ(s->offset(), 0.0f);  // stops at the top

  // A drag upwards pulls the text up, and it stops at the end.
  engine::Vector2 c = s->gameObject()->rect().WorldCenter();
  engine::EventSystem::PointerDown(scene(), c);
  engine::EventSystem::PointerMove(scene(), c + engine::Vector2{0, 300});
  EXPECT_FLOAT_EQ(s->offset(), 300.0f);
  EXPECT_FALSE(s->line(0)->enabled());
  // Moves count from where the pointer went down, and the release back at that point must not undo
  // the scroll.
  engine::EventSystem::PointerMove(scene(), c + engine::Vector2{0, 100000});
  engine::EventSystem::PointerUp(scene(), c);
  EXPECT_FLOAT_EQ(s->offset(), s->maxOffset());
  EXPECT_TRUE(s->line(s->lineCount() - 1)->enabled());

  // Opening it again starts at the top.
  Press("Canvas/InfoPanel/Window/Close");
  Press("Canvas/StartPanel/InfoButton");
  EXPECT_EQ(s->offset(), 0.0f);
}

// A bar shows that there is more, and where the view is; the wheel leaves
// the text alone while the donation panel lies over it.
TEST_F(InfoPanelsTest, TheBarShowsThePlaceAndACoveringPanelKeepsTheWheel) {
  Start(false);
  Press("Canvas/StartPanel/InfoButton");
  game::ScrollText* s = Scroll();
  engine::GameObject* bar = scene().Find("Canvas/InfoPanel/Window/Text/Content/Bar");
  engine::GameObject* thumb = scene().Find("Canvas/InfoPanel/Window/Text/Content/Bar/Thumb");
  ASSERT_TRUE(bar && thumb);
  EXPECT_TRUE(bar->activeInHierarchy());
  // The bounds' y is the lower edge, so the upper edge is y plus height.
  const float top = thumb->rect().WorldBounds().y + thumb->rect().WorldBounds().height;
  EXPECT_NEAR(top, bar->rect().WorldBounds().y + bar->rect().WorldBounds().height, 0.5f) << "at the top";
  EXPECT_LT(thumb->rect().WorldBounds().height, bar->rect().WorldBounds().height / 2) << "the share in view";
  s->ScrollTo(s->maxOffset());
  EXPECT_NEAR(thumb->rect().WorldBounds().y, bar->rect().WorldBounds().y, 0.5f) << "at the bottom";
  // Back at the top, a downward wheel has the whole text to move through, so an offset still at
  // zero shows that the covering panel stopped it.
  s->ScrollTo(0);

  Press("Canvas/InfoPanel/Window/Support");
  ASSERT_TRUE(Visible("Canvas/DonationPanel"));
  engine::Input::SetAxis("Mouse ScrollWheel", -0.5f);
  Frames(1);
  EXPECT_EQ(s->offset(), 0.0f);
  Press("Canvas/DonationPanel/Window/Close");
  // The same turn as before, now uncovered: it has to move the text, which proves the cover made
  // the difference.
  engine::Input::SetAxis("Mouse ScrollWheel", -0.5f);
  Frames(1);
  EXPECT_GT(s->offset(), 0.0f);
}

// The larger text sizes reach the panel: taller lines, fewer words each.
TEST_F(InfoPanelsTest, TheTextSizeReachesThePanel) {
  Start(false);
  Press("Canvas/StartPanel/InfoButton");
  game::ScrollText* s = Scroll();
  const size_t normalLines = s->lineCount();
  const float normalHeight = s->line(1)->gameObject()->rect().sizeDelta.y;
  Press("Canvas/InfoPanel/Window/Close");
  Press("Canvas/StartPanel/TextSize");
  Press("Canvas/StartPanel/TextSize");
  ASSERT_FLOAT_EQ(engine::Text::FitScale(), 1.4f);
  Press("Canvas/StartPanel/InfoButton");
  EXPECT_GT(s->lineCount(), normalLines);
  EXPECT_NEAR(s->line(1)->gameObject()->rect().sizeDelta.y, normalHeight * 1.4f, 2.0f);
  for (size_t i = 0; i < s->lineCount(); ++i) {
    const std::string& line = s->line(i)->text;
    // Leaves out the indent. On a blank line the search returns npos, and the min turns that into
    // the line's size, so substr gives an empty string instead of throwing.
    const std::string text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (text.find(' ') != std::string::npos) {
      // The normal 50 characters divided by 1.4 is about 35.7, hence 36.
      EXPECT_LE(text.size(), 36u) << text;
    }
  }
}

TEST_F(InfoPanelsTest, PaypalThenKofiWithinTheThankYouOpensKofiOnce) {
  Start(false);
  Press("Canvas/StartPanel/DonateButton");
  ASSERT_TRUE(Visible("Canvas/DonationPanel"));
  EXPECT_FALSE(Visible("Canvas/DonationPanel/Window/ThankYou"));  // opens without the thanks
  Press("Canvas/DonationPanel/Window/PayPal");
  EXPECT_TRUE(Visible("Canvas/DonationPanel/Window/ThankYou"));
  Advance(1.5f);
  Press("Canvas/DonationPanel/Window/KoFi");
  Advance(1.4f);
  EXPECT_TRUE(services.openedUrls.empty());  // 2.9 s after the first press
  // Now 3.1 s after PayPal but only 1.6 s after Ko-fi: the second press changes the page to open
  // without starting the wait again.
  Advance(0.2f);
  ASSERT_EQ(services.openedUrls.size(), 1u);
  EXPECT_EQ(services.openedUrls[0], Donation()->kofiUrl);
  EXPECT_FALSE(Visible("Canvas/DonationPanel"));
  EXPECT_FALSE(Visible("Canvas/DonationShade"));
  // Runs to 6.1 s after the first press, well past the 4.5 s at which a separate wait for the
  // Ko-fi press would have ended.
  Advance(3);
  EXPECT_EQ(services.openedUrls.size(), 1u);  // one page for one run of presses

  // Both addresses are web pages the platform will open.
  for (const std::string& url : {Donation()->paypalUrl, Donation()->kofiUrl}) EXPECT_EQ(url.rfind("https://", 0), 0u);

  // Opened again: the thanks is hidden, and PayPal alone opens PayPal.
  Press("Canvas/StartPanel/DonateButton");
  EXPECT_FALSE(Visible("Canvas/DonationPanel/Window/ThankYou"));
  Press("Canvas/DonationPanel/Window/PayPal");
  Advance(3.1f);
  ASSERT_EQ(services.openedUrls.size(), 2u);
  EXPECT_EQ(services.openedUrls[1], Donation()->paypalUrl);
}

TEST_F(InfoPanelsTest, ClosingTheDonationPanelOpensNothing) {
  Start(false);
  Press("Canvas/StartPanel/InfoButton");
  Press("Canvas/InfoPanel/Window/Support");  // from the information panel
  ASSERT_TRUE(Visible("Canvas/DonationPanel"));
  Press("Canvas/DonationPanel/Window/KoFi");
  Press("Canvas/DonationPanel/Window/Close");
  // Longer than the 3 s wait, so a page still pending after the close would have opened by now.
  Advance(4);
  EXPECT_TRUE(services.openedUrls.empty());
  EXPECT_TRUE(Visible("Canvas/InfoPanel"));
}

TEST(ScrollTextWrap, BreaksAtSpacesAndKeepsLongWords) {
  using game::ScrollText;
  // With 9 allowed, "one two" takes 7 and adding "three" would make 13; "three four" would make
  // 10, so each gets its own line.
  EXPECT_EQ(ScrollText::Wrap("one two three four", 9), (std::vector<std::string>{"one two", "three", "four"}));
  EXPECT_EQ(ScrollText::Wrap("https://a.very.long/address here", 10),
            (std::vector<std::string>{"https://a.very.long/address", "here"}));
  // Each word has six letters but seven UTF-8 bytes, and must come out whole with its accent
  // intact.
  EXPECT_EQ(ScrollText::Wrap("Sesión número", 6), (std::vector<std::string>{"Sesión", "número"}));
  // Empty text gives one empty line, not an empty list.
  EXPECT_EQ(ScrollText::Wrap("", 6), (std::vector<std::string>{""}));
}

}  // namespace
