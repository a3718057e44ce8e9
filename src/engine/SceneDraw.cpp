// The scene as a draw list; see SceneDraw.h for what is supported.
#include "engine/SceneDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Colours may run past 0..1 (effects push them); drawing clamps, NaN is 0.
uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;
  return v >= 1 ? 255 : static_cast<uint8_t>(std::lround(v * 255.0f));
}

// Fits a box of the sprite's aspect inside r, placed by the pivot like the
// box itself.
Rect PreserveAspect(Rect r, Vector2 pivot, float spriteW, float spriteH) {
  if (spriteW <= 0 || spriteH <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float spriteRatio = spriteW / spriteH, rectRatio = r.width / r.height;
  if (spriteRatio > rectRatio) {
    const float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

// Point on the boundary of the square [-1,1]^2 in direction `deg`.
Vector2 SquarePoint(float deg) {
  const float rad = deg * kPi / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const float k = std::max(std::fabs(cs), std::fabs(sn));
  return {cs / k, sn / k};
}

// An image that hides everything drawn before it: opaque, no sprite, not
// turned, its quad over every pixel centre of the clip.
bool Occludes(const Image& img, const Affine2& toPixels, const RectInt& clip) {
  if (img.sprite || !(img.color.a >= 1)) return false;
  if (img.type == Image::Type::Filled && Clamp01(img.fillAmount) < 1) return false;
  const RectTransform& rt = img.gameObject()->rect();
  const Rect r = rt.rect();
  if (r.width < 1 || r.height < 1) return false;
  const Affine2 m = toPixels * rt.localToWorld();
  if (m.b != 0 || m.c != 0) return false;
  const Vector2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.width, r.y + r.height});
  // A quarter pixel in from the edge: well clear of the fill rule's ties.
  constexpr float kIn = 0.25f;
  return std::min(p0.x, p1.x) <= clip.x + kIn && std::max(p0.x, p1.x) >= clip.x + clip.w - kIn &&
         std::min(p0.y, p1.y) <= clip.y + kIn && std::max(p0.y, p1.y) >= clip.y + clip.h - kIn;
}

// The last image that hides everything before it and the whole canvas.
const Image* FindBackdrop(const std::vector<GameObject*>& order, const Affine2& toPixels, const RectInt& clip,
                          size_t& index) {
  index = 0;
  for (size_t i = order.size(); i-- > 0;) {
    const GameObject* o = order[i];
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (const auto& comp : o->components()) {
      auto* img = dynamic_cast<const Image*>(comp.get());
      if (img && !img->destroyed() && img->enabled() && Occludes(*img, toPixels, clip)) {
        index = i;
        return img;
      }
    }
  }
  return nullptr;
}

// Output pixels per sprite pixel, along the less shrunk of its axes.
float ScaleOf(const Affine2& m, const Rect& r, const Sprite& sprite) {
  const float sx = std::hypot(m.a, m.b) * r.width / static_cast<float>(sprite.rect.w);
  const float sy = std::hypot(m.c, m.d) * r.height / static_cast<float>(sprite.rect.h);
  return std::max(sx, sy);
}

void Mix(uint64_t& h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; bytes >= 8; bytes -= 8, p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0x100000001B3ull;
    h ^= h >> 29;
  }
  for (; bytes > 0; --bytes, ++p) h = (h ^ *p) * 0x100000001B3ull;
}

}  // namespace

void SceneDraw::Close() {
  if (m_list.commands.empty()) return;
  DrawCommand& cmd = m_list.commands.back();
  cmd.vertexCount = static_cast<uint32_t>(m_list.vertices.size()) - cmd.firstVertex;
  cmd.indexCount = static_cast<uint32_t>(m_list.indices.size()) - cmd.firstIndex;
}

void SceneDraw::Begin(TextureId texture, bool ambient) {
  if (!m_list.commands.empty()) {
    const DrawCommand& last = m_list.commands.back();
    if (last.texture == texture && m_ambient.back() == ambient) return;
    Close();
  }
  DrawCommand cmd;
  cmd.texture = texture;
  cmd.clip = m_clip;
  cmd.firstVertex = static_cast<uint32_t>(m_list.vertices.size());
  cmd.firstIndex = static_cast<uint32_t>(m_list.indices.size());
  m_list.commands.push_back(cmd);
  m_ambient.push_back(ambient);
}

