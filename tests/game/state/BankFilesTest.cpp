/*
 * Exercises the saved files of the game: the session marker with its sound settings in
 * session.json, and the questions left to play in openJsonData.json, next to the bank shipped as a
 * resource. The fixture tests put those files in place first and then call Launch(), because the
 * launch is what reads them; the results are looked up in the files, in the static Player and
 * ListFromJson fields, and in the log. Writing goes the other way: WriteGameData stores
 * Player::questionList, which the tests fill by hand from ListFromJson::listJson. The last test
 * calls the bank parser directly, without a launch.
 */
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "game/state/BankJson.h"

using namespace statetest;
using engine::LogLevel;
using engine::Settings;
using game::ListFromJson;
using game::Player;

namespace {

class BankFilesTest : public StateWorld {};

TEST_F(BankFilesTest, FreshInstallWritesDefaultSessionAndLoadsShippedBank) {
  ShipBank(BankText(5, {"S0", "S1"}));
  Launch();
  // The volume the game plays before the player chooses one, so the next
  // launch does not copy a quieter one over it.
  EXPECT_EQ(ReadDataFile("session.json"), SessionText("close", "1.0", "false"));
  EXPECT_FALSE(Stored());
  EXPECT_EQ(Player::session, "close");
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"S0", "S1"}));
  EXPECT_FALSE(errorPanel->activeSelf());

  // BankText numbers questions from 100, so the second one has id 101. Loading keeps that id; the
  // renumbering by position happens when the bank is stored.
  const auto& q = *ListFromJson::listJson.at(1);
  EXPECT_EQ(q.id, 101);
  EXPECT_EQ(q.topic, "Topic S1");
  EXPECT_EQ(q.image, "img-S1");
  ASSERT_EQ(q.options.size(), 4u);
  const char* texts[] = {"S1-ok", "S1-w1", "S1-w2", "S1-w3"};
  // The options stay in file order after loading, with option_correct at index 0 and option2 to
  // option4 behind it, so the flag must be true at 0 and false at 1, 2 and 3.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(q.options[i].text, texts[i]);
    EXPECT_EQ(q.options[i].correct, i == 0);
  }
}

TEST_F(BankFilesTest, WriteSessionIsByteExactWithShortFloatAndLogsItsPath) {
  ShipBank(BankText(5, {"S0"}));
  Launch();
  // 0.3f widened to double prints as 0.30000001192092896. The expected text "0.3" holds only if
  // the writer formats the value as a float, in its shortest form.
  Settings::SetFloat("Volumen", 0.3f);
  Settings::SetInt("Mute", 1);
  // Drops the launch's own lines, so the checks below see what WriteSession logs.
  log().Clear();
  ASSERT_TRUE(escribir->WriteSession("open"));
  EXPECT_EQ(ReadDataFile("session.json"), SessionText("open", "0.3", "true"));
  EXPECT_TRUE(HasLine(LogLevel::Info, "RUTA PARA ESCRIBIR: " + engine::Files::DataPath("session.json")));
  EXPECT_TRUE(HasLine(LogLevel::Info, R"(SESSION: [{"session":"open","volumen":0.3,"mute":true}])"));
  ASSERT_EQ(game::SessionToJson::sessionToJson.size(), 1u);

  // The reader's own writer keeps the same form.
  leer->CreateFile();
  // CreateFile resets the marker to "close" but takes volume and mute from the settings store,
  // hence 0.3 and true again. The list still has one record afterwards: a second write replaces
  // the first instead of adding to it.
  EXPECT_EQ(ReadDataFile("session.json"), SessionText("close", "0.3", "true"));
  EXPECT_EQ(game::SessionToJson::sessionToJson.size(), 1u);
}

struct SessionValuesRow {
  const char* name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in failure
  // messages, where it would otherwise dump the struct's raw bytes.
  friend void PrintTo(const SessionValuesRow& row, std::ostream* os) { *os << row.name; }
  std::string file;
  float volumen;
  int mute;
  // The value expected in Player::session; nullopt when the first record of the file has no
  // "session" member.
  game::OptString marker;
};

class SessionValuesTest : public StateWorld, public ::testing::WithParamInterface<SessionValuesRow> {};

