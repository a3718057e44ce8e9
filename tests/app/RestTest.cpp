// The game at rest: the interactive loop with the window's events injected
// pump by pump, and how often each state lets it draw.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/quiz/Driver.h"
#include "app/quiz/Pacing.h"

namespace {

// A window the test hides, shows and closes: one state a pump ('v' shown,
// 'h' hidden, 'x' closed; the last one stays).
class InjectedWindow : public app::Frontend {
 public:
  explicit InjectedWindow(std::string states) : m_states(std::move(states)) {}
  bool Pump(engine::Scene&) override {
    ++m_pumps;
    return state() != 'x';
  }
  void Render(engine::Scene&) override { (state() == 'h' ? drawnHidden : drawn)++; }
  bool Screenshot(const std::string&) override { return false; }
  void Present() override {}
  bool Visible() override { return state() != 'h'; }
  void WaitForInput(int ms) override { waitsForInput += ms < 0; }
  int drawn = 0, drawnHidden = 0, waitsForInput = 0;

 private:
  char state() const { return m_states[std::min(m_pumps, m_states.size()) - 1]; }
  std::string m_states;
  size_t m_pumps = 1;
};

using RestTest = TestWorld;

TEST_F(RestTest, AHiddenWindowDrawsNothingAndItsClockWaitsUntilItShows) {
  InjectedWindow window("vvvhhhhvvx");
  app::Options options;
  options.offline = true;
  app::Driver driver(window, options, nullptr);
  EXPECT_EQ(driver.Run(), 0);
  EXPECT_EQ(window.drawnHidden, 0);
  EXPECT_EQ(window.drawn, 3) << "two frames before, one after (the last pump closed it)";
  EXPECT_EQ(window.waitsForInput, 4) << "asleep until the next event, each time";
  EXPECT_EQ(engine::Time::frameCount(), 3u);
  EXPECT_TRUE(log().Contains("Window hidden: the game rests at frame 2, "));
  EXPECT_TRUE(log().Contains("Window shown: the game goes on from frame 2, "));
}

TEST(Pacing, EachWindowStateDrawsAsOftenAsItNeeds) {
  struct Case {
    bool visible, focused, ambientOnly, vsync;
    bool waitForShow;
    double interval;
    bool wakeOnInput;
  };
  const Case cases[] = {
      {false, true, false, true, true, 0, false},          // hidden: no frames
      {true, false, false, true, false, 1 / 30.0, false},  // unfocused: 30 a second
      {true, true, true, true, false, 1 / 30.0, true},     // only the background moves
      {true, true, false, true, false, 0, false},          // vsync paces it
      {true, true, false, false, false, 1 / 60.0, false},  // no vsync: 60 a second
  };
  for (const Case& c : cases) {
    const app::Pace p = app::PaceFor(c.visible, c.focused, c.ambientOnly, c.vsync);
    EXPECT_EQ(p.waitForShow, c.waitForShow);
    EXPECT_DOUBLE_EQ(p.interval, c.interval);
    EXPECT_EQ(p.wakeOnInput, c.wakeOnInput);
  }
}

}  // namespace
