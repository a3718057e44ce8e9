// Video playback on ffmpeg in this process; see FfmpegVideo.h.
#include "platform/media/FfmpegVideo.h"

#include "platform/media/FfmpegDecoder.h"
#include "platform/media/FrameQueue.h"

namespace platform {

namespace {

// Plays one video by running a decoding task beside the main thread. Decode waits for room in the
// queue, steps the decoder, and hands pictures to the queue and sound to the ring; the main thread
// takes pictures out through FrameAt. A rewind only changes the queue's generation, and work
// decoded for an older one is dropped.
class FfmpegStream : public engine::IVideoStream {
 public:
  FfmpegStream(std::unique_ptr<FfmpegDecoder> decoder, const FfmpegVideo::Options& o)
      : m_decoder(std::move(decoder)), m_queue(o.queueFrames, o.strictTiming), m_sound(std::make_shared<SoundRing>()) {
    m_decoding.PostTask([this] { Decode(); }, engine::kMayBlock);
  }
  ~FfmpegStream() override {
    // Stopping the queue first ends a wait that Decode may be sitting in, so its loop can finish.
    m_queue.Stop();
    m_decoding.Cancel();
  }

  double length() const override { return m_decoder->length(); }
  int width() const override { return m_decoder->width(); }
  int height() const override { return m_decoder->height(); }
  std::shared_ptr<engine::IAudioStream> audio() override {
    return m_decoder->hasSound() ? std::static_pointer_cast<engine::IAudioStream>(m_sound) : nullptr;
  }
  std::shared_ptr<const engine::PixelImage> FrameAt(double time) override { return m_queue.FrameAt(time); }
  void Rewind() override {
    // The decoder is not touched here: the decoding task rewinds it, so reading and seeking never
    // overlap. The queue goes first, or the task could refill the cleared ring with old sound
    // before the generation changed.
    m_queue.Rewind();
    m_sound->Clear();
  }

 private:
  // The decoding task, for the stream's life: only as far ahead as the
  // queue has room.
  void Decode() {
    std::vector<FfmpegDecoder::Picture> pictures;
    std::vector<int16_t> sound;
    uint64_t generation = 0;
    bool rewound = false;
    while (m_queue.WaitForRoom(generation, rewound)) {
      if (rewound) {
        m_decoder->Rewind();
        // Back to waiting, as the queue must have room before the first step of the new pass.
        continue;
      }
      pictures.clear();
      sound.clear();
      const bool more = m_decoder->Step(pictures, sound);
      // A rewind may have come during the step. Push counts frames, not values: 2048 values are
      // 1024 stereo frames.
      if (!sound.empty() && generation == m_queue.generation())
        m_sound->Push(sound.data(), sound.size() / engine::IAudioStream::kChannels);
      for (auto& p : pictures)
        if (!m_queue.Push(generation, p.time, std::move(p.image))) break;
      // The loop goes on after the end, because a later rewind can start another pass.
      if (!more) m_queue.End(generation);
    }
  }

  std::unique_ptr<FfmpegDecoder> m_decoder;
  FrameQueue m_queue;
  std::shared_ptr<SoundRing> m_sound;
  engine::TaskGroup m_decoding;  // last: it starts with everything above in place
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
  using Opened = std::pair<std::unique_ptr<engine::IVideoStream>, std::string>;
  // The error travels in the result beside the stream, so the worker and the reply share no
  // variable.
  m_tasks.PostTaskAndReply(
      [this, path] {
        std::string error;
        auto stream = OpenNow(path, error);
        return Opened{std::move(stream), error};
      },
      [done = std::move(done)](Opened r) { done(std::move(r.first), r.second); }, engine::kMayBlock);
}

void FfmpegVideo::Probe(const std::string& path, ProbeDone done) {
  m_tasks.PostTaskAndReply(
      [path] {
        std::string error;
        bool ok = ProbeFile(path, error);
        return std::make_pair(ok, error);
      },
      [done = std::move(done)](std::pair<bool, std::string> r) { done(r.first, r.second); }, engine::kMayBlock);
}

}  // namespace platform
