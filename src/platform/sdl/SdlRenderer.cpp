// The draw list on an SDL renderer; see SdlRenderer.h.
#include "platform/sdl/SdlRenderer.h"

#include <cstddef>
#include <string>

#include "engine/Log.h"

namespace platform {

// Replays a draw list on a borrowed SDL renderer: releases, uploads, clear, then the commands in
// list order. Uploads fill m_textures, which owns the SDL textures, and commands look them up by
// id. The size check is needed because vertex colours are handed to SDL in place as SDL_Color.
static_assert(sizeof(engine::Color32) == sizeof(SDL_Color));

SdlRenderer::~SdlRenderer() {
  for (auto& [id, texture] : m_textures) SDL_DestroyTexture(texture);
}

void SdlRenderer::Submit(const engine::DrawList& list) {
  // Releases come first, so an id both released and uploaded in one list ends with its new
  // texture.
  for (engine::TextureId id : list.releases) {
    if (auto it = m_textures.find(id); it != m_textures.end()) {
      SDL_DestroyTexture(it->second);
      m_textures.erase(it);
    }
  }
  for (const engine::TextureUpload& up : list.uploads) {
    // A new id gets a null entry here, so its texture is made even without the create flag.
    SDL_Texture*& texture = m_textures[up.id];
    if (up.create || !texture) {
      if (texture) SDL_DestroyTexture(texture);
      const Uint32 format = up.order == engine::PixelOrder::Rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888;
      // Static even for a video: it is only ever refilled whole, and a
      // streaming texture keeps a second copy of its pixels.
      texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STATIC, up.width, up.height);
      if (!texture) {
        engine::Log::Warning(std::string("Could not make a texture: ") + SDL_GetError());
        // With the entry gone, commands using this id are skipped instead of drawn untextured. The
        // reference dangles from here on, hence the continue.
        m_textures.erase(up.id);
        continue;
      }
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(texture, nullptr, up.pixels, up.pitch);
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, list.clear.r, list.clear.g, list.clear.b, list.clear.a);
  SDL_RenderClear(m_renderer);
  // Applies to commands without a texture; textured ones use the blend mode set on their texture.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  const engine::DrawVertex* v = list.vertices.data();
  constexpr int kStride = sizeof(engine::DrawVertex);
  for (const engine::DrawCommand& cmd : list.commands) {
    if (cmd.indexCount == 0) continue;
    SDL_Texture* texture = nullptr;
    if (cmd.texture) {
      auto it = m_textures.find(cmd.texture);
      if (it == m_textures.end()) continue;  // it could not be made
      texture = it->second;
    }
    const SDL_Rect clip{cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h};
    SDL_RenderSetClipRect(m_renderer, &clip);
    // Indices count from the command's own first vertex: with firstVertex 8, index 2 reads vertex
    // 10.
    const engine::DrawVertex* first = v + cmd.firstVertex;
    SDL_RenderGeometryRaw(m_renderer, texture, &first->x, kStride, reinterpret_cast<const SDL_Color*>(&first->color),
                          kStride, &first->u, kStride, static_cast<int>(cmd.vertexCount),
                          list.indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount), sizeof(int));
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

}  // namespace platform
