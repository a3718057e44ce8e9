// The texture cache; see TextureCache.h for its policy.
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

struct TextureCache::Shared {
  uint64_t generation = 1;                     // raised when the backend's textures are gone
  std::vector<TextureId>* releases = nullptr;  // the frame's list, when one is being built
  std::vector<TextureId> pending;              // released between frames
  TextureId nextId = 1;
  size_t live = 0;

  void Release(TextureId id) {
    --live;
    (releases ? *releases : pending).push_back(id);
  }
};

// A decode: filled by its task on a pool thread, read on the main thread
// once its reply has said it is in.
struct TextureCache::Decoded {
  bool in = false;
  bool ok = false;
  Picture px;
  std::string error;
};

// One decoded part of a texture (all of it, or one sprite's rectangle) and
// its chain of levels, each a backend texture.
struct TextureCache::View {
  RectInt area;  // in the texture's pixels
  int levels = 0;
  TextureId ids[kMaxLevels] = {};
  int widths[kMaxLevels] = {}, heights[kMaxLevels] = {};
  int64_t pixels = 0;                // of level 0
  uint64_t drawn = 0;                // the frame it was last drawn in
  bool failed = false;               // kept, so a damaged file is not read every frame
  std::shared_ptr<Decoded> decoded;  // under way, or in and not yet uploaded
};

// What of one Texture the cache holds, kept in Texture::cache so it goes
// with its texture.
struct TextureCache::Record {
  std::weak_ptr<Shared> owner;
  uint64_t generation = 0;
  std::vector<View> views;
  uint64_t revision = 0;                       // of the pixels uploaded
  std::shared_ptr<const PixelImage> uploaded;  // kept until the backend has them
  Record() = default;
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record() {
    auto shared = owner.lock();
    if (!shared || shared->generation != generation) return;
    for (View& v : views)
      for (int i = 0; i < v.levels; ++i) shared->Release(v.ids[i]);
  }
};

namespace {

bool Contains(const RectInt& outer, const RectInt& r) {
  return r.x >= outer.x && r.y >= outer.y && int64_t(r.x) + r.w <= int64_t(outer.x) + outer.w &&
         int64_t(r.y) + r.h <= int64_t(outer.y) + outer.h;
}

}  // namespace

TextureCache::TextureCache() : m_shared(std::make_shared<Shared>()) {}

TextureCache::~TextureCache() = default;

size_t TextureCache::liveTextures() const { return m_shared->live; }

void TextureCache::Halve(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstPitch) {
  const int w = (srcW + 1) / 2, h = (srcH + 1) / 2;
  for (int y = 0; y < h; ++y) {
    const uint32_t* r0 = src + size_t(2 * y) * srcPitch;
    const uint32_t* r1 = 2 * y + 1 < srcH ? r0 + srcPitch : r0;
    for (int x = 0; x < w; ++x) {
      const int x0 = 2 * x, x1 = std::min(2 * x + 1, srcW - 1);
      const uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
      uint32_t a = 0, c0 = 0, c1 = 0, c2 = 0;
      for (uint32_t q : p) {
        const uint32_t qa = q >> 24;
        a += qa;
        c0 += (q & 0xFF) * qa;
        c1 += ((q >> 8) & 0xFF) * qa;
        c2 += ((q >> 16) & 0xFF) * qa;
      }
      uint32_t out = 0;
      if (a > 0)
        out = (((a + 2) / 4) << 24) | (((c2 + a / 2) / a) << 16) | (((c1 + a / 2) / a) << 8) | ((c0 + a / 2) / a);
      dst[size_t(y) * dstPitch + x] = out;
    }
  }
}

void TextureCache::BeginFrame(DrawList& list) {
  ++m_frame;
  m_waiting = 0;
  m_arrived = 0;
  m_inFlight.clear();
  m_list = &list;
  m_shared->releases = &list.releases;
  list.releases.insert(list.releases.end(), m_shared->pending.begin(), m_shared->pending.end());
  m_shared->pending.clear();
}

