// Video playback on ffmpeg; see FfmpegVideo.h for what is supported.
#include "platform/media/FfmpegVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>

#include "engine/Audio.h"
#include "engine/MainThreadQueue.h"

namespace platform {

namespace {

std::string AvError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;

// A file opened for decoding: container and the two decoders.
struct Opened {
  FormatPtr format;
  CodecPtr video;
  CodecPtr audio;
  int videoIndex = -1;
  int audioIndex = -1;
  double length = 0;
};

CodecPtr OpenDecoder(AVFormatContext* f, int index, std::string& error) {
  const AVCodecParameters* par = f->streams[index]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(par->codec_id);
  if (!codec) {
    error = "no decoder for its codec";
    return nullptr;
  }
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), par) < 0) {
    error = "cannot set up the decoder";
    return nullptr;
  }
  ctx->thread_count = 1;  // one decoding thread per video is the design
  if (int rc = avcodec_open2(ctx.get(), codec, nullptr); rc < 0) {
    error = "cannot open the decoder: " + AvError(rc);
    return nullptr;
  }
  return ctx;
}

bool OpenFile(const std::string& path, Opened& out, std::string& error) {
  AVFormatContext* raw = nullptr;
  if (int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); rc < 0) {
    error = "not a video file (" + AvError(rc) + ")";
    return false;
  }
  out.format.reset(raw);
  if (int rc = avformat_find_stream_info(raw, nullptr); rc < 0) {
    error = "unreadable streams (" + AvError(rc) + ")";
    return false;
  }
  out.videoIndex = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (out.videoIndex < 0) {
    error = "no video stream";
    return false;
  }
  AVStream* vs = raw->streams[out.videoIndex];
  if (vs->codecpar->width <= 0 || vs->codecpar->height <= 0 || vs->codecpar->width > 8192 ||
      vs->codecpar->height > 8192) {
    error = "no usable picture size";
    return false;
  }
  if (vs->duration > 0 && vs->time_base.den > 0)
    out.length = double(vs->duration) * av_q2d(vs->time_base);
  else if (raw->duration > 0)
    out.length = double(raw->duration) / AV_TIME_BASE;
  if (!(out.length > 0)) {
    error = "no duration";
    return false;
  }
  out.video = OpenDecoder(raw, out.videoIndex, error);
  if (!out.video) return false;
  out.audioIndex = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, out.videoIndex, nullptr, 0);
  if (out.audioIndex >= 0) {
    std::string ignored;
    out.audio = OpenDecoder(raw, out.audioIndex, ignored);
    if (!out.audio) out.audioIndex = -1;  // the picture plays without its sound
  }
  return true;
}

// The sound track between the decoder and the sound output: interleaved
// 16-bit stereo, oldest samples dropped when nobody listens.
class SoundRing : public engine::IAudioStream {
 public:
  static constexpr size_t kCapacityFrames = 2 * kRate;

  void Push(const int16_t* samples, size_t frames) {
    std::lock_guard lock(m_mutex);
    m_samples.insert(m_samples.end(), samples, samples + frames * kChannels);
    size_t cap = kCapacityFrames * kChannels;
    if (m_samples.size() > cap) m_samples.erase(m_samples.begin(), m_samples.begin() + (m_samples.size() - cap));
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_samples.clear();
  }
  void Read(int16_t* out, int frames) override {
    std::lock_guard lock(m_mutex);
    size_t want = size_t(frames) * kChannels;
    size_t n = std::min(want, m_samples.size());
    std::copy_n(m_samples.begin(), n, out);
    m_samples.erase(m_samples.begin(), m_samples.begin() + n);
    std::fill(out + n, out + want, int16_t(0));
  }

 private:
  std::mutex m_mutex;
  std::deque<int16_t> m_samples;
};

struct QueuedFrame {
  double time = 0;
  std::shared_ptr<const engine::PixelImage> image;
};

class FfmpegStream : public engine::IVideoStream {
 public:
  FfmpegStream(Opened opened, const FfmpegVideo::Options& o)
      : m_file(std::move(opened)), m_options(o), m_sound(std::make_shared<SoundRing>()) {
    m_outW = std::max(2, o.width);
    m_outH = std::max(2, o.height);
    m_worker = std::thread([this] { Decode(); });
  }
  ~FfmpegStream() override {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
  }

  double length() const override { return m_file.length; }
  int width() const override { return m_outW; }
  int height() const override { return m_outH; }
  std::shared_ptr<engine::IAudioStream> audio() override {
    return m_file.audio ? std::static_pointer_cast<engine::IAudioStream>(m_sound) : nullptr;
  }

