// Video through the page's video element; see WebVideo.h.
#include "platform/web/WebVideo.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "engine/MainThreadQueue.h"

namespace platform {

namespace {

// The page's side: one element per id, off screen. Events come back
// through quiz_video_event.
// The page's JavaScript, kept as written.
// clang-format off
EM_JS(int, quiz_video_load, (const char* pathPtr, int probe, double timeoutMs), {
  const V = Module.quizVideos || (Module.quizVideos = {next : 1, els : {}});
  if (!V.hiding) {
    // A hidden page is left in silence; the game plays on when shown.
    V.hiding = true;
    // Added once for all videos. It pauses the elements but leaves their want flag set, so
    // quiz_video_follow starts them again when the page is back.
    document.addEventListener(
        'visibilitychange', () => {
          if (!document.hidden) return;
          for (const id in V.els) V.els[id].el.pause();
        });
  }
  const path = UTF8ToString(pathPtr);
  let bytes;
  try {
    bytes = FS.readFile(path);
  } catch (e) {
    // No id was taken and no event will follow, so Open and Probe report this failure themselves.
    return -1;
  }
  const id = V.next++;
  const el = document.createElement('video');
  const url = URL.createObjectURL(new Blob([bytes], {
    type:
      'video/mp4'
  }));
  const v = V.els[id] = {el, url, frames : 0, captured : -1, want : false, done : false};
  const report = (kind, text) => {
    if (v.done) return;
    v.done = true;
    clearTimeout(v.timer);
    v.error = text || '';
    Module._quiz_video_event(id, kind, el.duration || 0, el.videoWidth || 0, el.videoHeight || 0);
  };
  el.muted = true;
  el.playsInline = true;
  el.preload = 'auto';
  el.addEventListener(
      'error', () => {
        const codes = [ '', 'aborted', 'a network error', 'a decoding error', 'a format the browser cannot play' ];
        report(2, 'The video cannot be played (' + (codes[el.error ? el.error.code : 0] || 'unknown error') + ')');
      });
  el.addEventListener(
      probe ? 'loadedmetadata' : 'loadeddata', () => {
        if (!isFinite(el.duration) || el.duration <= 0 || !el.videoWidth || !el.videoHeight)
          report(2, 'The video has no length or no picture');
        else
          report(1);
      });
  v.timer = setTimeout(() => report(2, 'The video did not load in time'), timeoutMs);
  // A counter of the pictures the element has shown, where the browser tells.
  if (el.requestVideoFrameCallback) {
    // The browser calls back for one picture per request, so the counter asks again each time,
    // until quiz_video_free has removed the entry.
    const count = () => {
      v.frames++;
      if (V.els[id]) el.requestVideoFrameCallback(count);
    };
    el.requestVideoFrameCallback(count);
  }
  el.src = url;
  return id;
});

// Allocated with malloc for ErrorText to free. The text lives in the element's entry, so it must
// be read before quiz_video_free; afterwards only the general message is left.
EM_JS(char*, quiz_video_error, (int id), {
  const v = Module.quizVideos.els[id];
  const s = v && v.error ? v.error : 'The video cannot be played';
  const size = lengthBytesUTF8(s) + 1;
  const p = _malloc(size);
  stringToUTF8(s, p, size);
  return p;
});

// The entry goes first, so a second call finds nothing and returns. Dropping the source and
// loading again makes the element let go of the file, and revoking the address releases the copy
// of its bytes.
EM_JS(void, quiz_video_free, (int id), {
  const V = Module.quizVideos;
  const v = V && V.els[id];
  if (!v) return;
  delete V.els[id];
  clearTimeout(v.timer);
  v.el.pause();
  v.el.removeAttribute('src');
  v.el.load();
  URL.revokeObjectURL(v.url);
});

// Follows the player's time; 1 when a picture not yet copied is showing.
EM_JS(int, quiz_video_follow, (int id, double time), {
  const v = Module.quizVideos.els[id];
  if (!v) return 0;
  const el = v.el;
  if (Math.abs(el.currentTime - time) > 0.25 && !el.seeking) el.currentTime = Math.min(time, el.duration || time);
  if (v.want && el.paused && !el.ended && !document.hidden) {
    el.play().catch(() => {
      // Sound needs a press on the page first: the picture goes on quietly.
      el.muted = true;
      if (v.want) el.play().catch(() => {});
    });
  }
  if (el.seeking || el.readyState < 2) return 0;
  const mark = el.requestVideoFrameCallback ? v.frames : el.currentTime;
  return mark != v.captured ? 1 : 0;
});

// Draws the current picture, scaled to w by h, and copies w * h * 4 bytes to out. Recording the
// mark in captured is what lets quiz_video_follow answer 0 until another picture shows.
EM_JS(void, quiz_video_capture, (int id, unsigned char* out, int w, int h), {
  const V = Module.quizVideos;
  const v = V.els[id];
  if (!V.canvas) {
    V.canvas = document.createElement('canvas');
    // Pixels are read back for every picture copied; the hint lets the browser keep the canvas
    // where reading is cheap.
    V.ctx = V.canvas.getContext('2d', {willReadFrequently : true});
  }
  if (V.canvas.width != w || V.canvas.height != h) {
    // One canvas serves all videos. Setting its size clears and reallocates it, so that is done
    // only when the size differs.
    V.canvas.width = w;
    V.canvas.height = h;
  }
  V.ctx.drawImage(v.el, 0, 0, w, h);
  HEAPU8.set(V.ctx.getImageData(0, 0, w, h).data, out);
  v.captured = v.el.requestVideoFrameCallback ? v.frames : v.el.currentTime;
});

// Forgetting the captured mark makes the first picture count as new again, even if it was the last
// one copied.
EM_JS(void, quiz_video_rewind, (int id), {
  const v = Module.quizVideos.els[id];
  if (!v) return;
  v.el.currentTime = 0;
  v.captured = -1;
});

// Turning sound on does not start the element: it sets want, and the next quiz_video_follow plays
// it. The volume is clamped because the element throws on values outside 0 to 1.
EM_JS(void, quiz_video_sound, (int id, int on, double volume), {
  const v = Module.quizVideos.els[id];
  if (!v) return;
  v.want = !!on;
  if (!on) {
    v.el.pause();
    return;
  }
  v.el.volume = Math.max(0, Math.min(1, volume));
  v.el.muted = volume <= 0;
});
// clang-format on

struct Waiting {
  // Tells which callback is set: probed when true, opened when false.
  bool probe = false;
  WebVideo::OpenDone opened;
  WebVideo::ProbeDone probed;
};
// Loads that have started but not yet reported, by element id. Load adds an entry and
// quiz_video_event takes it out.
std::map<int, Waiting>& Pending() {
  static std::map<int, Waiting> pending;
  return pending;
}

std::string ErrorText(int id) {
  char* p = quiz_video_error(id);
  std::string s(p);
  std::free(p);
  return s;
}

// Owns the page's element from the moment the load has succeeded, and frees it when destroyed. The
// track holds just the id and may live longer; its calls then find no entry and do nothing.
class ElementStream : public engine::IVideoStream {
 public:
  ElementStream(int id, double length, int w, int h)
      : m_id(id), m_length(length), m_w(w), m_h(h), m_track(std::make_shared<ElementTrack>(id)) {}
  ~ElementStream() override { quiz_video_free(m_id); }
  double length() const override { return m_length; }
  int width() const override { return m_w; }
  int height() const override { return m_h; }

