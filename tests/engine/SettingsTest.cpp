// The settings store on disk: written when it changed, whole, and again
// when its file went missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "TestWorld.h"
#include "engine/Settings.h"

namespace {

using engine::Settings;

class SettingsTest : public TestWorld {
 protected:
  // A new file (each write is a rename of a new one) has a new inode.
  ino_t Inode() const {
    struct stat st {};
    return ::stat(DataFile(Settings::FileName()).c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

TEST_F(SettingsTest, SaveWritesOnlyWhenSomethingChangedOrTheFileIsGone) {
  Settings::SetInt("sesiones", 3);
  Settings::SetFloat("Volumen", 0.5f);
  ASSERT_TRUE(Settings::Save());
  const ino_t first = Inode();
  ASSERT_NE(first, 0u);
  // The same values again: nothing to write.
  Settings::SetInt("sesiones", 3);
  Settings::SetFloat("Volumen", 0.5f);
  EXPECT_FALSE(Settings::dirty());
  ASSERT_TRUE(Settings::Save());
  EXPECT_EQ(Inode(), first) << "an unchanged store is not written again";
  // Each kind of change is written.
  struct Case {
    const char* what;
    void (*change)();
    const char* expect;
  } cases[] = {
      {"a new value", [] { Settings::SetInt("sesiones", 4); }, "\"sesiones\": 4"},
      {"an int kept as a float", [] { Settings::SetFloat("sesiones", 4.0f); }, "\"sesiones\": 4.0"},
      {"a key deleted", [] { Settings::DeleteKey("Volumen"); }, "\"floats\": {\n    \"sesiones\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ino_t before = Inode();
    c.change();
    ASSERT_TRUE(Settings::Save());
    EXPECT_NE(Inode(), before);
    EXPECT_NE(ReadDataFile(Settings::FileName()).find(c.expect), std::string::npos)
        << ReadDataFile(Settings::FileName());
  }
  // The file removed behind the game's back: the next save puts it back.
  std::remove(DataFile(Settings::FileName()).c_str());
  ASSERT_TRUE(Settings::Save());
  EXPECT_NE(ReadDataFile(Settings::FileName()).find("\"sesiones\": 4.0"), std::string::npos);
}

TEST_F(SettingsTest, ShortStringsAreKeptBesideNumbersAndOneKeyHoldsOneKind) {
  Settings::SetString("Language", "es");
  Settings::SetInt("sesiones", 2);
  ASSERT_TRUE(Settings::Save());
  Settings::Load();
  EXPECT_EQ(Settings::GetString("Language"), "es");
  EXPECT_EQ(Settings::GetString("Missing", "en"), "en");
  // Set as another kind, the key holds that kind only.
  Settings::SetInt("Language", 1);
  EXPECT_EQ(Settings::GetString("Language", "none"), "none");
  Settings::SetString("sesiones", "x");
  EXPECT_EQ(Settings::GetInt("sesiones", -1), -1);
  // Too long, or not text: refused, the old value stays.
  Settings::SetString("sesiones", std::string(Settings::kMaxStringBytes + 1, 'a'));
  Settings::SetString("sesiones", "\xff\xfe");
  EXPECT_EQ(Settings::GetString("sesiones"), "x");
  // A file with an over-long string keeps the rest.
  ASSERT_TRUE(Settings::FromJsonText(R"({"ints": {"a": 1}, "strings": {"long": ")" +
                                     std::string(Settings::kMaxStringBytes + 1, 'a') + R"(", "Topics": "3,7"}})"));
  EXPECT_FALSE(Settings::HasKey("long"));
  EXPECT_EQ(Settings::GetString("Topics"), "3,7");
  EXPECT_EQ(Settings::GetInt("a"), 1);
}

}  // namespace
