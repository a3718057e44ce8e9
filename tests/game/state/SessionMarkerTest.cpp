/*
 * Pins down which bank a launch plays and what it leaves on disk, as a table over the session
 * marker, the stored bank and one action. Each row prepares the files, launches once, performs its
 * action and then compares the marker, the loaded questions, both files and one log line. The
 * stored bank is resumed when the marker is "open" and its version equals the shipped one. In the
 * other launch rows the shipped bank is played, and an "open" marker falls back to "close".
 */
#include <optional>
#include <string>
#include <vector>

#include "StateTestSupport.h"

using namespace statetest;
using engine::LogLevel;
using game::Player;

namespace {

// The shipped bank has version 5 in every row. OtherVersion stores version 2, and Unreadable
// stores text that is not JSON.
enum class StoredBank { None, SameVersion, OtherVersion, Unreadable };
enum class Act { Launch, SaveOpen, SaveClose, FinishAll };

// One line of the table: the files before, the action, and the expected state afterwards.
struct MarkerRow {
  const char* name;
  friend void PrintTo(const MarkerRow& row, std::ostream* os) { *os << row.name; }
  std::optional<std::string> markerBefore;  // nullopt: no session.json
  StoredBank stored;
  Act act;
  // Expected after the act (and, for saves, after the next launch).
  std::string marker;
  std::vector<std::string> bank;
  // False means session.json must stay byte for byte as it was; true means it must parse and hold
  // the expected marker.
  bool sessionWritten;
  bool storedAfter;
  // Compared with a whole log entry at the given level, so a partial text does not match.
  std::string logLine;
  LogLevel logLevel = LogLevel::Info;
};

const std::vector<std::string> kShipped = {"S0", "S1", "S2", "S3"};
const std::vector<std::string> kStored = {"K0", "K1"};

// With a marker other than "open", the stored bank is neither played nor removed, which is why
// Close and AnyOtherText expect the shipped questions and a stored file together.
const MarkerRow kRows[] = {
    {"FirstRun", std::nullopt, StoredBank::None, Act::Launch, "close", kShipped, true, false, "SESSION: close"},
    {"Close", "close", StoredBank::SameVersion, Act::Launch, "close", kShipped, false, true, "SESSION: close"},
    {"AnyOtherText", "abierto", StoredBank::SameVersion, Act::Launch, "abierto", kShipped, false, true,
     "SESSION: abierto"},
    {"OpenStoredMissing", "open", StoredBank::None, Act::Launch, "close", kShipped, true, false,
     "📂 openJsonData.json no encontrado. Se carga jsonData."},
    {"OpenStoredUnreadable", "open", StoredBank::Unreadable, Act::Launch, "close", kShipped, true, false,
     "⚠️ Error al leer openJsonData.json: parse error at line 1, column 2: syntax error while parsing value - "
     "invalid literal; last read: 'no'. Se asumirá que es una versión antigua.",
     LogLevel::Warning},
    {"OpenVersionsDiffer", "open", StoredBank::OtherVersion, Act::Launch, "close", kShipped, true, false,
     "⚠️ Las versiones no coinciden: openJsonData (2) != jsonData (5). Se usará jsonData actualizado.",
     LogLevel::Warning},
    {"OpenVersionsEqual", "open", StoredBank::SameVersion, Act::Launch, "open", kStored, false, true, "SESSION: open"},
    // Exit with finished questions and game over make the same two calls.
    {"SaveOpen", std::nullopt, StoredBank::None, Act::SaveOpen, "open", {"S1", "S3"}, true, true, "SESSION: open"},
    {"SaveClose", "open", StoredBank::SameVersion, Act::SaveClose, "close", kShipped, true, true, "SESSION: close"},
    {"EveryQuestionFinished", "open", StoredBank::SameVersion, Act::FinishAll, "close", kShipped, true, false,
     "📂 openJsonData.json no encontrado. Se carga jsonData."},
};

class SessionMarkerTest : public StateWorld, public ::testing::WithParamInterface<MarkerRow> {};

TEST_P(SessionMarkerTest, MarkerAndBankFollowTheTable) {
  const MarkerRow& row = GetParam();
  ShipBank(BankText(5, kShipped));
  if (row.markerBefore) WriteDataFile("session.json", SessionText(*row.markerBefore));
  switch (row.stored) {
    case StoredBank::None: break;
    case StoredBank::SameVersion: WriteDataFile("openJsonData.json", BankText(5, kStored)); break;
    case StoredBank::OtherVersion: WriteDataFile("openJsonData.json", BankText(2, kStored)); break;
    case StoredBank::Unreadable: WriteDataFile("openJsonData.json", "not a bank"); break;
  }
  // Taken before the launch, which may itself rewrite the file. Rows without a marker all expect a
  // write, so this text is not compared for them.
  std::string sessionBefore = ReadDataFile("session.json");

  Launch();
  switch (row.act) {
    case Act::Launch: break;
    case Act::SaveOpen: {
      auto& list = Player::questionList.emplace(game::ListFromJson::listJson);
      // The higher position goes first. Erasing S0 first would shift the rest, and position 2
      // would then remove S3, leaving S1 and S2 instead of S1 and S3.
      list.erase(list.begin() + 2);  // S2 and S0 finished
      list.erase(list.begin());
      ASSERT_TRUE(escribir->WriteSession("open"));
      ASSERT_TRUE(escribir->WriteGameData());
      EXPECT_EQ(Player::session, "close");  // the writer never sets the marker
      // No session file existed before, so the volume written is 1.0 and not the 0.5 that
      // SessionText uses by default.
      EXPECT_EQ(ReadDataFile("session.json"), SessionText("open", "1.0"));
      // The checks below then see what a new start reads back from disk, not what was left in
      // memory.
      RelaunchApp();
      break;
    }
    case Act::SaveClose:
      // Just the marker is written here. K0 and K1 stay on disk, yet the next launch plays the
      // shipped bank.
      ASSERT_TRUE(escribir->WriteSession("close"));
      RelaunchApp();
      break;
    case Act::FinishAll:
      // The launch has already resumed K0 and K1. With the file gone and the marker still "open",
      // loading again must fall back to the shipped bank and close the session.
      engine::Files::Delete(DataFile("openJsonData.json"));
      leer->LoadSession();
      break;
  }

  EXPECT_EQ(Player::session, row.marker);
  EXPECT_EQ(Loaded(), row.bank);
  EXPECT_EQ(Stored(), row.storedAfter);
  std::string sessionAfter = ReadDataFile("session.json");
  if (row.sessionWritten) {
    nlohmann::json j = nlohmann::json::parse(sessionAfter);
    EXPECT_EQ(j.at(0).at("session"), row.marker);
  } else {
    EXPECT_EQ(sessionAfter, sessionBefore);
  }
  EXPECT_TRUE(HasLine(row.logLevel, row.logLine)) << row.logLine;
  EXPECT_EQ(ErrorCount(), 0u);
  EXPECT_FALSE(errorPanel->activeSelf());
}

// Row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, SessionMarkerTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
