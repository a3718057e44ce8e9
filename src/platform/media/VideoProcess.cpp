// Video playback in a helper process; see VideoProcess.h.
#include "platform/media/VideoProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "platform/media/FrameQueue.h"
#include "platform/media/VideoWire.h"
#include "platform/process/Process.h"

namespace platform {

namespace {

constexpr int kOpenTimeoutMs = 20000;
// The check decodes the whole video (a minute of it at most).
constexpr int kProbeTimeoutMs = 60000;

// A frame's pixels in pages of their own, given back to the system when the
// last holder lets go. Frames are made on a pool thread and let go on the
// main thread; from malloc, glibc keeps what a video's frames took (about
// 8 MB) in the arena of the thread that read them after the video closes,
// and over a session the videos are read on many of the pool's threads.
std::shared_ptr<uint32_t[]> FramePages(size_t words) {
  const size_t bytes = words * sizeof(uint32_t);
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  return {static_cast<uint32_t*>(p), [bytes](uint32_t* q) { munmap(q, bytes); }};
}

// One run of the helper: its pid and our ends of its two pipes.
class Child {
 public:
  Child() = default;
  // Every early return in the workers relies on this to end and reap the helper.
  ~Child() { Kill(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error) {
    // Commands go over a socket, which a gone helper answers with an
    // error rather than the signal a pipe would raise here.
    int toChild[2], fromChild[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, toChild) != 0) {
      error = std::string("no socket: ") + std::strerror(errno);
      return false;
    }
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
      error = std::string("no pipe: ") + std::strerror(errno);
      close(toChild[0]);
      close(toChild[1]);
      return false;
    }
    // The path is an argument, never through a shell; nothing else of
    // ours (the display, files, sockets) reaches it.
    pid_t pid = -1;
    const bool started = StartProcess(program, args, {{toChild[1], 0}, {fromChild[1], 1}}, pid, error);
    close(toChild[1]);
    close(fromChild[1]);
    if (!started) {
      error = "the video helper " + error;
      close(toChild[0]);
      close(fromChild[0]);
      return false;
    }
    m_pid = pid;
    m_commands = toChild[0];
    m_messages = fromChild[0];
    return true;
  }

  // Waits up to `timeoutMs` for the first message; false when none came.
  bool WaitForMessage(int timeoutMs) const {
    pollfd p{m_messages, POLLIN, 0};
    int rc;
    do {
      rc = poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    // Also true when the helper has died and closed the pipe; the read that follows then finds the
    // end.
    return rc > 0;
  }

  // The most memory the helper has used, in MB; negative if unknown.
  double PeakMb() const {
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
  }

  // Gone at once: the helper keeps nothing worth a goodbye.
  void Kill() {
    KillKeepingPipes();
    CloseFds();
  }
  // Kills and reaps, but leaves the pipes open for a reader still on them.
  void KillKeepingPipes() {
    // Makes a second call harmless, and keeps -1 away from kill, where it would mean every process
    // we may signal.
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    // Reaps the helper so no zombie stays behind; a signal arriving meanwhile only repeats the
    // wait.
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
  }
  // False when the helper is gone.
  bool Command(char c) const { return send(m_commands, &c, 1, MSG_NOSIGNAL) == 1; }
  // May be called again, since closed descriptors are set to -1.
  void CloseFds() {
    if (m_commands >= 0) close(m_commands);
    if (m_messages >= 0) close(m_messages);
    m_commands = m_messages = -1;
  }

  pid_t pid() const { return m_pid; }
  int messages() const { return m_messages; }

 private:
  pid_t m_pid = -1;
  int m_commands = -1;
  int m_messages = -1;
};

// The helper's first answer: ready (with the video's size and length) or
// the reason it cannot play. Meanwhile the helper may be killed from
// `starting`.
template <class Starting>
bool ReadFirstAnswer(Child& child, Starting& starting, int timeoutMs, wire::Head& head, wire::Ready& ready,
                     std::string& error) {
  {
    std::lock_guard lock(starting.mutex);
    // Checked under the lock that guards the list: either the closing side finds this pid and
    // kills it, or this sees `closing` and gives up.
    if (starting.closing) {
      error = "the game is closing";
      return false;
    }
    starting.pids.insert(child.pid());
  }
  const bool answered = child.WaitForMessage(timeoutMs);
  {
    // Out before anything can reap it, so the number is never another's.
    std::lock_guard lock(starting.mutex);
    starting.pids.erase(child.pid());
  }
  if (!answered) {
    error = "the video helper gave no answer";
    return false;
  }
  if (!wire::ReadAll(child.messages(), &head, sizeof head)) {
    error = "the video helper stopped before it answered";
    return false;
  }
  // The length is checked before it sizes the buffer, so a bad header cannot ask for a huge one.
  if (head.kind == wire::kFailed && head.bytes <= wire::kMaxText) {
    error.assign(head.bytes, '\0');
    if (!wire::ReadAll(child.messages(), error.data(), error.size()) || error.empty())
      error = "the video helper could not say why";
    return false;
  }
  // The struct is read as raw bytes, so any size but its own means the two sides do not agree.
  if (head.kind != wire::kReady || head.bytes != sizeof ready ||
      !wire::ReadAll(child.messages(), &ready, sizeof ready)) {
    error = "the video helper answered something else";
    return false;
  }
  return true;
}

class ProcessStream : public engine::IVideoStream {
 public:
  ProcessStream(std::unique_ptr<Child> child, double length, const wire::Ready& ready, const VideoProcess::Options& o)
      : m_child(std::move(child)),
        m_length(length),
        m_width(ready.width),
        m_height(ready.height),
        m_hasSound(ready.hasSound != 0),
        m_queue(o.queueFrames, o.strictTiming),
        m_sound(std::make_shared<SoundRing>()) {
    m_reader.PostTask([this] { Read(); }, engine::kMayBlock);
  }

