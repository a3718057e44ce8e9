// Desktop app services; see DesktopServices.h for what is supported.
#include "platform/sdl/DesktopServices.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace platform {

namespace {
// Judges whether there is a network by looking for a default route in the kernel's routing tables,
// and opens web addresses by running another program. Reachability reads the tables at most about
// once a second and otherwise repeats its last answer; it sends nothing. OpenURL waits for a
// short-lived child and for the exec to work or fail, not for the opener to finish.
std::string ReadFile(const char* path) {
  std::ifstream in(path);
  std::stringstream ss;
  // A file that cannot be opened gives empty text, in which the parsers find no route.
  ss << in.rdbuf();
  return ss.str();
}

bool Ipv4Default(const std::string& table) {
  // Iface Destination Gateway Flags ...; the first line is the header.
  std::istringstream in(table);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags;
    if (!(f >> iface >> dest >> gateway >> flags)) continue;
    // The flags are hexadecimal: 0003 has the lowest bit set and counts, 0002 does not.
    unsigned long fl = std::strtoul(flags.c_str(), nullptr, 16);
    if (dest == "00000000" && (fl & 0x1) && iface != "lo") return true;  // RTF_UP
  }
  return false;
}

bool Ipv6Default(const std::string& table) {
  // dest destlen src srclen nexthop metric refcnt use flags iface; no header.
  std::istringstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string dest, destLen, src, srcLen, hop, metric, ref, use, flags, iface;
    if (!(f >> dest >> destLen >> src >> srcLen >> hop >> metric >> ref >> use >> flags >> iface)) continue;
    unsigned long fl = std::strtoul(flags.c_str(), nullptr, 16);
    bool unreachable = fl & 0x0200;  // RTF_REJECT
    if (dest == std::string(32, '0') && destLen == "00" && (fl & 0x1) && !unreachable && iface != "lo") return true;
  }
  return false;
}
// An executable `name` in a folder of PATH.
bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace

bool DesktopServices::HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table) {
  return Ipv4Default(ipv4Table) || Ipv6Default(ipv6Table);
}

engine::NetworkReachability DesktopServices::Reachability() {
  if (m_offline) return engine::NetworkReachability::NotReachable;
  // A steady clock, so setting the system time does not disturb the one-second interval.
  auto now = std::chrono::steady_clock::now();
  if (!m_cached || now - m_checked >= std::chrono::seconds(1)) {
    m_reachable = HasDefaultRoute(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"));
    m_checked = now;
    m_cached = true;
  }
  return m_reachable ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable;
}

void DesktopServices::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    engine::Log::Warning("Not opening a non-web address: " + url);
    return;
  }
  // SDL starts xdg-open itself, never through a shell, and tells only
  // whether it could start a process: a missing opener is told here.
  if (!OnPath("xdg-open")) {
    engine::Log::Error("Could not open " + url + ": xdg-open was not found");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0)
    engine::Log::Error("Could not open " + url + ": " + SDL_GetError());
  else
    engine::Log::Info("Opened " + url);
}

}  // namespace platform
