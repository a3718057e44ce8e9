// Damaged copies of the files the engine reads, through the real readers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "scene/SceneValues.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// Adds nothing to TestWorld: the log, the data and resource folders and the writing helpers used
// below are inherited from it.
class DamagedFilesTest : public TestWorld {};

// Each row puts one bad entry before a good one. ParseSheet must still return true, keep only "ok"
// and log one warning that names the file and the reason.
TEST_F(DamagedFilesTest, SheetEntriesOfTheWrongTypeOrRangeAreSkippedByName) {
  struct Row {
    const char* name;
    const char* entry;  // a second, good entry "ok" follows each
    const char* warning;
  };
  // "sum overflows" needs care in the reader: 10 + 2147483647 does not fit an int, so a plain int
  // sum could not be trusted to land outside the 64 px image. 1e40 is beyond a float's largest
  // value, about 3.4e38, and has to fail as a border that is too big.
  const Row rows[] = {
      {"string for x", R"({"name": "a", "x": "0", "y": 0, "w": 8, "h": 8})", "has an 'x' that is not a whole number"},
      {"fraction for w", R"({"name": "a", "x": 0, "y": 0, "w": 8.5, "h": 8})", "has an 'w' that is not a whole"},
      {"float beyond int", R"({"name": "a", "x": 1e30, "y": 0, "w": 8, "h": 8})", "has an 'x' that is not a whole"},
      {"integer beyond int", R"({"name": "a", "x": 0, "y": 4294967296, "w": 8, "h": 8})", "has an 'y' that"},
      {"sum overflows", R"({"name": "a", "x": 10, "y": 0, "w": 2147483647, "h": 8})", "lies outside its image"},
      {"letters in a border", R"({"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": ["a", 1, 1, 1]})",
       "has a 'border' that is not four numbers"},
      {"border beyond float", R"({"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": [1e40, 0, 0, 0]})",
       "has a 'border' beyond the sprite's own size"},
      {"three borders", R"({"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": [1, 1, 1]})",
       "has a 'border' that is not four numbers"},
      {"name not a text", R"({"name": 5, "x": 0, "y": 0, "w": 8, "h": 8})", "has a 'name' that is not a text"},
      {"entry not an object", "7", "is not an object"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row counts the log's entries, so the warning of the row before must go first.
    log().Clear();
    std::vector<engine::Sprite> sprites;
    // The entry is pasted in as raw JSON, which lets the last row put a bare 7 where an object
    // belongs.
    std::string text = std::string(R"({"sprites": [)") + r.entry +
                       R"(, {"name": "ok", "x": 8, "y": 0, "w": 8, "h": 8, "border": [2, 2, 2, 2]}]})";
    ASSERT_TRUE(engine::Resources::ParseSheet(text, 64, 32, "Atlas/S.json", sprites));
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].name, "ok");
    // All four borders of "ok" are 2, so this shows that they were read, not in which order.
    EXPECT_EQ(sprites[0].borderTop, 2);
    ASSERT_EQ(log().entries().size(), 1u);
    EXPECT_NE(log().entries()[0].text.find("Atlas/S.json"), std::string::npos) << log().entries()[0].text;
    EXPECT_NE(log().entries()[0].text.find(r.warning), std::string::npos) << log().entries()[0].text;
  }
}

// The same rule by way of LoadAllSprites, with a real picture and its sheet side by side on disk.
TEST_F(DamagedFilesTest, AWrongTypeInASheetOnDiskLeavesTheRestOfTheSheet) {
  UseOwnResources();
  WriteTestPng(resourcesDir + "/Atlas/S.png", 64, 32);
  WriteResource("Atlas/S.json", R"({"sprites": [{"name": "a", "x": "zero", "y": 0, "w": 8, "h": 8},
                                                {"name": "b", "x": 0, "y": 0, "w": 8, "h": 8}]})");
  auto sprites = engine::Resources::LoadAllSprites("Atlas/S");
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0]->name, "b");
}