  ~ProcessStream() override {
    m_stopping = true;
    m_queue.Stop();
    const double peak = m_child->PeakMb();
    // Its end of the pipe closes with it, which ends the reader's wait.
    m_child->KillKeepingPipes();
    m_reader.Cancel();
    m_child->CloseFds();
    if (peak > 0) engine::Log::Info("The video helper used " + std::to_string(int(peak + 0.5)) + " MB at most.");
  }

  double length() const override { return m_length; }
  int width() const override { return m_width; }
  int height() const override { return m_height; }
  std::shared_ptr<engine::IAudioStream> audio() override {
    return m_hasSound ? std::static_pointer_cast<engine::IAudioStream>(m_sound) : nullptr;
  }
  std::shared_ptr<const engine::PixelImage> FrameAt(double time) override { return m_queue.FrameAt(time); }
  void Rewind() override {
    // The command carries no number. Messages are accepted again only when their generation equals
    // the queue's, which starts at 0 and goes up by one with each rewind.
    m_queue.Rewind();
    m_sound->Clear();
    m_child->Command(wire::kRewind);  // a helper that is gone has broken the queue already
  }

 private:
  // The reader, a task for the stream's life: messages in, checked, into
  // the queue.
  void Read() {
    const int fd = m_child->messages();
    std::string why;
    // Sound goes through a buffer on the stack: what a pool thread once
    // took from the heap stays with that thread's arena, and the reader of
    // each video may be another of the pool's threads.
    int16_t sound[4096];
    static_assert(sizeof sound % (2 * engine::IAudioStream::kChannels) == 0);
    auto readSound = [&](size_t bytes, uint64_t generation) {
      for (size_t n; bytes > 0; bytes -= n) {
        n = std::min(bytes, sizeof sound);
        if (!wire::ReadAll(fd, sound, n)) return false;
        if (generation == m_queue.generation()) m_sound->Push(sound, n / 2 / engine::IAudioStream::kChannels);
      }
      return true;
    };
    for (;;) {
      wire::Head head;
      if (!wire::ReadAll(fd, &head, sizeof head)) {
        why = "it stopped";
        break;
      }
      if (head.kind == wire::kPicture) {
        const size_t pitch = head.pitch;
        if (pitch < size_t(m_width) || pitch > size_t(m_width) + 64 || head.bytes != pitch * size_t(m_height) * 4) {
          why = "a picture of the wrong size came";
          break;
        }
        auto image = std::make_shared<engine::PixelImage>();
        image->width = m_width;
        image->height = m_height;
        image->pitch = int(pitch);
        image->pixels = FramePages(pitch * size_t(m_height));
        if (!image->pixels) {
          why = "no memory for a picture";
          break;
        }
        if (!wire::ReadAll(fd, image->pixels.get(), head.bytes)) {
          why = "it stopped in the middle of a picture";
          break;
        }
        if (!m_queue.Push(head.generation, head.time, std::move(image)) && m_stopping) return;
      } else if (head.kind == wire::kSound) {
        if (head.bytes > wire::kMaxSoundBytes || head.bytes % (2 * engine::IAudioStream::kChannels) != 0) {
          why = "sound of the wrong size came";
          break;
        }
        if (!readSound(head.bytes, head.generation)) {
          why = "it stopped in the middle of the sound";
          break;
        }
      } else if (head.kind == wire::kEnd && head.bytes == 0) {
        m_queue.End(head.generation);
      } else {
        why = "it sent something else";
        break;
      }
    }
    m_queue.Break();
    if (m_stopping) return;
    engine::MainThreadQueue::Post(
        [why] { engine::Log::Warning("The video helper stopped before the video ended (" + why + ")."); });
  }

