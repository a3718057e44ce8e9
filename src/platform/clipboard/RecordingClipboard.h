#pragma once
// The headless twin of SdlClipboard: keeps every text copied, and says it
// in the log for whoever runs the program without a desktop.
#include <string>
#include <vector>

#include "engine/Clipboard.h"
#include "engine/Log.h"

namespace platform {

class RecordingClipboard : public engine::IClipboard {
 public:
  std::vector<std::string> copied;
  bool fail = false;  // as a clipboard that refuses

  bool SetText(const std::string& text) override {
    if (fail) return false;
    copied.push_back(text);
    engine::Log::Info("📋 Copied to the clipboard: " + text);
    return true;
  }
};

}  // namespace platform
