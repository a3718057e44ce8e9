// A stored bank that parses but leaves nothing to play is set aside, never
// kept (the error panel would come back at every launch) and never lost.
#include <filesystem>

#include "StateTestSupport.h"

using namespace statetest;
using engine::LogLevel;
using game::Player;

namespace {

// stored is the exact text of the damaged file, and why is the reason the warning must give
// between its parentheses, so a change to one usually needs a change to the other.
struct Row {
  const char* name;
  const char* stored;
  const char* why;
  // GoogleTest finds this by argument lookup and prints the row's name in failure output instead
  // of its raw bytes.
  friend void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }
};

// One null entry condemns a whole bank, even beside a good question. The reason counts from zero,
// so a null in second place reads questions[1].
const Row kRows[] = {
    {"empty list", R"({"version": 5, "questions": []})", "its \"questions\" list is empty"},
    {"no list", R"({"version": 5})", "it has no \"questions\" list"},
    {"null list", R"({"version": 5, "questions": null})", "it has no \"questions\" list"},
    {"null first", R"({"version": 5, "questions": [null, {"id": 0, "question": "X"}]})", "questions[0] is null"},
    {"null later", R"({"version": 5, "questions": [{"id": 0, "question": "X"}, null]})", "questions[1] is null"},
};

class DamagedStoredBankTest : public StateWorld, public ::testing::WithParamInterface<Row> {};

TEST_P(DamagedStoredBankTest, IsSetAsideAndTheShippedBankIsPlayed) {
  const Row& r = GetParam();
  ShipBank(BankText(5, {"S0", "S1"}));
  // An "open" marker with equal versions (5 and 5) would normally resume the stored bank, so the
  // damage alone explains why S0 and S1 are loaded.
  WriteDataFile("session.json", SessionText("open"));
  WriteDataFile("openJsonData.json", r.stored);
  Launch();
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"S0", "S1"}));
  EXPECT_FALSE(errorPanel->activeSelf());
  EXPECT_EQ(Player::session, "close");
  EXPECT_NE(ReadDataFile("session.json").find("\"close\""), std::string::npos);
  EXPECT_FALSE(Stored());
  EXPECT_EQ(ReadDataFile("openJsonData.json.damaged"), r.stored) << "kept beside itself, byte for byte";
  EXPECT_TRUE(HasLine(LogLevel::Warning, std::string("⚠️ openJsonData.json no tiene preguntas jugables (") + r.why +
                                             "); se aparta como " + DataFile("openJsonData.json.damaged") +
                                             ". Se carga jsonData."));
  EXPECT_EQ(ErrorCount(), 0u);

  // The next launch plays the shipped bank without another word.
  log().Clear();
  RelaunchApp();
  EXPECT_EQ(Loaded().size(), 2u);
  EXPECT_EQ(log().Count("no tiene preguntas jugables"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedStoredBankTest, ::testing::ValuesIn(kRows));

// With the .damaged name already taken, the newer bank gets the suffix -2 and the older text stays
// untouched.
TEST_F(DamagedStoredBankTest, ASecondDamagedBankDoesNotReplaceTheFirstOneSetAside) {
  ShipBank(BankText(5, {"S0"}));
  WriteDataFile("openJsonData.json.damaged", "first");
  WriteDataFile("session.json", SessionText("open"));
  WriteDataFile("openJsonData.json", R"({"version": 5, "questions": []})");
  Launch();
  EXPECT_EQ(ReadDataFile("openJsonData.json.damaged"), "first");
  EXPECT_EQ(ReadDataFile("openJsonData.json.damaged-2"), R"({"version": 5, "questions": []})");
  EXPECT_EQ(Loaded(), std::vector<std::string>{"S0"});
}

}  // namespace
