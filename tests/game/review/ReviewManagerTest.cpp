/*
 * Plays a series of app launches against a desktop review dialog and checks when
 * ReviewManagerScript brings it up. Each launch builds a new scene, while the counters that drive
 * the schedule (sesiones, ultimaReseñaIntento, reintentosTotales) live in the settings store and
 * carry over. A later launch therefore has to go through NextLaunch before Launch or Build. The
 * remaining tests cover SDK errors and holding the dialog back while other panels are up.
 */
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Settings.h"
#include "game/review/ReviewManager.h"
#include "sdk/review/DesktopReview.h"

using engine::LogLevel;
using engine::Settings;
using game::ReviewManagerScript;

namespace {

class ReviewTest : public TestWorld {
 protected:
  // One launch of the app: the review component and the desktop dialog,
  // on the settings store as the last launch saved it.
  void Launch(int s, int i, int m, sdk::review::DesktopReviewConfig config = {}) {
    Build(s, i, m, config);
    Awaken();
    // A few frames let the request and the launch of the flow run their course before a test looks
    // at the dialog.
    Frames(3);
  }
  // The dialog and the review component, not yet awake.
  void Build(int s, int i, int m, sdk::review::DesktopReviewConfig config = {}) {
    engine::GameObject* overlay = Make("SdkOverlay");
    view = overlay->AddComponent<sdk::review::ReviewDialogView>();
    view->config = config;
    review = Make("ReviewManager")->AddComponent<ReviewManagerScript>();
    review->sesionInicial = s;
    review->intervaloReintento = i;
    review->maxReintentos = m;
    // Captures the pointer's present value and not the fixture, so the factory stays tied to the
    // dialog built with it. It must be set before Awaken starts the flow.
    review->createManager = [v = view] { return v->MakeManager(); };
  }
  // Leaves view and review pointing at the old scene, so Launch or Build must follow before they
  // are used. Clearing the log keeps the last launch's lines from satisfying Logged.
  void NextLaunch() {
    log().Clear();
    Relaunch();
  }
  // Matches a whole line and not a part of it. The cast is needed because log() isn't const; the
  // entries are only read.
  bool Logged(const std::string& line) const {
    for (const auto& e : const_cast<ReviewTest*>(this)->log().entries())
      if (e.text == line) return true;
    return false;
  }

