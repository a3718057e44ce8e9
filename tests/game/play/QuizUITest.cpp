/*
 * Builds a small quiz screen in a test world and checks what QuizUI makes of a question. The
 * fixture writes sprite sheets and a key-to-atlas mapping, wires four option buttons into the UI,
 * then wakes the scene. Tests send a question through Show, which hands Construct a callback that
 * records presses, and then read back texts, colours, sprites, loaded sheets and log lines.
 * AtlasMapping keeps static state that outlives a scene, so it is reset on both sides of every
 * test.
 */
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Random.h"
#include "game/play/AtlasMapping.h"
#include "game/play/OptionButton.h"
#include "game/play/QuizUI.h"

using engine::Color;
using engine::LogLevel;
using game::OptionButton;
using game::Question;

namespace {

constexpr Color kButtonColor{0.2f, 0.4f, 0.6f, 1.0f};

class QuizUITest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The mapping sits in statics, so entries left by an earlier scene would otherwise still
    // answer look-ups here.
    game::AtlasMapping::ResetStatics();
    // SetUp can run more than once on one fixture object, as the picture test does for each row.
    // Without clearing, buttons would grow to eight, the first four pointing into the scene
    // already torn down.
    buttons.clear();
    pressed.clear();
    UseOwnResources();
    // 122 and 1230 sit beside 123 so that a loose name match could pick a wrong neighbour.
    WriteSheet("Flags_A", {"122", "123", "1230"});
    WriteSheet("Flags_B", {"200"});
    WriteSheet("NoSprites", {});
    // Three keys lead to dead ends on purpose: 124 names a sheet that lacks that sprite, 300 a
    // sheet that is not written, and 400 a sheet with an empty sprite list.
    WriteResource("Atlas_Mapping.json", R"({
  "123": {"sprite": ["123", "Flags_A.png"]},
  "124": {"sprite": ["124", "Flags_A.png"]},
  "200": {"sprite": ["200", "Flags_B.png"]},
  "300": {"sprite": ["300", "Missing.png"]},
  "400": {"sprite": ["400", "NoSprites.png"]}
})");
    Make("Mapping")->AddComponent<game::AtlasMapping>();

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "placeholder";
    placeholder = sprite;
    engine::GameObject* canvas = Make("Canvas");
    canvas->rect().Stretch();
    engine::GameObject* quiz = Make("Quiz", canvas);
    quiz->rect().Stretch();
    topic = Make("Topic", quiz)->AddComponent<engine::Text>();
    question = Make("Question", quiz)->AddComponent<engine::Text>();
    engine::GameObject* picture = Make("Picture", quiz);
    mainImage = picture->AddComponent<engine::Image>();
    // Must be in place before Awaken, because the UI keeps this sprite as originalImage and goes
    // back to it when a question has no usable picture.
    mainImage->sprite = placeholder;
    mainImage->raycastTarget = false;
    engine::GameObject* zoom = Make("Zoom", quiz);
    zoomImage = zoom->AddComponent<engine::Image>();
    zoomImage->raycastTarget = false;
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* b = Make("Option" + std::to_string(i), quiz);
      // Buttons are 150 high and 200 apart (y = 0, -200, -400, -600), so 50 units separate
      // neighbours and their rectangles don't overlap.
      b->rect().Anchor({0.5f, 0.5f}, {0, -200.0f * i}, {600, 150});
      b->AddComponent<engine::Image>()->color = kButtonColor;
      b->AddComponent<engine::Button>();
      // Label has to be the first child: the button writes to the first child's text, and Other is
      // there to show that a second text stays empty.
      Make("Label", b)->AddComponent<engine::Text>();
      Make("Other", b)->AddComponent<engine::Text>();
      buttons.push_back(b->AddComponent<OptionButton>());
    }
    ui = quiz->AddComponent<game::QuizUI>();
    ui->m_topic = topic;
    ui->m_question = question;
    ui->m_image = picture;
    ui->m_zoomImage = zoom;
    ui->m_buttonList = buttons;
    // Waking comes after all fields are wired, since the UI picks up its images from them. The log
    // is then emptied so tests count just the lines their own calls produce.
    Awaken();
    log().Clear();
  }
  void TearDown() override {
    game::AtlasMapping::ResetStatics();
    TestWorld::TearDown();
  }

  // Writes a 32 by 8 image and its sprite list, one 8 by 8 cell per name from left to right, so
  // the third name starts at x = 16. The image has room for four cells. An empty list gives a
  // valid sheet without sprites.
  void WriteSheet(const std::string& name, const std::vector<std::string>& sprites) {
    WriteTestPng(resourcesDir + "/Atlas/" + name + ".png", 32, 8);
    std::string json = "{\"image\": \"" + name + ".png\", \"sprites\": [";
    for (size_t i = 0; i < sprites.size(); ++i)
      json += (i ? ", " : "") + std::string("{\"name\": \"") + sprites[i] + "\", \"x\": " + std::to_string(8 * i) +
              ", \"y\": 0, \"w\": 8, \"h\": 8}";
    WriteResource("Atlas/" + name + ".json", json + "]}");
  }

  // The correct option is first in the list, so finding it on another button can only come from
  // the shuffle in Construct.
  static Question Make4(game::OptString image, int id = 7) {
    Question q;
    q.id = id;
    q.topic = "Flags";
    q.image = std::move(image);
    q.question = "Which country?";
    q.options = {{"right", true}, {"w1", false}, {"w2", false}, {"w3", false}};
    return q;
  }

  void Show(const Question& q) {
    ui->Construct(q, [this](OptionButton* b) { pressed.push_back(b); });
  }

  // Takes lines of every level in log order, which lets tests check the first and last line by
  // position.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (auto& e : log().entries()) out.push_back(e.text);
    return out;
  }

  game::QuizUI* ui = nullptr;
  std::vector<OptionButton*> buttons;
  std::vector<OptionButton*> pressed;
  engine::Text* topic = nullptr;
  engine::Text* question = nullptr;
  engine::Image* mainImage = nullptr;
  engine::Image* zoomImage = nullptr;
  engine::SpritePtr placeholder;
};

