// One video file decoded in order; see FfmpegDecoder.h.
#include "platform/media/FfmpegDecoder.h"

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
#include <mutex>

#include "engine/Audio.h"

namespace platform {

namespace {

// Reads one media file through libavformat and turns its packets into BGRA pictures and 16-bit
// stereo sound. OpenFile does the checks that Open and Probe share; Open keeps the result in Impl,
// while Probe decodes up to the first picture and then drops everything. Each Step reads one
// packet, sends it to the decoder of its stream and drains that decoder through DrainVideo or
// DrainAudio. Impl reuses a single packet and frame without a lock, so calls on one decoder must
// not overlap. Once Step has returned false, only Rewind makes it read again.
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
  // Declared first, so it is destroyed last, after the decoders made from its streams.
  FormatPtr format;
  CodecPtr video;
  CodecPtr audio;
  int videoIndex = -1;
  // Stays -1 when there is no sound track, and goes back to -1 when its decoder does not open.
  int audioIndex = -1;
  // In seconds, and above zero once OpenFile has succeeded.
  double length = 0;
};

// Builds a decoder from the stream's parameters. The CodecPtr frees a half-made context on the
// early returns, which give null with `error` set.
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

// Fills `out` step by step. After a failure it may be partly filled, and its destructor releases
// what was opened. Picture, size and length are required; sound is not.
bool OpenFile(const std::string& path, Opened& out, std::string& error) {
  // A damaged file is reported once, by the caller, not line by line.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
  AVFormatContext* raw = nullptr;
  if (int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); rc < 0) {
    error = "not a video file (" + AvError(rc) + ")";
    return false;
  }
  // Owned from here on, so each later return closes the file. When avformat_open_input fails it
  // leaves nothing to close.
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
  // The stream's own duration comes first, in its time base: 900000 units of 1/90000 make 10
  // seconds. The container's, in microseconds, is the fallback.
  if (vs->duration > 0 && vs->time_base.den > 0)
    out.length = double(vs->duration) * av_q2d(vs->time_base);
  else if (raw->duration > 0)
    out.length = double(raw->duration) / AV_TIME_BASE;
  // Catches the zero left when neither place had a duration, and would refuse a NaN as well.
  if (!(out.length > 0)) {
    error = "no duration";
    return false;
  }
  out.video = OpenDecoder(raw, out.videoIndex, error);
  if (!out.video) return false;
  // Naming the video stream as the related one prefers sound from the same program when a file
  // holds several.
  out.audioIndex = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, out.videoIndex, nullptr, 0);
  if (out.audioIndex >= 0) {
    std::string ignored;
    out.audio = OpenDecoder(raw, out.audioIndex, ignored);
    if (!out.audio) out.audioIndex = -1;  // the picture plays without its sound
  }
  return true;
}

}  // namespace

struct FfmpegDecoder::Impl {
  Opened file;
  int outW = 0, outH = 0;
  // Either allocation may give null; Open checks both before anything uses them.
  std::unique_ptr<AVPacket, PacketFree> packet{av_packet_alloc()};
  std::unique_ptr<AVFrame, FrameFree> frame{av_frame_alloc()};
  std::unique_ptr<SwsContext, SwsFree> sws;
  std::unique_ptr<SwrContext, SwrFree> swr;
  // The source size and format the current scaler was made for, and the size the picture takes
  // inside the output. Convert keeps them in step with `sws`.
  int srcW = 0, srcH = 0, srcFormat = -1, fitW = 0, fitH = 0;
  bool ended = false;

