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
#include <cmath>
#include <mutex>

#include "engine/Audio.h"

namespace platform {

namespace {

// Reads one MP4 file through ffmpeg and turns it into fitted pictures and stereo samples. OpenFile
// is the gate shared by Open and Probe: it checks container, codec, size and length, then opens
// the decoders. After Open, Step moves one packet at a time from the container to its decoder, and
// the Drain functions convert what comes out. Probe needs no Impl: it decodes the file once in
// strict mode and compares the result with the header. One packet, frame, scaler and resampler are
// reused across steps, so calls on the same decoder must not overlap.
std::string AvError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

// These closers let unique_ptr own ffmpeg's C objects. Most of the free functions take the address
// of a pointer in order to null it; here that is the by-value parameter, so only the local copy is
// nulled.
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
  // Members are destroyed in reverse order, so both decoders go before the container.
  FormatPtr format;
  CodecPtr video;
  CodecPtr audio;
  int videoIndex = -1;
  // Negative when there is no sound to play, which includes a track whose decoder would not open.
  int audioIndex = -1;
  // In seconds; above 0 and at most kMaxVideoSeconds once OpenFile has succeeded.
  double length = 0;
};

// The readers a video may reach: the MP4/QuickTime container, H.264
// pictures and AAC sound, what the promo is made of. A downloaded file is
// never shown to the other demuxers and decoders ffmpeg carries.
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2";
// ffmpeg takes these by name and the error texts show them, while Allowed tests the same two by
// id: a codec added to one must be added to the other.
constexpr const char* kCodecs = "h264,aac";

bool Allowed(const AVCodecParameters* par) {
  return par->codec_id == AV_CODEC_ID_H264 || par->codec_id == AV_CODEC_ID_AAC;
}

// Null with `error` set on every failure; a half-built context is freed by its CodecPtr on the
// early returns.
CodecPtr OpenDecoder(AVFormatContext* f, int index, std::string& error) {
  const AVCodecParameters* par = f->streams[index]->codecpar;
  const AVCodec* codec = Allowed(par) ? avcodec_find_decoder(par->codec_id) : nullptr;
  if (!codec) {
    error = std::string("its codec is not one the game plays (") + avcodec_get_name(par->codec_id) + "; only " +
            kCodecs + ")";
    return nullptr;
  }
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), par) < 0) {
    error = "cannot set up the decoder";
    return nullptr;
  }
  ctx->thread_count = 1;  // one decoding thread per video is the design
  // A picture size changed midway cannot grow past what an advert shows.
  ctx->max_pixels = int64_t(kMaxVideoLongSide) * kMaxVideoShortSide;
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "codec_whitelist", kCodecs, 0);
  int rc = avcodec_open2(ctx.get(), codec, &opts);
  // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
  // not the open succeeded.
  av_dict_free(&opts);
  if (rc < 0) {
    error = "cannot open the decoder: " + AvError(rc);
    return nullptr;
  }
  return ctx;
}

