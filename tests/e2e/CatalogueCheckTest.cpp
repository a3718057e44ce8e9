// Every text a player reads comes from the catalogue: the real game runs in
// a pseudo-language whose catalogue shows each text in brackets, walks its
// screens, and any letter drawn outside brackets is a text the catalogue
// does not hold (a literal never wrapped, or a template not regenerated).
// A new screen is one line in a walk below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"

namespace {

struct Screen {
  const char* name;
  std::string reach;  // script lines from the screen before
};

struct Walk {
  const char* name;
  std::vector<std::string> args;
  std::vector<Screen> screens;
  int launchesBefore = 0;                                // earlier launches on the same data folder
  std::vector<std::string> before = {"--frames", "30"};  // what they do
};

const std::string kFailOne = "answer wrong\nwait 2.1\nanswer wrong\nwait 2.1\nanswer wrong\nwait 4.2\n";

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::vector<Walk> Walks() {
  return {
      {"game",
       {"--ads", "interstitial.fill=0,reward=1"},
       {
           {"warning", "wait 0.3"},
           {"consent", "click Canvas/WarningPanel/Window/Yes\nwaitfor SdkOverlay/ConsentForm"},
           {"start", "click SdkOverlay/ConsentForm/Window/Consent\nwait 1"},
           {"quit-confirm", "click Canvas/StartPanel/Quit\nwait 0.3"},
           {"info", "click Canvas/QuitConfirm/Window/No\nclick Canvas/StartPanel/InfoButton\nwait 0.3"},
           {"info-scrolled", "wheel -3\nwait 0.2"},
           {"delete-data", "click Canvas/InfoPanel/Window/DeleteData\nwait 0.3"},
           {"donation", "click Canvas/DeleteData/Window/Ask/No\nclick Canvas/InfoPanel/Window/Support\nwait 0.3"},
           {"thank-you", "click Canvas/DonationPanel/Window/KoFi\nwait 0.5"},
           {"question", "wait 3\nclick Canvas/InfoPanel/Window/Close\nclick Canvas/StartPanel/Play\nwait 0.5"},
           {"zoom", "click Canvas/Quiz/Card/Picture\nwait 0.3"},
           {"exit-confirm", "click Canvas/ZoomPanel/Close\nclick Canvas/Quiz/TopBar/ExitButton\nwait 0.3"},
           {"score-correct", "click Canvas/ExitPopup/Window/No\nwait 0.3\nanswer correct\nwaitfor Canvas/ValorPanel"},
           {"score-second-chance", "wait 2\nanswer wrong\nwaitfor Canvas/ValorPanel"},
           {"score-third-chance", "wait 2.1\nanswer wrong\nwait 1.2"},
           {"score-failed", "wait 1\nanswer wrong\nwait 1.2"},
           {"house-interstitial", "wait 4\n" + Repeat("answer correct\nwait 2\n", 3) +
                                      "waitfor Canvas/HouseAds/Interstitial\nwaitlog Comienza el contador\nwait 1"},
           // A second question missed on its first try, so the review has a next one.
           {"checkpoint", "click Canvas/HouseAds/Interstitial/CloseButton\nwait 0.3\nanswer wrong\nwait 2.1\n" +
                              Repeat("answer correct\nwait 2\n", 5) + "wait 2"},
           {"review-missed", "click Canvas/ResultPopup/Window/ReviewButton\nwait 0.3"},
           {"review-missed-next", "click Canvas/Review/Buttons/Next\nwait 0.3"},
           {"checkpoint-offer",
            "click Canvas/Review/Header/Close\nclick Canvas/ResultPopup/Window/CloseButton\nwait 0.5"},
           {"rewarded-ad",
            "click Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes\nwaitfor SdkOverlay/Rewarded\nwait 0.3"},
           {"rewarded-earned", "wait 1.2"},
           {"reward", "click SdkOverlay/Rewarded/Close\nwaitfor Canvas/LivesPopup/Window/Reward"},
           {"lives-offer", "wait 3.5\n" + Repeat(kFailOne, 3) + "wait 0.5"},
           {"game-over", "click Canvas/LivesPopup/Window/QuestionPanel/YesNo/No\nwait 2.5"},
       }},
      // No network: the offer asks for one.
      {"offline",
       {"--offline"},
       {
           {"start-offline", "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nwait 0.5"},
           {"no-network", "click Canvas/StartPanel/Play\nwait 0.5\n" + Repeat(kFailOne, 3) +
                              "wait 0.5\nclick Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes\nwait 0.3"},
           {"loading-ad", "net on\nframes 5"},
       }},
      // The player's data deleted: what the game says before it closes.
      {"deleted",
       {"--offline"},
       {{"data-deleted",
         "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Motion\n"
         "click Canvas/StartPanel/InfoButton\nclick Canvas/InfoPanel/Window/DeleteData\n"
         "click Canvas/DeleteData/Window/Ask/Yes\nwait 0.3"}}},
      // The third launch asks for a rating.
      {"play",
       {"--offline"},
       {
           {"start-play", "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nwait 0.5"},
           {"topics", "click Canvas/StartPanel/Topics\nwait 0.3"},
           {"daily", "click Canvas/TopicPanel/Back\nclick Canvas/StartPanel/Daily\nwait 0.5"},
           {"daily-leave", "click Canvas/Quiz/TopBar/ExitButton\nwait 0.3"},
           {"daily-card", "click Canvas/ExitPopup/Window/No\nwait 0.3\n" + Repeat("answer correct\nwait 2.5\n", 10) +
                              "click Canvas/DailyCard/Window/Copy\nwait 0.2"},
           {"daily-played", "click Canvas/DailyCard/Window/Close\nwait 0.3"},
       }},
      {"review",
       {"--offline"},
       {{"review", "waitfor SdkOverlay/ReviewDialog\nwait 0.3"},
        {"review-thanks", "click SdkOverlay/ReviewDialog/Window/Stars/Star5\nwait 0.3"}},
       2},
      // The statistics of a game played before, its reset question, and a
      // practice round of what that game missed, up to leaving it.
      {"statistics",
       {"--offline"},
       {{"statistics", "wait 0.3\nclick Canvas/StartPanel/Statistics\nwait 0.3"},
        {"statistics-reset", "click Canvas/Statistics/Buttons/Reset\nwait 0.2"},
        {"practice",
         "click Canvas/Statistics/ResetConfirm/Window/No\nclick Canvas/Statistics/Buttons/Practise\nwait 0.2"},
        {"practice-question", "click Canvas/Practice/Window/Start\nwait 0.5"},
        {"practice-leave", "click Canvas/Quiz/TopBar/ExitButton\nwait 0.3"}},
       1,
       {"--autoplay", "12"}},
      // A new player's statistics and practice.
      {"statistics-new",
       {"--offline"},
       {{"statistics-empty", "click Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Statistics\nwait 0.3"},
        {"practice-none", "click Canvas/Statistics/Buttons/Practise\nwait 0.2"}}},
      // A saved game: Continue, the new game it asks to confirm.
      {"continue",
       {"--offline"},
       {{"start-continue", "click Canvas/WarningPanel/Window/Yes\nwait 0.5"},
        {"new-game-confirm", "click Canvas/StartPanel/NewGame\nwait 0.3"}},
       1,
       {"--autoplay", "3"}},
      // The shipped bank damaged: the error panel.
      {"error", {"--assets", "DAMAGED"}, {{"error", "wait 0.5"}}},
  };
}

// The letters of `text` that lie outside brackets; empty when all lie inside.
// Line breaks come written as \\n.
std::string OutsideBrackets(std::string text) {
  for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, " ");
  std::string out;
  int depth = 0;
  for (unsigned char c : text) {
    if (c == '[')
      ++depth;
    else if (c == ']' && depth > 0)
      --depth;
    else if (depth == 0 && (std::isalpha(c) || c >= 0x80))
      out += static_cast<char>(c);
  }
  return out;
}