  // One packet may yield no picture or several, so this takes frames until the decoder has none to
  // give.
  void DrainVideo(std::vector<Picture>& pictures) {
    while (avcodec_receive_frame(file.video.get(), frame.get()) >= 0) {
      auto image = Convert(frame.get());
      double t = 0;
      int64_t pts = frame->best_effort_timestamp;
      if (pts != AV_NOPTS_VALUE) {
        AVStream* s = file.format->streams[file.videoIndex];
        // Counts from the stream's start: with a time base of 1/90000, a start of 9000 and a pts
        // of 12000, the picture is due at 3000/90000, about 0.033 seconds.
        t = double(pts - (s->start_time != AV_NOPTS_VALUE ? s->start_time : 0)) * av_q2d(s->time_base);
      }
      // Only after the timestamp is read and the pixels are converted, since unref resets the
      // frame's fields and drops its buffers.
      av_frame_unref(frame.get());
      if (image) pictures.push_back({t, std::move(image)});
    }
  }

  void DrainAudio(std::vector<int16_t>& sound) {
    while (avcodec_receive_frame(file.audio.get(), frame.get()) >= 0) {
      // Made from the first decoded frame, which tells the real layout, format and rate. If that
      // fails the frame is dropped and the next one tries again.
      if (!swr) {
        SwrContext* s = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&s, &stereo, AV_SAMPLE_FMT_S16, engine::IAudioStream::kRate, &frame->ch_layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr) < 0 ||
            swr_init(s) < 0) {
          swr_free(&s);
          av_frame_unref(frame.get());
          continue;
        }
        swr.reset(s);
      }
      // An upper bound that includes samples still held in the resampler. The vector grows by that
      // much and is then cut to the count really written, with an error counting as zero.
      int outMax = swr_get_out_samples(swr.get(), frame->nb_samples);
      if (outMax > 0) {
        const size_t at = sound.size();
        sound.resize(at + size_t(outMax) * engine::IAudioStream::kChannels);
        uint8_t* out = reinterpret_cast<uint8_t*>(sound.data() + at);
        int n =
            swr_convert(swr.get(), &out, outMax, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        sound.resize(at + size_t(std::max(n, 0)) * engine::IAudioStream::kChannels);
      }
      av_frame_unref(frame.get());
    }
  }

  // The picture fitted into the output size, black around it.
  std::shared_ptr<const engine::PixelImage> Convert(const AVFrame* f) {
    if (f->width <= 0 || f->height <= 0) return nullptr;
    // Setting up a scaler is costly, so it is kept until the incoming size or format changes.
    if (!sws || f->width != srcW || f->height != srcH || f->format != srcFormat) {
      srcW = f->width;
      srcH = f->height;
      srcFormat = f->format;
      // The smaller ratio keeps the whole picture visible. 1920x1080 into 540x960 gives 0.28125,
      // so 540 by 303.75, rounded to 304. Sides are made even and kept between 2 and the output
      // size.
      double scale = std::min(double(outW) / srcW, double(outH) / srcH);
      fitW = std::clamp(int(srcW * scale + 0.5) & ~1, 2, outW);
      fitH = std::clamp(int(srcH * scale + 0.5) & ~1, 2, outH);
      // BGRA bytes read as little-endian 32-bit words are 0xAARRGGBB.
      sws.reset(sws_getContext(srcW, srcH, static_cast<AVPixelFormat>(srcFormat), fitW, fitH, AV_PIX_FMT_BGRA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr));
      if (!sws) return nullptr;
    }
    auto img = std::make_shared<engine::PixelImage>();
    img->width = outW;
    img->height = outH;
    // Counted in pixels, not bytes: a width of 540 gives a pitch of 544.
    img->pitch = (outW + 15) & ~15;  // rows 64-byte aligned, as the scaler writes whole blocks
    // One spare row and 64 more words leave room for block writes that run past the last row.
    const size_t words = size_t(img->pitch) * size_t(outH + 1) + 64;
    auto* mem = static_cast<uint32_t*>(av_malloc(words * 4));
    if (!mem) return nullptr;
    // Memory from av_malloc must go back through av_free, hence the deleter.
    img->pixels = std::shared_ptr<uint32_t[]>(mem, [](uint32_t* p) { av_free(p); });
    const bool bars = fitW != outW || fitH != outH;
    // Opaque black, needed only where the scaled picture leaves part of the output uncovered.
    if (bars) std::fill_n(mem, size_t(img->pitch) * size_t(outH), 0xFF000000u);
    const int x0 = (outW - fitW) / 2, y0 = (outH - fitH) / 2;
    // The top left corner of the centred picture: 304 rows in 960 start at row 328. The stride
    // below is in bytes, so the pitch is multiplied by 4.
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(mem + size_t(y0) * img->pitch + x0), nullptr, nullptr, nullptr};
    int dstStride[4] = {img->pitch * 4, 0, 0, 0};
    sws_scale(sws.get(), f->data, f->linesize, 0, srcH, dst, dstStride);
    return img;
  }
};