uint32_t SceneDraw::Base() const {
  return static_cast<uint32_t>(m_list.vertices.size()) - m_list.commands.back().firstVertex;
}

bool SceneDraw::Inside(const DrawVertex& v) const {
  return v.x >= float(m_clip.x) && v.x <= float(m_clip.x + m_clip.w) && v.y >= float(m_clip.y) &&
         v.y <= float(m_clip.y + m_clip.h);
}

void SceneDraw::Polygon(const DrawVertex* in, int n) {
  // Clipped edge by edge (Sutherland-Hodgman); colour is one per shape.
  DrawVertex a[12], b[12];
  std::copy_n(in, n, a);
  const float lo[2] = {float(m_clip.x), float(m_clip.y)},
              hi[2] = {float(m_clip.x + m_clip.w), float(m_clip.y + m_clip.h)};
  for (int edge = 0; edge < 4 && n > 0; ++edge) {
    const int axis = edge % 2;
    const bool low = edge < 2;
    const float bound = low ? lo[axis] : hi[axis];
    auto inside = [&](const DrawVertex& v) {
      const float c = axis ? v.y : v.x;
      return low ? c >= bound : c <= bound;
    };
    int out = 0;
    for (int i = 0; i < n; ++i) {
      const DrawVertex& p = a[i];
      const DrawVertex& q = a[(i + 1) % n];
      if (inside(p)) b[out++] = p;
      if (inside(p) != inside(q)) {
        const float pc = axis ? p.y : p.x, qc = axis ? q.y : q.x;
        const float t = (bound - pc) / (qc - pc);
        DrawVertex v = p;
        v.x = p.x + (q.x - p.x) * t;
        v.y = p.y + (q.y - p.y) * t;
        v.u = p.u + (q.u - p.u) * t;
        v.v = p.v + (q.v - p.v) * t;
        (axis ? v.y : v.x) = bound;
        b[out++] = v;
      }
    }
    n = out;
    std::copy_n(b, n, a);
  }
  if (n < 3) return;
  // A cut rectangle starts at its top-left corner again, as Quad sends it.
  int first = 0;
  if (n == 4)
    for (int i = 1; i < 4; ++i)
      if (a[i].x + a[i].y < a[first].x + a[first].y) first = i;
  const int base = static_cast<int>(Base());
  for (int i = 0; i < n; ++i) m_list.vertices.push_back(a[(first + i) % n]);
  for (int i = 1; i + 1 < n; ++i) Triangle(base, base + i, base + i + 1);
}

void SceneDraw::Triangle(int i0, int i1, int i2) {
  const uint32_t at = m_list.commands.back().firstVertex;
  const DrawVertex &a = m_list.vertices[at + i0], &b = m_list.vertices[at + i1], &c = m_list.vertices[at + i2];
  const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  if (m_list.commands.back().texture == 0 || area <= kMaxTexturedTriangle) {
    for (int k : {i0, i1, i2}) m_list.indices.push_back(k);
    return;
  }
  // Halved across its longest edge until small enough.
  auto length = [](const DrawVertex& p, const DrawVertex& q) { return std::hypot(q.x - p.x, q.y - p.y); };
  const float ab = length(a, b), bc = length(b, c), ca = length(c, a);
  int p = i0, q = i1, r = i2;  // p-q is the longest edge, r the corner opposite
  if (bc >= ab && bc >= ca) {
    p = i1, q = i2, r = i0;
  } else if (ca >= ab && ca >= bc) {
    p = i2, q = i0, r = i1;
  }
  const DrawVertex &vp = m_list.vertices[at + p], &vq = m_list.vertices[at + q];
  DrawVertex mid = vp;
  mid.x = (vp.x + vq.x) / 2;
  mid.y = (vp.y + vq.y) / 2;
  mid.u = (vp.u + vq.u) / 2;
  mid.v = (vp.v + vq.v) / 2;
  const int m = static_cast<int>(Base());
  m_list.vertices.push_back(mid);
  Triangle(p, m, r);
  Triangle(m, q, r);
}