TEST_P(SessionValuesTest, StoredSoundSettingsReplaceTheSettingsStore) {
  const auto& row = GetParam();
  ShipBank(BankText(5, {"S0"}));
  // 0.9 matches none of the rows, so a volume left over from the store shows up as a failure. Mute
  // starts at 1 for the same reason: three rows expect it to become 0.
  Settings::SetFloat("Volumen", 0.9f);
  Settings::SetInt("Mute", 1);
  WriteDataFile("session.json", row.file);
  Launch();
  // The fallback -1 is no row's expected value, so a key missing from the store fails here too.
  EXPECT_FLOAT_EQ(Settings::GetFloat("Volumen", -1), row.volumen);
  EXPECT_EQ(Settings::GetInt("Mute", -1), row.mute);
  EXPECT_FALSE(Settings::dirty());  // saved at once
  EXPECT_EQ(Player::session, row.marker);
  // Reading leaves a valid file alone: the spacing and the unknown "extra" member of the row are
  // still there, which a rewrite would have lost.
  EXPECT_EQ(ReadDataFile("session.json"), row.file);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"S0"});
}

// Null and missing members act alike: volume becomes 0.5 and mute 0, and the old settings are not
// kept. In StoredValues the marker is absent although the second record says "open", because the
// first record alone counts. MuteFalse shows that a volume of 0 is a real value and does not turn
// into the default, and that a marker other than "open" or "close" is passed on as it stands.
const SessionValuesRow kSessionValues[] = {
    {"NullValues", R"([{"session": "close", "volumen": null, "mute": null}])", 0.5f, 0, "close"},
    {"MissingValues", R"([{"session": "close"}])", 0.5f, 0, "close"},
    {"StoredValues", R"([{"volumen": 0.3, "mute": true, "extra": [1, 2]}, {"session": "open"}])", 0.3f, 1,
     std::nullopt},
    {"MuteFalse", R"([{"session": "x", "volumen": 0, "mute": false}])", 0.0f, 0, "x"},
};
// GoogleTest accepts letters, digits and underscores in these names and needs them to be unique,
// so a new row's name must have no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Rows, SessionValuesTest, ::testing::ValuesIn(kSessionValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankFilesTest, EmptySessionArrayLeavesMarkerAbsentAndSettingsUntouched) {
  ShipBank(BankText(5, {"S0"}));
  // A stored bank lies ready, but without an "open" marker it is not used: S0 has to load, not K0.
  WriteDataFile("openJsonData.json", BankText(5, {"K0"}));
  // Mute is left unset on purpose. With no record to read, the launch must neither change the
  // volume nor create the missing key, unlike a record with null values, which sets both.
  Settings::SetFloat("Volumen", 0.9f);
  WriteDataFile("session.json", "[]");
  Launch();
  EXPECT_FALSE(Player::session.has_value());
  EXPECT_FLOAT_EQ(Settings::GetFloat("Volumen", -1), 0.9f);
  EXPECT_FALSE(Settings::HasKey("Mute"));
  // An empty array is valid, so the file is not recreated as a damaged one would be.
  EXPECT_EQ(ReadDataFile("session.json"), "[]");
  EXPECT_EQ(Loaded(), std::vector<std::string>{"S0"});
  EXPECT_TRUE(HasLine(LogLevel::Info, "SESSION: "));
}

class DamagedSessionTest : public StateWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedSessionTest, IsRecreatedClosedAndTheShippedBankStillLoads) {
  ShipBank(BankText(5, {"S0"}));
  WriteDataFile("openJsonData.json", BankText(5, {"K0"}));
  WriteDataFile("session.json", GetParam());
  Launch();
  bool warned = false;
  // The reason in the brackets differs from row to row, so the check stops at the opening bracket.
  for (const auto& e : log().entries())
    warned |= e.level == LogLevel::Warning && e.text.starts_with("⚠️ session.json dañado (");
  EXPECT_TRUE(warned);
  EXPECT_EQ(ReadDataFile("session.json"), SessionText("close", "1.0"));
  EXPECT_EQ(Player::session, "close");
  EXPECT_EQ(Loaded(), std::vector<std::string>{"S0"});
  // A damaged session is repaired during the launch and counts as a warning; an error line here
  // would mean the bank failed as well.
  EXPECT_EQ(ErrorCount(), 0u);
}

// One bad member condemns the whole file: the rows with "open" beside a wrong volume or mute still
// end up closed. Mute must be a boolean, so 1 is refused. The byte 0xff cannot occur in UTF-8, and
// 1e300 is a valid JSON number but far beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedSessionTest,
                         ::testing::Values("", "garbage", R"({"session": "open"})", "[1]", R"([{"session": 5}])",
                                           R"([{"session": "open", "volumen": "loud"}])",
                                           R"([{"session": "open", "mute": 1}])", "[{\"session\": \"\xff\"}]",
                                           R"([{"session": "open")", R"([{"volumen": 1e300}])"));

