/*
 * Sets up a small quiz on disk, builds the real scene on it and plays it by pressing its controls.
 * SetUp writes the pictures and fixes the timings in values, and a test then writes its questions
 * with WriteBank before Start builds the scene. Start keeps the returned refs, which the option
 * helpers search for a right or wrong answer. The Finish helpers press an answer and advance the
 * clock by lengths computed from the same values.
 */
#include "scene/QuizSceneFixture.h"

#include <nlohmann/json.hpp>

#include "engine/UI.h"
#include "game/play/OptionButton.h"

void QuizSceneTest::SetUp() {
  TestWorld::SetUp();
  UseOwnResources();
  for (int i = 1; i <= 9; ++i) WriteTestPng(resourcesDir + "/countImg/" + std::to_string(i) + ".png", 4, 4);
  WriteTestPng(resourcesDir + "/Atlas/Test_1.png", 16, 8);
  // The 16x8 picture holds two 8x8 sprites side by side. Their names, 100 and 101, are the numbers
  // WriteBank puts in front of "-pic".
  WriteResource("Atlas/Test_1.json",
                R"({"image": "Test_1.png", "sprites": [{"name": "100", "x": 0, "y": 0, "w": 8, "h": 8},)"
                R"( {"name": "101", "x": 8, "y": 0, "w": 8, "h": 8}]})");
  WriteResource("Atlas_Mapping.json",
                R"({"100": {"sprite": ["100", "Test_1.png"]}, "101": {"sprite": ["101", "Test_1.png"]}})");
  // With these times CorrectCycle is 1.4 s, WrongCycle 1.5 s and FailTail 2.9 s. A test that
  // changes them must do so before Start, which passes them to the scene.
  values.answerFeedbackSeconds = 0.5f;
  values.scorePopupSeconds = 0.8f;
  values.resultBarStepSeconds = 0.01f;
  // Adverts as in a game whose player answered the consent form before and
  // whose network has no interstitial or rewarded advert to give: the house
  // interstitial comes before the sixth question, the lives offer fails. The
  // advert tests set the network up per case.
  values.ads.consentSdk.geography = "other";
  values.ads.testAdNetwork.interstitial.fill = 0;
  values.ads.testAdNetwork.rewarded.fill = 0;
}

void QuizSceneTest::WriteBank(int count, int version) {
  nlohmann::ordered_json bank;
  bank["version"] = version;
  bank["questions"] = nlohmann::ordered_json::array();
  for (int i = 0; i < count; ++i) {
    // Question 5, for example, gets "Topic 2", picture "101-pic", right answer "R5" and wrong ones
    // "W5a" to "W5c".
    bank["questions"].push_back({{"id", i},
                                 {"topic", "Topic " + std::to_string(i % 3)},
                                 {"image", std::to_string(100 + i % 2) + "-pic"},
                                 {"question", "Q" + std::to_string(i)},
                                 {"option_correct", "R" + std::to_string(i)},
                                 {"option2", "W" + std::to_string(i) + "a"},
                                 {"option3", "W" + std::to_string(i) + "b"},
                                 {"option4", "W" + std::to_string(i) + "c"}});
  }
  WriteResource("jsonData.json", bank.dump(2));
}

void QuizSceneTest::Start(bool pressPlay) {
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Frames(1);
  // The warning is up on a first launch only, so the press depends on it and Start also serves
  // later launches.
  if (Visible("Canvas/WarningPanel")) Press("Canvas/WarningPanel/Window/Yes");
  if (pressPlay) Press("Canvas/StartPanel/Play");
  Frames(1);
}

game::OptionButton* QuizSceneTest::CorrectOption() {
  for (auto* ob : refs.options)
    if (ob->Option.correct) return ob;
  return nullptr;
}

game::OptionButton* QuizSceneTest::WrongOption() {
  // A wrong option already tried is no longer interactable, so repeated calls move on to another
  // one. Null means none is left.
  for (auto* ob : refs.options)
    if (!ob->Option.correct && ob->gameObject()->GetComponent<engine::Button>()->interactable) return ob;
  return nullptr;
}

void QuizSceneTest::AnswerCorrect() {
  auto* ob = CorrectOption();
  ASSERT_NE(ob, nullptr);
  Press(ob);
}

void QuizSceneTest::AnswerWrong() {
  auto* ob = WrongOption();
  ASSERT_NE(ob, nullptr);
  Press(ob);
}

void QuizSceneTest::FinishCorrect() {
  AnswerCorrect();
  Advance(CorrectCycle());
}

void QuizSceneTest::FinishFailed() {
  AnswerWrong();
  Advance(WrongCycle());
  AnswerWrong();
  Advance(WrongCycle());
  AnswerWrong();
  // The third mistake ends the question, so the failure tail replaces the usual score popup: 0.5 +
  // 0.1 + 2.9 = 3.5 s.
  Advance(values.answerFeedbackSeconds + 0.1f + FailTail());
}

bool QuizSceneTest::Visible(const std::string& path) {
  // A path that finds nothing counts as not visible.
  auto* o = scene().Find(path);
  return o && o->activeInHierarchy();
}

std::string QuizSceneTest::TextAt(const std::string& path) {
  auto* o = scene().Find(path);
  // The placeholders make a failed comparison show what was missing instead of stopping on a null
  // pointer.
  if (!o) return "<missing " + path + ">";
  auto* t = o->GetComponent<engine::Text>();
  return t ? t->text : "<no text>";
}
