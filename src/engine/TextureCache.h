#pragma once
// The one texture cache: what of each picture is decoded, uploaded, kept
// and let go. SceneDraw asks it for every sprite it draws; the cache answers
// with a backend texture and where the sprite lies in it, and puts what the
// backend must create or destroy into the frame's DrawList.
//
// - Decoded when first drawn, never before: what a full-screen backdrop
//   hides is not drawn, so its sheets are not read either. A sheet of up to
//   kWholeSheetPixels is decoded whole; of a larger one (a quiz atlas) only
//   the sprite drawn, so a sprite never costs its whole sheet in memory.
// - Decoded on the worker pool, all of a frame's new pictures at once, into
//   pixels the main thread made (see WorkerPool.h on big buffers). Until
//   they are in, Get says `waiting` and draws nothing; the frame waits for
//   them (AwaitDecodes) and is built again, so none shows without them.
// - Each decoded part becomes a chain of textures, each half the size of the
//   one before (box-filtered, straight alpha), down to kMinLevelSide. A
//   sprite is drawn from the level nearest its size on screen: backends
//   filter linearly without mipmaps (SDL's software renderer even samples the
//   nearest texel when it turns a picture), so a picture drawn at a quarter
//   of its size stays smooth on every backend.
// - Pixels made at run time (Texture::pixels: downloads, video frames, the
//   glyph atlas) are uploaded again whenever their revision changes; a
//   dynamic texture gets no smaller levels and is refilled in place.
// - Kept while drawn. A part of at least kKeepPixels not drawn for
//   kIdleFrames frames is let go (decoded again when next drawn); smaller
//   ones stay while their sheet is loaded. A sheet unloaded by Resources
//   takes its textures with it.
// - The decoded pixels live only until the backend has taken them (the next
//   frame), so memory holds one copy of each picture: the backend's.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Resources.h"
#include "engine/WorkerPool.h"

namespace engine {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A sprite as it will be drawn: the texture, and the sprite's corners in
  // it. `texelsWide`/`texelsHigh` is the texture's size counted in the
  // sprite's own pixels (a smaller level holds fewer of them), for borders
  // given in sprite pixels.
  struct Use {
    TextureId id = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float texelsWide = 1, texelsHigh = 1;
  };

  // What the platform reads picture files with (the engine itself reads
  // no file format): `area` of the file (empty: all of it) as R, G, B, A
  // bytes, and the area it read. Called on a worker thread: `rgba` comes in
  // with room for the area (the main thread's memory), to be filled.
  struct Picture {
    RectInt area;
    std::vector<uint32_t> rgba;
  };
  using Reader = std::function<bool(const std::string& file, RectInt area, Picture& out, std::string& error)>;
  void SetReader(Reader reader) { m_reader = std::move(reader); }

  // Starts a frame: what the backend must do goes into `list`.
  void BeginFrame(DrawList& list);
  // `scale`: output pixels per sprite pixel (under 1: drawn smaller). False
  // when there is nothing to draw (no pixels, a damaged file: logged once;
  // or not decoded yet: then `waiting` counts it).
  bool Get(const Sprite& sprite, float scale, Use& out);
  // Parts asked for in this frame (since the last AwaitDecodes) whose
  // decode is not in yet.
  size_t waiting() const { return m_waiting; }
  // Waits at most `seconds` for the decodes under way and takes their
  // pixels in; true when any came (the frame is worth building again).
  bool AwaitDecodes(double seconds);
  // Lets go what has idled; call after the frame's last Get.
  void EndFrame();
  // The backend has the frame's uploads (SceneDraw::UploadsTaken).
  void UploadsTaken() { m_inFlight.clear(); }
  // The backend's textures are gone (a new renderer): everything is
  // uploaded again when next drawn.
  void ForgetBackend();

  // Decodes of picture files started so far (each part once per residency).
  size_t decodes() const { return m_decodes; }
  // Backend textures alive now.
  size_t liveTextures() const;

  static constexpr int64_t kWholeSheetPixels = int64_t(1024) * 1024;
  static constexpr int kMinLevelSide = 32;
  static constexpr int kMaxLevels = 6;
  static constexpr int64_t kKeepPixels = int64_t(256) * 256;
  static constexpr uint64_t kIdleFrames = 600;

  // One half-size level (w x h) of a straight-alpha picture with alpha in
  // the top byte of each 32-bit word (either PixelOrder): each pixel the
  // alpha-weighted mean of a 2 x 2 box, so clear pixels do not darken
  // edges. An odd last column or row repeats the edge. Pitches in words.
  static void Halve(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstPitch);

 private:
  struct Shared;  // what the cache and its textures' records share
  struct Record;
  struct View;
  Record* RecordOf(Texture& t);
  struct Decoded;
  View* Decode(Texture& t, Record& r, const RectInt& area);
  View* UploadPixels(Texture& t, Record& r);
  // Makes v's chain of levels from its full-size pixels.
  void Upload(View& v, PixelOrder order, std::vector<uint32_t> level0, int width, int height);
  void Release(View& v);

  Reader m_reader;
  std::shared_ptr<Shared> m_shared;
  std::vector<std::weak_ptr<Record>> m_records;
  std::vector<std::vector<uint32_t>> m_inFlight;  // pixels of this frame's uploads
  DrawList* m_list = nullptr;
  uint64_t m_frame = 0;
  size_t m_decodes = 0;
  size_t m_waiting = 0;
  size_t m_arrived = 0;  // decodes taken in since the frame began
  TaskGroup m_tasks;     // last: it goes first
};

}  // namespace engine