TEST_F(BankFilesTest, StoredBankIsByteExact) {
  // The input differs from the stored form in several ways: ids 3 and 9 become 0 and 1, the
  // missing option4 and image are written as null just like the null topic, and the "unknown"
  // member is dropped.
  ShipBank(R"({"version": 7, "questions": [
    {"id": 3, "topic": "Banderas", "image": "1001", "question": "¿Qué país?",
     "option_correct": "España", "option2": "Italia", "option3": "Francia"},
    {"id": 9, "topic": null, "question": "Q2", "option_correct": "A", "option2": "B", "option3": "C",
     "option4": "D", "unknown": {"x": 1}}]})");
  Launch();
  const auto& first = *ListFromJson::listJson.at(0);
  // A missing option4 still takes the fourth slot, without text, so at(3) is valid and the writer
  // can turn it back into null.
  EXPECT_FALSE(first.options.at(3).text.has_value());
  EXPECT_EQ(ErrorCount(), 0u);

  Player::questionList = ListFromJson::listJson;
  log().Clear();
  ASSERT_TRUE(escribir->WriteGameData());
  EXPECT_TRUE(HasLine(LogLevel::Info, "RUTA PARA ESCRIBIR: " + engine::Files::DataPath("openJsonData.json")));
  EXPECT_EQ(ReadDataFile("openJsonData.json"),
            "{\n"
            "  \"version\": 7,\n"
            "  \"questions\": [\n"
            "    {\n"
            "      \"id\": 0,\n"
            "      \"topic\": \"Banderas\",\n"
            "      \"image\": \"1001\",\n"
            "      \"question\": \"¿Qué país?\",\n"
            "      \"option_correct\": \"España\",\n"
            "      \"option2\": \"Italia\",\n"
            "      \"option3\": \"Francia\",\n"
            "      \"option4\": null\n"
            "    },\n"
            "    {\n"
            "      \"id\": 1,\n"
            "      \"topic\": null,\n"
            "      \"image\": null,\n"
            "      \"question\": \"Q2\",\n"
            "      \"option_correct\": \"A\",\n"
            "      \"option2\": \"B\",\n"
            "      \"option3\": \"C\",\n"
            "      \"option4\": \"D\"\n"
            "    }\n"
            "  ]\n"
            "}\n");
}

TEST_F(BankFilesTest, EmptyOrAbsentWorkingListWritesAnEmptyArray) {
  ShipBank(BankText(4, {"S0"}));
  Launch();
  ASSERT_TRUE(escribir->WriteGameData());  // questionList still absent
  EXPECT_EQ(ReadDataFile("openJsonData.json"), "{\n  \"version\": 4,\n  \"questions\": []\n}\n");
  // With no argument, emplace() makes the list present but empty, the other state the writer has
  // to handle.
  Player::questionList.emplace();
  // Without this, the second check could pass on the file left by the first write.
  engine::Files::Delete(DataFile("openJsonData.json"));
  ASSERT_TRUE(escribir->WriteGameData());
  EXPECT_EQ(ReadDataFile("openJsonData.json"), "{\n  \"version\": 4,\n  \"questions\": []\n}\n");
}

TEST_F(BankFilesTest, ThreeOfTenFinishedStoresSevenRenumbered) {
  std::vector<std::string> tags;
  for (int i = 0; i < 10; ++i) tags.push_back("Q" + std::to_string(i));
  ShipBank(BankText(5, tags));
  Launch();
  // The working list is a copy, so erasing from it leaves ListFromJson::listJson at ten.
  auto& list = Player::questionList.emplace(ListFromJson::listJson);
  // Positions are removed from the highest down, because an erase shifts what lies behind it.
  // Going up, erasing 0 first would make position 4 mean Q5.
  for (int finished : {9, 4, 0}) list.erase(list.begin() + finished);
  ASSERT_TRUE(escribir->WriteGameData());

  nlohmann::json stored = nlohmann::json::parse(ReadDataFile("openJsonData.json"));
  EXPECT_EQ(stored["version"], 5);
  const std::vector<std::string> left = {"Q1", "Q2", "Q3", "Q5", "Q6", "Q7", "Q8"};
  ASSERT_EQ(stored["questions"].size(), left.size());
  for (size_t i = 0; i < left.size(); ++i) {
    const auto& q = stored["questions"][i];
    // Stored ids are positions in the remaining list: Q1 shipped as 101 and is stored as 0, and Q5
    // takes 3, since Q4 before it is gone.
    EXPECT_EQ(q["id"], static_cast<int>(i));
    EXPECT_EQ(q["question"], left[i]);
    EXPECT_EQ(q["option_correct"], left[i] + "-ok");
    EXPECT_EQ(q["option4"], left[i] + "-w3");
  }
  EXPECT_EQ(game::ListToJson::listToJson.size(), 7u);
}