  std::shared_ptr<const engine::PixelImage> FrameAt(double time) override {
    std::unique_lock lock(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::shared_ptr<const engine::PixelImage> next;
    for (;;) {
      while (!m_queue.empty() && (m_queue.front().time <= time + 1e-6 || !m_current)) {
        next = m_current = m_queue.front().image;
        m_queue.pop_front();
        m_wake.notify_all();
      }
      // A frame after `time` waiting means everything due has been seen.
      if (!m_options.strictTiming || m_stop || m_ended || !m_queue.empty()) break;
      if (m_shown.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    return next;
  }

  void Rewind() override {
    {
      std::lock_guard lock(m_mutex);
      m_queue.clear();
      m_current.reset();
      m_ended = false;
      m_rewind = true;
      ++m_generation;
    }
    m_sound->Clear();
    m_wake.notify_all();
  }

 private:
  // The decoding thread.
  void Decode() {
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    if (!packet || !frame) return;
    bool draining = false;
    for (;;) {
      uint64_t generation;
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] {
          return m_stop || m_rewind || (!m_ended && m_queue.size() < size_t(std::max(1, m_options.queueFrames)));
        });
        if (m_stop) return;
        if (m_rewind) {
          m_rewind = false;
          draining = false;
          lock.unlock();
          av_seek_frame(m_file.format.get(), -1, 0, AVSEEK_FLAG_BACKWARD);
          avcodec_flush_buffers(m_file.video.get());
          if (m_file.audio) avcodec_flush_buffers(m_file.audio.get());
          if (m_swr) swr_init(m_swr.get());
          continue;
        }
        generation = m_generation;
      }
      if (!draining) {
        int rc = av_read_frame(m_file.format.get(), packet.get());
        if (rc < 0) {
          // The end: what the decoders still hold comes out now.
          draining = true;
          avcodec_send_packet(m_file.video.get(), nullptr);
          DrainVideo(frame.get(), generation);
          std::lock_guard lock(m_mutex);
          if (generation == m_generation) m_ended = true;
          m_shown.notify_all();
          continue;
        }
        if (packet->stream_index == m_file.videoIndex) {
          if (avcodec_send_packet(m_file.video.get(), packet.get()) >= 0) DrainVideo(frame.get(), generation);
        } else if (packet->stream_index == m_file.audioIndex && m_file.audio) {
          if (avcodec_send_packet(m_file.audio.get(), packet.get()) >= 0) DrainAudio(frame.get());
        }
        av_packet_unref(packet.get());
      }
    }
  }

  void DrainVideo(AVFrame* frame, uint64_t generation) {
    while (avcodec_receive_frame(m_file.video.get(), frame) >= 0) {
      auto image = Convert(frame);
      double t = 0;
      int64_t pts = frame->best_effort_timestamp;
      if (pts != AV_NOPTS_VALUE) {
        AVStream* s = m_file.format->streams[m_file.videoIndex];
        t = double(pts - (s->start_time != AV_NOPTS_VALUE ? s->start_time : 0)) * av_q2d(s->time_base);
      }
      av_frame_unref(frame);
      if (!image) continue;
      std::lock_guard lock(m_mutex);
      if (generation != m_generation) return;  // decoded before a rewind
      m_queue.push_back({t, std::move(image)});
      m_shown.notify_all();
    }
  }

  void DrainAudio(AVFrame* frame) {
    while (avcodec_receive_frame(m_file.audio.get(), frame) >= 0) {
      if (!m_swr) {
        SwrContext* s = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&s, &stereo, AV_SAMPLE_FMT_S16, engine::IAudioStream::kRate, &frame->ch_layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr) < 0 ||
            swr_init(s) < 0) {
          swr_free(&s);
          av_frame_unref(frame);
          continue;
        }
        m_swr.reset(s);
      }
      int outMax = swr_get_out_samples(m_swr.get(), frame->nb_samples);
      if (outMax > 0) {
        m_pcm.resize(size_t(outMax) * 2);
        uint8_t* out = reinterpret_cast<uint8_t*>(m_pcm.data());
        int n = swr_convert(m_swr.get(), &out, outMax, const_cast<const uint8_t**>(frame->extended_data),
                            frame->nb_samples);
        if (n > 0) m_sound->Push(m_pcm.data(), size_t(n));
      }
      av_frame_unref(frame);
    }
  }

  // The picture fitted into the output size, black around it.
  std::shared_ptr<const engine::PixelImage> Convert(const AVFrame* f) {
    if (f->width <= 0 || f->height <= 0) return nullptr;
    if (!m_sws || f->width != m_srcW || f->height != m_srcH || f->format != m_srcFormat) {
      m_srcW = f->width;
      m_srcH = f->height;
      m_srcFormat = f->format;
      double scale = std::min(double(m_outW) / m_srcW, double(m_outH) / m_srcH);
      m_fitW = std::clamp(int(m_srcW * scale + 0.5) & ~1, 2, m_outW);
      m_fitH = std::clamp(int(m_srcH * scale + 0.5) & ~1, 2, m_outH);
      m_sws.reset(sws_getContext(m_srcW, m_srcH, static_cast<AVPixelFormat>(m_srcFormat), m_fitW, m_fitH,
                                 AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
      if (!m_sws) return nullptr;
    }
    auto img = std::make_shared<engine::PixelImage>();
    img->width = m_outW;
    img->height = m_outH;
    img->pitch = (m_outW + 15) & ~15;  // rows 64-byte aligned, as the scaler writes whole blocks
    const size_t words = size_t(img->pitch) * size_t(m_outH + 1) + 64;
    auto* mem = static_cast<uint32_t*>(av_malloc(words * 4));
    if (!mem) return nullptr;
    img->pixels = std::shared_ptr<uint32_t[]>(mem, [](uint32_t* p) { av_free(p); });
    const bool bars = m_fitW != m_outW || m_fitH != m_outH;
    if (bars) std::fill_n(mem, size_t(img->pitch) * size_t(m_outH), 0xFF000000u);
    const int x0 = (m_outW - m_fitW) / 2, y0 = (m_outH - m_fitH) / 2;
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(mem + size_t(y0) * img->pitch + x0), nullptr, nullptr, nullptr};
    int dstStride[4] = {img->pitch * 4, 0, 0, 0};
    sws_scale(m_sws.get(), f->data, f->linesize, 0, m_srcH, dst, dstStride);
    return img;
  }

  Opened m_file;
  FfmpegVideo::Options m_options;
  std::shared_ptr<SoundRing> m_sound;
  int m_outW = 0, m_outH = 0;
  // Decoding thread only.
  std::unique_ptr<SwsContext, SwsFree> m_sws;
  std::unique_ptr<SwrContext, SwrFree> m_swr;
  std::vector<int16_t> m_pcm;
  int m_srcW = 0, m_srcH = 0, m_srcFormat = -1, m_fitW = 0, m_fitH = 0;
  // Shared, under m_mutex.
  std::mutex m_mutex;
  std::condition_variable m_wake;   // the decoder: room in the queue, a rewind, the end
  std::condition_variable m_shown;  // the main thread: a frame decoded
  std::deque<QueuedFrame> m_queue;
  std::shared_ptr<const engine::PixelImage> m_current;
  uint64_t m_generation = 0;
  bool m_rewind = false;
  bool m_ended = false;
  bool m_stop = false;
  std::thread m_worker;
};

}  // namespace

