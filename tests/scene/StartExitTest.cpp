#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/audio/AudioManager.h"
#include "game/panels/ExitPanel.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"

using game::Player;

namespace {

// A clip of a given length for the intro loop.
void WriteWav(const std::string& path, double seconds) {
  const int rate = 8000;
  auto samples = static_cast<uint32_t>(seconds * rate);
  std::string d = "RIFF";
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&](uint16_t v) {
    d += static_cast<char>(v & 0xFF);
    d += static_cast<char>(v >> 8);
  };
  put32(36 + samples * 2);
  d += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  d += "data";
  put32(samples * 2);
  d.append(samples * 2, '\0');
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << d;
}

TEST_F(QuizSceneTest, TheWarningShowsOnTheFirstLaunchOnly) {
  WriteBank(12);
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Frames(1);
  EXPECT_TRUE(Visible("Canvas/WarningPanel"));
  EXPECT_EQ(engine::Settings::GetInt("WarningShown"), 1);
  Press("Canvas/WarningPanel/Window/No");  // declined: the app quits
  EXPECT_TRUE(services.quitCalled);

  Relaunch();
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/WarningPanel"));
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  EXPECT_FALSE(Visible("Canvas/Quiz/TopBar/ExitButton"));
}

TEST_F(QuizSceneTest, TheIntroLoopsWhileTheStartPanelIsUpAndStopsForPlay) {
  WriteBank(12);
  WriteWav(resourcesDir + "/Sounds/intro.wav", 0.5);
  Start(false);
  ASSERT_TRUE(game::AudioManager::Instance);
  EXPECT_TRUE(game::AudioManager::Instance->LoopEnReproduccion());
  game::AudioManager::Instance->StopLoop();  // stopped by anyone...
  Frames(1);
  EXPECT_TRUE(game::AudioManager::Instance->LoopEnReproduccion());  // ...it starts again
  Press("Canvas/StartPanel/Play");
  EXPECT_FALSE(game::AudioManager::Instance->LoopEnReproduccion());
  Frames(5);
  EXPECT_FALSE(game::AudioManager::Instance->LoopEnReproduccion());
  EXPECT_TRUE(Visible("Canvas/Quiz/TopBar/ExitButton"));
}

TEST_F(QuizSceneTest, LeavingBeforeAnyFinishedQuestionWritesClose) {
  WriteBank(12);
  Start();
  Player::session = std::string("open");  // a resumed game
  Press("Canvas/Quiz/TopBar/ExitButton");
  Press("Canvas/ExitPopup/Window/Yes");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_NE(ReadDataFile("session.json").find("\"close\""), std::string::npos);
  EXPECT_FALSE(engine::Files::Exists(DataFile("openJsonData.json")));
}

TEST_F(QuizSceneTest, ErrorExitQuitsWithoutTouchingTheSession) {
  WriteBank(12);
  Start();
  const std::string before = ReadDataFile("session.json");
  refs.exitPanel->ErrorExit();
  EXPECT_TRUE(services.quitCalled);
  EXPECT_EQ(ReadDataFile("session.json"), before);
}

}  // namespace

namespace {

// The player learns before playing that nothing will be kept, and plays on.
TEST_F(QuizSceneTest, AnUnwritableDataFolderIsToldOnTheStartScreen) {
  WriteBank(12);
  engine::Files::SetDataWritable(false);
  Start(false);
  EXPECT_TRUE(Visible("Canvas/StartPanel/StorageNotice"));
  EXPECT_NE(TextAt("Canvas/StartPanel/StorageNotice").find("will not be kept"), std::string::npos);
  Press("Canvas/StartPanel/Play");
  EXPECT_FALSE(Visible("Canvas/StartPanel"));
  FinishCorrect();
  EXPECT_EQ(game::Player::total, 10);
}

TEST_F(QuizSceneTest, AWritableDataFolderShowsNoStorageNotice) {
  WriteBank(12);
  Start(false);
  EXPECT_EQ(scene().Find("Canvas/StartPanel/StorageNotice"), nullptr);
}

}  // namespace
