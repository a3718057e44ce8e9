// Scene drawing; see SdlRenderer.h for what is supported. The sheets it
// draws from are decoded and kept in SdlSheets.cpp.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/sdl/RendererParts.h"

namespace platform {

using draw::kGpuFormat;
using draw::PreserveAspect;
using draw::ToByte;
using engine::Affine2;
using engine::Rect;
using engine::Vector2;

namespace {

// Point on the boundary of the square [-1,1]^2 in direction `deg`.
Vector2 SquarePoint(float deg) {
  float rad = deg * 3.14159265358979f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  float k = std::max(std::fabs(cs), std::fabs(sn));
  return {cs / k, sn / k};
}

// An image that hides everything drawn before it: opaque, no sprite, not
// turned, its quad over every pixel centre of the clip.
bool Occludes(const engine::Image& img, const Affine2& toPixels, const SDL_Rect& clip) {
  if (img.sprite || !(img.color.a >= 1)) return false;
  if (img.type == engine::Image::Type::Filled && engine::Clamp01(img.fillAmount) < 1) return false;
  const engine::RectTransform& rt = img.gameObject()->rect();
  Rect r = rt.rect();
  if (r.width < 1 || r.height < 1) return false;
  const Affine2 m = toPixels * rt.localToWorld();
  if (m.b != 0 || m.c != 0) return false;
  Vector2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.width, r.y + r.height});
  // A quarter pixel in from the edge: well clear of the fill rule's ties.
  constexpr float kIn = 0.25f;
  return std::min(p0.x, p1.x) <= clip.x + kIn && std::max(p0.x, p1.x) >= clip.x + clip.w - kIn &&
         std::min(p0.y, p1.y) <= clip.y + kIn && std::max(p0.y, p1.y) >= clip.y + clip.h - kIn;
}

}  // namespace

bool SdlRenderer::FindBackdrop(const std::vector<engine::GameObject*>& order, const Affine2& toPixels,
                               const SDL_Rect& clip, size_t& index, const engine::Image** image) {
  index = 0;
  for (size_t i = order.size(); i-- > 0;) {
    engine::GameObject* o = order[i];
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (const auto& comp : o->components()) {
      auto* img = dynamic_cast<const engine::Image*>(comp.get());
      if (img && !img->destroyed() && img->enabled() && Occludes(*img, toPixels, clip)) {
        index = i;
        if (image) *image = img;
        return true;
      }
    }
  }
  return false;
}

