#pragma once
// Resident memory of this process, sampled from /proc.
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

inline double ResidentMB() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
    std::getline(in, key);
  }
  return 0;
}

// Samples the resident size every millisecond while it lives; `peak` holds
// the highest seen.
class PeakSampler {
 public:
  PeakSampler() : m_peak(ResidentMB()) {
    m_thread = std::thread([this] {
      while (!m_stop) {
        double now = ResidentMB();
        if (now > m_peak) m_peak = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~PeakSampler() { Stop(); }
  double Stop() {
    if (!m_stop.exchange(true)) m_thread.join();
    return m_peak;
  }

 private:
  std::atomic<bool> m_stop{false};
  std::atomic<double> m_peak;
  std::thread m_thread;
};
