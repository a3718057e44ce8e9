/*
 * Draws a star-rating dialog and runs the two-step review flow behind it. A request waits in a
 * list until a later frame's Update, which issues a review-info object; a launch must hand that
 * same object back, which spends it and opens the dialog. The launch's operation stays open until
 * the dialog closes, either by "Not now" or a short while after a star is tapped. Both ways end in
 * Dismiss, which completes the operation without the rating.
 */
#include "sdk/review/DesktopReview.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "sdk/Overlay.h"

namespace sdk::review {

namespace ov = sdk::overlay;
using engine::Color;

namespace {
const Color kInk{0.13f, 0.14f, 0.2f, 1};
const Color kStarOff{0.8f, 0.82f, 0.88f, 1};
const Color kStarOn{1.0f, 0.72f, 0.01f, 1};

// Keeps a plain pointer and no state of its own, so the view must outlive each manager, and
// managers of one view share its requests and its dialog.
class DesktopReviewManager : public IReviewManager {
 public:
  explicit DesktopReviewManager(ReviewDialogView* view) : m_view(view) {}
  ReviewOperationPtr RequestReviewFlow() override { return m_view->Request(); }
  ReviewOperationPtr LaunchReviewFlow(ReviewInfoPtr info) override { return m_view->Launch(info); }

 private:
  ReviewDialogView* m_view;
};
}  // namespace

void ReviewDialogView::Awake() { Build(); }

void ReviewDialogView::Build() {
  if (dialog) return;
  dialog = ov::Fill(gameObject(), "ReviewDialog");
  ov::Panel(dialog, Color{0.03f, 0.04f, 0.09f, 0.7f}, false);  // nothing behind it can be pressed
  engine::GameObject* w = ov::Node(dialog, "Window", {0.5f, 0.5f}, {0, 0}, {900, 720});
  ov::Panel(w, Color{0.98f, 0.98f, 1, 1}, true, 56);
  ov::Label(w, "Title", {0, 250}, {820, 100}, engine::TrMsg("Enjoying Picture Quiz?"), 62, kInk);
  // The desktop has no store to send a rating to: the stars only thank.
  auto* text = ov::Label(w, "Text", {0, 140}, {780, 110}, engine::TrMsg("How do you like it so far? Tap a star."), 40,
                         Color{0.3f, 0.32f, 0.4f, 1});
  text->wrap = true;
  engine::GameObject* stars = ov::Node(w, "Stars", {0.5f, 0.5f}, {0, -10}, {800, 150});
  for (int i = 0; i < 5; ++i) {
    // Five stars 150 apart, centred on the row: i = 0 gives x = -300, i = 2 gives 0 and i = 4
    // gives 300.
    engine::GameObject* s =
        ov::Node(stars, "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {-300.0f + 150.0f * i, 0}, {130, 130});
    auto* img = s->AddComponent<engine::Image>();
    img->sprite = engine::Resources::LoadSprite("UI/star");
    img->preserveAspect = true;
    img->color = kStarOff;
    auto* b = s->AddComponent<engine::Button>();
    b->AddListener([this, i] { Rate(i + 1); });
    m_stars.push_back(img);
  }
  engine::Button* notNow = ov::Button(w, "NotNow", {0.5f, 0.5f}, {0, -230}, {420, 120}, engine::TrMsg("Not now"), 50,
                                      Color{0.89f, 0.9f, 0.94f, 1}, kInk);
  notNow->AddListener([this] { Dismiss(); });
  m_notNow = notNow->gameObject();
  m_thanks = ov::Label(w, "Thanks", {0, -230}, {800, 120}, engine::TrMsg("Thanks for your rating!"), 48,
                       Color{0.16f, 0.6f, 0.35f, 1})
                 ->gameObject();
  // The thanks and the "Not now" button occupy the same spot, so one of them is hidden whenever
  // the other shows.
  m_thanks->SetActive(false);
  dialog->SetActive(false);
}

std::unique_ptr<IReviewManager> ReviewDialogView::MakeManager() { return std::make_unique<DesktopReviewManager>(this); }

bool ReviewDialogView::shown() const { return dialog && dialog->activeSelf(); }

ReviewOperationPtr ReviewDialogView::Request() {
  auto op = std::make_shared<ReviewOperation>();
  m_pendingRequests.push_back({op, engine::Time::frameCount()});
  return op;
}

void ReviewDialogView::Update() {
  // Requests answer a frame later, as an asynchronous SDK would.
  std::vector<ReviewOperationPtr> due;
  // A request made in frame 10 stays while the count is 10 and falls due in frame 11, even if this
  // Update runs after the request within frame 10.
  std::erase_if(m_pendingRequests, [&due](const Pending& p) {
    if (p.frame >= engine::Time::frameCount()) return false;
    due.push_back(p.op);
    return true;
  });
  for (auto& op : due) {
    // Read when the request is answered, not when it is made, so changing the setting in between
    // affects requests already waiting.
    if (config.requestError) {
      op->Complete(ReviewErrorCode::PlayStoreNotFound);
      continue;
    }
    auto info = std::make_shared<ReviewInfo>(ReviewInfo{m_nextId++});
    m_issued.push_back(info);
    op->Complete(ReviewErrorCode::NoError, info);
  }
}

ReviewOperationPtr ReviewDialogView::Launch(const ReviewInfoPtr& info) {
  auto op = std::make_shared<ReviewOperation>();
  // Checked before the review-info object is looked up, so a launch failed by this setting does
  // not use the object up.
  if (config.launchError) {
    op->Complete(ReviewErrorCode::ErrorUnknown);
    return op;
  }
  // Compares pointers, not ids: a copy of a ReviewInfo with the same id does not count as issued,
  // and neither does one already spent.
  auto it = std::find(m_issued.begin(), m_issued.end(), info);
  if (!info || it == m_issued.end()) {
    op->Complete(ReviewErrorCode::ErrorReviewInfoMissing);
    return op;
  }
  m_issued.erase(it);  // a review-info object serves one launch
  if (shown()) {
    // One dialog at a time; like the store, a second launch shows nothing.
    op->Complete(ReviewErrorCode::NoError);
    return op;
  }
  Build();
  m_launch = op;
  m_rated = false;
  for (auto* s : m_stars) s->color = kStarOff;
  m_notNow->SetActive(true);
  m_thanks->SetActive(false);
  dialog->SetActive(true);
  return op;
}

void ReviewDialogView::Rate(int stars) {
  if (!shown() || m_rated) return;
  // Blocks further taps while the thanks are up, which would change the stars and start a second
  // closing routine. Launch clears it.
  m_rated = true;
  // A rating of 3 lights indexes 0, 1 and 2 and greys 3 and 4.
  for (size_t i = 0; i < m_stars.size(); ++i) m_stars[i]->color = static_cast<int>(i) < stars ? kStarOn : kStarOff;
  m_notNow->SetActive(false);
  m_thanks->SetActive(true);
  StartRoutine(CloseAfterThanks());
}

engine::Routine ReviewDialogView::CloseAfterThanks() {
  co_await engine::WaitForSeconds{1.2f};
  Dismiss();
}

void ReviewDialogView::Dismiss() {
  if (!shown()) return;
  // Hidden before the operation completes, so whoever sees it done finds shown() already false.
  dialog->SetActive(false);
  // The game is told the flow ended, never what the player chose.
  if (auto op = std::move(m_launch)) op->Complete(ReviewErrorCode::NoError);
  m_launch.reset();
}

}  // namespace sdk::review
