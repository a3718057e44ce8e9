#pragma once
// The desktop's clipboard through SDL (needs SDL's video subsystem, which
// the window opens). Its headless twin, RecordingClipboard.h, keeps what
// was copied.
#include "engine/Clipboard.h"

namespace platform {

class SdlClipboard : public engine::IClipboard {
 public:
  bool SetText(const std::string& text) override;
};

}  // namespace platform
