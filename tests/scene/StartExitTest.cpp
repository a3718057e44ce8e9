#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/quiz/KeyRouter.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/audio/AudioManager.h"
#include "game/panels/ExitPanel.h"
#include "game/panels/TextSizeSetting.h"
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
  Player::session = std::string("open");  // the marker alone: nothing stored on disk
  Press("Canvas/Quiz/TopBar/ExitButton");
  Press("Canvas/ExitPopup/Window/Yes");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_NE(ReadDataFile("session.json").find("\"close\""), std::string::npos);
  EXPECT_FALSE(engine::Files::Exists(DataFile("openJsonData.json")));
}

class LeavingTest : public QuizSceneTest {
 protected:
  // A new launch of the app on the same data folder, past the start screen.
  void NextLaunch() {
    Relaunch();
    Start();
  }
  size_t Left() const { return Player::questionList ? Player::questionList->size() : 0; }
  std::string Marker() {
    auto j = nlohmann::json::parse(ReadDataFile("session.json"));
    return j.at(0).at("session").get<std::string>();
  }
  // Opens the exit popup, reads what it promises, and confirms.
  std::string Leave() {
    Press("Canvas/Quiz/TopBar/ExitButton");
    std::string promise = TextAt("Canvas/ExitPopup/Window/Text");
    Press("Canvas/ExitPopup/Window/Yes");
    EXPECT_TRUE(services.quitCalled);
    return promise;
  }
};

TEST_F(LeavingTest, AResumedGameLeftAtOnceIsResumedAgain) {
  WriteBank(12);
  Start();
  FinishCorrect();
  FinishCorrect();
  EXPECT_EQ(Leave(), game::ExitPanel::kKeptText.source);
  for (int visit = 0; visit < 2; ++visit) {
    NextLaunch();
    EXPECT_EQ(Left(), 10u) << "visit " << visit;
    EXPECT_EQ(Leave(), game::ExitPanel::kKeptText.source);  // and it is true
    EXPECT_EQ(Marker(), "open");
  }
  NextLaunch();
  EXPECT_EQ(Left(), 10u);
}

TEST_F(LeavingTest, AGameOverThenANewGameLeftAtOnceIsResumed) {
  WriteBank(12);
  Start();
  for (int i = 0; i < 3; ++i) FinishFailed();
  ASSERT_TRUE(Visible("Canvas/LivesPopup"));
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
  Advance(2);
  ASSERT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Game Over");
  Press("Canvas/ResultPopup/Window/FinishButtons/PlayAgain");
  Frames(2);
  EXPECT_EQ(Leave(), game::ExitPanel::kKeptText.source);
  NextLaunch();
  EXPECT_EQ(Left(), 9u);
}

TEST_F(LeavingTest, AFreshGameWithNothingFinishedStartsOverAndSaysSo) {
  WriteBank(12);
  Start();
  AnswerWrong();  // tried, not finished
  Advance(WrongCycle());
  EXPECT_EQ(Leave(), game::ExitPanel::kNewGameText.source);
  EXPECT_EQ(Marker(), "close");
  EXPECT_FALSE(engine::Files::Exists(DataFile("openJsonData.json")));
  NextLaunch();
  EXPECT_EQ(Left(), 12u);
}