std::string DamagedAssets(const std::string& dir) {
  namespace fs = std::filesystem;
  const std::string copy = dir + "/assets";
  fs::copy(QUIZ_ASSETS_DIR, copy, fs::copy_options::recursive);
  std::ofstream(copy + "/Resources/jsonData.json") << "{ \"version\": ";
  return copy;
}

TEST(CatalogueCheck, EveryScreenInThePseudoLanguageShowsOnlyCatalogueTexts) {
  ASSERT_TRUE(std::filesystem::exists(QUIZ_PSEUDO_CATALOGUE)) << "the build makes it from po/quiz.pot";
  for (const Walk& walk : Walks()) {
    SCOPED_TRACE(walk.name);
    const std::string dir = MakeTempDir(std::string("catalogue-") + walk.name);
    std::vector<std::string> args = {"--headless", "--data-dir",  dir + "/data",        "--seed",
                                     "5",          "--catalogue", QUIZ_PSEUDO_CATALOGUE};
    for (const std::string& a : walk.args) args.push_back(a == "DAMAGED" ? DamagedAssets(dir) : a);
    for (int i = 0; i < walk.launchesBefore; ++i) {
      std::vector<std::string> early = args;
      early.insert(early.end(), walk.before.begin(), walk.before.end());
      ASSERT_EQ(RunQuiz(early).status, 0);
    }
    std::string script;
    for (const Screen& s : walk.screens) script += s.reach + "\ntexts " + dir + "/" + s.name + ".tsv\n";
    WriteFile(dir + "/script.txt", script + "quit\n");
    args.insert(args.end(), {"--script", dir + "/script.txt"});
    RunResult r = RunQuiz(args, {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(r.status, 0) << r.output;
    for (const Screen& s : walk.screens) {
      std::ifstream in(dir + "/" + s.name + ".tsv");
      ASSERT_TRUE(in) << s.name;
      // Siblings are read as one text: a long paragraph is wrapped into a
      // line object each, its brackets on its first and last line.
      std::vector<std::pair<std::string, std::string>> byParent;
      std::string line;
      int catalogueTexts = 0;
      while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string path, kind, text;
        std::getline(fields, path, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, text);
        if (kind != "catalogue") continue;
        ++catalogueTexts;
        const std::string parent = path.substr(0, path.rfind('/'));
        if (byParent.empty() || byParent.back().first != parent) byParent.emplace_back(parent, "");
        byParent.back().second += text + " ";
      }
      for (const auto& [parent, text] : byParent)
        EXPECT_EQ(OutsideBrackets(text), "") << s.name << ": " << parent << " shows \"" << text << "\"";
      EXPECT_GT(catalogueTexts, 0) << s.name << " showed no text at all: did the walk reach it?";
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
