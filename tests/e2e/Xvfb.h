#pragma once
// An X server of the test's own: with no display SDL would fall back to an
// offscreen driver silently and a window test would prove nothing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "e2e/CloseWindow.h"

class Xvfb {
 public:
  Xvfb() {
    // Two servers started together may pick the same display number; the
    // loser dies after telling it. Keep a server only once it answers and
    // is still ours.
    for (int attempt = 0; attempt < 5 && m_display.empty(); ++attempt) {
      if (!Launch()) continue;
      bool answers = false;
      for (int i = 0; i < 50 && !answers; ++i) {
        answers = DisplayAnswers(m_display);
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
  const std::string& display() const { return m_display; }

 private:
  bool Launch() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    m_pid = fork();
    if (m_pid == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n > 0) m_display = ":" + std::string(buf, static_cast<size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
    return n > 0;
  }
  void Stop() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
  }

  pid_t m_pid = -1;
  std::string m_display;
};
