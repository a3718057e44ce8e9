/*
 * Checks the scene as a whole: the order of component callbacks, activation through parents,
 * lookup, destruction, pointer input, rect layout and the slider. Steps components append
 * "id.Callback" to the list behind g_calls, which the fixture points at its own member, so each
 * test starts with an empty log. Objects are built first and then awakened, and Start waits for
 * the first frame. Tests clear the log after Awaken when only later calls matter.
 */
#include <string>
#include <vector>

#include "TestWorld.h"

using namespace engine;

namespace {

// Components reach the log through this global, so it must be set before the first of them is
// awakened.
std::vector<std::string>* g_calls;

struct Steps : Component {
  std::string id;
  explicit Steps(std::string i) : id(std::move(i)) {}
  void Awake() override { g_calls->push_back(id + ".Awake"); }
  void OnEnable() override { g_calls->push_back(id + ".OnEnable"); }
  void Start() override { g_calls->push_back(id + ".Start"); }
  void Update() override { g_calls->push_back(id + ".Update"); }
  void OnDisable() override { g_calls->push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls->push_back(id + ".OnDestroy"); }
};

class SceneTest : public TestWorld {
 protected:
  std::vector<std::string> calls;
  void SetUp() override {
    TestWorld::SetUp();
    g_calls = &calls;
  }
};

// Each phase covers all the objects before the next one begins. The inactive object still gets
// Awake, but no OnEnable, Start or Update.
TEST_F(SceneTest, StepsRunInSceneOrder) {
  GameObject* a = Make("a");
  a->AddComponent<Steps>("a");
  GameObject* child = Make("child", a);
  child->AddComponent<Steps>("c");
  GameObject* off = Make("off");
  off->AddComponent<Steps>("off");
  off->SetActive(false);
  Make("b")->AddComponent<Steps>("b");
  Awaken();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "c.Awake", "off.Awake", "b.Awake", "a.OnEnable", "c.OnEnable",
                                             "b.OnEnable"}));
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "c.Start", "b.Start", "a.Update", "c.Update", "b.Update"}));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsParentsAndCallsEnableSteps) {
  GameObject* parent = Make("p");
  GameObject* child = Make("c", parent);
  child->AddComponent<Steps>("c");
  Awaken();
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  // Switching the child off while its parent is off calls nothing, and neither does switching the
  // parent back on, because the child's own flag is now false. The count stays at the one
  // OnDisable.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(calls.size(), 1u);
  child->SetActive(true);
  EXPECT_EQ(calls.back(), "c.OnEnable");
}

