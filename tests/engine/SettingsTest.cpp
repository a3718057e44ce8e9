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

}  // namespace
