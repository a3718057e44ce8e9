#pragma once
// Desktop app services.
// Supports: reachability from the routing table (a non-loopback default
// route, IPv4 or IPv6, checked at most once a second), forced offline;
// quitting through a flag the main loop reads; opening http(s) addresses
// with SDL_OpenURL (xdg-open, started directly, never through a shell).
#include <chrono>
#include <string>

#include "engine/Application.h"

namespace platform {

class DesktopServices : public engine::IAppServices {
 public:
  engine::NetworkReachability Reachability() override;
  void Quit() override { m_quit = true; }
  void OpenURL(const std::string& url) override;

  void SetOffline(bool offline) { m_offline = offline; }
  bool offline() const { return m_offline; }
  bool quitRequested() const { return m_quit; }
  void ResetQuit() { m_quit = false; }
  // Route tables as in /proc/net/route and /proc/net/ipv6_route.
  static bool HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table);

 private:
  bool m_offline = false;
  bool m_quit = false;
  bool m_cached = false;
  bool m_reachable = false;
  std::chrono::steady_clock::time_point m_checked;
};

}  // namespace platform