SdlRenderer::SdlRenderer(SdlVideo& video)
    : m_video(video), m_fast(video.rasterTarget() != nullptr), m_text(video.renderer(), m_fast) {
  SDL_RendererInfo info{};
  if (!m_fast && video.renderer() && SDL_GetRendererInfo(video.renderer(), &info) == 0 &&
      (info.flags & SDL_RENDERER_ACCELERATED)) {
    // In the sheets' format, so the warm-up readies the pipeline they use.
    m_white = SDL_CreateTexture(video.renderer(), kGpuFormat, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xFFFFFFFF;
    if (m_white && SDL_UpdateTexture(m_white, nullptr, &white, 4) == 0) {
      SDL_SetTextureBlendMode(m_white, SDL_BLENDMODE_BLEND);
      m_whiteLife = video.life();
    } else if (m_white) {
      SDL_DestroyTexture(m_white);
      m_white = nullptr;
    }
  }
}

SdlRenderer::~SdlRenderer() {
  for (auto& p : m_pending) p.decoded.wait();
  if (m_white && !m_whiteLife.expired()) SDL_DestroyTexture(m_white);
}

void SdlRenderer::WarmUp() {
  if (!m_white || m_warmedUp) return;
  m_warmedUp = true;
  // An invisible textured triangle, sent at once: a software GL driver
  // (llvmpipe) builds its textured pipeline on first use, ~7 ms that are
  // best spent while something else is busy (the start builds the scene
  // meanwhile).
  const SDL_Rect clip = m_video.canvasRect();
  const SDL_Color none{255, 255, 255, 0};
  const float x = static_cast<float>(clip.x), y = static_cast<float>(clip.y);
  const SDL_Vertex v[3] = {{{x, y}, none, {0, 0}}, {{x + 2, y}, none, {1, 0}}, {{x, y + 2}, none, {0, 1}}};
  SDL_SetRenderDrawBlendMode(m_video.renderer(), SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(m_video.renderer(), m_white, v, 3, nullptr, 0);
  SDL_RenderFlush(m_video.renderer());
}

void SdlRenderer::FillCanvas(const SDL_Rect& clip) {
  if (m_fast) {
    m_raster.FillRect(clip, SDL_Color{0, 0, 0, 255});
    return;
  }
  Quad(Affine2{},
       {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w), static_cast<float>(clip.h)},
       0, 0, 1, 1, SDL_Color{0, 0, 0, 255});
  Flush(Paint{});
}

void SdlRenderer::Draw(engine::Scene& scene) {
  if (!m_video.renderer()) return;
  m_cellsSkipped = 0;
  const Letterbox& box = m_video.letterbox();
  const Affine2 toPixels = box.canvasToPixels();
  // Like a phone's screen edge: nothing spills into the bars.
  SDL_Rect clip = m_video.canvasRect();
  if (m_fast) {
    m_raster.SetTarget(m_video.rasterTarget());
    m_raster.SetClip(clip);
  } else {
    SDL_RenderSetClipRect(m_video.renderer(), &clip);
  }
  const std::vector<engine::GameObject*>& order = scene.ObjectOrder();
  // What a full-screen backdrop hides is not drawn, so its sheets are not
  // decoded either (the start screen covers the whole quiz).
  size_t first = 0;
  const engine::Image* backdropImage = nullptr;
  const bool backdrop = FindBackdrop(order, toPixels, clip, first, &backdropImage);
  // A backdrop over the whole output is a clear of its colour: the same
  // pixels, none of them shaded and blended (a software GL driver spends a
  // few ms a frame on that quad).
  const engine::Image* clearWith = backdrop && !m_fast && clip.x <= 0 && clip.y <= 0 &&
                                           clip.x + clip.w >= box.outputWidth && clip.y + clip.h >= box.outputHeight
                                       ? backdropImage
                                       : nullptr;
  // The first frame of a GPU renderer decodes its sheets and makes its
  // texts side by side on workers.
  const bool firstGpuFrame = m_white && !m_drawn;
  m_drawn = true;
  DecodeAhead(order, first, firstGpuFrame);
  if (firstGpuFrame) PrefetchTexts(order, first);
  WarmUp();
  if (!backdrop) FillCanvas(clip);
  bool drawnAny = false;  // a clear after anything would wipe it
  for (size_t i = first; i < order.size(); ++i) {
    engine::GameObject* o = order[i];
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    bool haveMatrix = false;
    Affine2 m;
    float shade = 1, lighten = 0;
    for (const auto& comp : o->components()) {
      auto* g = dynamic_cast<const engine::Graphic*>(comp.get());
      if (!g || g->destroyed() || !g->enabled()) continue;
      if (!haveMatrix) {
        m = toPixels * o->rect().localToWorld();
        haveMatrix = true;
        if (auto* b = o->GetComponent<engine::Button>(); b && b->interactable) {
          const bool focused = engine::EventSystem::Focused() == b, hovered = engine::EventSystem::Hovered() == b;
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
      SDL_Color c{channel(g->color.r), channel(g->color.g), channel(g->color.b),
                  ToByte(g->color.a + (1 - g->color.a) * lighten)};
      if (c.a == 0) continue;
      if (g == clearWith && !drawnAny && c.a == 255) {
        SDL_SetRenderDrawColor(m_video.renderer(), c.r, c.g, c.b, c.a);
        SDL_RenderClear(m_video.renderer());
        continue;
      }
      drawnAny = true;
      if (auto* img = dynamic_cast<const engine::Image*>(g))
        DrawImage(*img, m, c);
      else if (auto* txt = dynamic_cast<const engine::Text*>(g))
        DrawText(*txt, m, c);
    }
  }
  // Sheets decoded ahead but not drawn after all are kept for next time.
  for (Pending& p : m_pending)
    if (!Decoded(*p.texture, engine::Sprite{"", {p.area.x, p.area.y, p.area.w, p.area.h}}))
      Install(*p.texture, p.decoded.get());
    else
      p.decoded.wait();
  m_pending.clear();
  if (++m_frame % 60 == 0) ReleaseIdle();
  m_frameFirstDraw = m_draws + 1;
  m_text.Collect();
  if (!m_fast) SDL_RenderSetClipRect(m_video.renderer(), nullptr);
}

void SdlRenderer::Quad(const Affine2& m, Rect r, float u0, float v0, float u1, float v1, SDL_Color c) {
  if (r.width == 0 || r.height == 0) return;
  int base = static_cast<int>(m_vertices.size());
  // Top-left, top-right, bottom-right, bottom-left in local space (y up);
  // texture v grows downwards. SDL's software renderer filters a quad sent
  // in this order (it draws the other order as a plain unfiltered copy).
  const Vector2 corners[4] = {{r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) {
    Vector2 p = m.Apply(corners[i]);
    m_vertices.push_back({{p.x, p.y}, c, uv[i]});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
}

void SdlRenderer::CoveredQuads(const Affine2& m, Rect r, const Coverage& cover, SDL_Color c) {
  if (r.width == 0 || r.height == 0) return;
  const int cols = cover.columns(), rows = cover.rows();
  // One vertex per grid point, made when a kept cell first needs it.
  std::vector<int> at(size_t(cols + 1) * (rows + 1), -1);
  auto point = [&](int col, int row) {
    int& i = at[size_t(row) * (cols + 1) + col];
    if (i < 0) {
      const float u = std::min(1.0f, static_cast<float>(col * Coverage::kCell) / static_cast<float>(cover.width));
      const float v = std::min(1.0f, static_cast<float>(row * Coverage::kCell) / static_cast<float>(cover.height));
      // Texture v grows downwards, local y upwards.
      const Vector2 p = m.Apply({r.x + r.width * u, r.y + r.height * (1 - v)});
      i = static_cast<int>(m_vertices.size());
      m_vertices.push_back({{p.x, p.y}, c, {u, v}});
    }
    return i;
  };
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      if (!cover.kept[size_t(row) * cols + col]) {
        ++m_cellsSkipped;
        continue;
      }
      // In Quad's order: top-left, top-right, bottom-right, bottom-left.
      const int q[4] = {point(col, row), point(col + 1, row), point(col + 1, row + 1), point(col, row + 1)};
      for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(q[k]);
    }
}

void SdlRenderer::Flush(const Paint& paint) {
  if (!m_indices.empty()) {
    if (m_fast) {
      static const std::vector<SoftImage> kSolid;
      m_raster.Draw(paint.levels ? *paint.levels : kSolid, m_vertices.data(), m_indices.data(),
                    static_cast<int>(m_indices.size()), paint.linear);
    } else {
      // Opaque solid colour needs no blending (much cheaper in software).
      // On a GPU it is drawn with a white texel like everything else, so the
      // driver needs one pipeline only (same pixels).
      SDL_Texture* texture = paint.texture ? paint.texture : m_white;
      bool opaque = !texture && m_vertices[0].color.a == 255;
      SDL_SetRenderDrawBlendMode(m_video.renderer(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(m_video.renderer(), texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                         m_indices.data(), static_cast<int>(m_indices.size()));
    }
  }
  m_vertices.clear();
  m_indices.clear();
}

void SdlRenderer::DrawImage(const engine::Image& img, const Affine2& m, SDL_Color c) {
  const engine::RectTransform& rt = img.gameObject()->rect();
  Rect r = rt.rect();
  if (r.width <= 0 || r.height <= 0) return;
  Paint paint;
  float su0 = 0, sv0 = 0, su1 = 1, sv1 = 1, spriteW = 0, spriteH = 0;
  const engine::Sprite* sp = img.sprite.get();
  if (sp) {
    engine::RectInt from;
    const int shrink =
        sp->texture ? ShrinkFor(*sp->texture, *sp, img, m_video.letterbox().canvasToPixels(), m_fast) : 1;
    if (!PaintFor(*sp, paint, from, shrink)) return;
    float tw = static_cast<float>(from.w), th = static_cast<float>(from.h);
    su0 = (sp->rect.x - from.x) / tw;
    sv0 = (sp->rect.y - from.y) / th;
    su1 = (sp->rect.x - from.x + sp->rect.w) / tw;
    sv1 = (sp->rect.y - from.y + sp->rect.h) / th;
    spriteW = static_cast<float>(sp->rect.w);
    spriteH = static_cast<float>(sp->rect.h);
  }
  using Type = engine::Image::Type;
  using Fill = engine::Image::FillMethod;
  if (img.type != Type::Sliced && img.preserveAspect && sp) r = PreserveAspect(r, rt.pivot, spriteW, spriteH);

  // On a GPU only: SDL's software renderer would copy each cell on its own,
  // filtered within it.
  if (img.type == Type::Simple && paint.coverage && m_white && su0 == 0 && sv0 == 0 && su1 == 1 && sv1 == 1) {
    CoveredQuads(m, r, *paint.coverage, c);
  } else if (img.type == Type::Simple || (img.type == Type::Sliced && !sp)) {
    Quad(m, r, su0, sv0, su1, sv1, c);
  } else if (img.type == Type::Sliced) {
    const float uv[4] = {su0, sv0, su1, sv1};
    SlicedQuads(m, r, *sp, uv, spriteW, spriteH, img.sliceBorder, c);
  } else {
    float a = engine::Clamp01(img.fillAmount);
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
      auto vertex = [&](Vector2 n) {
        float fx = (n.x + 1) / 2, fy = (n.y + 1) / 2;
        Vector2 p = m.Apply({r.x + fx * r.width, r.y + fy * r.height});
        m_vertices.push_back({{p.x, p.y}, c, {su0 + fx * (su1 - su0), sv1 - fy * (sv1 - sv0)}});
      };
      float dir = img.fillClockwise ? -1.0f : 1.0f;
      float sweep = a * 360.0f;
      vertex({0, 0});
      vertex(SquarePoint(90));
      // Corners lie 45 degrees past each axis.
      for (float t = 45; t < sweep; t += 90) vertex(SquarePoint(90 + dir * t));
      vertex(SquarePoint(90 + dir * sweep));
      int n = static_cast<int>(m_vertices.size());
      for (int i = 1; i + 1 < n; ++i) {
        m_indices.push_back(0);
        m_indices.push_back(i);
        m_indices.push_back(i + 1);
      }
    }
  }
  Flush(paint);
}

void SdlRenderer::SlicedQuads(const Affine2& m, Rect r, const engine::Sprite& sprite, const float uv[4], float spriteW,
                              float spriteH, float sliceBorder, SDL_Color c) {
  const engine::Sprite* sp = &sprite;
  const float su0 = uv[0], sv0 = uv[1], su1 = uv[2], sv1 = uv[3];
  const float slice = sliceBorder;
  // Source borders in pixels; sprites without border data use a third.
  float third = std::min(spriteW, spriteH) / 3;
  float sL = third, sB = third, sR = third, sT = third;
  if (sp->hasBorder()) {
    sL = sp->borderLeft;
    sB = sp->borderBottom;
    sR = sp->borderRight;
    sT = sp->borderTop;
  }
  float srcMax = std::max({sL, sB, sR, sT});
  float k = slice > 0 && srcMax > 0 ? slice / srcMax : 1.0f;
  float dL = sL * k, dR = sR * k, dB = sB * k, dT = sT * k;
  // Corners never overlap: shrink them when the box is too small.
  if (dL + dR > r.width) {
    float f = r.width / (dL + dR);
    dL *= f;
    dR *= f;
  }
  if (dB + dT > r.height) {
    float f = r.height / (dB + dT);
    dB *= f;
    dT *= f;
  }
  float tw = spriteW / (su1 - su0), th = spriteH / (sv1 - sv0);  // texture size in pixels
  const float xs[4] = {r.x, r.x + dL, r.x + r.width - dR, r.x + r.width};
  const float ys[4] = {r.y, r.y + dB, r.y + r.height - dT, r.y + r.height};
  const float us[4] = {su0, su0 + sL / tw, su1 - sR / tw, su1};
  const float vs[4] = {sv1, sv1 - sB / th, sv0 + sT / th, sv0};  // bottom to top
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Quad(m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1], us[i + 1], vs[j], c);
}

void SdlRenderer::DrawRound(const Affine2& m, Rect r, float border, SDL_Color c) {
  if (!m_round) m_round = engine::Resources::LoadSprite("UI/round");
  if (!m_round || c.a == 0) return;
  Paint paint;
  engine::RectInt from;
  if (!PaintFor(*m_round, paint, from)) return;
  const auto& sr = m_round->rect;
  const float tw = static_cast<float>(from.w), th = static_cast<float>(from.h);
  const float x = static_cast<float>(sr.x - from.x), y = static_cast<float>(sr.y - from.y);
  const float uv[4] = {x / tw, y / th, (x + sr.w) / tw, (y + sr.h) / th};
  SlicedQuads(m, r, *m_round, uv, static_cast<float>(sr.w), static_cast<float>(sr.h), border, c);
  Flush(paint);
}

// A keyboard player's focus: a bright ring with a dark gap inside it, so it
// reads on light and dark buttons alike. A hovered control: lighter, with a
// soft glow around it.
void SdlRenderer::DrawFocusAndHover(const engine::GameObject& o, const Affine2& m, bool focused, bool hovered) {
  Rect r = o.rect().rect();
  if (r.width <= 0 || r.height <= 0) return;
  auto grow = [&](float d) { return Rect{r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d}; };
  if (hovered) DrawRound(m, grow(10), 40, {255, 255, 255, 40});
  if (focused) {
    DrawRound(m, grow(16), 48, kFocusColor);
    DrawRound(m, grow(7), 40, {14, 16, 34, 255});
  }
}

bool SdlRenderer::TextRequest(const engine::Text& t, float s, SdlText::Request& q) {
  if (t.text.empty() || s <= 0) return false;
  Rect r = t.gameObject()->rect().rect();
  q = SdlText::Request{};
  q.text = t.text;
  const float size = t.fontSize * (t.bestFit ? engine::Text::FitScale() : 1.0f);
  q.sizePx = std::max(1, static_cast<int>(std::lround(size * s)));
  q.wrapPx = t.wrap ? std::max(1, static_cast<int>(std::lround(r.width * s))) : 0;
  q.hAlign = static_cast<int>(t.alignment) % 3;
  if (t.bestFit) {
    q.fitW = std::max(1, static_cast<int>(std::lround(r.width * s)));
    q.fitH = std::max(1, static_cast<int>(std::lround(r.height * s)));
  }
  return true;
}

std::vector<SdlText::Request> SdlRenderer::TextRequests(const std::vector<engine::GameObject*>& order, size_t first,
                                                        float scale) {
  std::vector<SdlText::Request> requests;
  for (size_t i = first; i < order.size(); ++i) {
    engine::GameObject* o = order[i];
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (const auto& comp : o->components()) {
      auto* t = dynamic_cast<const engine::Text*>(comp.get());
      SdlText::Request q;
      if (t && !t->destroyed() && t->enabled() && ToByte(t->color.a) != 0 && TextRequest(*t, scale, q))
        requests.push_back(std::move(q));
    }
  }
  return requests;
}

void SdlRenderer::PrefetchTexts(const std::vector<engine::GameObject*>& order, size_t first) {
  m_text.Prefetch(TextRequests(order, first, m_video.letterbox().scale));
}

void SdlRenderer::DrawText(const engine::Text& t, const Affine2& m, SDL_Color c) {
  SdlText::Request q;
  if (!TextRequest(t, m_video.letterbox().scale, q)) return;
  const float s = m_video.letterbox().scale;
  Rect r = t.gameObject()->rect().rect();
  int align = static_cast<int>(t.alignment);
  const SdlText::Block* b = m_text.Get(q);
  if (!b) return;
  // Layout in canvas units; the block is rasterised at canvas scale and the
  // object's own scale only stretches it, so effects re-rasterise nothing.
  const float inv = 1 / s;
  SDL_Rect content = t.centerOnGlyphs ? b->ink : SDL_Rect{0, 0, b->width, b->height};
  float cx0 = content.x * inv, cx1 = (content.x + content.w) * inv;
  float ctop = content.y * inv, cbot = (content.y + content.h) * inv;  // down from the block top
  float bw = b->width * inv, bh = b->height * inv;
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
  Rect box{x, top - bh, bw, bh};
  if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
    // Unrotated: put the block on whole pixels so glyphs stay sharp.
    Vector2 p = m.Apply({box.x, box.y + box.height});
    box.x += (std::round(p.x) - p.x) / m.a;
    box.y += (std::round(p.y) - p.y) / m.d;
  }
  if (t.outlineWidth > 0) {
    SDL_Color oc{ToByte(t.outlineColor.r), ToByte(t.outlineColor.g), ToByte(t.outlineColor.b),
                 static_cast<Uint8>(ToByte(t.outlineColor.a) * c.a / 255)};
    // Offset copies around the glyphs; more of them when the outline is wide.
    int steps = t.outlineWidth * s > 3 ? 16 : 8;
    for (int i = 0; i < steps; ++i) {
      float ang = i * 2 * 3.14159265358979f / steps;
      Rect o = box;
      o.x += std::cos(ang) * t.outlineWidth;
      o.y += std::sin(ang) * t.outlineWidth;
      Quad(m, o, 0, 0, 1, 1, oc);
    }
  }
  Quad(m, box, 0, 0, 1, 1, c);
  Paint paint;
  paint.texture = b->texture;
  paint.levels = b->levels.empty() ? nullptr : &b->levels;
  Flush(paint);
}

}  // namespace platform