void TextureCache::EndFrame() {
  if (m_frame % 60 == 0) {
    std::erase_if(m_records, [this](const std::weak_ptr<Record>& w) {
      std::shared_ptr<Record> r = w.lock();
      if (!r || r->generation != m_shared->generation) return true;
      std::erase_if(r->views, [this](View& v) {
        if (v.failed || v.drawn + kIdleFrames > m_frame) return false;
        if (v.levels > 0 && v.pixels < kKeepPixels) return false;
        Release(v);
        return true;
      });
      return false;
    });
  }
  m_shared->releases = nullptr;
  m_list = nullptr;
}

void TextureCache::ForgetBackend() {
  ++m_shared->generation;
  m_shared->live = 0;
  m_shared->pending.clear();
  m_records.clear();
}

void TextureCache::Release(View& v) {
  for (int i = 0; i < v.levels; ++i) m_shared->Release(v.ids[i]);
  v.levels = 0;
}

TextureCache::Record* TextureCache::RecordOf(Texture& t) {
  auto* r = static_cast<Record*>(t.cache.get());
  if (r && r->generation == m_shared->generation && r->owner.lock() == m_shared) return r;
  auto fresh = std::make_shared<Record>();
  fresh->owner = m_shared;
  fresh->generation = m_shared->generation;
  t.cache = fresh;
  m_records.push_back(fresh);
  return fresh.get();
}

void TextureCache::Upload(View& v, PixelOrder order, std::vector<uint32_t> level0, int width, int height) {
  Release(v);
  m_inFlight.push_back(std::move(level0));
  int w = width, h = height;
  for (int level = 0; level < kMaxLevels; ++level) {
    if (level > 0) {
      if (std::min(w, h) / 2 < kMinLevelSide) break;
      std::vector<uint32_t> half(size_t((w + 1) / 2) * size_t((h + 1) / 2));
      Halve(m_inFlight.back().data(), w, h, w, half.data(), (w + 1) / 2);
      w = (w + 1) / 2;
      h = (h + 1) / 2;
      m_inFlight.push_back(std::move(half));
    }
    v.ids[level] = m_shared->nextId++;
    ++m_shared->live;
    v.widths[level] = w;
    v.heights[level] = h;
    v.levels = level + 1;
    m_list->uploads.push_back({v.ids[level], true, w, h, order, m_inFlight.back().data(), w * 4});
  }
}

TextureCache::View* TextureCache::Decode(Texture& t, Record& r, const RectInt& area) {
  View v;
  v.area = area;
  v.drawn = m_frame;
  v.decoded = std::make_shared<Decoded>();
  ++m_decodes;
  if (t.width > 0 && t.height > 0) {
    const int x0 = std::clamp(area.x, 0, t.width), y0 = std::clamp(area.y, 0, t.height);
    const int x1 = int(std::clamp<int64_t>(int64_t(area.x) + area.w, x0, t.width));
    const int y1 = int(std::clamp<int64_t>(int64_t(area.y) + area.h, y0, t.height));
    v.decoded->px.rgba.reserve(size_t(x1 - x0) * size_t(y1 - y0));
  }
  m_tasks.PostTaskAndReply(
      [reader = m_reader, file = t.file, area, d = v.decoded] {
        d->error = "no picture reader";
        d->ok = reader && reader(file, area, d->px, d->error) && !d->px.rgba.empty() &&
                d->px.rgba.size() == size_t(d->px.area.w) * size_t(d->px.area.h);
      },
      // A part let go meanwhile took its pixels with it.
      [this, decoded = std::weak_ptr<Decoded>(v.decoded)] {
        if (const auto d = decoded.lock()) {
          d->in = true;
          ++m_arrived;
        }
      });
  r.views.push_back(std::move(v));
  return &r.views.back();
}

bool TextureCache::AwaitDecodes(double seconds) {
  const size_t before = m_arrived;
  m_tasks.Settle(seconds);
  m_waiting = 0;  // the Gets that follow count again
  return m_arrived > before;
}