  // Gives null when there is nothing new to copy: the picture was already taken, or the element is
  // seeking or has no data yet. The element plays on its own clock and is moved only when more
  // than 0.25 s off: asked for 3.0, it is left alone at 2.8 but sent to 3.0 from 2.7.
  std::shared_ptr<const engine::PixelImage> FrameAt(double time) override {
    if (!quiz_video_follow(m_id, time)) return nullptr;
    auto img = engine::PixelImage::Make(m_w, m_h);
    uint32_t* px = img->pixels.get();
    quiz_video_capture(m_id, reinterpret_cast<unsigned char*>(px), m_w, m_h);
    // The canvas gives bytes R, G, B, A; the engine's words are 0xAARRGGBB.
    const size_t n = static_cast<size_t>(m_w) * static_cast<size_t>(m_h);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t v = px[i];
      // Swaps the first and third bytes and keeps green and alpha. The bytes 11 22 33 FF read as
      // the little-endian word 0xFF332211 and become 0xFF112233.
      px[i] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
    }
    return img;
  }
  void Rewind() override { quiz_video_rewind(m_id); }
  std::shared_ptr<engine::IAudioStream> audio() override { return m_track; }

 private:
  int m_id;
  double m_length;
  int m_w, m_h;
  std::shared_ptr<ElementTrack> m_track;
};

int Load(const std::string& path, Waiting waiting) {
  const int id = quiz_video_load(path.c_str(), waiting.probe ? 1 : 0, WebVideo::kProbeSeconds * 1000);
  // Registering after the call is early enough: the element's events come from the browser's event
  // loop, not from inside quiz_video_load. On failure the callbacks in waiting are dropped, which
  // is why callers keep a copy.
  if (id > 0) Pending()[id] = std::move(waiting);
  return id;
}

}  // namespace