TEST_F(QuizUITest, OptionButtonTakesItsPartsAtCreation) {
  OptionButton* b = buttons[0];
  EXPECT_EQ(b->m_button, b->gameObject()->GetComponent<engine::Button>());
  EXPECT_EQ(b->m_image, b->gameObject()->GetComponent<engine::Image>());
  EXPECT_EQ(b->m_text, b->gameObject()->children()[0]->GetComponent<engine::Text>());
  EXPECT_EQ(b->m_originalColor, kButtonColor);
  EXPECT_EQ(ui->originalImage, placeholder);
  EXPECT_EQ(ui->mainImage, mainImage);
  EXPECT_EQ(ui->zoomImage, zoomImage);
}

TEST_F(QuizUITest, ShowsQuestionAndArmsEveryButtonOnce) {
  // Painting a button red also freezes it, so the colour and interactable checks below fail unless
  // Construct undoes both.
  buttons[2]->SetColor(Color::Red());
  Question q = Make4("123-a", 42);
  Show(q);
  Show(q);  // listeners replaced, not added
  EXPECT_EQ(topic->text, "Flags");
  EXPECT_EQ(question->text, "Which country?");
  std::vector<std::string> labels;
  for (OptionButton* b : buttons) {
    EXPECT_TRUE(b->m_button->interactable);
    EXPECT_EQ(b->m_image->color, kButtonColor);
    EXPECT_EQ(b->m_button->listenerCount(), 1u);
    EXPECT_EQ(b->m_text->text, *b->Option.text);
    EXPECT_EQ(b->gameObject()->children()[1]->GetComponent<engine::Text>()->text, "");
    labels.push_back(*b->Option.text);
  }
  // Options land on buttons in random order, so the labels are sorted before they are compared as
  // a set.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"right", "w1", "w2", "w3"}));
  // The shuffle must move options and not buttons: the list keeps its order, which the tests rely
  // on when they index it.
  EXPECT_EQ(ui->m_buttonList, buttons);
  EXPECT_EQ(Texts().back(), "ID DE LA PREGUNTA: 42");

  Press(buttons[1]);
  // Two listeners left by the two Show calls would record this press twice.
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0], buttons[1]);
}

TEST_F(QuizUITest, FrozenButtonIgnoresPressesOthersStillWork) {
  Show(Make4(std::nullopt));
  buttons[0]->SetColor(Color::Green());
  EXPECT_FALSE(buttons[0]->m_button->interactable);
  EXPECT_EQ(buttons[0]->m_image->color, Color::Green());
  Press(buttons[0]);
  EXPECT_TRUE(pressed.empty());
  Press(buttons[3]);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0], buttons[3]);
  // A press alone doesn't freeze a button. SetColor does that, and the callback here only records.
  EXPECT_TRUE(pressed[0]->m_button->interactable);

  Show(Make4(std::nullopt));  // next question re-arms and repaints
  EXPECT_EQ(buttons[0]->m_image->color, kButtonColor);
  Press(buttons[0]);
  EXPECT_EQ(pressed.size(), 2u);
}