TextureCache::View* TextureCache::UploadPixels(Texture& t, Record& r) {
  const std::shared_ptr<const PixelImage> px = t.pixels;
  if (!px || px->width <= 0 || px->height <= 0 || !px->pixels) return nullptr;
  if (r.views.empty()) r.views.push_back(View{});
  View& v = r.views.front();
  if (r.revision == t.revision && r.uploaded == px && v.levels > 0) return &v;
  r.revision = t.revision;
  r.uploaded = px;
  v.area = {0, 0, px->width, px->height};
  v.pixels = int64_t(px->width) * px->height;
  const PixelOrder order = px->rgba ? PixelOrder::Rgba : PixelOrder::Argb;
  // The pixels are the texture's own: copied only when levels are made
  // from them, otherwise handed to the backend as they are.
  if (t.dynamic) {
    const bool refill = v.levels == 1 && v.widths[0] == px->width && v.heights[0] == px->height;
    if (!refill) {
      Release(v);
      v.ids[0] = m_shared->nextId++;
      ++m_shared->live;
    }
    v.levels = 1;
    v.widths[0] = px->width;
    v.heights[0] = px->height;
    m_list->uploads.push_back({v.ids[0], !refill, px->width, px->height, order, px->pixels.get(), px->pitch * 4});
    return &v;
  }
  std::vector<uint32_t> copy(size_t(px->width) * size_t(px->height));
  for (int y = 0; y < px->height; ++y)
    std::copy_n(px->pixels.get() + size_t(y) * px->pitch, px->width, copy.data() + size_t(y) * px->width);
  Upload(v, order, std::move(copy), px->width, px->height);
  return &v;
}

bool TextureCache::Get(const Sprite& sprite, float scale, Use& out) {
  Texture* t = sprite.texture;
  if (!t || !m_list || sprite.rect.w <= 0 || sprite.rect.h <= 0) return false;
  Record& r = *RecordOf(*t);
  View* v = nullptr;
  if (t->file.empty()) {
    v = UploadPixels(*t, r);
  } else {
    for (View& each : r.views)
      if (Contains(each.area, sprite.rect) && (each.levels > 0 || each.failed || each.decoded)) v = &each;
    if (!v) {
      const bool whole = t->width <= 0 || t->height <= 0 || int64_t(t->width) * t->height <= kWholeSheetPixels;
      v = Decode(*t, r, whole ? RectInt{0, 0, t->width, t->height} : sprite.rect);
    }
    if (v->decoded && !v->decoded->in) {
      ++m_waiting;
      return false;
    }
    if (const std::shared_ptr<Decoded> d = std::move(v->decoded); d && d->ok) {
      v->area = d->px.area;
      v->pixels = int64_t(d->px.area.w) * d->px.area.h;
      Upload(*v, PixelOrder::Rgba, std::move(d->px.rgba), d->px.area.w, d->px.area.h);
    } else if (d) {
      Log::Warning("Could not decode image " + t->file + ": " + (d->error.empty() ? "no pixels" : d->error));
      v->failed = true;
    }
  }
  if (!v || v->failed || v->levels == 0) return false;
  v->drawn = m_frame;
  // The level whose texels come nearest one per output pixel, never fewer.
  int level = 0;
  while (level + 1 < v->levels && scale * float(1 << (level + 1)) <= 1.0f) ++level;
  // A level's texel covers 2^level source pixels; an odd side's last texel
  // reaches past the source's edge.
  const float k = float(1 << level);
  out.id = v->ids[level];
  out.texelsWide = float(v->widths[level]) * k;
  out.texelsHigh = float(v->heights[level]) * k;
  out.u0 = float(sprite.rect.x - v->area.x) / out.texelsWide;
  out.v0 = float(sprite.rect.y - v->area.y) / out.texelsHigh;
  out.u1 = float(sprite.rect.x - v->area.x + sprite.rect.w) / out.texelsWide;
  out.v1 = float(sprite.rect.y - v->area.y + sprite.rect.h) / out.texelsHigh;
  return true;
}

}  // namespace engine