TEST_F(LeavingTest, TheVolumeThePlayerHearsIsTheOneTheNextLaunchPlays) {
  WriteBank(2);
  Start();
  // A fresh install plays at full volume, and so does every launch after it.
  EXPECT_FLOAT_EQ(refs.audioManager->volumenActual, 1.0f);
  refs.exitPanel->ErrorExit();  // leaves without writing anything
  NextLaunch();
  EXPECT_FLOAT_EQ(refs.audioManager->volumenActual, 1.0f);

  // A volume chosen mid-game survives the end of the bank, which reloads
  // the session file, and is what the next launch plays.
  refs.audioManager->sliderVolumen->SetValue(0.3f);
  FinishCorrect();
  FinishCorrect();
  Advance(1);
  ASSERT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Finish");
  EXPECT_FLOAT_EQ(engine::Settings::GetFloat("Volumen"), 0.3f);
  refs.exitPanel->Yes();
  NextLaunch();
  EXPECT_FLOAT_EQ(refs.audioManager->volumenActual, 0.3f);

  // A run that ends without any save (a killed process) still keeps the
  // volume chosen in it: the older session file does not win.
  refs.audioManager->sliderVolumen->SetValue(0.7f);
  NextLaunch();
  EXPECT_FLOAT_EQ(refs.audioManager->volumenActual, 0.7f);
  // Once the session file is written again it holds that volume, and the
  // file is what a launch reads.
  refs.exitPanel->Yes();
  EXPECT_NE(ReadDataFile("session.json").find("\"volumen\": 0.7"), std::string::npos);
  engine::Settings::SetFloat("Volumen", 0.2f);  // e.g. a store restored from elsewhere
  engine::Settings::Save();
  NextLaunch();
  EXPECT_FLOAT_EQ(refs.audioManager->volumenActual, 0.7f);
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

namespace {

// The start screen has its own way out: a button and Escape, both asking
// first; leaving saves as the exit confirmation does.
TEST_F(QuizSceneTest, QuitFromTheStartScreenAsksFirstAndSavesLikeTheExitConfirmation) {
  WriteBank(12);
  Start(false);
  ASSERT_TRUE(Visible("Canvas/StartPanel"));
  EXPECT_EQ(app::PressForKey(scene(), "escape"), scene().Find("Canvas/StartPanel/Quit"));
  EXPECT_TRUE(Visible("Canvas/QuitConfirm"));
  EXPECT_NE(TextAt("Canvas/QuitConfirm/Window/Text").find("new game"), std::string::npos);
  app::PressForKey(scene(), "escape");
  EXPECT_FALSE(Visible("Canvas/QuitConfirm"));
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  EXPECT_FALSE(services.quitCalled);

  Press("Canvas/StartPanel/Quit");
  ASSERT_TRUE(Visible("Canvas/QuitConfirm"));
  Press("Canvas/QuitConfirm/Window/Yes");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_NE(ReadDataFile("session.json").find("\"close\""), std::string::npos);
}

}  // namespace

namespace {

// The text size is chosen on the start screen, kept at once, and is the
// one the next launch starts with.
TEST_F(QuizSceneTest, TextSizeIsChosenOnTheStartScreenAndKept) {
  WriteBank(12);
  Start(false);
  EXPECT_EQ(TextAt("Canvas/StartPanel/TextSize/Word"), "Text: Normal");
  EXPECT_FLOAT_EQ(engine::Text::FitScale(), 1.0f);
  Press("Canvas/StartPanel/TextSize");
  EXPECT_EQ(TextAt("Canvas/StartPanel/TextSize/Word"), "Text: Large");
  Press("Canvas/StartPanel/TextSize");
  EXPECT_EQ(TextAt("Canvas/StartPanel/TextSize/Word"), "Text: Larger");
  EXPECT_FLOAT_EQ(engine::Text::FitScale(), 1.4f);
  EXPECT_NE(ReadDataFile("settings.json").find("\"TextSize\": 2"), std::string::npos);

  // The next launch reads it before anything is drawn.
  engine::Text::SetFitScale(1);
  engine::Settings::Load();
  {
    engine::Scene next;
    next.CreateObject("TextSize")->AddComponent<game::TextSizeSetting>();
    next.Awaken();
  }
  EXPECT_FLOAT_EQ(engine::Text::FitScale(), 1.4f);
  // After "larger" comes "normal" again.
  Press("Canvas/StartPanel/TextSize");
  EXPECT_EQ(TextAt("Canvas/StartPanel/TextSize/Word"), "Text: Normal");
}

}  // namespace