  std::unique_ptr<Child> m_child;
  const double m_length;
  const int m_width, m_height;
  const bool m_hasSound;
  FrameQueue m_queue;
  std::shared_ptr<SoundRing> m_sound;
  std::atomic<bool> m_stopping{false};
  engine::TaskGroup m_reader;  // last: it starts with everything above in place
};

}  // namespace

VideoProcess::VideoProcess(Options options) : m_options(std::move(options)) {}

VideoProcess::~VideoProcess() {
  // The lock keeps the listed pids valid: a worker takes its pid off under the same lock before it
  // may reap the helper. Each kill closes that helper's pipe and so wakes the worker polling it.
  std::lock_guard lock(m_starting->mutex);
  m_starting->closing = true;
  for (pid_t pid : m_starting->pids) kill(pid, SIGKILL);
}

// Searches the paths once, in order, and remembers the outcome, so a missing helper is logged a
// single time. Open and Probe call it before they hand work to a worker, which gets its own copy
// of the path.
const std::string& VideoProcess::Helper() {
  if (!m_looked) {
    m_looked = true;
    for (const std::string& p : m_options.helperPaths)
      if (access(p.c_str(), X_OK) == 0) {
        m_helper = p;
        break;
      }
    if (m_helper.empty()) {
      std::string tried;
      for (const std::string& p : m_options.helperPaths) tried += (tried.empty() ? "" : ", ") + p;
      m_missing = "the video helper was not found (" + tried + ")";
      engine::Log::Warning("No video playback: " + m_missing + ".");
    }
  }
  return m_helper;
}

void VideoProcess::Open(const std::string& path, OpenDone done) {
  const std::string helper = Helper();
  if (helper.empty()) {
    engine::MainThreadQueue::Post(
        [done = std::move(done), error = "no video playback: " + m_missing] { done(nullptr, error); });
    return;
  }
  const Options o = m_options;
  using Opened = std::pair<std::unique_ptr<engine::IVideoStream>, std::string>;
  m_tasks.PostTaskAndReply(
      [helper, o, path, starting = m_starting] {
        std::string error;
        auto child = std::make_unique<Child>();
        std::unique_ptr<engine::IVideoStream> stream;
        wire::Head head;
        wire::Ready ready;
        if (child->Start(helper,
                         {"play", "--width", std::to_string(o.width), "--height", std::to_string(o.height), "--", path},
                         error) &&
            ReadFirstAnswer(*child, *starting, kOpenTimeoutMs, head, ready, error)) {
          if (ready.width < 2 || ready.height < 2 || ready.width > wire::kMaxSide || ready.height > wire::kMaxSide ||
              !(head.time > 0))
            error = "the video helper answered with no usable size or length";
          else
            stream = std::make_unique<ProcessStream>(std::move(child), head.time, ready, o);
        }
        return Opened{std::move(stream), error};
      },
      [done = std::move(done)](Opened r) { done(std::move(r.first), r.second); }, engine::kMayBlock);
}

void VideoProcess::Probe(const std::string& path, ProbeDone done) {
  const std::string helper = Helper();
  if (helper.empty()) {
    engine::MainThreadQueue::Post(
        [done = std::move(done), error = "no video playback: " + m_missing] { done(false, error); });
    return;
  }
  m_tasks.PostTaskAndReply(
      [helper, path, starting = m_starting] {
        std::string error;
        Child child;
        wire::Head head;
        wire::Ready ready;
        const bool ok = child.Start(helper, {"probe", "--", path}, error) &&
                        ReadFirstAnswer(child, *starting, kProbeTimeoutMs, head, ready, error);
        return std::make_pair(ok, error);
      },
      [done = std::move(done)](std::pair<bool, std::string> r) { done(r.first, r.second); }, engine::kMayBlock);
}

}  // namespace platform
