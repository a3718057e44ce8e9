#pragma once
// The desktop's store review: a small rating dialog drawn by the game over
// everything (five stars and "Not now"). Requests complete on the next
// frame; a launch completes when the dialog is dismissed, whatever the
// player chose, which stays inside this class. Main thread only.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "sdk/review/Review.h"

namespace engine {
class Image;
}

namespace sdk::review {

struct DesktopReviewConfig {
  // Makes the matching step fail, to try the game's warnings.
  bool requestError = false;
  bool launchError = false;
};

class ReviewDialogView : public engine::Component {
 public:
  DesktopReviewConfig config;

  void Awake() override;
  // Builds the objects now (hidden); Awake does it when not done yet.
  void Build();
  void Update() override;

  // What a manager made by MakeManager() asks of the view.
  ReviewOperationPtr Request();
  ReviewOperationPtr Launch(const ReviewInfoPtr& info);
  // A new manager object bound to this dialog, as the SDK's factory would.
  std::unique_ptr<IReviewManager> MakeManager();

  bool shown() const;
  engine::GameObject* dialog = nullptr;

 private:
  void Rate(int stars);
  void Dismiss();
  engine::Routine CloseAfterThanks();

  struct Pending {
    ReviewOperationPtr op;
    unsigned long long frame;  // asked in this frame, answered in a later one
  };
  std::vector<Pending> m_pendingRequests;
  std::vector<ReviewInfoPtr> m_issued;
  ReviewOperationPtr m_launch;
  std::vector<engine::Image*> m_stars;
  engine::GameObject* m_thanks = nullptr;
  engine::GameObject* m_notNow = nullptr;
  unsigned long long m_nextId = 1;
  bool m_rated = false;
};

}  // namespace sdk::review