struct BankFailureRow {
  const char* name;
  friend void PrintTo(const BankFailureRow& row, std::ostream* os) { *os << row.name; }
  std::optional<std::string> bank;  // nullopt: no resource at all
  std::vector<std::string> errors;  // exact error lines, in order
};

class ShippedBankFailureTest : public StateWorld, public ::testing::WithParamInterface<BankFailureRow> {};

TEST_P(ShippedBankFailureTest, IsReportedAndTheListStaysEmpty) {
  const auto& row = GetParam();
  if (row.bank) ShipBank(*row.bank);
  Launch();
  // The error lines are compared as a full list, so an extra, missing or reordered line fails the
  // row, not just a wrong text.
  std::vector<std::string> errors;
  for (const auto& e : log().entries())
    if (e.level == LogLevel::Error) errors.push_back(e.text);
  EXPECT_EQ(errors, row.errors);
  EXPECT_TRUE(ListFromJson::listJson.empty());
  EXPECT_TRUE(errorPanel->activeSelf());
  // The session file does not depend on the bank: it is still created as closed when there are no
  // questions.
  EXPECT_EQ(Player::session, "close");
}

const std::string kParse = "❌ ❌ Error al parsear jsonData: ";
// Rows with kParse fail while the text is read; QuestionNull and NoQuestions pass that stage and
// fail in the conversion to the list, which has its own message. Missing gives two lines, one for
// the lookup and one for the parse that follows. Truncated has 37 characters, so the parser
// reports column 38, just past the end. 3000000000 is above the 32-bit maximum of 2147483647.
// Positions in the messages count from 0, so questions[1] is the second entry.
const BankFailureRow kBankFailures[] = {
    {"Missing", std::nullopt, {"❌ No se encontró jsonData en Resources.", kParse + "there is no text to parse"}},
    {"Empty", "", {kParse + "the text is empty"}},
    {"Truncated",
     R"({"version": 1, "questions": [{"id": 1)",
     {kParse + "parse error at line 1, column 38: syntax error while parsing object - unexpected end of input; "
               "expected '}'"}},
    {"NotUtf8",
     "{\"version\": 1, \"questions\": [{\"question\": \"caf\xe9\"}]}",
     {kParse + "the text is not valid UTF-8"}},
    {"NotAnObject", "[1, 2]", {kParse + "the bank must be a JSON object, found array"}},
    {"VersionText",
     R"({"version": "x", "questions": []})",
     {kParse + "version: expected an integer or null, found string"}},
    {"VersionTooBig",
     R"({"version": 3000000000, "questions": []})",
     {kParse + "version: number out of the 32-bit range"}},
    {"QuestionsObject",
     R"({"version": 1, "questions": {}})",
     {kParse + "questions: expected an array or null, found object"}},
    {"QuestionNumber",
     R"({"version": 1, "questions": [{}, 1]})",
     {kParse + "questions[1]: expected a question object, found number"}},
    {"QuestionNull",
     R"({"version": 1, "questions": [null]})",
     {"❌ ❌ Error en el nombre de algun campo: questions[0] is null"}},
    {"OptionNumber",
     R"({"version": 1, "questions": [{"option2": 5}]})",
     {kParse + "questions[0].option2: expected a string or null, found number"}},
    {"IdFloat",
     R"({"version": 1, "questions": [{"id": 1.5}]})",
     {kParse + "questions[0].id: expected an integer or null, found number"}},
    {"NoQuestions", R"({"version": 1})", {"❌ ❌ Error en el nombre de algun campo: the bank has no \"questions\" list"}},
};
INSTANTIATE_TEST_SUITE_P(Rows, ShippedBankFailureTest, ::testing::ValuesIn(kBankFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The conversion stops at the null entry without undoing its work: A stays in the list, C behind
// it is not reached, and the error panel opens even though a question was loaded.
TEST_F(BankFilesTest, AnAbsentQuestionEndsTheConversionKeepingThoseBefore) {
  ShipBank(R"({"version": 1, "questions": [{"question": "A"}, null, {"question": "C"}]})");
  Launch();
  EXPECT_TRUE(HasLine(LogLevel::Error, "❌ ❌ Error en el nombre de algun campo: questions[1] is null"));
  EXPECT_EQ(Loaded(), std::vector<std::string>{"A"});
  EXPECT_TRUE(errorPanel->activeSelf());
}

TEST_F(BankFilesTest, BrokenShippedBankWithStoredBankConvertsWhatIsLeft) {
  ShipBank(R"({"version": 5, "questions": [)");
  WriteDataFile("session.json", SessionText("open"));
  WriteDataFile("openJsonData.json", BankText(5, {"K0"}));
  Launch();
  // One error comes from the parse and the other from the conversion, which still runs and finds
  // no question list.
  ASSERT_EQ(ErrorCount(), 2u);
  EXPECT_TRUE(log().Contains(LogLevel::Error, kParse + "parse error"));
  EXPECT_TRUE(HasLine(LogLevel::Error, "❌ ❌ Error en el nombre de algun campo: the bank has no \"questions\" list"));
  EXPECT_TRUE(ListFromJson::listJson.empty());
  EXPECT_TRUE(Stored());  // nothing decided about it: kept
  EXPECT_EQ(Player::session, "open");
}

// A shipped bank that parses but cannot say its version is damaged, not
// another version: the error panel asks for a reinstall and the saved game
// stays for it. Only a readable bank of another version discards it.
TEST_F(BankFilesTest, AShippedBankWithoutVersionOrQuestionsKeepsTheSavedGame) {
  struct Case {
    const char* shipped;
    const char* why;
  };
  // Missing and null count as the same for both members, so each reason appears twice.
  const Case cases[] = {
      {R"({"questions": [{"question": "S0"}]})", "it has no \"version\""},
      {R"({"version": null, "questions": [{"question": "S0"}]})", "it has no \"version\""},
      {R"({"version": 5})", "it has no \"questions\" list"},
      {R"({"version": 5, "questions": null})", "it has no \"questions\" list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shipped);
    // The cases share one fixture, so the state of the previous launch and its log lines have to
    // go before the next files are laid out. Otherwise a line from an earlier case could satisfy
    // the checks.
    Relaunch();
    ResetState();
    log().Clear();
    ShipBank(c.shipped);
    WriteDataFile("session.json", SessionText("open"));
    const std::string stored = BankText(5, {"K0", "K1"});
    WriteDataFile("openJsonData.json", stored);
    Launch();
    EXPECT_TRUE(HasLine(LogLevel::Error, kParse + c.why + "; openJsonData.json se conserva."));
    EXPECT_TRUE(errorPanel->activeSelf());
    EXPECT_EQ(ReadDataFile("openJsonData.json"), stored);
    EXPECT_EQ(ReadDataFile("session.json"), SessionText("open"));
    // A missing version read as 0 would differ from the stored 5 and look like another version.
    // This line rules out that the launch took that path.
    EXPECT_FALSE(log().Contains("Las versiones no coinciden"));
  }
}

TEST_F(BankFilesTest, StoredBankOfWrongTypesIsDiscardedWithAWarning) {
  ShipBank(BankText(5, {"S0"}));
  WriteDataFile("session.json", SessionText("open"));
  // Both banks are version 5, so the wrong type of option2 is what discards the stored one. Damage
  // here costs a warning and the saved game; the shipped bank still loads and the error panel
  // stays shut.
  WriteDataFile("openJsonData.json", R"({"version": 5, "questions": [{"option2": 5}]})");
  Launch();
  EXPECT_TRUE(HasLine(LogLevel::Warning,
                      "⚠️ Error al leer openJsonData.json: questions[0].option2: expected a string or null, found "
                      "number. Se asumirá que es una versión antigua."));
  EXPECT_FALSE(Stored());
  EXPECT_EQ(Player::session, "close");
  EXPECT_EQ(Loaded(), std::vector<std::string>{"S0"});
  EXPECT_FALSE(errorPanel->activeSelf());
}

TEST_F(BankFilesTest, FullDiskKeepsTheOldFiles) {
  ShipBank(BankText(5, {"S0", "S1"}));
  WriteDataFile("session.json", SessionText("open"));
  WriteDataFile("openJsonData.json", BankText(5, {"K0"}));
  Launch();
  const std::string oldSession = ReadDataFile("session.json");
  const std::string oldBank = ReadDataFile("openJsonData.json");
  // The list is emptied so that a write that did go through would leave a bank visibly different
  // from the one with K0.
  Player::questionList.emplace();

  // One failure for each of the two writes below. It is set after Launch() so that the launch
  // cannot use one up.
  engine::Files::FailNextWrites(2);
  EXPECT_FALSE(escribir->WriteSession("close"));
  EXPECT_FALSE(escribir->WriteGameData());
  EXPECT_EQ(ReadDataFile("session.json"), oldSession);
  EXPECT_EQ(ReadDataFile("openJsonData.json"), oldBank);
  EXPECT_TRUE(HasLine(LogLevel::Error, "❌ No se pudo guardar session.json; se conserva el anterior."));
  EXPECT_TRUE(HasLine(LogLevel::Error, "❌ No se pudo guardar openJsonData.json; se conserva el anterior."));
}

TEST_F(BankFilesTest, FullDiskOnFirstRunStillLoadsTheBank) {
  ShipBank(BankText(5, {"S0"}));
  // Set before Launch() this time, because the write meant to fail is the launch creating
  // session.json. The marker in memory must become "close" all the same.
  engine::Files::FailNextWrites(1);
  Launch();
  EXPECT_FALSE(engine::Files::Exists(DataFile("session.json")));
  EXPECT_EQ(Player::session, "close");
  EXPECT_EQ(Loaded(), std::vector<std::string>{"S0"});
}

TEST_F(BankFilesTest, WriteGameDataWithoutShippedVersionKeepsTheOldFile) {
  ShipBank(BankText(5, {"S0"}));
  Launch();
  WriteDataFile("openJsonData.json", "old");
  // The shipped bank is broken after a good launch, and the save still fails: the writer looks up
  // the version when it writes and does not rely on what was loaded. "old" is not a bank at all,
  // so any rewrite would show.
  ShipBank("{");
  Player::questionList = ListFromJson::listJson;
  EXPECT_FALSE(escribir->WriteGameData());
  EXPECT_EQ(ReadDataFile("openJsonData.json"), "old");
  EXPECT_TRUE(log().Contains(LogLevel::Error, "No se guarda openJsonData.json."));
}

TEST_F(BankFilesTest, WriterWorksBeforeItsFirstFrame) {
  ShipBank(BankText(5, {"S0"}));
  engine::GameObject* off = Make("Off");
  auto* writer = off->AddComponent<game::EscribirJson>();
  // Switched off before the launch, the writer does not get its first frame. The empty newSession
  // below confirms that, and WriteSession has to work without that preparation.
  off->SetActive(false);
  Launch();
  EXPECT_FALSE(writer->newSession.has_value());
  EXPECT_TRUE(writer->WriteSession("open"));
  EXPECT_EQ(ReadDataFile("session.json"), SessionText("open", "1.0"));
}

TEST(BankJsonTest, UnknownMembersAreIgnoredAndMissingOnesStayEmpty) {
  game::GameDataContainer bank;
  std::string error;
  ASSERT_TRUE(
      game::BankJson::ParseBank("\xEF\xBB\xBF{\"extra\": [1, {\"a\": null}], \"version\": null, "
                                "\"questions\": [{\"topic\": \"T\", \"more\": 1}]}",
                                bank, error))
      << error;
  // The text starts with a UTF-8 byte order mark, which the parser must skip. A null version and a
  // missing id both read as 0, while missing texts stay absent and do not become empty strings.
  EXPECT_EQ(bank.version, 0);
  ASSERT_TRUE(bank.questions);
  ASSERT_EQ(bank.questions->size(), 1u);
  const auto& q = bank.questions->front();
  EXPECT_EQ(q.id, 0);
  EXPECT_EQ(q.topic, "T");
  EXPECT_FALSE(q.question || q.image || q.option_correct || q.option2 || q.option3 || q.option4);

  // A failed parse must leave the caller's bank as it was. Version 1 is readable and comes before
  // the bad "questions", yet the 9 stays, so nothing may be copied out until the whole text has
  // passed.
  game::GameDataContainer untouched;
  untouched.version = 9;
  EXPECT_FALSE(game::BankJson::ParseBank("{\"version\": 1, \"questions\": 2}", untouched, error));
  EXPECT_EQ(untouched.version, 9);
}

}  // namespace
