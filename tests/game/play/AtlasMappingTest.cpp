/*
 * Feeds mapping texts to AtlasMapping and checks the entries read, the dictionary from id to atlas
 * name and the exact log lines. The resource has to be written before the component is made,
 * because it loads and builds the dictionary on creation. Loading fills the entries and building
 * turns them into keys, and some tests call these two steps by hand. Instance is static, so it is
 * reset around each test; otherwise a new mapping would count as a second one and destroy its
 * object. The last test reads the shipped mapping and its sprite sheets.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "game/play/AtlasMapping.h"

using engine::LogLevel;
using game::AtlasEntry;
using game::AtlasMapping;

namespace game {
// Lets googletest print an entry in a failure. It is found through the namespace of AtlasEntry, so
// it has to stay in game.
void PrintTo(const AtlasEntry& e, std::ostream* os) {
  *os << "{" << e.id << ", " << e.spriteName << ", " << e.atlasName << "}";
}
}  // namespace game

namespace {

class AtlasMappingTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    AtlasMapping::ResetStatics();
    UseOwnResources();
  }
  void TearDown() override {
    AtlasMapping::ResetStatics();
    TestWorld::TearDown();
  }

  AtlasMapping* Create(const std::string& name = "mapping") {
    auto* m = Make(name)->AddComponent<AtlasMapping>();
    Awaken();
    return m;
  }

  // Returns the texts of one level in log order. Comparing the whole list also catches a line too
  // many, which a search for one text would not.
  std::vector<std::string> Lines(LogLevel level) {
    std::vector<std::string> out;
    for (auto& e : log().entries())
      if (e.level == level) out.push_back(e.text);
    return out;
  }
};

TEST_F(AtlasMappingTest, ReadsEntriesAndBuildsDictionary) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<AtlasEntry> entries;
    std::map<std::string, std::string> keys;
    // Expected number of keys, which can be below the number of entries: a repeated id gives two
    // entries and one key, and an empty atlas name gives an entry without a key.
    int claves;
    std::vector<std::string> warnings;
  };
  // The text is scanned for a quoted run of digits followed by a braced body, not parsed as JSON,
  // so outer braces are optional. The quoted strings of the body are its fields: "sprite", "1001"
  // and "Flags_Europe_1.png" give sprite name 1001 and atlas Flags_Europe_1. The body ends at the
  // first closing brace, so entry 3 keeps only "sprite" and "a", one field short, and gets a
  // warning. Blanks are trimmed again once the suffix is off: "Flags_Asia .PNG" becomes
  // "Flags_Asia".
  const std::vector<Case> cases = {
      {"empty text", "", {}, {}, 0, {}},
      {"shipped format",
       "{\n  \"1001\": {\"sprite\": [\"1001\", \"Flags_Europe_1.png\"]},\n"
       "  \"1002\": {\"sprite\": [\"1002\", \"Flags_Asia_2.png\"]}\n}\n",
       {{"1001", "1001", "Flags_Europe_1"}, {"1002", "1002", "Flags_Asia_2"}},
       {{"1001", "Flags_Europe_1"}, {"1002", "Flags_Asia_2"}},
       2,
       {}},
      {"leading zeros make another key",
       R"({"7": {"s": ["7", "A.png"]}, "007": {"s": ["007", "B.png"]}})",
       {{"7", "7", "A"}, {"007", "007", "B"}},
       {{"7", "A"}, {"007", "B"}},
       2,
       {}},
      {"two fields only",
       R"({"12": {"sprite": ["12"]}, "13": {"s": ["13", "C.png"]}})",
       {{"13", "13", "C"}},
       {{"13", "C"}},
       1,
       {R"(AtlasMapping: entrada '12' no tiene >=3 campos. Body='"sprite": ["12"]')"}},
      {"blanks and capitals around the suffix",
       R"("5": {"sprite": [" 5 ", "  Flags_Asia .PNG  "]})",
       {{"5", "5", "Flags_Asia"}},
       {{"5", "Flags_Asia"}},
       1,
       {}},
      {"suffix twice", R"("6": {"s": ["6", "x.png.PnG"]})", {{"6", "6", "x"}}, {{"6", "x"}}, 1, {}},
      {"only the suffix counts but gives no key", R"("8": {"s": ["8", ".png"]})", {{"8", "8", ""}}, {}, 0, {}},
      {"duplicate keys keep both entries, the later wins",
       R"({"9": {"s": ["9", "First.png"]}, "9": {"s": ["9", "Second.png"]}})",
       {{"9", "9", "First"}, {"9", "9", "Second"}},
       {{"9", "Second"}},
       1,
       {}},
      {"nested object cuts the body short",
       R"({"3": {"sprite": {"a": 1}, "x": "Z.png"}, "4": {"s": ["4", "D.png"]}})",
       {{"4", "4", "D"}},
       {{"4", "D"}},
       1,
       {R"(AtlasMapping: entrada '3' no tiene >=3 campos. Body='"sprite": {"a": 1')"}},
      {"keys with anything but digits start no entry",
       R"({"a1": {"s": ["a", "b", "E.png"]}, "-5": {"s": ["a", "b", "F.png"]}, " 6": {"s": ["a", "b", "G.png"]}})",
       {},
       {},
       0,
       {}},
      {"backslash is a plain character, fields after the third ignored",
       R"("10": {"s": ["a\", "Deep.png", "more"]})",
       {{"10", "a\\", "Deep"}},
       {{"10", "Deep"}},
       1,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the mapping of the case before would still be Instance and its log lines would
    // mix with the new ones. The last SetUp() is matched by the TearDown() that googletest runs.
    TearDown();  // a fresh world per case
    SetUp();
    WriteResource("Atlas_Mapping.json", c.text);
    AtlasMapping* m = Create();
    EXPECT_EQ(m->entries, c.entries);
    // Copied into an ordered map so that it can be compared with the expected keys whatever order
    // the dictionary keeps.
    std::map<std::string, std::string> keys(m->atlasById.begin(), m->atlasById.end());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(m->totalEntradasShown(), static_cast<int>(c.entries.size()));
    EXPECT_EQ(Lines(LogLevel::Info),
              (std::vector<std::string>{"AtlasMapping: recargado. Entradas = " + std::to_string(c.entries.size()),
                                        "AtlasMapping: diccionario construido. Claves = " + std::to_string(c.claves)}));
    EXPECT_EQ(Lines(LogLevel::Warning), c.warnings);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
  }
}

TEST_F(AtlasMappingTest, LookupsAnswerNothingWithoutLogging) {
  WriteResource("Atlas_Mapping.json", R"({"1001": {"sprite": ["1001", "Flags_Europe_1.png"]}})");
  AtlasMapping* m = Create();
  // Drops the lines from loading, so the final check sees only what the look-ups log.
  log().Clear();
  EXPECT_EQ(m->GetAtlasForId(game::OptString{}), std::nullopt);
  EXPECT_EQ(m->GetAtlasForId(std::string()), std::nullopt);
  EXPECT_EQ(m->GetAtlasForId(""), std::nullopt);
  EXPECT_EQ(m->GetAtlasForId(static_cast<const char*>(nullptr)), std::nullopt);
  EXPECT_EQ(m->GetAtlasForId("1002"), std::nullopt);
  // Keys are text, so a leading zero makes another key. The number 1001 is looked up as "1001" and
  // finds it, while -1001 has a sign that no loaded key can have.
  EXPECT_EQ(m->GetAtlasForId("01001"), std::nullopt);
  EXPECT_EQ(m->GetAtlasForId(game::OptString("1001")), "Flags_Europe_1");
  EXPECT_EQ(m->GetAtlasForId(std::string_view("1001")), "Flags_Europe_1");
  EXPECT_EQ(m->GetAtlasForId(1001), "Flags_Europe_1");
  EXPECT_EQ(m->GetAtlasForId(-1001), std::nullopt);
  EXPECT_TRUE(log().entries().empty());
}

// A look-up by text hands back the stored name itself: a name too long for
// the short-string buffer ("Emoji_Transport_1") would otherwise be a heap copy
// for every question drawn.
TEST_F(AtlasMappingTest, TextLookupsReturnTheStoredNameWithoutACopy) {
  WriteResource("Atlas_Mapping.json", R"({"2001": {"sprite": ["2001", "Emoji_Transport_1.png"]}})");
  AtlasMapping* m = Create();
  const std::string& stored = m->atlasById.at("2001");
  // All four calls must return the same type to share this list. Equal data pointers show that the
  // result points into atlasById, so it is valid only as long as that entry stays unchanged in the
  // map.
  for (auto found : {m->GetAtlasForId("2001"), m->GetAtlasForId(std::string("2001")),
                     m->GetAtlasForId(game::OptString("2001")), m->GetAtlasForId(2001)}) {
    // Stops here on an empty result, which the next line would otherwise dereference.
    ASSERT_EQ(found, "Emoji_Transport_1");
    EXPECT_EQ(found->data(), stored.data());
  }
}

TEST_F(AtlasMappingTest, KeysIgnoreAsciiCase) {
  WriteResource("Atlas_Mapping.json", "");
  AtlasMapping* m = Create();
  // Set by hand, because the loader accepts only digits as ids and letter case would never matter.
  // The two ids are equal without case, so one key remains and the later entry wins.
  m->entries = {{"ab12", "s", "Lower"}, {"AB12", "s", "Upper"}};
  m->BuildDictionaryFromEntries();
  EXPECT_EQ(m->atlasById.size(), 1u);
  EXPECT_EQ(m->GetAtlasForId("aB12"), "Upper");
  // Only ASCII letters are folded, so the bytes of "ä" match no plain "a".
  EXPECT_EQ(m->GetAtlasForId("äb12"), std::nullopt);
  // Keys that compare equal must hash equal, or a look-up in the other case would search the wrong
  // bucket.
  EXPECT_EQ(game::AsciiCaseHash{}("Key9"), game::AsciiCaseHash{}("kEY9"));
}

TEST_F(AtlasMappingTest, MissingResourceLogsErrorAndAnswersNothing) {
  AtlasMapping* m = Create();
  EXPECT_EQ(Lines(LogLevel::Error),
            (std::vector<std::string>{
                "AtlasMapping: no se encontró Resources/Atlas_Mapping.json. Asegura el archivo en Assets/Resources/"}));
  // The dictionary is still built, with 0 keys, but the reload line is absent. An empty file
  // differs from this: it logs the reload and no error.
  EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{"AtlasMapping: diccionario construido. Claves = 0"}));
  EXPECT_TRUE(m->entries.empty());
  EXPECT_EQ(m->GetAtlasForId("1"), std::nullopt);

  // A reload of another missing name leaves the count of the last load.
  WriteResource("Other.json", R"("1": {"s": ["1", "A.png"]} "2": {"s": ["2", "B.png"]})");
  m->resourceFileName = "Other";
  // Loading and building are separate calls, and changing the name alone reloads nothing. This
  // text has neither outer braces nor a comma between its entries, and both are read.
  m->LoadMappingFromResource();
  m->BuildDictionaryFromEntries();
  EXPECT_EQ(m->totalEntradasShown(), 2);
  m->resourceFileName = "Gone";
  log().Clear();
  m->LoadMappingFromResource();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "no se encontró Resources/Gone.json."));
  EXPECT_TRUE(m->entries.empty());
  // Empty after the failed load alone, with no rebuild, so look-ups cannot answer from the mapping
  // loaded before.
  EXPECT_TRUE(m->atlasById.empty());
  EXPECT_EQ(m->totalEntradasShown(), 2);
}

TEST_F(AtlasMappingTest, SecondInstanceDestroysItsOwnObject) {
  WriteResource("Atlas_Mapping.json", R"("1": {"s": ["1", "First.png"]})");
  AtlasMapping* first = Create("first");
  // Other contents for the second mapping: had it loaded or replaced the first, the look-up would
  // answer "Second" or the reload line would appear twice.
  WriteResource("Atlas_Mapping.json", R"("1": {"s": ["1", "Second.png"]})");
  engine::GameObject* other = Make("second");
  other->AddComponent<AtlasMapping>();
  // Already true right after AddComponent(), before any frame or Awaken().
  EXPECT_TRUE(other->destroyed());
  EXPECT_EQ(AtlasMapping::Instance, first);
  EXPECT_EQ(AtlasMapping::Instance->GetAtlasForId("1"), "First");
  EXPECT_EQ(log().Count("AtlasMapping: recargado."), 1u);
  Frames(1);
  // Freeing the second object must not clear the static pointer to the first.
  EXPECT_EQ(AtlasMapping::Instance, first);
}

TEST_F(AtlasMappingTest, ManyEntriesScanLinearly) {
  // Thousands of entries in one text: every one is read, none is lost
  // between matches.
  std::string text = "{\n";
  for (int i = 0; i < 5000; ++i)
    text += "  \"" + std::to_string(100000 + i) + "\": {\"sprite\": [\"" + std::to_string(100000 + i) + "\", \"Sheet_" +
            std::to_string(i % 10) + ".png\"]},\n";
  text += "}\n";
  WriteResource("Atlas_Mapping.json", text);
  AtlasMapping* m = Create();
  ASSERT_EQ(m->entries.size(), 5000u);
  EXPECT_EQ(m->atlasById.size(), 5000u);
  // The last entry has i = 4999, so its id is 104999 and its sheet number 4999 % 10 = 9.
  EXPECT_EQ(m->GetAtlasForId(104999), "Sheet_9");
}

// The mapping and the sheets that ship with the game agree: every key
// names an atlas that holds a sprite of that name.
class AtlasMappingShippedTest : public TestWorld {
 protected:
  // UseOwnResources() is left out here, so the mapping is read from the resources of the game.
  void SetUp() override {
    TestWorld::SetUp();
    AtlasMapping::ResetStatics();
  }
  void TearDown() override {
    AtlasMapping::ResetStatics();
    TestWorld::TearDown();
  }
};

TEST_F(AtlasMappingShippedTest, EveryKeyResolvesToASpriteOfItsAtlas) {
  AtlasMapping* m = Make("mapping")->AddComponent<AtlasMapping>();
  Awaken();
  ASSERT_FALSE(m->entries.empty());
  // Equal sizes mean that no id is repeated and that no entry has an empty atlas name, since
  // either would give fewer keys than entries.
  EXPECT_EQ(m->atlasById.size(), m->entries.size());
  std::map<std::string, std::vector<engine::SpritePtr>> sheets;
  for (const AtlasEntry& e : m->entries) {
    auto& sprites = sheets[e.atlasName];
    // Each sheet is loaded once and reused for its other entries. A sheet that yields no sprites
    // stays empty, and then every entry naming it fails below.
    if (sprites.empty()) sprites = engine::Resources::LoadAllSprites("Atlas/" + e.atlasName);
    // The sprite is searched by the id of the entry, not by its spriteName.
    bool found = std::any_of(sprites.begin(), sprites.end(), [&](auto& s) { return s->name == e.id; });
    EXPECT_TRUE(found) << e.id << " in " << e.atlasName;
  }
  // A warning would mean that an entry had too few fields and was skipped, which the loop over the
  // entries cannot notice.
  for (auto& entry : log().entries()) EXPECT_NE(entry.level, LogLevel::Warning) << entry.text;
}

}  // namespace
