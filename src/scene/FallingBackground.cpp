#include <random>

#include "game/effects/MatrixEffect.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

namespace {
// Pictures of the game's own interface art, faint, falling behind a screen.
void Fall(UiKit& ui, GameObject* behind, int count, unsigned seed, float alpha) {
  GameObject* layer = ui.Node(behind, "Falling", Box::Fill());
  // A generator of its own: the layout must not change the game's draws.
  std::mt19937 rng(seed);
  auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  const char* sprites[] = {"UI/star", "UI/coin", "UI/life", "UI/star", "UI/thunder"};
  for (int i = 0; i < count; ++i) {
    const float size = uniform(56, 120);
    // Anchored by fractions of the view, so a landscape canvas (wider, less
    // tall) spreads them over all of it: heights over the whole view at
    // first, so it never starts empty; columns across the width, each piece
    // wholly inside it.
    const float fx = (static_cast<float>(i) + uniform(0.15f, 0.85f)) / static_cast<float>(count);
    const float fy = uniform(0, 1);
    engine::Image* img =
        ui.Image(layer, "Piece" + std::to_string(i + 1), Box::At({fx, fy}, {size * (0.5f - fx), 0}, {size, size}),
                 Color{1, 1, 1, alpha * uniform(0.6f, 1.0f)}, sprites[i % 5]);
    img->preserveAspect = true;
    img->raycastTarget = false;
    img->ambient = true;
    // Bigger pieces fall faster, as if nearer.
    img->gameObject()->AddComponent<game::MatrixEffect>()->velocidad = 40 + size * 0.9f + uniform(0, 30);
  }
}
}  // namespace

void Builder::FallingBackground() {
  if (GameObject* start = scene.Find("Canvas/StartBackdrop")) Fall(ui, start, 14, 7, 0.2f);
  if (GameObject* question = scene.Find("Canvas/Background")) Fall(ui, question, 9, 11, 0.12f);
}

}  // namespace scene::build
