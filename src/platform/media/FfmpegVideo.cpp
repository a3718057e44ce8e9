// Video playback on ffmpeg in this process; see FfmpegVideo.h.
#include "platform/media/FfmpegVideo.h"

#include "engine/MainThreadQueue.h"
#include "platform/media/FfmpegDecoder.h"
#include "platform/media/FrameQueue.h"

namespace platform {

namespace {

// Plays video inside this process, with one decoding thread per open stream. That thread steps the
// decoder and fills a FrameQueue with pictures and a SoundRing with sound, while FrameAt takes
// pictures out on the other side. Rewind only marks the queue and empties the ring; the decoding
// thread sees the mark and moves the decoder itself. Open and Probe work on a worker thread and
// answer through the main-thread queue, whereas OpenNow and ProbeFile run on the caller's thread.
class FfmpegStream : public engine::IVideoStream {
 public:
  FfmpegStream(std::unique_ptr<FfmpegDecoder> decoder, const FfmpegVideo::Options& o)
      : m_decoder(std::move(decoder)),
        m_queue(o.queueFrames, o.strictTiming),
        m_sound(std::make_shared<SoundRing>()),
        m_worker([this] { Decode(); }) {}
  ~FfmpegStream() override {
    // Must come before the join: the worker may be asleep waiting for room, and only this wakes it
    // for good.
    m_queue.Stop();
    m_worker.join();
  }

  double length() const override { return m_decoder->length(); }
  int width() const override { return m_decoder->width(); }
  int height() const override { return m_decoder->height(); }
  std::shared_ptr<engine::IAudioStream> audio() override {
    return m_decoder->hasSound() ? std::static_pointer_cast<engine::IAudioStream>(m_sound) : nullptr;
  }
  std::shared_ptr<const engine::PixelImage> FrameAt(double time) override { return m_queue.FrameAt(time); }
  void Rewind() override {
    // The generation moves on before the ring is emptied. The other way round, Decode could still
    // find its old generation current and refill the ring.
    m_queue.Rewind();
    m_sound->Clear();
  }

 private:
  // The decoding thread: only as far ahead as the queue has room.
  void Decode() {
    std::vector<FfmpegDecoder::Picture> pictures;
    std::vector<int16_t> sound;
    uint64_t generation = 0;
    bool rewound = false;
    while (m_queue.WaitForRoom(generation, rewound)) {
      if (rewound) {
        // Done on this thread because the decoder has no lock of its own.
        m_decoder->Rewind();
        continue;
      }
      pictures.clear();
      sound.clear();
      const bool more = m_decoder->Step(pictures, sound);
      if (!sound.empty() && generation == m_queue.generation())
        m_sound->Push(sound.data(), sound.size() / engine::IAudioStream::kChannels);
      // A step can give more pictures than there is room for, so Push may wait here. False means a
      // rewind or a stop, which makes the rest stale too.
      for (auto& p : pictures)
        if (!m_queue.Push(generation, p.time, std::move(p.image))) break;
      // After this WaitForRoom sleeps until a rewind or a stop, so the decoder is not stepped past
      // its end.
      if (!more) m_queue.End(generation);
    }
  }

  std::unique_ptr<FfmpegDecoder> m_decoder;
  FrameQueue m_queue;
  std::shared_ptr<SoundRing> m_sound;
  std::thread m_worker;  // last: it starts with everything above in place
};

}  // namespace

FfmpegVideo::FfmpegVideo(Options options) : m_options(options) {}

FfmpegVideo::~FfmpegVideo() = default;

bool FfmpegVideo::ProbeFile(const std::string& path, std::string& error, double* seconds) {
  return FfmpegDecoder::Probe(path, error, seconds);
}

std::unique_ptr<engine::IVideoStream> FfmpegVideo::OpenNow(const std::string& path, std::string& error) {
  auto decoder = FfmpegDecoder::Open(path, m_options.width, m_options.height, error);
  if (!decoder) return nullptr;
  return std::make_unique<FfmpegStream>(std::move(decoder), m_options);
}

void FfmpegVideo::Open(const std::string& path, OpenDone done) {
  m_workers.Spawn([this, path, done = std::move(done)]() mutable {
    std::string error;
    // Kept in a box so the posted work stays copyable; the player owns the
    // stream from the moment it runs.
    auto box = std::make_shared<std::unique_ptr<engine::IVideoStream>>(OpenNow(path, error));
    engine::MainThreadQueue::Post([done = std::move(done), box, error]() mutable { done(std::move(*box), error); });
  });
}

void FfmpegVideo::Probe(const std::string& path, ProbeDone done) {
  m_workers.Spawn([path, done = std::move(done)]() mutable {
    std::string error;
    bool ok = ProbeFile(path, error);
    engine::MainThreadQueue::Post([done = std::move(done), ok, error] { done(ok, error); });
  });
}

}  // namespace platform