TEST_F(SceneTest, StartRunsOnceBeforeFirstActiveFrame) {
  GameObject* o = Make("o");
  o->AddComponent<Steps>("o");
  o->SetActive(false);
  Awaken();
  Frames(2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.Start"), 0);
  o->SetActive(true);
  Frames(1);
  // Going off and on again after Start has run must not run it a second time.
  o->SetActive(false);
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.Start"), 1);
}

TEST_F(SceneTest, FindFirstSkipsInactiveAndDestroyed) {
  GameObject* a = Make("a");
  auto* first = a->AddComponent<Steps>("a");
  auto* second = Make("b")->AddComponent<Steps>("b");
  Awaken();
  EXPECT_EQ(scene().FindFirst<Steps>(), first);
  a->SetActive(false);
  EXPECT_EQ(scene().FindFirst<Steps>(), second);
  scene().Destroy(second->gameObject());
  EXPECT_EQ(scene().FindFirst<Steps>(), nullptr);
  // OnDestroy has run inside Destroy, and lookup by type skips the object at once, before any
  // frame has passed.
  EXPECT_EQ(calls.back(), "b.OnDestroy");
  Frames(1);
  EXPECT_EQ(scene().Find("b"), nullptr);
}

// Each child must be told exactly once, within the call that destroys the parent.
TEST_F(SceneTest, DestroyingAParentDestroysEveryChild) {
  GameObject* parent = Make("p");
  for (int i = 0; i < 4; ++i) Make("c" + std::to_string(i), parent)->AddComponent<Steps>("c" + std::to_string(i));
  Awaken();
  calls.clear();
  scene().Destroy(parent);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c" + std::to_string(i) + ".OnDestroy"), 1) << i;
  Frames(1);
  EXPECT_EQ(scene().Find("p"), nullptr);
}

// A path names the objects from the root down, joined by slashes, and path() gives back the same
// string that Find accepts.
TEST_F(SceneTest, FindByPath) {
  GameObject* canvas = Make("Canvas");
  GameObject* quiz = Make("Quiz", canvas);
  GameObject* opt = Make("Option1", quiz);
  EXPECT_EQ(scene().Find("Canvas/Quiz/Option1"), opt);
  EXPECT_EQ(opt->path(), "Canvas/Quiz/Option1");
  EXPECT_EQ(scene().Find("Canvas/Nope"), nullptr);
}

TEST_F(SceneTest, PressHitsTopmostRaycastTargetSoABlockerBlocks) {
  GameObject* canvas = Make("Canvas");
  canvas->rect().Stretch();
  GameObject* btnObj = Make("Button", canvas);
  btnObj->rect().Anchor({0.5f, 0.5f}, {0, 0}, {200, 100});
  btnObj->AddComponent<Image>();
  auto* button = btnObj->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  // Added after the button under the same canvas, so it lies on top. Its image is fully
  // transparent and still catches the press.
  GameObject* blocker = Make("Blocker", canvas);
  blocker->rect().Stretch();
  blocker->AddComponent<Image>()->color = Color::Clear();
  Awaken();

  Press(btnObj);
  EXPECT_EQ(clicks, 0);
  blocker->SetActive(false);
  Press(btnObj);
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  Press(btnObj);
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  // A press outside the button, released on it, is no click.
  EventSystem::PointerDown(scene(), {10, 10});
  // The button covers x 440 to 640 and y 910 to 1010 on the 1080 x 1920 canvas, so the press at
  // (10, 10) missed it.
  EventSystem::PointerUp(scene(), btnObj->rect().WorldCenter());
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneTest, LayoutAnchorsPivotScaleAndRotation) {
  GameObject* canvas = Make("Canvas");
  canvas->rect().Stretch();
  GameObject* box = Make("Box", canvas);
  box->rect().Anchor({0, 1}, {100, -100}, {200, 100});  // from the top-left corner
  // The anchor point is (0, 1920), so the centre lies at (100, 1820). Half the size off each axis
  // gives the lower-left corner (0, 1770).
  Rect b = box->rect().WorldBounds();
  EXPECT_FLOAT_EQ(b.x, 0);
  EXPECT_FLOAT_EQ(b.y, 1920 - 150);
  box->rect().localScale = {2, 2, 1};
  b = box->rect().WorldBounds();
  EXPECT_FLOAT_EQ(b.width, 400);
  box->rect().localScale = {1, 1, 1};
  box->rect().localRotation = 90;
  b = box->rect().WorldBounds();
  // A quarter turn swaps the sides of the bounds: 200 x 100 becomes 100 x 200.
  EXPECT_NEAR(b.width, 100, 1e-3);
  EXPECT_NEAR(b.height, 200, 1e-3);
  box->rect().SetWorldRotation(-30);
  // The angle comes back as it was set, -30 and not 330.
  EXPECT_FLOAT_EQ(box->rect().worldRotation(), -30);
}

TEST_F(SceneTest, SliderClampsNotifiesAndSetsWithoutNotify) {
  GameObject* canvas = Make("Canvas");
  canvas->rect().Stretch();
  GameObject* s = Make("Slider", canvas);
  s->rect().Anchor({0.5f, 0.5f}, {0, 0}, {1000, 60});
  s->AddComponent<Image>();
  auto* slider = s->AddComponent<Slider>();
  std::vector<float> seen;
  slider->AddListener([&](float v) { seen.push_back(v); });
  Awaken();
  slider->SetValueWithoutNotify(0.4f);
  // Listeners receive the clamped 1.0, not the 2.0 asked for. The silent 0.4 before it leaves no
  // entry.
  slider->SetValue(2.0f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // The slider spans x 40 to 1040, so a press at 290 is (290 - 40) / 1000 = 0.25. The release at
  // the same place adds no second notification.
  EventSystem::PointerDown(scene(), {540 - 250, 960});
  EventSystem::PointerUp(scene(), {540 - 250, 960});
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.25f}));
}

}  // namespace
