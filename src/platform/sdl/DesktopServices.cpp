// Desktop app services; see DesktopServices.h for what is supported.
#include "platform/sdl/DesktopServices.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    // A default route has an all-zero destination and a prefix length of 00. Flags of 00000201
    // have the up bit but also the reject bit, so that route does not count.
    if (dest == std::string(32, '0') && destLen == "00" && (fl & 0x1) && !unreachable && iface != "lo") return true;
  }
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
  // Everything the child needs is made before fork: after it only
  // async-signal-safe calls.
  std::string program = m_opener;
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) {
    engine::Log::Error("Could not open " + url + ": " + std::strerror(errno));
    return;
  }
  pid_t child = fork();
  if (child == 0) {
    // Fork twice so the opener is nobody's zombie; the pipe reports an exec
    // failure and closes by itself on success.
    close(pipefd[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      int err = errno;
      ssize_t w = write(pipefd[1], &err, sizeof err);
      (void)w;
      // _exit skips the exit handlers and the stdio buffers copied from the game, which would
      // otherwise run or be flushed in the child as well.
      _exit(127);
    }
    if (grandchild < 0) {
      int err = errno;
      ssize_t w = write(pipefd[1], &err, sizeof err);
      (void)w;
    }
    _exit(0);
  }
  // The parent's own write end has to go before the read below, which would otherwise never see
  // the end of the pipe and would wait forever.
  close(pipefd[1]);
  if (child < 0) {
    int err = errno;
    close(pipefd[0]);
    engine::Log::Error("Could not open " + url + ": " + std::strerror(err));
    return;
  }
  int status = 0;
  // Reaps the middle child, which exits right after its own fork; a signal only restarts the wait.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  while ((n = read(pipefd[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  close(pipefd[0]);
  // A whole int is the errno of a failed fork or exec. When the exec works the pipe closes with
  // nothing written, and read returns 0.
  if (n == static_cast<ssize_t>(sizeof err))
    engine::Log::Error("Could not open " + url + ": " + program + ": " + std::strerror(err));
  else
    engine::Log::Info("Opened " + url);
}

}  // namespace platform
