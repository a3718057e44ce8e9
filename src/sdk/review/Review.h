#pragma once
// What the game needs of an in-app store review SDK, in its three steps:
// create the manager, request a review flow (an asynchronous operation that
// ends with an error code and, on success, a review-info object), launch
// the flow with that object (another operation that ends with an error
// code). The game never learns what the player answered. A phone build puts
// the real SDK behind IReviewManager; the desktop has DesktopReview.
#include <atomic>
#include <memory>
#include <string>

namespace sdk::review {

enum class ReviewErrorCode {
  NoError = 0,
  ErrorUnknown,
  PlayStoreNotFound,
  InvalidRequest,
  ErrorReviewInfoMissing,
};

const char* ErrorName(ReviewErrorCode code);

// What a successful request hands to the launch; opaque to the game.
struct ReviewInfo {
  unsigned long long id = 0;
};
using ReviewInfoPtr = std::shared_ptr<const ReviewInfo>;

// One asynchronous step. The SDK completes it once, from any thread; the
// game polls IsDone() on its own.
class ReviewOperation {
 public:
  bool IsDone() const { return m_done.load(std::memory_order_acquire); }
  ReviewErrorCode Error() const { return m_error; }
  // The review-info object of a successful request; null otherwise.
  ReviewInfoPtr GetResult() const { return m_result; }

  // SDK side.
  void Complete(ReviewErrorCode error, ReviewInfoPtr result = nullptr) {
    if (IsDone()) return;
    m_error = error;
    m_result = std::move(result);
    m_done.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> m_done{false};
  ReviewErrorCode m_error = ReviewErrorCode::ErrorUnknown;
  ReviewInfoPtr m_result;
};
using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

class IReviewManager {
 public:
  virtual ~IReviewManager() = default;
  virtual ReviewOperationPtr RequestReviewFlow() = 0;
  virtual ReviewOperationPtr LaunchReviewFlow(ReviewInfoPtr info) = 0;
};

}  // namespace sdk::review