  sdk::review::ReviewDialogView* view = nullptr;
  ReviewManagerScript* review = nullptr;
};

struct ScheduleRow {
  const char* name;
  // Makes GoogleTest print the row's name in failures instead of the bytes of the struct.
  friend void PrintTo(const ScheduleRow& row, std::ostream* os) { *os << row.name; }
  int s, i, m;
  int launches;
  std::set<int> prompts;
  int limitFrom;            // first launch that logs the limit line; 0 for none
  std::vector<int> ultima;  // "ultimaReseñaIntento" after each launch
};

// In the first row launch 3 prompts, launches 4 to 7 count 1 to 4, and launch 8 reaches the
// interval of 5, prompts and starts again from 0. Launch 13 uses up the second retry, so 14 logs
// the limit. A maximum of 0 blocks even the first prompt. An interval of 0 or less allows the
// first prompt and no retry, while the counter keeps climbing.
const ScheduleRow kRows[] = {
    {"S3I5M2", 3, 5, 2, 15, {3, 8, 13}, 14, {0, 0, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 0, 0}},
    {"NoRetries", 3, 5, 0, 6, {}, 1, {0, 0, 0, 0, 0, 0}},
    {"ZeroInterval", 3, 0, 2, 7, {3}, 0, {0, 0, 0, 1, 2, 3, 4}},
    {"NegativeInterval", 2, -1, 1, 5, {2}, 0, {0, 0, 1, 2, 3}},
};

class ReviewScheduleTest : public ReviewTest, public ::testing::WithParamInterface<ScheduleRow> {};

TEST_P(ReviewScheduleTest, PromptsFollowTheLaunches) {
  const ScheduleRow& row = GetParam();
  for (int launch = 1; launch <= row.launches; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    if (launch > 1) NextLaunch();
    Launch(row.s, row.i, row.m);
    const bool expected = row.prompts.count(launch) != 0;
    EXPECT_EQ(view->shown(), expected);
    EXPECT_TRUE(Logged("Sesión número: " + std::to_string(launch)));
    EXPECT_EQ(Logged("[ReviewManager] Límite de intentos alcanzado, no se pedirá más."),
              row.limitFrom != 0 && launch >= row.limitFrom);
    EXPECT_EQ(Settings::GetInt("sesiones"), launch);
    EXPECT_EQ(Settings::GetInt("ultimaReseñaIntento"), row.ultima[static_cast<size_t>(launch - 1)]);
    if (expected) {
      // The player leaves it; the game learns nothing and moves on.
      Press("SdkOverlay/ReviewDialog/Window/NotNow");
      Frames(2);
      EXPECT_FALSE(view->shown());
      EXPECT_EQ(review->reviewInfo, nullptr);
    }
    // The next launch starts from what was saved, so a counter left unsaved here would break the
    // schedule.
    EXPECT_FALSE(Settings::dirty());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ReviewScheduleTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewTest, TheFirstPromptLogsItsSessionAndTheRetriesCount) {
  // With two sessions stored, this launch is the third and gives the first prompt, which doesn't
  // count as a retry.
  Settings::SetInt("sesiones", 2);
  Launch(3, 5, 2);
  EXPECT_TRUE(Logged("REVIEW lanzada en la sesion numero3"));
  EXPECT_EQ(Settings::GetInt("reintentosTotales"), 0);
  // A star closes it after a thank-you, and the flow ends without an answer.
  Press("SdkOverlay/ReviewDialog/Window/Stars/Star4");
  EXPECT_TRUE(view->shown());
  Advance(1.5f);
  EXPECT_FALSE(view->shown());
  for (const auto& e : log().entries()) EXPECT_NE(e.level, LogLevel::Warning) << e.text;

  NextLaunch();
  // Jumps to just before a retry: session 7 becomes 8, and 4 + 1 reaches the interval of 5. The
  // log shows the values from before the update, so it says 0 retries while the store already
  // holds 1.
  Settings::SetInt("sesiones", 7);
  Settings::SetInt("ultimaReseñaIntento", 4);
  Launch(3, 5, 2);
  EXPECT_TRUE(Logged("REVIEW lanzada en la sesion numero 8"));
  EXPECT_TRUE(Logged("Numero de reintentos de mostrar review  0"));
  EXPECT_TRUE(Logged("Ultima vez que se mostro la reseña  4"));
  EXPECT_EQ(Settings::GetInt("reintentosTotales"), 1);
}

TEST_F(ReviewTest, SdkFailuresAreWarningsAndStillCount) {
  Settings::SetInt("sesiones", 7);
  Settings::SetInt("ultimaReseñaIntento", 4);
  // The request fails on a launch where a retry is due, and the retry is used up all the same.
  Launch(3, 5, 2, {.requestError = true, .launchError = false});
  EXPECT_FALSE(view->shown());
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "Error al pedir review flow: PlayStoreNotFound"));
  EXPECT_EQ(Settings::GetInt("reintentosTotales"), 1);

  NextLaunch();
  Launch(3, 5, 2, {.requestError = false, .launchError = true});
  // Session 9 comes right after a retry, so the schedule asks for nothing and the flow has to be
  // started by hand to reach the launch error.
  review->LanzarReview();  // outside the schedule, no key touched
  Frames(3);
  EXPECT_FALSE(view->shown());
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "Error al lanzar review flow: ErrorUnknown"));
  EXPECT_EQ(Settings::GetInt("sesiones"), 9);
  EXPECT_EQ(Settings::GetInt("reintentosTotales"), 1);
}

TEST_F(ReviewTest, TheDialogWaitsForTheStartScreen) {
  engine::GameObject* start = Make("StartPanel");
  Settings::SetInt("sesiones", 2);
  Build(3, 5, 2);
  review->startScreen = start;
  Awaken();
  Frames(1);
  start->SetActive(false);  // the player pressed Play before the store answered
  // Far more frames than a launch normally needs, so a dialog that is merely late would have shown
  // by now.
  Frames(30);
  EXPECT_FALSE(view->shown());
  start->SetActive(true);  // back on the start screen
  Frames(1);
  EXPECT_TRUE(view->shown());
}

TEST_F(ReviewTest, TheDialogWaitsWhileAnotherQuestionIsOnScreen) {
  engine::GameObject* start = Make("StartPanel");
  engine::GameObject* warning = Make("WarningPanel");
  engine::GameObject* consent = Make("ConsentForm");
  consent->SetActive(false);
  Settings::SetInt("sesiones", 2);
  Build(3, 5, 2);
  // The start screen stays active throughout, so only the waitWhileShown panels can hold the
  // dialog back.
  review->startScreen = start;
  review->waitWhileShown = {warning, consent};
  Awaken();
  Frames(30);
  EXPECT_FALSE(view->shown()) << "over the first-launch warning";
  warning->SetActive(false);
  // No frame runs between hiding one panel and showing the other, so the dialog gets no gap to
  // slip into.
  consent->SetActive(true);  // the player answered; the consent form follows
  Frames(30);
  EXPECT_FALSE(view->shown()) << "over the consent form";
  consent->SetActive(false);
  Frames(1);
  EXPECT_TRUE(view->shown());
}

}  // namespace
