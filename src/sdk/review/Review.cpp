/*
 * Maps a review error code to its enumerator's name as static text; a value outside the enum
 * leaves the switch and reads as "ErrorUnknown".
 */
#include "sdk/review/Review.h"

namespace sdk::review {

const char* ErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorUnknown: return "ErrorUnknown";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::ErrorReviewInfoMissing: return "ErrorReviewInfoMissing";
  }
  return "ErrorUnknown";
}

}  // namespace sdk::review
