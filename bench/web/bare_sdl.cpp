// The reference for the page's start: a bare SDL2 page built with the same
// toolchain, its window and renderer made as the game makes them, one clear
// presented. The page marks the start of main (window.bareMain) and its
// first frame (window.bareFirstFrame).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {
SDL_Renderer* g_renderer = nullptr;
bool g_marked = false;

void Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(g_renderer, 20, 20, 24, 255);
  SDL_RenderClear(g_renderer);
  SDL_RenderPresent(g_renderer);
  if (!g_marked) {
    g_marked = true;
    EM_ASM({ window.bareFirstFrame = performance.now(); });
  }
}
}  // namespace

int main() {
  EM_ASM({ window.bareMain = performance.now(); });
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "emscripten");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, static_cast<int>(w), static_cast<int>(h),
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!g_renderer) return 1;
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
