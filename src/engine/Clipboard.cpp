/*
 * Passes text on to the backend, or logs a warning and returns false without one.
 */
#include "engine/Clipboard.h"

#include "engine/Log.h"

namespace engine {

bool Clipboard::SetText(const std::string& text) {
  if (!s_backend) {
    Log::Warning("No clipboard on this machine: nothing was copied.");
    return false;
  }
  return s_backend->SetText(text);
}

}  // namespace engine