// The key is the text before the first dash, or the whole text without one: 200-x-y gives 200, and
// -123 gives an empty key that is still looked up. An empty or absent image skips the look-up and
// logs no key line.
TEST_F(QuizUITest, PictureComesFromTheKeysAtlas) {
  struct Case {
    const char* name;
    game::OptString image;
    const char* sprite;      // expected sprite name on both images
    const char* keyLine;     // "SPRITE KEY: ..." line, or null when no look-up
    const char* warning;     // or null
    const char* atlasAfter;  // currentAtlasName afterwards
  };
  // A failed load still leaves its atlas name current, as rows 300 and 400 show, while a key
  // without a mapping leaves the name empty.
  const std::vector<Case> cases = {
      {"digits, dash, suffix", "123-Spain", "123", "SPRITE KEY: 123, ATLAS NAME: Flags_A", nullptr, "Flags_A"},
      {"no dash: whole name", "123", "123", "SPRITE KEY: 123, ATLAS NAME: Flags_A", nullptr, "Flags_A"},
      {"only the first dash counts", "200-x-y", "200", "SPRITE KEY: 200, ATLAS NAME: Flags_B", nullptr, "Flags_B"},
      {"leading dash: empty key", "-123", "placeholder",
       "SPRITE KEY: , ATLAS NAME: ", "⚠ No se encontró atlas para la clave ''.", ""},
      {"unknown key", "999-x", "placeholder",
       "SPRITE KEY: 999, ATLAS NAME: ", "⚠ No se encontró atlas para la clave '999'.", ""},
      {"atlas without that sprite: no warning", "124", "placeholder", "SPRITE KEY: 124, ATLAS NAME: Flags_A", nullptr,
       "Flags_A"},
      {"atlas that can't be loaded", "300", "placeholder", "SPRITE KEY: 300, ATLAS NAME: Missing",
       "⚠ Atlas 'Missing' no contiene sprites o no se pudo cargar.", "Missing"},
      {"atlas with no sprites", "400", "placeholder", "SPRITE KEY: 400, ATLAS NAME: NoSprites",
       "⚠ Atlas 'NoSprites' no contiene sprites o no se pudo cargar.", "NoSprites"},
      {"empty image", "", "placeholder", nullptr, nullptr, ""},
      {"absent image", std::nullopt, "placeholder", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new scene, so no atlas or log line carries over. The order keeps the
    // framework's own SetUp before the test and TearDown after it paired.
    TearDown();
    SetUp();
    Show(Make4(c.image));
    ASSERT_TRUE(mainImage->sprite);
    EXPECT_EQ(mainImage->sprite->name, c.sprite);
    EXPECT_EQ(zoomImage->sprite, mainImage->sprite);
    EXPECT_EQ(ui->CurrentAtlasName(), c.atlasAfter);
    std::vector<std::string> warnings;
    for (auto& e : log().entries())
      if (e.level == LogLevel::Warning) warnings.push_back(e.text);
    // Comparing whole lists also catches a surplus warning, which a search for one text would
    // miss.
    EXPECT_EQ(warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    EXPECT_EQ(log().Count("SPRITE KEY: "), c.keyLine ? 1u : 0u);
    if (c.keyLine) {
      EXPECT_TRUE(log().Contains(LogLevel::Info, c.keyLine));
    }
    EXPECT_TRUE(log().entries().empty() || log().entries().back().text == "ID DE LA PREGUNTA: 7");
    // The first question in a new scene has no earlier atlas to release, so no release line may
    // appear.
    EXPECT_EQ(log().Count("🧹"), 0u);
  }
}

// The second question uses the same sheet, yet its release line comes before the look-up line. The
// sheet count is read after a frame has run, once the release has had time to take effect.
TEST_F(QuizUITest, ReleasesThePreviousAtlasBeforeLoadingEvenTheSameOne) {
  Show(Make4("123"));
  EXPECT_EQ(log().Count("🧹"), 0u);
  log().Clear();
  Show(Make4("123-again"));
  std::vector<std::string> lines = Texts();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "🧹 Atlas anterior dlimpiado de memoria: Flags_A");
  EXPECT_EQ(lines[1], "SPRITE KEY: 123, ATLAS NAME: Flags_A");
  EXPECT_EQ(mainImage->sprite->name, "123");
  Frames(1);
  // Still on screen, so the request keeps it.
  EXPECT_EQ(engine::Resources::LoadedSheetCount(), 1u);
  EXPECT_EQ(mainImage->sprite->name, "123");

  // A picture-less question releases too, and then nothing is current.
  log().Clear();
  Show(Make4(std::nullopt));
  EXPECT_EQ(Texts().front(), "🧹 Atlas anterior dlimpiado de memoria: Flags_A");
  Frames(1);
  EXPECT_EQ(engine::Resources::LoadedSheetCount(), 0u);
  log().Clear();
  Show(Make4(std::nullopt));
  EXPECT_EQ(log().Count("🧹"), 0u);
}

TEST_F(QuizUITest, OnlyTheSheetOnScreenStaysLoaded) {
  // The cycle covers a change of sheet, the same sheet twice in a row (200-b then 200-c, and 123
  // then 123-a on wrapping), and a key whose sheet can't be loaded.
  const std::array<const char*, 5> images = {"123-a", "200-b", "200-c", "300", "123"};
  for (int i = 0; i < 50; ++i) {
    Show(Make4(images[i % images.size()]));
    Frames(2);
    EXPECT_LE(engine::Resources::LoadedSheetCount(), 1u) << i;
  }
}

TEST_F(QuizUITest, EveryButtonGetsEveryOptionAboutEquallyOften) {
  // A fixed seed makes the counts repeat on each run, so the statistical limit can't fail by
  // chance now and then.
  engine::Random::Seed(20240611);
  constexpr int kRuns = 4000;
  std::map<std::string, int> index = {{"right", 0}, {"w1", 1}, {"w2", 2}, {"w3", 3}};
  int counts[4][4] = {};
  std::map<std::vector<int>, int> perms;
  Question q = Make4(std::nullopt);
  for (int r = 0; r < kRuns; ++r) {
    Show(q);
    std::vector<int> perm;
    for (int b = 0; b < 4; ++b) {
      // Turns the label back into the option's place in the question, so counts[b][i] says how
      // often button b got option i.
      int i = index.at(*buttons[b]->Option.text);
      ++counts[b][i];
      perm.push_back(i);
    }
    ++perms[perm];
    ASSERT_EQ(ui->m_buttonList, buttons);
  }
  // Pearson chi-square over the 16 cells (9 degrees of freedom); 30 is far
  // past the 0.1% point, a biased shuffle (e.g. always keeping the correct
  // option on one button) lands in the thousands.
  double expected = kRuns / 4.0, chi2 = 0;
  // Each cell expects 4000 / 4 = 1000 hits, so a cell with 1040 adds 40 * 40 / 1000 = 1.6 to the
  // sum.
  for (auto& row : counts)
    for (int c : row) chi2 += (c - expected) * (c - expected) / expected;
  EXPECT_LT(chi2, 30.0);
  // Four options have 4! = 24 orders. Even cell counts alone could come from a shuffle that merely
  // rotates, so each order must turn up.
  EXPECT_EQ(perms.size(), 24u);
}

TEST_F(QuizUITest, FewerOptionsThanButtonsLeavesTheRestBlankAndFrozen) {
  Question q = Make4(std::nullopt, 9);
  q.options.resize(2);
  Show(q);
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "⚠ La pregunta 9 tiene 2 opciones para 4 botones."));
  int live = 0;
  // Which two buttons get the options depends on the shuffle, so the loop tells them apart by
  // their state and not by index.
  for (OptionButton* b : buttons) {
    if (b->m_button->interactable) {
      ++live;
    } else {
      EXPECT_EQ(b->m_text->text, "");
      EXPECT_FALSE(b->Option.text);
      Press(b);
    }
  }
  EXPECT_EQ(live, 2);
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(ui->m_buttonList, buttons);
}

TEST_F(QuizUITest, NoQuestionShowsNothing) {
  Show(Make4("123"));
  // The null pointer must be caught before anything is released: picture and current atlas stay
  // those of the question shown before.
  ui->Construct(std::shared_ptr<Question>(), [](OptionButton*) {});
  EXPECT_TRUE(log().Contains(LogLevel::Error, "❌ No hay pregunta que mostrar."));
  EXPECT_EQ(mainImage->sprite->name, "123");
  EXPECT_EQ(ui->CurrentAtlasName(), "Flags_A");
}

}  // namespace
