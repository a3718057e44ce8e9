#pragma once
// The browser's clipboard, SdlClipboard's twin: navigator.clipboard (the
// page still holds the tap's activation in the frame that handles it), an
// older page's copy command where that is missing, and the browser's share
// sheet offered where it has one (phones).
#include "engine/Clipboard.h"

namespace platform {

class WebClipboard : public engine::IClipboard {
 public:
  bool SetText(const std::string& text) override;
};

}  // namespace platform
