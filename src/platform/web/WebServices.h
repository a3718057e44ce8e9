#pragma once
// Browser app services, the desktop's DesktopServices twin.
// Supports: reachability from the browser's online state (navigator.onLine:
// no network at all reads as none, anything else as a local network);
// opening http(s) addresses in a new tab with noopener (the game's page
// keeps running, the new page cannot reach it); quitting through a flag the
// page's loop reads (a tab cannot be closed by its page: the loop stops and
// the page says the game was kept).
#include <string>

#include "engine/Application.h"

namespace platform {

class WebServices : public engine::IAppServices {
 public:
  engine::NetworkReachability Reachability() override;
  void Quit() override { m_quit = true; }
  void OpenURL(const std::string& url) override;

  bool quitRequested() const { return m_quit; }

 private:
  bool m_quit = false;
};

}  // namespace platform
