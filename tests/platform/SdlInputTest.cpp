/*
 * Feeds made-up SDL events through the queue and checks what the platform turns them into: button
 * clicks, key names, the wheel axis, touches, hover, focus and window state. Push only queues an
 * event; nothing happens until PumpEvents handles the queue against the scene, so several pushes
 * can form one gesture. Frames then moves the engine on, which ends values that last a single
 * frame, such as the wheel axis or a touch that began. Positions pass from window pixels with y
 * down to the 1080 x 1920 canvas with y up, through 30 px side bars and a scale of 0.5.
 */
#include "SdlFixture.h"
#include "engine/Input.h"

namespace {
// SDL copies the event into its queue, so the local copy may go. A result of 1 means it was added;
// 0 would mean a filter dropped it.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// SDL_Event is a union, so the position must go into the member that matches the type: motion for
// moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions and movements as fractions of the window, 0 to 1, with y growing
// downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.dx = dx;
  e.tfinger.dy = dy;
  return e;
}
}  // namespace

TEST_F(SdlFixture, MouseClicksGoThroughTheLetterboxToTheButton) {
  auto* left = MakeImage("Left", {270, 960}, {540, 1920}, engine::Color::White());
  auto* right = MakeImage("Right", {810, 960}, {540, 1920}, engine::Color::White());
  int leftClicks = 0, rightClicks = 0;
  left->gameObject()->AddComponent<engine::Button>()->AddListener([&] { ++leftClicks; });
  right->gameObject()->AddComponent<engine::Button>()->AddListener([&] { ++rightClicks; });
  Frames(1);
  // Output x 280 is canvas x 500 (bar of 30 px, half scale): the left half.
  EXPECT_NEAR(sdl.CanvasFromWindow(280, 0).x, 500, 0.01);
  // Window row 0 is the top, which is canvas y 1920 because the canvas counts upwards.
  EXPECT_NEAR(sdl.CanvasFromWindow(280, 0).y, 1920, 0.01);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 280, 400));
  Push(Mouse(SDL_MOUSEBUTTONUP, 280, 400));
  // Dragged off the button before release: no click.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 320, 400));
  // The press at 320 is canvas x 580, on the right button; 100 is canvas x 140, on the left one.
  // The release must click neither, so the left count stays at 1.
  Push(Mouse(SDL_MOUSEMOTION, 100, 400));
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 400));
  ASSERT_TRUE(sdl.PumpEvents(scene()));
  EXPECT_EQ(leftClicks, 1);
  EXPECT_EQ(rightClicks, 0);
  // The way back: canvas (810, 960) is window (30 + 405, 480), which lies in the right half.
  engine::Vector2 w = sdl.WindowFromCanvas({810, 960});
  Push(Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(w.x), static_cast<int>(w.y)));
  Push(Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(w.x), static_cast<int>(w.y)));
  sdl.PumpEvents(scene());
  EXPECT_EQ(rightClicks, 1);
}

TEST_F(SdlFixture, KeysWheelAndCloseAreReported) {
  std::vector<std::string> keys;
  sdl.SetKeyHandler([&](const std::string& k) { keys.push_back(k); });
  // The keypad's 3 has to arrive under the same name as the digit key, so handlers need not tell
  // them apart.
  for (SDL_Keycode k : {SDLK_2, SDLK_c, SDLK_RETURN, SDLK_ESCAPE, SDLK_KP_3, SDLK_F11}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    Push(e);
  }
  // A held key's repeat is not passed on: "a" is missing from the expected names.
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_a;
  repeat.key.repeat = 1;
  Push(repeat);
  // Two wheel events in one pump add up: 1 + 2 notches at 0.1 each make 0.3 on the axis.
  for (float notches : {1.0f, 2.0f}) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    Push(e);
  }
  ASSERT_TRUE(sdl.PumpEvents(scene()));
  EXPECT_EQ(keys, (std::vector<std::string>{"2", "c", "return", "escape", "3", "f11"}));
  EXPECT_NEAR(engine::Input::GetAxis("Mouse ScrollWheel"), 0.3f, 1e-5);
  // The axis holds for one frame; without the reset one turn of the wheel would go on acting.
  Frames(1);
  EXPECT_EQ(engine::Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // A false result is how the caller learns that the window was asked to close.
  EXPECT_FALSE(sdl.PumpEvents(scene()));
}

TEST_F(SdlFixture, FingersBecomeTouchesAndTheFirstDrivesThePointer) {
  auto* img = MakeImage("Pad", {540, 960}, {1080, 1920}, engine::Color::White());
  int clicks = 0;
  img->gameObject()->AddComponent<engine::Button>()->AddListener([&] { ++clicks; });
  Frames(1);
  Push(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 22, 0.5f, 0.75f));
  ASSERT_TRUE(sdl.PumpEvents(scene()));
  ASSERT_EQ(engine::Input::touchCount(), 2);
  const engine::Touch& a = engine::Input::GetTouch(0);
  // SDL's ids 11 and 22 become the small numbers 0 and 1, in the order the fingers came down.
  EXPECT_EQ(a.fingerId, 0);
  EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(a.phase, engine::TouchPhase::Began);
  // 0.5 of 600 px is 300; 0.25 from the top of 960 px is 720 from the bottom.
  EXPECT_NEAR(a.position.x, 300, 0.01);
  EXPECT_NEAR(a.position.y, 720, 0.01) << "screen pixels with y up";
  Frames(1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);

  Push(Finger(SDL_FINGERMOTION, 22, 0.5f, 0.5f, 0, -0.25f));
  sdl.PumpEvents(scene());
  // One finger's move leaves the other's phase alone.
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Moved);
  // A movement of -0.25 in SDL's downward y is 0.25 x 960 = 240 px upwards.
  EXPECT_NEAR(engine::Input::GetTouch(1).deltaPosition.y, 240, 0.01);
  Frames(1);

  Push(Finger(SDL_FINGERUP, 22, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERUP, 11, 0.5f, 0.25f));
  sdl.PumpEvents(scene());
  // A lifted finger stays readable as Ended until the next frame, so game code gets to see the
  // end; then it leaves the list.
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(clicks, 1) << "only the first finger presses";
  Frames(1);
  EXPECT_EQ(engine::Input::touchCount(), 0);
  // Ids are reused from the lowest free one.
  Push(Finger(SDL_FINGERDOWN, 33, 0.1f, 0.1f));
  sdl.PumpEvents(scene());
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
}

