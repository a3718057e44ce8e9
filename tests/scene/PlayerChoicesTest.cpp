// Two choices a player makes for themselves: "Reduce motion" (kept in the
// settings store, the system's preference until chosen) and "Delete my
// data" (asked first; then nothing of theirs stays and nothing is saved
// again before the game closes).
#include <filesystem>

#include "app/quiz/KeyRouter.h"
#include "engine/Files.h"
#include "engine/Motion.h"
#include "engine/Settings.h"
#include "game/effects/MatrixEffect.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/DeleteDataPanel.h"
#include "game/panels/ExitPanel.h"
#include "game/panels/MotionSetting.h"
#include "scene/QuizSceneFixture.h"

namespace {

namespace fs = std::filesystem;

class PlayerChoicesTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    WriteBank(12);
  }
  // Where the falling pieces and the start screen's trail stand.
  std::vector<float> Motion() {
    std::vector<float> at;
    for (engine::Component* c : scene().Order())
      if (auto* m = dynamic_cast<game::MatrixEffect*>(c); m && m->isActiveAndEnabled())
        at.push_back(m->rectTransform().WorldCenter().y);
    at.push_back(scene().Find("Canvas/StartPanel/Trail")->rect().worldRotation());
    return at;
  }
};

TEST_F(PlayerChoicesTest, ReduceMotionStillsTheBackgroundAndTheTrailAndIsKept) {
  Start(false);
  const auto before = Motion();
  ASSERT_GT(before.size(), 3u);
  Advance(0.5f);
  EXPECT_NE(Motion(), before) << "they move at first";

  Press("Canvas/StartPanel/Motion");
  EXPECT_TRUE(engine::Motion::Reduced());
  EXPECT_EQ(engine::Settings::GetInt(game::MotionSetting::kKey, -1), 1);
  EXPECT_NE(ReadDataFile("settings.json").find("\"ReduceMotion\": 1"), std::string::npos);
  EXPECT_EQ(TextAt("Canvas/StartPanel/Motion/Word"), "Motion: Still");
  Frames(1);
  const auto still = Motion();
  Advance(2);
  EXPECT_EQ(Motion(), still);

  // The next launch keeps the choice; pressing again lets them move.
  Relaunch();
  engine::Motion::SetChoice(std::nullopt);
  Start(false);
  EXPECT_TRUE(engine::Motion::Reduced());
  Press("Canvas/StartPanel/Motion");
  EXPECT_FALSE(engine::Motion::Reduced());
  EXPECT_EQ(engine::Settings::GetInt(game::MotionSetting::kKey, -1), 0);
  const auto moving = Motion();
  Advance(0.5f);
  EXPECT_NE(Motion(), moving);
}

// Until the player chooses, the system's preference (what the browser
// build reads from prefers-reduced-motion) holds.
TEST_F(PlayerChoicesTest, WithoutAChoiceTheSystemsPreferenceHolds) {
  engine::Motion::SetSystemPreference(true);
  Start(false);
  EXPECT_TRUE(engine::Motion::Reduced());
  EXPECT_EQ(TextAt("Canvas/StartPanel/Motion/Word"), "Motion: Still");
  EXPECT_FALSE(engine::Settings::HasKey(game::MotionSetting::kKey));
  Press("Canvas/StartPanel/Motion");
  EXPECT_FALSE(engine::Motion::Reduced()) << "the player's choice wins";
}

TEST_F(PlayerChoicesTest, DeleteMyDataAsksFirstThenLeavesNothingAndSavesNothingMore) {
  // A game with a finished question, left and saved; a consent answer; a
  // setting; the history's rows.
  WriteDataFile("consent.json", R"({"answer": "consent"})");
  Start();
  FinishCorrect();
  refs.exitPanel->Yes();
  ASSERT_TRUE(services.quitCalled);
  services.quitCalled = false;
  Relaunch();
  Start(false);
  for (const char* name :
       {"session.json", "openJsonData.json", "standing.json", "settings.json", "consent.json", "history.sqlite3"})
    ASSERT_TRUE(fs::exists(DataFile(name))) << name;
  ASSERT_GT(refs.history->ReadStatistics().attempts, 0);

  Press("Canvas/StartPanel/InfoButton");
  Press("Canvas/InfoPanel/Window/DeleteData");
  ASSERT_TRUE(Visible("Canvas/DeleteData"));
  EXPECT_EQ(TextAt("Canvas/DeleteData/Window/Title"), "Delete your data?");
  // Enter and Escape keep it; so does the button.
  EXPECT_EQ(app::PressForKey(scene(), "return")->name(), "No");
  EXPECT_FALSE(Visible("Canvas/DeleteData"));
  Press("Canvas/InfoPanel/Window/DeleteData");
  Press("Canvas/DeleteData/Window/Ask/No");
  EXPECT_TRUE(fs::exists(DataFile("session.json")));

  Press("Canvas/InfoPanel/Window/DeleteData");
  Press("Canvas/DeleteData/Window/Ask/Yes");
  EXPECT_EQ(TextAt("Canvas/DeleteData/Window/Title"), "Your data is deleted");
  for (const std::string& name : game::DeleteDataPanel::PlayerFiles()) EXPECT_FALSE(fs::exists(DataFile(name))) << name;
  EXPECT_FALSE(fs::exists(DataFile("consent.json")));
  EXPECT_TRUE(log().Contains("The player's data was deleted at their request: session.json, openJsonData.json"));
  EXPECT_FALSE(engine::Settings::HasKey("WarningShown"));
  // Nothing comes back: not the settings, not a save on the way out.
  EXPECT_EQ(app::PressForKey(scene(), "escape"), nullptr);
  engine::Settings::SetInt("Volumen", 1);
  engine::Settings::Save();
  refs.exitPanel->Yes();
  EXPECT_TRUE(services.quitCalled);
  services.quitCalled = false;
  Press("Canvas/DeleteData/Window/CloseGame");
  EXPECT_TRUE(services.quitCalled);
  for (const std::string& name : game::DeleteDataPanel::PlayerFiles()) EXPECT_FALSE(fs::exists(DataFile(name))) << name;
}

TEST_F(PlayerChoicesTest, WithAnotherCopyOpenNothingIsDeleted) {
  WriteDataFile("session.json", R"([{"session": "close", "volumen": 1, "mute": false}])");
  Start(false);
  engine::Files::SetDataHeldByAnother(true);
  Press("Canvas/StartPanel/InfoButton");
  Press("Canvas/InfoPanel/Window/DeleteData");
  EXPECT_EQ(TextAt("Canvas/DeleteData/Window/Title"), "Not now");
  EXPECT_FALSE(Visible("Canvas/DeleteData/Window/Ask"));
  Press("Canvas/DeleteData/Window/Ok");
  EXPECT_FALSE(Visible("Canvas/DeleteData"));
  EXPECT_TRUE(fs::exists(DataFile("session.json")));
}

}  // namespace
