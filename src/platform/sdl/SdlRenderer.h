#pragma once
// Submits the engine's draw list (engine/DrawList.h) to an SDL renderer:
// the window's (GL, or SDL's software renderer where there is no GL) or
// the headless target's software renderer.
// Supports: textures created, refilled and destroyed as the list asks, from
// R,G,B,A bytes or 0xAARRGGBB words, filtered linearly and blended; indexed
// triangles with a colour per vertex through SDL_RenderGeometryRaw; a clip
// rectangle per command; the clear colour. Nothing else is decided here.
#include <SDL.h>

#include <cstddef>
#include <unordered_map>

#include "engine/DrawList.h"

namespace platform {

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}
  // Frees its textures; the SDL renderer must still be there.
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Submit(const engine::DrawList& list);
  size_t textures() const { return m_textures.size(); }

 private:
  SDL_Renderer* m_renderer;
  std::unordered_map<engine::TextureId, SDL_Texture*> m_textures;
};

}  // namespace platform