// The cheap header checks come first, so a video that is too large or too long is refused before a
// decoder is opened for it. On failure `out` may be partly filled; its owning pointers release
// what was opened.
bool OpenFile(const std::string& path, Opened& out, std::string& error) {
  // A damaged file is reported once, by the caller, not line by line.
  static std::once_flag quiet;
  // The log level is global to the process, so this also quiets any other use of ffmpeg in it.
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
  AVFormatContext* raw = nullptr;
  // The container is named, not guessed from the bytes, and nothing the
  // file says may open another file or address.
  const AVInputFormat* mov = av_find_input_format("mov");
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "format_whitelist", kContainers, 0);
  av_dict_set(&opts, "codec_whitelist", kCodecs, 0);
  av_dict_set(&opts, "protocol_whitelist", "file", 0);
  int rc = avformat_open_input(&raw, path.c_str(), mov, &opts);
  av_dict_free(&opts);
  if (rc < 0) {
    error = "not an MP4 video (" + AvError(rc) + ")";
    return false;
  }
  // Ownership passes to `out` only after a successful open, since a failed avformat_open_input
  // frees the context itself. `raw` stays in use below as a plain alias.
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
  if (!Allowed(vs->codecpar)) {
    error = std::string("its codec is not one the game plays (") + avcodec_get_name(vs->codecpar->codec_id) +
            "; only " + kCodecs + ")";
    return false;
  }
  const int w = vs->codecpar->width, h = vs->codecpar->height;
  if (w <= 0 || h <= 0) {
    error = "no usable picture size";
    return false;
  }
  // Compared by long and short side, so orientation does not matter: 1920x1080 and 1080x1920 both
  // pass, while 1200x1200 fails because its short side is over 1080.
  if (std::max(w, h) > kMaxVideoLongSide || std::min(w, h) > kMaxVideoShortSide) {
    error = "its pictures are " + std::to_string(w) + "x" + std::to_string(h) + ", larger than an advert needs (" +
            std::to_string(kMaxVideoShortSide) + "x" + std::to_string(kMaxVideoLongSide) + " at most)";
    return false;
  }
  // The video stream's own duration is preferred, counted in its time base: 166400 ticks of
  // 1/12800 s make 13 s. The container's duration, in microseconds, is the fallback.
  if (vs->duration > 0 && vs->time_base.den > 0)
    out.length = double(vs->duration) * av_q2d(vs->time_base);
  else if (raw->duration > 0)
    out.length = double(raw->duration) / AV_TIME_BASE;
  if (!(out.length > 0)) {
    error = "no duration";
    return false;
  }
  if (out.length > kMaxVideoSeconds) {
    error = "it lasts " + std::to_string(std::lround(out.length)) + " s, longer than an advert (" +
            std::to_string(std::lround(kMaxVideoSeconds)) + " s at most)";
    return false;
  }
  out.video = OpenDecoder(raw, out.videoIndex, error);
  if (!out.video) return false;
  // Passing the video's index asks for a sound track that belongs with that picture track.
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
  // Packet and frame are allocated once and refilled at each step; Open checks both for null
  // before anything uses them.
  std::unique_ptr<AVPacket, PacketFree> packet{av_packet_alloc()};
  std::unique_ptr<AVFrame, FrameFree> frame{av_frame_alloc()};
  std::unique_ptr<SwsContext, SwsFree> sws;
  std::unique_ptr<SwrContext, SwrFree> swr;
  // The source size and format the scaler was built for, and the size it scales to; Convert
  // rebuilds it when a frame differs.
  int srcW = 0, srcH = 0, srcFormat = -1, fitW = 0, fitH = 0;
  // Set when reading stops; Step then returns false at once until Rewind clears it.
  bool ended = false;

  // One packet may yield no picture or several, because the decoder holds pictures back to put
  // them in display order. The loop therefore runs until the decoder has nothing more to give, or
  // reports an error.
  void DrainVideo(std::vector<Picture>& pictures) {
    while (avcodec_receive_frame(file.video.get(), frame.get()) >= 0) {
      auto image = Convert(frame.get());
      double t = 0;
      int64_t pts = frame->best_effort_timestamp;
      if (pts != AV_NOPTS_VALUE) {
        AVStream* s = file.format->streams[file.videoIndex];
        // Time counts from the stream's own start: with a start of 1024, a timestamp of 1536 and a
        // time base of 1/12800, t is 512 / 12800 = 0.04 s. A frame without a timestamp keeps 0.
        t = double(pts - (s->start_time != AV_NOPTS_VALUE ? s->start_time : 0)) * av_q2d(s->time_base);
      }
      // Convert has copied the pixels and t is already computed, so the frame's buffers can go
      // back to the decoder.
      av_frame_unref(frame.get());
      if (image) pictures.push_back({t, std::move(image)});
    }
  }

  void DrainAudio(std::vector<int16_t>& sound) {
    while (avcodec_receive_frame(file.audio.get(), frame.get()) >= 0) {
      // Built from the first decoded frame, which states the real layout, format and rate. If that
      // fails, `swr` stays null, the frame's sound is dropped and the next frame tries again.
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
      // An upper bound that counts samples still inside the resampler. The vector grows by that
      // much and is then cut to what was written: with 100 values present, a bound of 1056 and
      // 1024 frames converted, it goes to 2212 and back to 2148.
      int outMax = swr_get_out_samples(swr.get(), frame->nb_samples);
      if (outMax > 0) {
        const size_t at = sound.size();
        sound.resize(at + size_t(outMax) * engine::IAudioStream::kChannels);
        // Taken after the resize, which may move the buffer. Packed 16-bit output needs just this
        // one plane.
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
    // A failed sws_getContext leaves `sws` null, so the next frame comes in here again even if its
    // size is unchanged.
    if (!sws || f->width != srcW || f->height != srcH || f->format != srcFormat) {
      srcW = f->width;
      srcH = f->height;
      srcFormat = f->format;
      double scale = std::min(double(outW) / srcW, double(outH) / srcH);
      // The smaller ratio keeps the whole picture visible, and sizes are rounded down to even. For
      // 1920x1080 into 540x960 the scale is 0.28125, giving 540x304. The clamp needs outW and outH
      // to be at least 2, which Open ensures.
      fitW = std::clamp(int(srcW * scale + 0.5) & ~1, 2, outW);
      fitH = std::clamp(int(srcH * scale + 0.5) & ~1, 2, outH);
      sws.reset(sws_getContext(srcW, srcH, static_cast<AVPixelFormat>(srcFormat), fitW, fitH, AV_PIX_FMT_BGRA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr));
      if (!sws) return nullptr;
    }
    auto img = std::make_shared<engine::PixelImage>();
    img->width = outW;
    img->height = outH;
    // Pitch is in pixels, not bytes: a width of 540 gives 544, or 2176 bytes a row.
    img->pitch = (outW + 15) & ~15;  // rows 64-byte aligned, as the scaler writes whole blocks
    const size_t words = size_t(img->pitch) * size_t(outH + 1) + 64;
    auto* mem = static_cast<uint32_t*>(av_malloc(words * 4));
    if (!mem) return nullptr;
    // Memory from av_malloc must go back through av_free, so the shared pointer carries its own
    // deleter.
    img->pixels = std::shared_ptr<uint32_t[]>(mem, [](uint32_t* p) { av_free(p); });
    const bool bars = fitW != outW || fitH != outH;
    // Opaque black, needed only when the scaler will not cover the whole output.
    if (bars) std::fill_n(mem, size_t(img->pitch) * size_t(outH), 0xFF000000u);
    const int x0 = (outW - fitW) / 2, y0 = (outH - fitH) / 2;
    // Starts the scaler at the fitted picture's corner: 304 rows in 960 leave 328 above. BGRA
    // bytes read as 0xAARRGGBB words on a little-endian machine.
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(mem + size_t(y0) * img->pitch + x0), nullptr, nullptr, nullptr};
    int dstStride[4] = {img->pitch * 4, 0, 0, 0};
    sws_scale(sws.get(), f->data, f->linesize, 0, srcH, dst, dstStride);
    return img;
  }
};

