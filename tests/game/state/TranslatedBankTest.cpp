// The shipped bank in the player's language: "jsonData.es" beside
// "jsonData", used only when it holds the same questions.
#include <gtest/gtest.h>

#include "MoWriter.h"
#include "engine/I18n.h"
#include "game/state/ShippedBank.h"
#include "game/state/StateTestSupport.h"
#include "game/state/Topics.h"

using namespace game;
using namespace statetest;

namespace {

// The English bank's questions "S0".."S2" (ids 100..102, pictures img-S0..)
// in Spanish: every text "es-" and the English one.
nlohmann::ordered_json Spanish(int version = 5) {
  // Starting from the English text keeps ids and pictures equal, which a translation needs to be
  // accepted. The version is a parameter so that a test can make it differ.
  nlohmann::ordered_json bank = nlohmann::ordered_json::parse(BankText(version, {"S0", "S1", "S2"}));
  for (auto& q : bank["questions"])
    for (const char* f : {"topic", "question", "option_correct", "option2", "option3", "option4"})
      q[f] = "es-" + q[f].get<std::string>();
  return bank;
}

class TranslatedBankTest : public StateWorld {
 protected:
  // The language has to be chosen before a test launches the game, since the launch picks the bank
  // by it. The catalogue es.mo holds no messages; it is there so that "es" can be selected. If the
  // ASSERT fails, GoogleTest skips the test body.
  void SetUp() override {
    StateWorld::SetUp();
    ShipBank(BankText(5, {"S0", "S1", "S2"}));
    WriteResource("Locale/languages.json", R"([{"code": "en", "name": "English"}, {"code": "es", "name": "Español"}])");
    WriteResource("Locale/es.mo", MakeMo("Content-Type: text/plain; charset=UTF-8\n", {}));
    ASSERT_TRUE(engine::i18n::UseLanguage("es"));
  }
  // The chosen language is shared by the whole process, so it goes back to English for the tests
  // that run later.
  void TearDown() override {
    engine::i18n::UseLanguage("en");
    StateWorld::TearDown();
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& e : log().entries())
      if (e.level == engine::LogLevel::Warning) out.push_back(e.text);
    return out;
  }
};

TEST_F(TranslatedBankTest, ThePlayersLanguageShowsItsQuestionsUnderTheirEnglishTopics) {
  WriteResource("jsonData.es.json", Spanish().dump(2));
  Launch();
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"es-S0", "es-S1", "es-S2"}));
  const auto q = ShippedBank::Find(101);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->topic, "es-Topic S1");
  // Topics keep their English name as the key, whatever language is shown. Filter therefore takes
  // "Topic S2" and returns the Spanish question.
  EXPECT_EQ(Topics::KeyOf(*q), "Topic S1");
  EXPECT_EQ(Topics::Shown("Topic S1"), "es-Topic S1");
  EXPECT_EQ(Topics::Filter(ShippedBank::Questions(), {"Topic S2"}).at(0)->question, "es-S2");
  EXPECT_EQ(ShippedBank::Language(), "es");
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(TranslatedBankTest, AQuestionTheLanguageLacksIsShownInEnglishWhole) {
  auto bank = Spanish();
  // Takes out id 101. Questions are paired by id, not by position, so es-S2 stays in third place,
  // and the gap is filled with the English question including its options, without a warning.
  bank["questions"].erase(1);
  WriteResource("jsonData.es.json", bank.dump(2));
  Launch();
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"es-S0", "S1", "es-S2"}));
  EXPECT_EQ(ShippedBank::Find(101)->options.at(0).text, "S1-ok");
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(TranslatedBankTest, ABankThatDoesNotHoldTheSameQuestionsLeavesEnglishWithOneLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string why;
  };
  auto unknown = Spanish();
  // An id the English bank lacks rejects the whole translation, while a missing question, as in
  // the test above, does not.
  unknown["questions"][2]["id"] = 7;
  auto picture = Spanish();
  // img-S1 is a real picture of the bank, but it belongs to question 101, so the comparison has to
  // be made question by question.
  picture["questions"][0]["image"] = "img-S1";
  const Case cases[] = {
      {"missing", "", "there is no jsonData.es"},
      {"not JSON", "{\"version\": 5, \"questions\": [", "parse error at"},
      {"another version", Spanish(6).dump(), "it is version 6, jsonData is 5"},
      {"a question the English bank lacks", unknown.dump(), "question 7 is not in jsonData"},
      {"another picture", picture.dump(), "question 100 shows another picture than in jsonData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bank and the resources read earlier are kept in memory; without both resets the next
    // case would see the previous file. The file is removed too, because the case with empty text
    // writes none.
    ShippedBank::ResetStatics();  // as a new run of the game
    engine::Resources::ClearCache();
    std::remove((resourcesDir + "/jsonData.es.json").c_str());
    if (!c.text.empty()) WriteResource("jsonData.es.json", c.text);
    log().Clear();
    RelaunchApp();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"S0", "S1", "S2"}));
    EXPECT_EQ(ShippedBank::Language(), "en");
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The start and the end are checked apart, since the parser adds its own details after "parse
    // error at".
    EXPECT_TRUE(warnings[0].starts_with("⚠️ The questions in 'es' can't be used (" + c.why)) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with("): they are shown in English.")) << warnings[0];
  }
}

TEST_F(TranslatedBankTest, AChangeOfLanguageMapsShippedRecordsAndLeavesOthers) {
  WriteResource("jsonData.es.json", Spanish().dump(2));
  Launch();
  const auto spanish = ShippedBank::Find(100);
  // A stored question that no bank holds keeps its own texts.
  auto stored = std::make_shared<Question>(*spanish);
  // The copy keeps id 100 but has another text, so the id alone must not be enough to swap it for
  // the shipped question.
  stored->question = "saved long ago";
  engine::i18n::UseLanguage("en");
  EXPECT_EQ(ShippedBank::InLanguage(spanish)->question, "S0");
  // Compares pointers: an unknown record comes back as the same object, not as a copy.
  EXPECT_EQ(ShippedBank::InLanguage(stored), stored);
  // A stored bank written in Spanish, read while the game speaks English.
  auto written = std::make_shared<Question>(*spanish);
  // With id 0 the number is no help, so the match must come from the rest of the record, whose
  // Spanish texts have to be recognised while English is active.
  written->id = 0;  // stored banks number by position
  const auto found = ShippedBank::Match(*written);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, 100);
  EXPECT_EQ(found->question, "S0");
}

}  // namespace
