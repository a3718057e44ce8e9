// A save that fails (a full disk, through the files layer's fault hook; the
// real full disk is tests/e2e/SavesRunTest.cpp) is told before anything
// closes, and nothing claims an earlier copy that does not exist.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "game/panels/SaveFailedPanel.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"

namespace {

using engine::LogLevel;

class SaveFailureTest : public QuizSceneTest {
 protected:
  std::string Marker() {
    auto j = nlohmann::json::parse(ReadDataFile("session.json"), nullptr, false);
    return j.is_array() && !j.empty() ? j[0].value("session", "") : "";
  }
  bool Stored() { return engine::Files::Exists(DataFile("openJsonData.json")); }
  void Leave() {
    Press("Canvas/Quiz/TopBar/ExitButton");
    Press("Canvas/ExitPopup/Window/Yes");
  }
  // `failWrites` writes fail from the game-over save on (each finished
  // question writes the standing before it).
  void ReachGameOver(int failWrites = 0) {
    for (int i = 0; i < 3; ++i) FinishFailed();
    ASSERT_TRUE(Visible("Canvas/LivesPopup"));
    if (failWrites > 0) engine::Files::FailNextWrites(failWrites);
    Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
    Advance(2);
    ASSERT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Game Over");
  }
  std::string Message() { return TextAt("Canvas/SaveFailed/Window/Text"); }
};

TEST_F(SaveFailureTest, LeavingOnAFullDiskSaysSoAndKeepsTheGameUntilTheSaveWorks) {
  WriteBank(12);
  Start();
  FinishCorrect();
  engine::Files::FailNextWrites(1);
  Leave();
  // Told before the game closes, with what failed and how to keep it.
  EXPECT_FALSE(services.quitCalled);
  ASSERT_TRUE(Visible("Canvas/SaveFailed"));
  EXPECT_FALSE(Visible("Canvas/ExitPopup"));
  EXPECT_EQ(Message(),
            "Your game could not be saved: the disk is full.\nFree some space on this device, then try again to keep "
            "it.");
  EXPECT_EQ(TextAt("Canvas/SaveFailed/Window/Leave/Label"), "LEAVE WITHOUT SAVING");
  // The bank failed first, so the marker was never pointed at it.
  EXPECT_TRUE(log().Contains(LogLevel::Error, "❌ No se pudo guardar openJsonData.json; no había uno anterior."));
  EXPECT_FALSE(log().Contains("se conserva el anterior"));
  EXPECT_EQ(Marker(), "close");
  EXPECT_FALSE(Stored());

  // Still full: asked again.
  engine::Files::FailNextWrites(1);
  Press("Canvas/SaveFailed/Window/TryAgain");
  EXPECT_FALSE(services.quitCalled);
  EXPECT_TRUE(Visible("Canvas/SaveFailed"));

  // Space freed: the retry saves and the game closes.
  Press("Canvas/SaveFailed/Window/TryAgain");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_FALSE(Visible("Canvas/SaveFailed"));
  EXPECT_EQ(Marker(), "open");
  Relaunch();
  Start();
  ASSERT_TRUE(game::Player::questionList);
  EXPECT_EQ(game::Player::questionList->size(), 11u);
}

TEST_F(SaveFailureTest, LeavingWithoutSavingQuitsAndLeavesTheDiskAsItWas) {
  WriteBank(12);
  Start();
  FinishCorrect();
  const std::string before = ReadDataFile("session.json");
  engine::Files::FailNextWrites(1);
  Leave();
  Press("Canvas/SaveFailed/Window/Leave");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_EQ(ReadDataFile("session.json"), before);
  EXPECT_FALSE(Stored());
}

// The bank was written, the marker not: the earlier marker is still on
// disk, and the log says so because it is.
TEST_F(SaveFailureTest, AFailedMarkerOverAnEarlierSaveSaysTheEarlierOneIsKept) {
  WriteBank(12);
  Start();
  FinishCorrect();
  Leave();
  ASSERT_TRUE(services.quitCalled);
  Relaunch();
  services.quitCalled = false;
  Start();
  FinishCorrect();
  engine::Files::FailNextWrites(1, 1);  // the bank goes through, the marker does not
  Leave();
  EXPECT_FALSE(services.quitCalled);
  EXPECT_TRUE(Visible("Canvas/SaveFailed"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "❌ No se pudo guardar session.json; se conserva el anterior."));
  EXPECT_EQ(Marker(), "open");
}

TEST_F(SaveFailureTest, AFailedGameOverSaveIsToldOverTheResultAndPlayGoesOn) {
  WriteBank(12);
  Start();
  ReachGameOver(1);
  ASSERT_TRUE(Visible("Canvas/SaveFailed"));
  EXPECT_TRUE(Visible("Canvas/ResultPopup"));
  EXPECT_EQ(TextAt("Canvas/SaveFailed/Window/Leave/Label"), "GO ON WITHOUT SAVING");
  EXPECT_NE(Message().find("the disk is full"), std::string::npos);
  EXPECT_NE(Marker(), "open");
  EXPECT_FALSE(Stored());
  // Going on without it leaves the result on screen and nothing closes.
  Press("Canvas/SaveFailed/Window/Leave");
  EXPECT_FALSE(services.quitCalled);
  EXPECT_FALSE(Visible("Canvas/SaveFailed"));
  EXPECT_TRUE(Visible("Canvas/ResultPopup"));
  EXPECT_FALSE(Stored());
}

TEST_F(SaveFailureTest, ARetriedGameOverSaveKeepsTheGame) {
  WriteBank(12);
  Start();
  ReachGameOver(1);
  ASSERT_TRUE(Visible("Canvas/SaveFailed"));
  Press("Canvas/SaveFailed/Window/TryAgain");
  EXPECT_FALSE(Visible("Canvas/SaveFailed"));
  EXPECT_EQ(Marker(), "open");
  EXPECT_TRUE(Stored());
}

// A second copy of the game on the same data folder plays and writes
// nothing, and says so where the player looks.
TEST_F(SaveFailureTest, ACopyWithoutTheDataFolderPlaysWithoutSavingAndSaysSo) {
  WriteBank(12);
  WriteDataFile("session.json", "[{\"session\": \"close\", \"volumen\": 0.5, \"mute\": false}]");
  const std::string before = ReadDataFile("session.json");
  engine::Files::SetDataHeldByAnother(true);
  Start(false);
  EXPECT_EQ(TextAt("Canvas/StartPanel/StorageNotice"),
            "The game is already open in another window: this one plays without saving.");
  Press("Canvas/StartPanel/Play");
  FinishCorrect();
  Press("Canvas/Quiz/TopBar/ExitButton");
  EXPECT_EQ(TextAt("Canvas/ExitPopup/Window/Text"),
            "This window does not save: the game is already open in another one.");
  Press("Canvas/ExitPopup/Window/Yes");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_FALSE(Visible("Canvas/SaveFailed"));
  EXPECT_EQ(ReadDataFile("session.json"), before);
  EXPECT_FALSE(Stored());
  EXPECT_FALSE(engine::Files::Exists(DataFile("settings.json")));
}

}  // namespace