FfmpegDecoder::FfmpegDecoder(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
FfmpegDecoder::~FfmpegDecoder() = default;

std::unique_ptr<FfmpegDecoder> FfmpegDecoder::Open(const std::string& path, int width, int height, std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->packet || !impl->frame) {
    error = "out of memory";
    return nullptr;
  }
  if (!OpenFile(path, impl->file, error)) return nullptr;
  impl->outW = std::max(2, width);
  impl->outH = std::max(2, height);
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<FfmpegDecoder>(new FfmpegDecoder(std::move(impl)));
}

bool FfmpegDecoder::Probe(const std::string& path, std::string& error, double* seconds) {
  Opened o;
  if (!OpenFile(path, o, error)) return false;
  // Every packet read and decoded, strictly: a file cut short or spliced
  // from two fails here, not halfway through an advert.
  for (AVCodecContext* c : {o.video.get(), o.audio.get()})
    if (c) c->err_recognition = AV_EF_CRCCHECK | AV_EF_BITSTREAM | AV_EF_BUFFER | AV_EF_EXPLODE;
  // Nobody looks at these pictures: the deblocking, which finds no errors,
  // is skipped (a third of the time).
  o.video->skip_loop_filter = AVDISCARD_ALL;
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  AVStream* vs = o.format->streams[o.videoIndex];
  const int64_t start = vs->start_time != AV_NOPTS_VALUE ? vs->start_time : 0;
  // `packets` counts video packets read, `pictures` the undamaged ones decoded; `lastEnd` is the
  // latest picture end, in ticks of the video's time base.
  int64_t packets = 0, pictures = 0, lastEnd = 0;
  // Frames that came out of a decoder; false on a damaged one.
  auto drain = [&](AVCodecContext* c, bool isVideo) {
    for (;;) {
      int rc = avcodec_receive_frame(c, frame.get());
      // EAGAIN means the decoder wants another packet, EOF that it is fully drained; neither is an
      // error.
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) {
        error = "it does not decode (" + AvError(rc) + ")";
        return false;
      }
      const bool damaged = frame->decode_error_flags != 0 || (frame->flags & AV_FRAME_FLAG_CORRUPT);
      if (isVideo && !damaged) {
        ++pictures;
        if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
          lastEnd = std::max(lastEnd, frame->best_effort_timestamp - start + std::max<int64_t>(frame->pkt_duration, 0));
      }
      av_frame_unref(frame.get());
      if (damaged) {
        error = "a damaged picture or sound";
        return false;
      }
    }
  };
  // A null packet tells the decoder that no input follows, which makes it release the pictures it
  // still holds.
  auto send = [&](AVCodecContext* c, const AVPacket* p, bool isVideo) {
    if (int rc = avcodec_send_packet(c, p); rc < 0 && rc != AVERROR_EOF) {
      error = "it does not decode (" + AvError(rc) + ")";
      return false;
    }
    return drain(c, isVideo);
  };
  for (;;) {
    int rc = av_read_frame(o.format.get(), packet.get());
    if (rc == AVERROR_EOF) break;
    if (rc < 0) {
      error = "it cannot be read to its end (" + AvError(rc) + ")";
      return false;
    }
    // Failure is kept in a flag so that the packet is released before returning. Packets of other
    // streams are read and skipped.
    bool ok = true;
    if (packet->flags & AV_PKT_FLAG_CORRUPT) {
      error = "it ends before its last picture";
      ok = false;
    } else if (packet->stream_index == o.videoIndex) {
      ++packets;
      ok = send(o.video.get(), packet.get(), true);
    } else if (packet->stream_index == o.audioIndex) {
      ok = send(o.audio.get(), packet.get(), false);
    }
    av_packet_unref(packet.get());
    if (!ok) return false;
  }
  if (!send(o.video.get(), nullptr, true) || (o.audio && !send(o.audio.get(), nullptr, false))) return false;
  // What the header promised: every picture there, and as long as it says.
  if (vs->nb_frames > 0 && (packets != vs->nb_frames || pictures != vs->nb_frames)) {
    error = "it holds " + std::to_string(pictures) + " of the " + std::to_string(vs->nb_frames) +
            " pictures its header lists";
    return false;
  }
  if (pictures == 0) {
    error = "no picture decodes";
    return false;
  }
  const double played = double(lastEnd) * av_q2d(vs->time_base);
  // The tolerance is 5% of the length but at least half a second: 0.65 s for a 13 s video, 0.5 s
  // for a 5 s one.
  if (std::abs(played - o.length) > std::max(0.5, o.length * 0.05)) {
    error = "its pictures last " + std::to_string(played) + " s, its header says " + std::to_string(o.length) + " s";
    return false;
  }
  if (seconds) *seconds = o.length;
  return true;
}

