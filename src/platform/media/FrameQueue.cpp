// The hand-over between a video's decoder and the main thread; see
// FrameQueue.h.
#include "platform/media/FrameQueue.h"

#include <algorithm>
#include <chrono>

namespace platform {

// Hands sound and pictures from a producing thread to their consumers, each class under its own
// mutex. SoundRing keeps the newest samples up to its capacity, and FrameQueue makes the producer
// wait while it is full. Rewind raises a generation number, and pictures or end marks that carry
// an older one are ignored. Two conditions separate the producer's waits from FrameAt's.
void SoundRing::Push(const int16_t* samples, size_t frames) {
  std::lock_guard lock(m_mutex);
  m_samples.insert(m_samples.end(), samples, samples + frames * kChannels);
  const size_t cap = kCapacityFrames * kChannels;
  if (m_samples.size() > cap) m_samples.erase(m_samples.begin(), m_samples.begin() + (m_samples.size() - cap));
}

void SoundRing::Clear() {
  std::lock_guard lock(m_mutex);
  m_samples.clear();
}

// Fills all of `out`: with 200 frames held and 512 asked for, the last 312 are silence.
void SoundRing::Read(int16_t* out, int frames) {
  std::lock_guard lock(m_mutex);
  const size_t want = size_t(frames) * kChannels;
  const size_t n = std::min(want, m_samples.size());
  std::copy_n(m_samples.begin(), n, out);
  m_samples.erase(m_samples.begin(), m_samples.begin() + n);
  std::fill(out + n, out + want, int16_t(0));
}

bool FrameQueue::WaitForRoom(uint64_t& generation, bool& rewound) {
  std::unique_lock lock(m_mutex);
  // An ended queue offers no room even when empty, so the producer sleeps until a rewind or a
  // stop.
  m_room.wait(lock, [&] { return m_stop || m_rewind || (!m_ended && m_queue.size() < m_depth); });
  if (m_stop) return false;
  rewound = m_rewind;
  // Each rewind request is reported once, under the same lock as the generation it belongs to.
  m_rewind = false;
  generation = m_generation;
  return true;
}

bool FrameQueue::Push(uint64_t generation, double time, std::shared_ptr<const engine::PixelImage> image) {
  std::unique_lock lock(m_mutex);
  m_room.wait(lock, [&] { return m_stop || generation != m_generation || m_queue.size() < m_depth; });
  if (m_stop || generation != m_generation) return false;
  m_queue.push_back({time, std::move(image)});
  m_shown.notify_all();
  return true;
}

void FrameQueue::End(uint64_t generation) {
  std::lock_guard lock(m_mutex);
  if (generation != m_generation) return;
  m_ended = true;
  m_shown.notify_all();
}

void FrameQueue::Break() {
  std::lock_guard lock(m_mutex);
  m_broken = m_ended = true;
  m_shown.notify_all();
  m_room.notify_all();
}

void FrameQueue::Stop() {
  std::lock_guard lock(m_mutex);
  m_stop = true;
  m_shown.notify_all();
  m_room.notify_all();
}

uint64_t FrameQueue::generation() {
  std::lock_guard lock(m_mutex);
  return m_generation;
}

std::shared_ptr<const engine::PixelImage> FrameQueue::FrameAt(double time) {
  std::unique_lock lock(m_mutex);
  // One deadline for the whole call, so repeated wakes cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::shared_ptr<const engine::PixelImage> next;
  for (;;) {
    // Skips to the newest picture due: with 0.00, 0.04 and 0.08 queued, time 0.05 returns the one
    // at 0.04. With nothing shown yet, the first is taken whatever its time. Null means no change
    // since the last call.
    while (!m_queue.empty() && (m_queue.front().time <= time + 1e-6 || !m_current)) {
      next = m_current = m_queue.front().image;
      m_queue.pop_front();
      m_room.notify_all();
    }
    // A picture after `time` waiting means everything due has been seen.
    if (!m_strict || m_stop || m_ended || !m_queue.empty()) break;
    if (m_shown.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  return next;
}

uint64_t FrameQueue::Rewind() {
  std::lock_guard lock(m_mutex);
  m_queue.clear();
  m_current.reset();
  // A broken queue stays ended across rewinds, so a strict FrameAt does not wait for a producer
  // that is gone.
  m_ended = m_broken;
  m_rewind = true;
  ++m_generation;
  m_room.notify_all();
  return m_generation;
}

}  // namespace platform