void ElementTrack::Read(int16_t* out, int frames) {
  // The element plays its own sound, so anyone reading this track as samples gets silence.
  std::memset(out, 0, sizeof(int16_t) * static_cast<size_t>(frames) * kChannels);
}

void ElementTrack::Sound(float volume) const { quiz_video_sound(m_element, 1, volume); }

void ElementTrack::Silence() const { quiz_video_sound(m_element, 0, 0); }

void WebVideo::Open(const std::string& path, OpenDone done) {
  Waiting w;
  w.opened = std::move(done);
  // Copied before w is moved into Load, which does not give it back on failure.
  OpenDone failed = w.opened;
  if (Load(path, std::move(w)) < 0)
    engine::MainThreadQueue::Post([failed, path] { failed(nullptr, "Cannot read " + path); });
}

void WebVideo::Probe(const std::string& path, ProbeDone done) {
  Waiting w;
  w.probe = true;
  w.probed = std::move(done);
  ProbeDone failed = w.probed;
  if (Load(path, std::move(w)) < 0)
    engine::MainThreadQueue::Post([failed, path] { failed(false, "Cannot read " + path); });
}

}  // namespace platform

// The page reports a load: 1 ready, 2 failed.
extern "C" EMSCRIPTEN_KEEPALIVE void quiz_video_event(int id, int kind, double duration, int w, int h) {
  using namespace platform;
  auto it = Pending().find(id);
  // An id with no waiting entry has nobody to answer.
  if (it == Pending().end()) return;
  Waiting waiting = std::move(it->second);
  Pending().erase(it);
  // Read now, because both failure paths below free the element and its message with it.
  const std::string error = kind == 1 ? std::string() : ErrorText(id);
  if (waiting.probe) {
    // A probe needs only the verdict, so its element goes at once, whether it loaded or not.
    quiz_video_free(id);
    engine::MainThreadQueue::Post([done = waiting.probed, ok = kind == 1, error] { done(ok, error); });
    return;
  }
  if (kind != 1) {
    quiz_video_free(id);
    engine::MainThreadQueue::Post([done = waiting.opened, error] { done(nullptr, error); });
    return;
  }
  // The task carries the plain id and builds the stream when it runs; the stream then takes over
  // freeing the element.
  engine::MainThreadQueue::Post([done = waiting.opened, id, duration, w, h] {
    done(std::make_unique<ElementStream>(id, duration, w, h), std::string());
  });
}