// Hover and the wheel reach a control only where a press would: the
// topmost raycast target decides, so a blocker over them stops both.
TEST_F(SdlFixture, HoverAndTheWheelTakeThePointerPathSoABlockerStopsThem) {
  auto* track = MakeImage("Track", {540, 960}, {600, 100}, engine::Color::White());
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  slider->SetValue(0.5f);
  auto* button = MakeImage("Button", {540, 1500}, {400, 150}, engine::Color::White())
                     ->gameObject()
                     ->AddComponent<engine::Button>();
  Frames(1);
  auto wheelAt = [&](engine::Vector2 canvas, float notches) {
    engine::Vector2 w = sdl.WindowFromCanvas(canvas);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    // The event carries its own mouse position, so the wheel can be aimed at the slider while the
    // last motion event left the mouse over the button.
    e.wheel.mouseX = static_cast<Sint32>(w.x);
    e.wheel.mouseY = static_cast<Sint32>(w.y);
    Push(e);
  };
  auto moveTo = [&](engine::Vector2 canvas) {
    engine::Vector2 w = sdl.WindowFromCanvas(canvas);
    Push(Mouse(SDL_MOUSEMOTION, static_cast<int>(w.x), static_cast<int>(w.y)));
  };

  moveTo({540, 1500});
  sdl.PumpEvents(scene());
  EXPECT_EQ(engine::EventSystem::Hovered(), button);
  wheelAt({540, 960}, 1);
  sdl.PumpEvents(scene());
  // One notch moves the slider by 0.1, from 0.5 to 0.6; two notches back bring it to 0.4.
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5);
  wheelAt({540, 960}, -2);
  sdl.PumpEvents(scene());
  EXPECT_NEAR(slider->value(), 0.4f, 1e-5);
  EXPECT_EQ(engine::Input::GetAxis("Mouse ScrollWheel"), 0.0f) << "the slider took the wheel";

  // A blocker opens under the still mouse: the hover goes at the next pump,
  // and the wheel over the slider is the plain axis again.
  MakeImage("Blocker", {540, 960}, {1080, 1920}, engine::Color::Clear());
  // No mouse event was pushed here: the pump itself has to look again at what lies under the
  // pointer. The blocker is fully clear and still counts as a target.
  sdl.PumpEvents(scene());
  EXPECT_EQ(engine::EventSystem::Hovered(), nullptr);
  wheelAt({540, 960}, 1);
  sdl.PumpEvents(scene());
  EXPECT_NEAR(slider->value(), 0.4f, 1e-5);
  EXPECT_NEAR(engine::Input::GetAxis("Mouse ScrollWheel"), 0.1f, 1e-5);

  // Shift+Tab has its own name; a mouse press ends the keyboard focus.
  std::vector<std::string> keys;
  sdl.SetKeyHandler([&](const std::string& k) { keys.push_back(k); });
  SDL_Event tab{};
  tab.type = SDL_KEYDOWN;
  tab.key.keysym.sym = SDLK_TAB;
  Push(tab);
  tab.key.keysym.mod = KMOD_LSHIFT;
  Push(tab);
  sdl.PumpEvents(scene());
  EXPECT_EQ(keys, (std::vector<std::string>{"tab", "shift+tab"}));
  engine::EventSystem::SetFocus(button);
  // Window x 10 lies in the left bar, outside the canvas, so even a press that hits nothing drops
  // the focus.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Push(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
  sdl.PumpEvents(scene());
  EXPECT_EQ(engine::EventSystem::Focused(), nullptr);
}

// The window's state as its events tell it: hidden or minimised until shown
// or restored again, and its focus.
TEST_F(SdlFixture, WindowEventsSayWhetherItIsShownAndFocused) {
  auto window = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  };
  // The steps run in order on one window and build on each other: a row that hides or unfocuses it
  // is followed by one that undoes this, so both flags are true again before the next pair.
  const struct {
    Uint8 event;
    bool visible, focused;
  } steps[] = {
      {SDL_WINDOWEVENT_HIDDEN, false, true},     {SDL_WINDOWEVENT_SHOWN, true, true},
      {SDL_WINDOWEVENT_MINIMIZED, false, true},  {SDL_WINDOWEVENT_RESTORED, true, true},
      {SDL_WINDOWEVENT_FOCUS_LOST, true, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, true, true},
  };
  EXPECT_TRUE(sdl.input().visible());
  for (const auto& s : steps) {
    Push(window(s.event));
    ASSERT_TRUE(sdl.PumpEvents(scene()));
    EXPECT_EQ(sdl.input().visible(), s.visible) << int(s.event);
    EXPECT_EQ(sdl.input().focused(), s.focused) << int(s.event);
  }
}
