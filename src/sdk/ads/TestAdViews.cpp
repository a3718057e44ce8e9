/*
 * Draws the test creatives and runs their timing. Build makes the banner and both full-screen
 * adverts once, hidden, and the Show methods fill in and reveal them. The full-screen kinds share
 * one mode, one set of callbacks and one countdown, so one of them runs at a time. Update advances
 * the countdown from the game clock, and CloseFullScreen ends the show and reports it. The
 * callbacks run on the thread that drives the views.
 */
#include "sdk/ads/TestAdViews.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "sdk/Overlay.h"

namespace sdk::ads {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ov = sdk::overlay;

namespace {

const Color kInk{0.13f, 0.14f, 0.2f, 1};
const Color kGrey{0.42f, 0.44f, 0.5f, 1};
const Color kBadge{1.0f, 0.76f, 0.03f, 1};
const Color kBlue{0.16f, 0.45f, 0.93f, 1};
const Color kWhite{1, 1, 1, 1};

// The yellow "Test ad" tag every creative carries.
void Badge(GameObject* parent, Vector2 anchor, Vector2 position, float scale) {
  // Scale 1 gives a tag of 190 by 64; the banner's 0.8 gives 152 by 51.2.
  GameObject* b = ov::Node(parent, "TestAdBadge", anchor, position, {190 * scale, 64 * scale});
  // The tag ignores presses so that they reach what lies beneath, such as the banner's button.
  ov::Panel(b, kBadge, true, 20 * scale)->raycastTarget = false;
  auto* t = ov::Label(b, "Label", {0, 0}, {180 * scale, 60 * scale}, engine::TrMsg("Test ad"), 38 * scale, kInk);
  t->centerOnGlyphs = true;
  t->wrap = false;
  t->bestFit = true;  // "Anuncio de prueba" is longer than "Test ad"
}

// A full-screen creative: backdrop, card with a picture block, texts.
GameObject* FullScreen(GameObject* parent, const std::string& name, Color backdrop, Color art, engine::Msg artText,
                       engine::Msg headline, engine::Msg body) {
  GameObject* root = ov::Fill(parent, name);
  ov::Panel(root, backdrop, false);  // catches every press meant for the game
  Badge(root, {0, 1}, {150, -80}, 1.0f);
  GameObject* card = ov::Node(root, "Card", {0.5f, 0.5f}, {0, 60}, {920, 1280});
  // Presses on the card fall through to the backdrop; the rewarded advert switches this back on to
  // make its card a button.
  ov::Panel(card, kWhite, true, 56)->raycastTarget = false;
  GameObject* pic = ov::Node(card, "Art", {0.5f, 0.5f}, {0, 250}, {840, 660});
  ov::Panel(pic, art, true, 44)->raycastTarget = false;
  ov::Label(pic, "ArtText", {0, 40}, {800, 260}, artText, 150, kWhite)->outlineWidth = 0;
  ov::Label(pic, "ArtSub", {0, -170}, {800, 90}, "Quiz Test Network", 48, Color{1, 1, 1, 0.85f})->verbatim = true;
  ov::Label(card, "Headline", {0, -180}, {840, 110}, headline, 60, kInk);
  ov::Label(card, "Body", {0, -300}, {820, 140}, body, 40, kGrey);
  return root;
}

}  // namespace

void TestAdViews::Awake() { Build(); }

void TestAdViews::Build() {
  // `banner` doubles as the mark that everything is built. The Show methods call Build too, so
  // they work even before Awake has run.
  if (banner) return;
  GameObject* root = gameObject();

  // Banner: anchored at the bottom, full width.
  banner = ov::Node(root, "Banner", {0.5f, 0}, {0, 75}, {1080, 150});
  ov::Panel(banner, Color{0.98f, 0.98f, 0.99f, 1}, false);
  GameObject* edge = ov::Node(banner, "Edge", {0.5f, 1}, {0, -2}, {1080, 4});
  ov::Panel(edge, kBlue, false)->raycastTarget = false;
  Badge(banner, {0, 0.5f}, {120, 28}, 0.8f);
  ov::Label(banner, "Brand", {-150, -34}, {700, 50}, engine::TrMsg("Quiz Test Network  -  this is a test banner"), 28,
            kGrey)
      ->alignment = engine::Text::Align::MiddleLeft;
  m_bannerHeadline = ov::Label(banner, "Headline", {-30, 26}, {580, 64}, "", 38, kInk);
  m_bannerHeadline->alignment = engine::Text::Align::MiddleLeft;
  m_bannerHeadline->bestFit = true;
  GameObject* open = ov::Node(banner, "Open", {1, 0.5f}, {-120, 0}, {190, 90});
  ov::Panel(open, kBlue, true, 30)->raycastTarget = false;
  ov::Label(open, "Label", {0, 0}, {170, 80}, engine::TrMsg("OPEN"), 40, kWhite)->centerOnGlyphs = true;
  // The listener is added once and looks up the handler at each press, so ShowBanner can replace
  // the handler without stacking listeners.
  banner->AddComponent<engine::Button>()->AddListener([this] {
    if (m_bannerClicked) m_bannerClicked();
  });
  banner->SetActive(false);

  // Interstitial.
  interstitial = FullScreen(root, "Interstitial", Color{0.07f, 0.09f, 0.16f, 1}, kBlue, engine::TrMsg("AD"),
                            engine::TrMsg("This is a test interstitial"),
                            engine::TrMsg("Adverts like this one come between questions."));
  engine::Button* learn = ov::Button(interstitial->Find("Card"), "LearnMore", {0.5f, 0.5f}, {0, -500}, {560, 130},
                                     engine::TrMsg("LEARN MORE"), 54, kBlue, kWhite);
  // The callbacks belong to whichever kind is showing, so each listener checks the mode before
  // using them.
  learn->AddListener([this] {
    if (m_mode == Mode::Interstitial && m_callbacks.onClicked) m_callbacks.onClicked();
  });
  // Sits at the same corner position as the close button below; ShowInterstitial and Update keep
  // just one of the two active.
  m_interstitialWait = ov::Label(ov::Node(interstitial, "Wait", {1, 1}, {-100, -90}, {120, 120}), "Label", {0, 0},
                                 {120, 120}, "", 56, kWhite);
  engine::Button* close = ov::Button(interstitial, "Close", {1, 1}, {-100, -90}, {130, 130}, "X", 64,
                                     Color{0.25f, 0.27f, 0.35f, 1}, kWhite);
  close->gameObject()->Find("Label")->GetComponent<engine::Text>()->verbatim = true;  // a mark, not a word
  close->AddListener([this] {
    if (m_mode == Mode::Interstitial) CloseFullScreen();
  });
  m_interstitialClose = close->gameObject();
  interstitial->SetActive(false);

  // Rewarded interstitial.
  rewarded =
      FullScreen(root, "Rewarded", Color{0.1f, 0.06f, 0.16f, 1}, Color{0.55f, 0.25f, 0.85f, 1}, engine::Msg{"+1"},
                 engine::TrMsg("Rewarded test ad"), engine::TrMsg("Watch to the end to earn your reward."));
  GameObject* card = rewarded->Find("Card");
  m_rewardedStatus = ov::Label(card, "Status", {0, -430}, {820, 80}, "", 50, kInk);
  GameObject* track = ov::Node(card, "Track", {0.5f, 0.5f}, {0, -530}, {760, 36});
  ov::Panel(track, Color{0.88f, 0.89f, 0.93f, 1}, true, 18)->raycastTarget = false;
  // The bar leaves a margin of 10 at each end and 7 above and below within the 760 by 36 track.
  GameObject* bar = ov::Node(track, "Bar", {0.5f, 0.5f}, {0, 0}, {740, 22});
  m_rewardedBar = ov::Panel(bar, Color{0.55f, 0.25f, 0.85f, 1}, false);
  m_rewardedBar->type = engine::Image::Type::Filled;
  m_rewardedBar->fillMethod = engine::Image::FillMethod::Horizontal;
  m_rewardedBar->raycastTarget = false;
  engine::Button* rclose = ov::Button(rewarded, "Close", {1, 1}, {-130, -90}, {210, 110}, engine::TrMsg("SKIP"), 48,
                                      Color{0.3f, 0.27f, 0.38f, 1}, kWhite);
  m_rewardedCloseLabel = rclose->gameObject()->Find("Label")->GetComponent<engine::Text>();
  // Works during the countdown as well: closing early ends the show without onEarned having been
  // called.
  rclose->AddListener([this] {
    if (m_mode == Mode::Rewarded) CloseFullScreen();
  });
  // FullScreen turned presses off for the card. Here the whole card is the click target, and the
  // close button hangs on the root instead, so skipping does not count as a click.
  card->GetComponent<engine::Image>()->raycastTarget = true;
  card->AddComponent<engine::Button>()->AddListener([this] {
    if (m_mode == Mode::Rewarded && m_callbacks.onClicked) m_callbacks.onClicked();
  });
  rewarded->SetActive(false);
}

void TestAdViews::ShowBanner(engine::Msg headline, std::function<void()> onClicked) {
  Build();
  m_bannerHeadline->Set(headline);
  m_bannerClicked = std::move(onClicked);
  banner->SetActive(true);
}

// May be called before anything is built. Clearing the handler also releases whatever it captured.
void TestAdViews::HideBanner() {
  if (banner) banner->SetActive(false);
  m_bannerClicked = nullptr;
}

bool TestAdViews::bannerShown() const { return banner && banner->activeSelf(); }

void TestAdViews::ShowInterstitial(double closeDelay, FullScreenCallbacks callbacks) {
  Build();
  m_mode = Mode::Interstitial;
  m_callbacks = std::move(callbacks);
  m_shownAt = engine::Time::timeAsDouble();
  m_duration = closeDelay;
  // No countdown shows -1, so the first number is written even if it equals the last one of the
  // previous advert.
  m_shownNumber = -1;
  // With no delay the close button is there from the start, and Update then has nothing left to do
  // for this advert.
  m_interstitialClose->SetActive(closeDelay <= 0);
  m_interstitialWait->gameObject()->SetActive(closeDelay > 0);
  interstitial->SetActive(true);
  // Sets the first number now, so the text left from an earlier show is not seen for a frame.
  Update();
}

void TestAdViews::ShowRewarded(double seconds, FullScreenCallbacks callbacks) {
  Build();
  m_mode = Mode::Rewarded;
  m_callbacks = std::move(callbacks);
  m_shownAt = engine::Time::timeAsDouble();
  m_duration = seconds;
  // Must be cleared before the Update below, which returns early for an advert already earned.
  m_earned = false;
  m_shownNumber = -1;
  // The previous show may have left this label at "CLOSE".
  m_rewardedCloseLabel->Set(engine::TrMsg("SKIP"));
  rewarded->SetActive(true);
  Update();
}

void TestAdViews::ShowCountdown(int seconds) {
  // Update calls this every frame; the text is rebuilt only when the whole second changes.
  if (seconds == m_shownNumber) return;
  m_shownNumber = seconds;
  if (m_mode == Mode::Interstitial) {
    m_interstitialWait->text = std::to_string(seconds);
  } else {
    // TRANSLATORS: seconds left of the rewarded test advert.
    const std::string pattern = engine::TrN("Reward in {0} second", "Reward in {0} seconds", seconds);
    m_rewardedStatus->text = engine::Fill(pattern, {std::to_string(seconds)});
  }
}

void TestAdViews::Update() {
  if (m_mode == Mode::None) return;
  const double elapsed = engine::Time::timeAsDouble() - m_shownAt;
  const double left = m_duration - elapsed;
  if (m_mode == Mode::Interstitial) {
    if (!m_interstitialClose->activeSelf()) {
      // The tolerance absorbs rounding in the clock subtraction, so a remainder of a millionth of
      // a second counts as finished.
      if (left <= 1e-6) {
        m_interstitialWait->gameObject()->SetActive(false);
        m_interstitialClose->SetActive(true);
      } else {
        // Rounds up: 2.4 seconds left shows 3. Taking off the tolerance keeps 3.0000000001 from
        // showing as 4, and as `left` is above it here, the number is at least 1.
        ShowCountdown(static_cast<int>(std::ceil(left - 1e-6)));
      }
    }
    return;
  }
  if (m_earned) return;
  // At 2.5 of 10 seconds the bar is a quarter full. A duration of 0 counts as full, which avoids
  // dividing by zero.
  m_rewardedBar->fillAmount = m_duration > 0 ? static_cast<float>(std::clamp(elapsed / m_duration, 0.0, 1.0)) : 1;
  if (left > 1e-6) {
    ShowCountdown(static_cast<int>(std::ceil(left - 1e-6)));
    return;
  }
  // Set before the callback, so the reward is reported once per show.
  m_earned = true;
  m_rewardedStatus->Set(engine::TrMsg("Reward earned!"));
  m_rewardedCloseLabel->Set(engine::TrMsg("CLOSE"));
  if (m_callbacks.onEarned) m_callbacks.onEarned();
}

// The mode is reset first, so the listeners and Update treat the show as over from here on.
void TestAdViews::CloseFullScreen() {
  Mode was = m_mode;
  m_mode = Mode::None;
  if (was == Mode::Interstitial) interstitial->SetActive(false);
  if (was == Mode::Rewarded) rewarded->SetActive(false);
  // Taken out before the callbacks are cleared and called last, so the handler may start another
  // advert without its mode or callbacks being wiped here. Clearing the rest lets go of the advert
  // they hold.
  auto closed = std::move(m_callbacks.onClosed);
  m_callbacks = {};
  if (closed) closed();
}

}  // namespace sdk::ads
