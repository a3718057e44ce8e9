// `cmake --install` into a prefix of the test's own, the standard validators
// on what it put there, and the installed game run from another folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestWorld.h"
#include "e2e/RunBinary.h"
#include "net/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
  // A missing file reads as an empty string, so it comes back as {0, 0} like one that is no PNG.
  // The width sits at byte 16 and the height at byte 20, four bytes each, which is why 24 bytes
  // are the least it accepts.
  std::string data = ReadFile(path);
  if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
  // PNG stores numbers with the high byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080. Without
  // the unsigned casts a byte from 0x80 up could turn negative and spoil the bits above it.
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
  };
  return {be(16), be(20)};
}

// Gives each test a temporary folder of its own with the install prefix inside it, so that
// removing the one folder takes away the installed tree, the scripts, the saves and the screenshot
// together.
class Install : public ::testing::Test {
 protected:
  std::string dir, prefix;
  void SetUp() override {
    dir = MakeTempDir("install");
    prefix = dir + "/prefix";
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Install, PutsAValidDesktopAppInPlaceThatRunsFromAnywhere) {
  // Asserted, since all that follows reads or runs what this step put under the prefix.
  RunResult install = RunProgram({"cmake", "--install", QUIZ_BUILD_DIR, "--prefix", prefix});
  ASSERT_EQ(install.status, 0) << install.output;

  const std::string id = QUIZ_APP_ID;
  const std::string share = prefix + "/share";
  const std::string desktop = share + "/applications/" + id + ".desktop";
  const std::string metainfo = share + "/metainfo/" + id + ".metainfo.xml";
  EXPECT_TRUE(fs::is_regular_file(prefix + "/bin/quiz"));
  for (int size : {48, 128, 256}) {
    std::string icon =
        share + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + id + ".png";
    // An icon that was not installed measures {0, 0}, so this one comparison covers both its
    // presence and its size.
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
  EXPECT_NE(ReadFile(share + "/icons/hicolor/scalable/apps/" + id + ".svg").find("<svg"), std::string::npos);
  const std::string assets = share + "/picture-quiz/assets";
  // The size limit catches an absent licence too, because ReadFile gives an empty string for it.
  for (const char* licence :
       {"PictureQuiz-MIT.txt", "nlohmann-json.txt", "PCRE2.txt", "NotoSans-OFL-1.1.txt", "Twemoji-CC-BY-4.0.txt"})
    EXPECT_GT(ReadFile(assets + "/licenses/" + licence).size(), 500u) << licence;
  EXPECT_NE(ReadFile(share + "/doc/picture-quiz/LICENSE").find("MIT License"), std::string::npos);

  // A validator that is not on PATH ends with status 127, so the test fails then instead of
  // passing unchecked.
  RunResult entry = RunProgram({"desktop-file-validate", desktop});
  EXPECT_EQ(entry.status, 0) << entry.output;
  EXPECT_EQ(entry.output.find("error"), std::string::npos) << entry.output;
  RunResult meta = RunProgram({"appstreamcli", "validate", "--no-net", metainfo});
  EXPECT_EQ(meta.status, 0) << meta.output;
  EXPECT_NE(ReadFile(metainfo).find("<release version=\"1.0.0\""), std::string::npos);

  // From a folder that has nothing of the game: it finds the installed
  // assets, not the source tree's, and plays a question with them.
  fs::create_directories(dir + "/elsewhere");
  WriteFile(dir + "/script.txt",
            "wait 0.2\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Play\nanswer correct\nwait 2\n"
            "screenshot " +
                dir + "/shot.png\nquit\n");
  // Offline: with the network up the shipped house-advert addresses fail,
  // each with its own warning, whenever their answer comes.
  RunResult run = RunProgram({prefix + "/bin/quiz", "--headless", "--offline", "--verbose", "--seed", "3", "--data-dir",
                              dir + "/data", "--script", dir + "/script.txt"},
                             dir + "/elsewhere");
  EXPECT_EQ(run.status, 0) << run.output;
  // The comma closes the path, so a longer path that merely starts with the installed one does not
  // match.
  EXPECT_NE(run.output.find("[info] Assets: " + assets + ","), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("NUM QUESTIONS ANSWERED:  1"), std::string::npos) << run.output;
  EXPECT_GT(PngSize(dir + "/shot.png").first, 0);

  // Online, the installed game fetches the banners.
  EXPECT_EQ(access((prefix + "/lib/picture-quiz/quiz-video").c_str(), X_OK), 0);
  // Has to live until the run below has ended, as the game fetches both banners from it.
  LoopbackServer server;
  WriteTestPng(dir + "/banner.png", 1080, 170);
  for (const char* name : {"/ads/banner1.png", "/ads/banner2.png"}) server.Serve(name, ReadFile(dir + "/banner.png"));
  WriteFile(dir + "/online.txt",
            "waitlog ✅ Imagen del banner 1 cargada desde internet.\n"
            "waitlog ✅ Imagen del banner 2 cargada desde internet.\nquit\n");
  RunResult online = RunProgram({prefix + "/bin/quiz", "--headless", "--verbose", "--data-dir", dir + "/data",
                                 "--house-ads", server.Url("/ads"), "--script", dir + "/online.txt"},
                                dir + "/elsewhere");
  EXPECT_EQ(online.status, 0) << online.output;
  EXPECT_EQ(online.output.find("No web requests"), std::string::npos) << online.output;
  // Exactly one request: a banner fetched twice fails here as much as one never asked for.
  EXPECT_EQ(server.Count("GET", "/ads/banner1.png"), 1);
}

}  // namespace