FfmpegDecoder::FfmpegDecoder(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
FfmpegDecoder::~FfmpegDecoder() = default;

std::unique_ptr<FfmpegDecoder> FfmpegDecoder::Open(const std::string& path, int width, int height, std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->packet || !impl->frame) {
    error = "out of memory";
    return nullptr;
  }
  if (!OpenFile(path, impl->file, error)) return nullptr;
  // Convert clamps the fitted size between 2 and these, which needs them to be at least 2.
  impl->outW = std::max(2, width);
  impl->outH = std::max(2, height);
  return std::unique_ptr<FfmpegDecoder>(new FfmpegDecoder(std::move(impl)));
}

bool FfmpegDecoder::Probe(const std::string& path, std::string& error, double* seconds) {
  Opened o;
  if (!OpenFile(path, o, error)) return false;
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  bool decoded = false;
  // The limit counts packets of all streams, so a long file that never yields a picture cannot
  // keep the probe reading to its end.
  for (int reads = 0; !decoded && reads < 2000 && av_read_frame(o.format.get(), packet.get()) >= 0; ++reads) {
    if (packet->stream_index == o.videoIndex && avcodec_send_packet(o.video.get(), packet.get()) >= 0)
      decoded = avcodec_receive_frame(o.video.get(), frame.get()) >= 0;
    av_packet_unref(packet.get());
  }
  if (!decoded) {
    // A null packet makes the decoder release pictures it was holding back, which is how a very
    // short file may give its only one.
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

double FfmpegDecoder::length() const { return m->file.length; }
bool FfmpegDecoder::hasSound() const { return m->file.audio != nullptr; }
int FfmpegDecoder::width() const { return m->outW; }
int FfmpegDecoder::height() const { return m->outH; }

// Appends to both vectors and clears neither. True means only that a packet was read: it may have
// belonged to another stream or produced nothing yet.
bool FfmpegDecoder::Step(std::vector<Picture>& pictures, std::vector<int16_t>& sound) {
  if (m->ended) return false;
  AVPacket* packet = m->packet.get();
  if (av_read_frame(m->file.format.get(), packet) < 0) {
    // The end: what the decoders still hold comes out now.
    m->ended = true;
    avcodec_send_packet(m->file.video.get(), nullptr);
    m->DrainVideo(pictures);
    return false;
  }
  if (packet->stream_index == m->file.videoIndex) {
    if (avcodec_send_packet(m->file.video.get(), packet) >= 0) m->DrainVideo(pictures);
  } else if (packet->stream_index == m->file.audioIndex && m->file.audio) {
    if (avcodec_send_packet(m->file.audio.get(), packet) >= 0) m->DrainAudio(sound);
  }
  av_packet_unref(packet);
  return true;
}

// Flushing drops frames from before the seek and also takes the decoder out of the draining state
// the end put it in; without it no further packet would be accepted. Initialising the resampler
// again discards its leftover samples.
void FfmpegDecoder::Rewind() {
  m->ended = false;
  av_seek_frame(m->file.format.get(), -1, 0, AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(m->file.video.get());
  if (m->file.audio) avcodec_flush_buffers(m->file.audio.get());
  if (m->swr) swr_init(m->swr.get());
}

}  // namespace platform
