#pragma once
// An X server of a test's or a benchmark's own: with no display SDL would
// fall back to an offscreen driver silently and a window test or figure
// would mean nothing. -noreset: a desktop server does not reset when its
// last client leaves.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

class Xvfb {
 public:
  // `screen`: WIDTHxHEIGHTxDEPTH of its one screen.
  explicit Xvfb(std::string screen = "1080x1920x24") : m_screen(std::move(screen)) {
    // Two servers started together may pick the same display number; the
    // loser dies after telling it. Keep a server only once it answers and
    // is still ours.
    for (int attempt = 0; attempt < 5 && m_display.empty(); ++attempt) {
      if (!Launch()) continue;
      bool answers = false;
      for (int i = 0; i < 50 && !answers; ++i) {
        answers = Listens(m_display);
        if (!answers) usleep(20000);
      }
      usleep(200000);
      if (!answers || waitpid(m_pid, nullptr, WNOHANG) != 0) {
        Stop();
        m_display.clear();
        usleep(100000 * static_cast<useconds_t>(attempt + 1));
      }
    }
  }
  ~Xvfb() { Stop(); }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  // Empty when no server could be started.
  const std::string& display() const { return m_display; }

 private:
  bool Launch() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Made before the fork: the child of a threaded process only execs.
    const std::string fd = std::to_string(fds[1]);
    m_pid = fork();
    if (m_pid == 0) {
      // Gone with its parent, even when that is killed.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", m_screen.c_str(), "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = m_pid > 0 ? read(fds[0], buf, sizeof buf - 1) : -1;
    close(fds[0]);
    // The server writes its display number and a new line.
    if (n > 0) m_display = ":" + std::string(buf, static_cast<size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
    return n > 0;
  }
  // A server takes connections on the display's local socket: the abstract
  // one first, then the file, as Xlib tries them.
  static bool Listens(const std::string& display) {
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    for (bool abstract : {true, false}) {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      if (path.size() + 2 > sizeof addr.sun_path) return false;
      std::memcpy(addr.sun_path + (abstract ? 1 : 0), path.data(), path.size());
      const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
      int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (s < 0) return false;
      const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&addr), len) == 0;
      close(s);
      if (ok) return true;
    }
    return false;
  }
  void Stop() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
  }

  pid_t m_pid = -1;
  std::string m_screen;
  std::string m_display;
};