// ReadPngSize needs 24 bytes: the 8 of the signature, 8 of the chunk's length and type, then width
// and height of 4 bytes each.
TEST_F(DamagedFilesTest, PngHeaderBeyondTheIntegerRangeIsNoPicture) {
  auto header = [](uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length is given because the literal starts with zero bytes; without it the string would
    // be empty.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // Big-endian, as PNG stores its numbers: 300 becomes 00 00 01 2C.
    for (uint32_t v : {w, h})
      for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  int w = 0, h = 0;
  auto read = [&](const std::string& s) {
    return engine::Resources::ReadPngSize(reinterpret_cast<const unsigned char*>(s.data()), s.size(), w, h);
  };
  EXPECT_TRUE(read(header(300, 200)));
  EXPECT_EQ(w, 300);
  // 0x80000000 is one more than the largest int and would turn negative in w.
  EXPECT_FALSE(read(header(0x80000000u, 4)));
  EXPECT_FALSE(read(header(4, 0)));
  // Twenty bytes end right after the width, so the height is missing.
  EXPECT_FALSE(read(header(4, 4).substr(0, 20)));
}

// Each group holds one good value and one out of range: 3000000000 is over 2147483647, and 1e39 is
// over the float limit. Only the bad one may be lost.
TEST_F(DamagedFilesTest, SettingsBeyondTheirRangeKeepTheDefaultWithAWarning) {
  WriteDataFile("settings.json",
                R"({"ints": {"Mute": 1, "sesiones": 3000000000}, "floats": {"Volumen": 1e39, "Other": 0.25}})");
  engine::Settings::Load();
  EXPECT_EQ(engine::Settings::GetInt("Mute"), 1);
  EXPECT_FALSE(engine::Settings::HasKey("sesiones"));
  EXPECT_FALSE(engine::Settings::HasKey("Volumen"));
  // The key is absent, so the caller's own fallback comes back.
  EXPECT_EQ(engine::Settings::GetFloat("Volumen", 0.5f), 0.5f);
  EXPECT_EQ(engine::Settings::GetFloat("Other"), 0.25f);
  const std::string file = DataFile("settings.json");
  EXPECT_TRUE(log().Contains(LogLevel::Warning,
                             "Settings file " + file + ": 'Volumen' is beyond the float range; its default is kept."));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "'sesiones' is beyond the integer range"));
  // Saved again, the store reads back whole.
  ASSERT_TRUE(engine::Settings::Save());
  // Loading again reads what Save wrote, not the text made above.
  engine::Settings::Load();
  EXPECT_EQ(engine::Settings::GetFloat("Other"), 0.25f);
}

// One component out of range refuses the whole colour, while zoomFactor in the same text is still
// taken.
TEST_F(DamagedFilesTest, SceneSettingsBeyondTheFloatRangeKeepTheDefaults) {
  scene::SceneValues defaults;
  scene::SceneValues v = scene::SceneValues::FromText(R"({"pulseAmount": 1e39, "accent": [1e39, 0, 0, 1],
                                                          "zoomFactor": 3})");
  // Compared with a default-made SceneValues, so the test holds when a default changes.
  EXPECT_EQ(v.pulseAmount, defaults.pulseAmount);
  EXPECT_EQ(v.accent.r, defaults.accent.r);
  EXPECT_EQ(v.zoomFactor, 3);
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "SceneSettings: 'pulseAmount' is not a number in the float range"));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "SceneSettings: 'accent' is not a colour"));
}

// The kind of file has to be found out before reading: opening a pipe that has no writer can block
// for ever, and /dev/zero has no end.
TEST_F(DamagedFilesTest, BoundedReadsRefuseFoldersDevicesPipesAndGiants) {
  const std::string fifo = DataFile("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  WriteDataFile("big", std::string(2000, 'x'));
  WriteDataFile("small", "hello");
  struct Row {
    std::string path;
    const char* error;
  };
  const Row rows[] = {{dataDir, "it is a folder"},
                      {"/dev/zero", "it is not a regular file"},
                      {fifo, "it is not a regular file"},
                      {DataFile("big"), "it is larger than 1000 bytes"},
                      {DataFile("missing"), "No such file or directory"}};
  for (const Row& r : rows) {
    // A new string for each row, so that an earlier message cannot pass for this one.
    std::string error;
    EXPECT_FALSE(engine::Files::ReadBounded(r.path, 1000, error)) << r.path;
    EXPECT_EQ(error, r.error) << r.path;
  }
  std::string error;
  EXPECT_EQ(engine::Files::ReadBounded(DataFile("small"), 1000, error), "hello");
}

// A leftover is a regular file whose name starts with a dot and ends in .tmp, whatever it holds:
// one here is half written, the other empty. notes.tmp lacks the dot and .folder.tmp is a folder,
// so both stay.
TEST_F(DamagedFilesTest, TemporariesOfAKilledSaveAreRemovedAndNothingElse) {
  WriteDataFile(".session.json.tmp", "[{\"sess");
  WriteDataFile(".settings.json.tmp", "");
  WriteDataFile("session.json", "[]");
  WriteDataFile("notes.tmp", "kept: not ours");
  fs::create_directories(DataFile(".folder.tmp"));
  EXPECT_EQ(engine::Files::RemoveLeftoverTemporaries(dataDir), 2);
  EXPECT_FALSE(fs::exists(DataFile(".session.json.tmp")));
  EXPECT_FALSE(fs::exists(DataFile(".settings.json.tmp")));
  EXPECT_TRUE(fs::exists(DataFile("session.json")));
  EXPECT_TRUE(fs::exists(DataFile("notes.tmp")));
  EXPECT_TRUE(fs::exists(DataFile(".folder.tmp")));
  EXPECT_TRUE(log().Contains(LogLevel::Info, "Removed a temporary file left by an interrupted save"));
}

}  // namespace