void SceneDraw::Quad(const Affine2& m, Rect r, float u0, float v0, float u1, float v1, Color32 c) {
  if (r.width == 0 || r.height == 0) return;
  // Top-left, top-right, bottom-right, bottom-left on screen (local y is
  // up, texture v down). SDL's software renderer copies a quad sent in this
  // order as one filtered rectangle.
  const Vector2 corners[4] = {{r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // Unturned, on whole pixels: quads that share an edge then share its
  // pixels exactly on every backend (SDL's software renderer copies each
  // one as a rectangle of whole pixels, and would leave seams between the
  // pieces of a sliced image).
  const bool upright = m.b == 0 && m.c == 0;
  DrawVertex q[4];
  bool inside = true;
  for (int i = 0; i < 4; ++i) {
    Vector2 p = m.Apply(corners[i]);
    if (upright) p = {std::round(p.x), std::round(p.y)};
    q[i] = {p.x, p.y, c, uv[i][0], uv[i][1]};
    inside = inside && Inside(q[i]);
  }
  if (q[0].x == q[2].x || q[0].y == q[2].y) return;  // rounded away
  // What crosses the clip is cut to it: no backend draws outside it then,
  // and SDL's software renderer reads past a texture's end when a turned
  // triangle leaves its target.
  // A big turned picture goes the polygon's way too, to be cut in pieces
  // small enough for SDL's software renderer (see kMaxTexturedTriangle).
  const float area = std::fabs((q[1].x - q[0].x) * (q[3].y - q[0].y) - (q[1].y - q[0].y) * (q[3].x - q[0].x));
  if (!inside || (!upright && m_list.commands.back().texture != 0 && area > 2 * kMaxTexturedTriangle))
    return Polygon(q, 4);
  const int base = static_cast<int>(Base());
  for (const DrawVertex& v : q) m_list.vertices.push_back(v);
  for (int i : {0, 1, 2, 0, 2, 3}) m_list.indices.push_back(base + i);
}

const DrawList& SceneDraw::Build(Scene& scene, int outputWidth, int outputHeight) {
  m_list.Reset();
  m_box = Letterbox::Fit(outputWidth, outputHeight);
  m_list.width = m_box.outputWidth;
  m_list.height = m_box.outputHeight;
  // Like a phone's screen edge: nothing spills into the bars.
  m_clip = m_box.pixelRect();
  m_textures.BeginFrame(m_list);
  m_texts.BeginFrame();
  Walk(scene);
  if (m_textures.waiting() > 0 && m_textures.AwaitDecodes(kPictureWaitSeconds)) Walk(scene);
  m_textures.EndFrame();
  const uint64_t still = HashOfStill();
  m_list.onlyAmbientMotion = still == m_lastStill && m_list.uploads.empty();
  m_lastStill = still;
  return m_list;
}

void SceneDraw::Walk(Scene& scene) {
  m_list.vertices.clear();
  m_list.indices.clear();
  m_list.commands.clear();
  m_ambient.clear();
  const Affine2 toPixels = m_box.canvasToPixels();
  const std::vector<GameObject*>& order = scene.ObjectOrder();
  size_t first = 0;
  const Image* backdrop = FindBackdrop(order, toPixels, m_clip, first);
  // A backdrop over the whole output is the clear colour: the same pixels,
  // none of them blended. So is the black canvas without one.
  const bool noBars =
      m_clip.x <= 0 && m_clip.y <= 0 && m_clip.x + m_clip.w >= m_list.width && m_clip.y + m_clip.h >= m_list.height;
  const Image* clearWith = noBars ? backdrop : nullptr;
  m_list.clear = noBars && !backdrop ? Color32{0, 0, 0, 255} : kBarColor;
  if (!backdrop && !noBars) {
    Begin(0, false);
    Quad(Affine2{}, {float(m_clip.x), float(m_clip.y), float(m_clip.w), float(m_clip.h)}, 0, 0, 1, 1, {0, 0, 0, 255});
  }
  bool drawnAny = false;  // a clear after anything would wipe it
  for (size_t i = first; i < order.size(); ++i) {
    GameObject* o = order[i];
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    bool haveMatrix = false;
    Affine2 m;
    float shade = 1, lighten = 0;
    for (const auto& comp : o->components()) {
      auto* g = dynamic_cast<const Graphic*>(comp.get());
      if (!g || g->destroyed() || !g->enabled()) continue;
      if (!haveMatrix) {
        m = toPixels * o->rect().localToWorld();
        haveMatrix = true;
        if (auto* b = o->GetComponent<Button>(); b && b->interactable) {
          const bool focused = EventSystem::Focused() == b, hovered = EventSystem::Hovered() == b;
          if (b->pressed())
            shade = kPressedShade;
          else if (hovered)
            lighten = kHoverLighten;
          if (focused || hovered) {
            DrawFocusAndHover(*o, m, focused, hovered && !b->pressed());
            drawnAny = true;
          }
        }
      }
      auto channel = [&](float v) { return ToByte((v + (1 - v) * lighten) * shade); };
      const Color32 c{channel(g->color.r), channel(g->color.g), channel(g->color.b),
                      ToByte(g->color.a + (1 - g->color.a) * lighten)};
      if (c.a == 0) continue;
      if (g == clearWith && !drawnAny && c.a == 255) {
        m_list.clear = c;
        continue;
      }
      drawnAny = true;
      if (auto* img = dynamic_cast<const Image*>(g))
        DrawImage(*img, m, c, g->ambient);
      else if (auto* txt = dynamic_cast<const Text*>(g))
        DrawText(*txt, m, c, g->ambient);
    }
  }
  Close();
  FinishTexts();
}

void SceneDraw::FinishTexts() {
  m_texts.EndFrame();
  if (std::none_of(m_list.commands.begin(), m_list.commands.end(),
                   [](const DrawCommand& cmd) { return cmd.texture == kAtlasPending; }))
    return;
  TextureCache::Use atlas;
  const bool ok = m_textures.Get(m_texts.atlas(), 1, atlas);
  for (DrawCommand& cmd : m_list.commands) {
    if (cmd.texture != kAtlasPending) continue;
    if (!ok) {
      cmd.indexCount = 0;  // nothing to draw the glyphs with
      continue;
    }
    cmd.texture = atlas.id;
    for (uint32_t i = cmd.firstVertex; i < cmd.firstVertex + cmd.vertexCount; ++i) {
      m_list.vertices[i].u /= atlas.texelsWide;
      m_list.vertices[i].v /= atlas.texelsHigh;
    }
  }
}

uint64_t SceneDraw::HashOfStill() const {
  uint64_t h = 1469598103934665603ull;
  Mix(h, &m_list.clear, sizeof m_list.clear);
  for (size_t i = 0; i < m_list.commands.size(); ++i) {
    if (m_ambient[i]) continue;
    const DrawCommand& cmd = m_list.commands[i];
    Mix(h, &cmd, sizeof cmd);
    Mix(h, m_list.vertices.data() + cmd.firstVertex, size_t(cmd.vertexCount) * sizeof(DrawVertex));
    Mix(h, m_list.indices.data() + cmd.firstIndex, size_t(cmd.indexCount) * sizeof(int));
  }
  return h;
}

void SceneDraw::DrawImage(const Image& img, const Affine2& m, Color32 c, bool ambient) {
  const RectTransform& rt = img.gameObject()->rect();
  Rect r = rt.rect();
  if (r.width <= 0 || r.height <= 0) return;
  using Type = Image::Type;
  using Fill = Image::FillMethod;
  const Sprite* sp = img.sprite.get();
  TextureCache::Use use;
  if (sp) {
    if (img.type != Type::Sliced && img.preserveAspect)
      r = PreserveAspect(r, rt.pivot, static_cast<float>(sp->rect.w), static_cast<float>(sp->rect.h));
    // Sliced corners keep their own size whatever the box: the full level.
    const float scale = img.type == Type::Sliced ? 1.0f : ScaleOf(m, r, *sp);
    if (!m_textures.Get(*sp, scale, use)) return;
  }
  Begin(use.id, ambient);
  const float su0 = use.u0, sv0 = use.v0, su1 = use.u1, sv1 = use.v1;
  if (img.type == Type::Simple || (img.type == Type::Sliced && !sp)) {
    Quad(m, r, su0, sv0, su1, sv1, c);
  } else if (img.type == Type::Sliced) {
    SlicedQuads(m, r, *sp, use, img.sliceBorder, c);
  } else {
    const float a = Clamp01(img.fillAmount);
    if (a <= 0) return;
    if (img.fillMethod == Fill::Horizontal) {
      Quad(m, {r.x, r.y, r.width * a, r.height}, su0, sv0, su0 + (su1 - su0) * a, sv1, c);
    } else if (img.fillMethod == Fill::Vertical) {
      Quad(m, {r.x, r.y, r.width, r.height * a}, su0, sv1 - (sv1 - sv0) * a, su1, sv1, c);
    } else if (a >= 1) {
      Quad(m, r, su0, sv0, su1, sv1, c);
    } else {
      // A fan from the centre, starting at the top, sweeping in square
      // space so a quarter is exactly one quadrant of the box.
      DrawVertex fan[8];
      int n = 0;
      auto vertex = [&](Vector2 q) {
        const float fx = (q.x + 1) / 2, fy = (q.y + 1) / 2;
        const Vector2 p = m.Apply({r.x + fx * r.width, r.y + fy * r.height});
        fan[n++] = {p.x, p.y, c, su0 + fx * (su1 - su0), sv1 - fy * (sv1 - sv0)};
      };
      const float dir = img.fillClockwise ? -1.0f : 1.0f;
      const float sweep = a * 360.0f;
      vertex({0, 0});
      vertex(SquarePoint(90));
      // Corners lie 45 degrees past each axis.
      for (float t = 45; t < sweep; t += 90) vertex(SquarePoint(90 + dir * t));
      vertex(SquarePoint(90 + dir * sweep));
      // Each triangle on its own: the fan is not convex past half a turn.
      for (int i = 1; i + 1 < n; ++i) {
        const DrawVertex tri[3] = {fan[0], fan[i], fan[i + 1]};
        Polygon(tri, 3);
      }
    }
  }
}

void SceneDraw::SlicedQuads(const Affine2& m, Rect r, const Sprite& sp, const TextureCache::Use& use, float sliceBorder,
                            Color32 c) {
  const float spriteW = static_cast<float>(sp.rect.w), spriteH = static_cast<float>(sp.rect.h);
  // Source borders in pixels; sprites without border data use a third.
  const float third = std::min(spriteW, spriteH) / 3;
  float sL = third, sB = third, sR = third, sT = third;
  if (sp.hasBorder()) {
    sL = sp.borderLeft;
    sB = sp.borderBottom;
    sR = sp.borderRight;
    sT = sp.borderTop;
  }
  const float srcMax = std::max({sL, sB, sR, sT});
  const float k = sliceBorder > 0 && srcMax > 0 ? sliceBorder / srcMax : 1.0f;
  float dL = sL * k, dR = sR * k, dB = sB * k, dT = sT * k;
  // Corners never overlap: shrink them when the box is too small.
  if (dL + dR > r.width) {
    const float f = r.width / (dL + dR);
    dL *= f;
    dR *= f;
  }
  if (dB + dT > r.height) {
    const float f = r.height / (dB + dT);
    dB *= f;
    dT *= f;
  }
  const float tw = use.texelsWide, th = use.texelsHigh;
  const float xs[4] = {r.x, r.x + dL, r.x + r.width - dR, r.x + r.width};
  const float ys[4] = {r.y, r.y + dB, r.y + r.height - dT, r.y + r.height};
  const float us[4] = {use.u0, use.u0 + sL / tw, use.u1 - sR / tw, use.u1};
  const float vs[4] = {use.v1, use.v1 - sB / th, use.v0 + sT / th, use.v0};  // bottom to top
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Quad(m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1], us[i + 1], vs[j], c);
}

void SceneDraw::DrawRound(const Affine2& m, Rect r, float border, Color32 c, bool outline) {
  SpritePtr& sprite = outline ? m_frame : m_round;
  if (!sprite) sprite = Resources::LoadSprite(outline ? "UI/frame" : "UI/round");
  TextureCache::Use use;
  if (!sprite || c.a == 0 || !m_textures.Get(*sprite, 1, use)) return;
  Begin(use.id, false);
  SlicedQuads(m, r, *sprite, use, border, c);
}

// A keyboard player's focus: a bright ring with a dark one inside it, so it
// reads on light and dark buttons alike; both hollow, so a picture keeps
// its look inside them. A hovered control: lighter, with a soft glow
// around it.
void SceneDraw::DrawFocusAndHover(const GameObject& o, const Affine2& m, bool focused, bool hovered) {
  const Rect r = o.rect().rect();
  if (r.width <= 0 || r.height <= 0) return;
  auto grow = [&](float d) { return Rect{r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d}; };
  if (hovered) DrawRound(m, grow(10), 40, {255, 255, 255, 40});
  if (focused) {
    DrawRound(m, grow(16), 48, kFocusColor, true);
    DrawRound(m, grow(7), 40, {14, 16, 34, 255}, true);
  }
}

void SceneDraw::DrawText(const Text& t, const Affine2& m, Color32 c, bool ambient) {
  const float s = m_box.scale;
  if (t.text.empty() || s <= 0) return;
  const Rect r = t.gameObject()->rect().rect();
  Typeface::Request q;
  q.text = t.text;
  // The player's text size applies to every text. One that fits its box
  // (bestFit) starts that much larger and still shrinks to fit; any other
  // grows only as far as its box lets it, and never below its own size.
  const float grow = Text::FitScale();
  const int ownPx = std::max(1, static_cast<int>(std::lround(t.fontSize * s)));
  q.sizePx = std::max(1, static_cast<int>(std::lround(t.fontSize * grow * s)));
  q.wrapPx = t.wrap ? std::max(1, static_cast<int>(std::lround(r.width * s))) : 0;
  q.hAlign = static_cast<int>(t.alignment) % 3;
  if (t.bestFit || q.sizePx > ownPx) {
    q.fitW = std::max(1, static_cast<int>(std::lround(r.width * s)));
    q.fitH = std::max(1, static_cast<int>(std::lround(r.height * s)));
    if (!t.bestFit) q.fitMinPx = ownPx;
  }
  const TextCache::Block* b = m_texts.Get(q);
  if (!b) return;
  // Layout in canvas units; the block is laid out at output scale and the
  // object's own scale only stretches it, so effects lay out nothing anew.
  const float inv = 1 / s;
  const RectInt content = t.centerOnGlyphs ? b->ink : RectInt{0, 0, b->width, b->height};
  const float cx0 = content.x * inv, cx1 = (content.x + content.w) * inv;
  const float ctop = content.y * inv, cbot = (content.y + content.h) * inv;  // down from the block top
  const int align = static_cast<int>(t.alignment);
  float x = 0, top = 0;
  switch (align % 3) {
    case 0: x = r.x - cx0; break;
    case 1: x = r.x + r.width / 2 - (cx0 + cx1) / 2; break;
    default: x = r.x + r.width - cx1; break;
  }
  switch (align / 3) {
    case 0: top = r.y + r.height + ctop; break;
    case 1: top = r.y + r.height / 2 + (ctop + cbot) / 2; break;
    default: top = r.y + cbot; break;
  }
  if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
    // Unturned: the block on whole pixels, so glyphs stay sharp.
    const Vector2 p = m.Apply({x, top});
    x += (std::round(p.x) - p.x) / m.a;
    top += (std::round(p.y) - p.y) / m.d;
  }
  Begin(kAtlasPending, ambient);
  auto glyphs = [&](float dx, float dy, Color32 col) {
    for (const TextCache::Quad& g : b->quads) {
      const Rect box{x + dx + g.x * inv, top + dy - (g.y + g.h) * inv, g.w * inv, g.h * inv};
      Quad(m, box, float(g.atlasX), float(g.atlasY), float(g.atlasX + g.w), float(g.atlasY + g.h), col);
    }
  };
  if (t.outlineWidth > 0) {
    const Color32 oc{ToByte(t.outlineColor.r), ToByte(t.outlineColor.g), ToByte(t.outlineColor.b),
                     static_cast<uint8_t>(ToByte(t.outlineColor.a) * c.a / 255)};
    // Offset copies around the glyphs; more of them when the outline is wide.
    const int steps = t.outlineWidth * s > 3 ? 16 : 8;
    for (int i = 0; i < steps; ++i) {
      const float ang = static_cast<float>(i) * 2 * kPi / static_cast<float>(steps);
      glyphs(std::cos(ang) * t.outlineWidth, std::sin(ang) * t.outlineWidth, oc);
    }
  }
  glyphs(0, 0, c);
}

}  // namespace engine
