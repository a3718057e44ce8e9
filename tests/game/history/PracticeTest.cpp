// The practice plan on a real history and a small bank: what is due, the
// question picked for another one brought back with it, questions the bank
// no longer has left out, the weakest topics when nothing is due.
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/Random.h"
#include "game/history/HistoryStore.h"
#include "game/history/Practice.h"

using game::AttemptRecord;
using game::Bank;
using game::HistoryStore;
using game::Practice;

namespace {
constexpr int64_t kHour = 3600000;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kT0 = 1'800'000'000'000;

std::shared_ptr<game::Question> Q(int id, const std::string& topic, const std::string& text,
                                  const std::string& answer) {
  auto q = std::make_shared<game::Question>();
  q->id = id;
  q->topic = topic;
  q->question = text;
  q->options = {{answer, true}, {"a", false}, {"b", false}, {"c", false}};
  return q;
}
}  // namespace

class PracticeTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    store.Open(DataFile(HistoryStore::kFile));
    game = store.StartGame("normal", kT0, 3, "en");
    bank = {Q(1, "Flags of Africa", "Which country has this flag?", "Chad"),
            Q(2, "Flags of Europe", "Which country has this flag?", "Romania"),
            Q(3, "Capitals", "What is the capital of Chad?", "N'Djamena"),
            Q(4, "Capitals", "What is the capital of Peru?", "Lima"),
            Q(5, "Capitals", "What is the capital of Romania?", "Bucharest")};
  }
  void Try(int question, const std::string& answer, const std::string& pressed, int64_t at, int attempt = 1) {
    AttemptRecord a;
    a.at = at;
    a.question = question;
    a.topic = question == 99  ? "Gone"
              : question <= 2 ? (question == 1 ? "Flags of Africa" : "Flags of Europe")
                              : "Capitals";
    a.answer = answer;
    a.pressed = pressed;
    a.correct = answer == pressed;
    a.attempt = attempt;
    store.RecordAttempt(game, a);
  }
  std::vector<int> Ids(const Bank& b) {
    std::vector<int> ids;
    for (const auto& q : b) ids.push_back(q->id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  HistoryStore store;
  int64_t game = 0;
  Bank bank;
};

TEST_F(PracticeTest, AMissComesBackWithTheQuestionItWasTakenFor) {
  // Romania pressed for Chad: Romania's flag comes back too (the same kind
  // of question), not Bucharest's capital.
  Try(1, "Chad", "Romania", kT0);
  Try(1, "Chad", "Chad", kT0 + 1, 2);
  Try(4, "Lima", "Lima", kT0 + 2);
  auto plan = Practice::Plan(store.db(), bank, kT0 + kHour);
  EXPECT_EQ(Ids(plan.questions), (std::vector<int>{1, 2}));
  EXPECT_EQ(plan.due, 2);
  EXPECT_EQ(plan.leftOut, 0);
  EXPECT_EQ(Practice::Partner(bank, 1, "Romania"), 2);
  EXPECT_EQ(Practice::Partner(bank, 3, "Lima"), 4);  // another capital
  EXPECT_EQ(Practice::Partner(bank, 1, "Nowhere"), std::nullopt);
}

// A press kept while the game spoke Spanish finds its partner in the
// English bank: the option at the same place of the shipped record.
TEST_F(PracticeTest, APressKeptInAnotherLanguageStillBringsItsPartner) {
  auto shipped = [](const char* romania) {
    return nlohmann::ordered_json{{"version", 1},
                                  {"questions",
                                   {{{"id", 1},
                                     {"topic", "Flags of Africa"},
                                     {"image", "1-chad"},
                                     {"question", "Which country has this flag?"},
                                     {"option_correct", "Chad"},
                                     {"option2", romania},
                                     {"option3", "Niger"},
                                     {"option4", "Mali"}}}}}
        .dump();
  };
  UseOwnResources();
  WriteResource("jsonData.json", shipped("Romania"));
  WriteResource("jsonData.es.json", shipped("Rumania"));
  WriteResource("Locale/languages.json", R"([{"code": "en", "name": "English"}, {"code": "es", "name": "Español"}])");
  EXPECT_EQ(Practice::Partner(bank, 1, "Rumania"), 2);
  EXPECT_EQ(Practice::Partner(bank, 1, "Romania"), 2);
  EXPECT_EQ(Practice::Partner(bank, 1, "Rumanía"), std::nullopt);  // no record has it
}

TEST_F(PracticeTest, RightAgainPushesItOutAndTheNextOneIsSaid) {
  Try(3, "N'Djamena", "Lima", kT0);
  Try(3, "N'Djamena", "N'Djamena", kT0 + kHour);  // practised: box 2, back in a day
  // Lima was pressed for it: Lima's own question came back at the miss.
  EXPECT_EQ(Ids(Practice::Plan(store.db(), bank, kT0 + 2 * kHour).questions), (std::vector<int>{4}));
  Try(4, "Lima", "Lima", kT0 + 3 * kHour);
  auto plan = Practice::Plan(store.db(), bank, kT0 + 4 * kHour);
  EXPECT_TRUE(plan.questions.empty());
  EXPECT_EQ(plan.nextDue, kT0 + kHour + kDay);
  EXPECT_EQ(Ids(Practice::Plan(store.db(), bank, kT0 + kHour + kDay).questions), (std::vector<int>{3}));
  EXPECT_EQ(Ids(Practice::Plan(store.db(), bank, kT0 + 3 * kHour + kDay).questions), (std::vector<int>{3, 4}));
}

TEST_F(PracticeTest, QuestionsTheBankNoLongerHasAreLeftOut) {
  Try(99, "Gone", "Elsewhere", kT0);
  Try(5, "Bucharest", "Sofia", kT0);
  auto plan = Practice::Plan(store.db(), bank, kT0 + kHour);
  EXPECT_EQ(Ids(plan.questions), (std::vector<int>{5}));
  EXPECT_EQ(plan.leftOut, 1);
}

TEST_F(PracticeTest, WithNothingDueTheWeakestTopicsOfTheBankAreOffered) {
  // Capitals: 4 of 5 at the first try, Flags of Africa 1 of 1, and "Gone"
  // is no topic of the bank any more.
  Try(3, "N'Djamena", "N'Djamena", kT0);
  Try(4, "Lima", "Quito", kT0 + 1);
  Try(4, "Lima", "Lima", kT0 + 2, 2);
  Try(4, "Lima", "Lima", kT0 + 3 * kDay);
  Try(4, "Lima", "Lima", kT0 + 5 * kDay);
  Try(4, "Lima", "Lima", kT0 + 9 * kDay);
  Try(1, "Chad", "Chad", kT0 + 4);
  Try(99, "Gone", "X", kT0 - 30 * kDay);
  Try(99, "Gone", "Gone", kT0 - 29 * kDay);
  auto plan = Practice::Plan(store.db(), bank, kT0 + 10 * kDay);
  EXPECT_TRUE(plan.questions.empty());
  ASSERT_EQ(plan.weakTopics.size(), 2u);
  EXPECT_EQ(plan.weakTopics[0].topic, "Capitals");
  EXPECT_EQ(plan.weakTopics[1].topic, "Flags of Africa");
  // A topic's round: what it missed last first, then what was never tried.
  engine::Random::Seed(3);
  Bank round = Practice::TopicRound(store.db(), bank, "Capitals");
  EXPECT_EQ(Ids(round), (std::vector<int>{3, 4, 5}));
}

TEST_F(PracticeTest, ANewPlayerHasNothingDueAndNoTopics) {
  auto plan = Practice::Plan(store.db(), bank, kT0);
  EXPECT_TRUE(plan.questions.empty());
  EXPECT_FALSE(plan.nextDue.has_value());
  EXPECT_TRUE(plan.weakTopics.empty());
}