double FfmpegDecoder::length() const { return m->file.length; }
bool FfmpegDecoder::hasSound() const { return m->file.audio != nullptr; }
int FfmpegDecoder::width() const { return m->outW; }
int FfmpegDecoder::height() const { return m->outH; }

// Adds to both vectors without clearing them. A true result may come with nothing added, as when
// the packet belongs to another stream or the decoder needs more input.
bool FfmpegDecoder::Step(std::vector<Picture>& pictures, std::vector<int16_t>& sound) {
  if (m->ended) return false;
  AVPacket* packet = m->packet.get();
  // A read error counts as the end, just like the real end of the file.
  if (av_read_frame(m->file.format.get(), packet) < 0) {
    // The end: what the decoders still hold comes out now.
    m->ended = true;
    avcodec_send_packet(m->file.video.get(), nullptr);
    m->DrainVideo(pictures);
    return false;
  }
  if (packet->stream_index == m->file.videoIndex) {
    // A packet the decoder refuses is skipped, and playing goes on with the next one.
    if (avcodec_send_packet(m->file.video.get(), packet) >= 0) m->DrainVideo(pictures);
  } else if (packet->stream_index == m->file.audioIndex && m->file.audio) {
    if (avcodec_send_packet(m->file.audio.get(), packet) >= 0) m->DrainAudio(sound);
  }
  av_packet_unref(packet);
  return true;
}

void FfmpegDecoder::Rewind() {
  m->ended = false;
  // With stream -1 the target is in ffmpeg's global time units; the backward flag picks a key
  // frame at or before it.
  av_seek_frame(m->file.format.get(), -1, 0, AVSEEK_FLAG_BACKWARD);
  // Drops pictures from the old position and ends the drained state; without this a decoder that
  // reached the end would take no more packets.
  avcodec_flush_buffers(m->file.video.get());
  if (m->file.audio) avcodec_flush_buffers(m->file.audio.get());
  // Initialising again discards samples left from before the jump and keeps the conversion
  // settings.
  if (m->swr) swr_init(m->swr.get());
}

}  // namespace platform