FfmpegVideo::FfmpegVideo(Options options) : m_options(options) { av_log_set_level(AV_LOG_FATAL); }

FfmpegVideo::~FfmpegVideo() {
  std::vector<Worker> workers;
  {
    std::lock_guard lock(m_mutex);
    workers.swap(m_workers);
  }
  for (auto& w : workers) w.thread.join();
}

void FfmpegVideo::Spawn(std::function<void()> work) {
  std::lock_guard lock(m_mutex);
  // Those that are over are joined here, so a long session keeps none.
  for (auto it = m_workers.begin(); it != m_workers.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = m_workers.erase(it);
    } else {
      ++it;
    }
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  m_workers.push_back({std::thread([work = std::move(work), done] {
                         work();
                         done->store(true);
                       }),
                       done});
}

bool FfmpegVideo::ProbeFile(const std::string& path, std::string& error, double* seconds) {
  Opened o;
  if (!OpenFile(path, o, error)) return false;
  // A picture must really come out of it, not only a header that says so.
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  bool decoded = false;
  for (int reads = 0; !decoded && reads < 2000 && av_read_frame(o.format.get(), packet.get()) >= 0; ++reads) {
    if (packet->stream_index == o.videoIndex && avcodec_send_packet(o.video.get(), packet.get()) >= 0)
      decoded = avcodec_receive_frame(o.video.get(), frame.get()) >= 0;
    av_packet_unref(packet.get());
  }
  if (!decoded) {
    avcodec_send_packet(o.video.get(), nullptr);
    decoded = avcodec_receive_frame(o.video.get(), frame.get()) >= 0;
  }
  if (!decoded) {
    error = "no picture decodes";
    return false;
  }
  if (seconds) *seconds = o.length;
  return true;
}

std::unique_ptr<engine::IVideoStream> FfmpegVideo::OpenNow(const std::string& path, std::string& error) {
  Opened o;
  if (!OpenFile(path, o, error)) return nullptr;
  return std::make_unique<FfmpegStream>(std::move(o), m_options);
}

void FfmpegVideo::Open(const std::string& path, OpenDone done) {
  Options options = m_options;
  Spawn([options, path, done = std::move(done)]() mutable {
    std::string error;
    Opened o;
    // Kept in a box so the posted work stays copyable; the player owns the
    // stream from the moment it runs.
    auto box = std::make_shared<std::unique_ptr<engine::IVideoStream>>();
    if (OpenFile(path, o, error)) *box = std::make_unique<FfmpegStream>(std::move(o), options);
    engine::MainThreadQueue::Post([done = std::move(done), box, error]() mutable { done(std::move(*box), error); });
  });
}

void FfmpegVideo::Probe(const std::string& path, ProbeDone done) {
  Spawn([path, done = std::move(done)]() mutable {
    std::string error;
    bool ok = ProbeFile(path, error);
    engine::MainThreadQueue::Post([done = std::move(done), ok, error] { done(ok, error); });
  });
}

}  // namespace platform
