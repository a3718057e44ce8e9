#pragma once
// The system clipboard, behind the machine's backend (SDL on the desktop,
// the browser's, or a recording twin headless).
#include <string>

namespace engine {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // False when the text could not be put there.
  virtual bool SetText(const std::string& text) = 0;
};

class Clipboard {
 public:
  static void SetBackend(IClipboard* backend) { s_backend = backend; }
  // False without a backend or when it failed.
  static bool SetText(const std::string& text);

 private:
  static inline IClipboard* s_backend = nullptr;
};

}  // namespace engine
