/*
 * Forwards the Frontend calls to the SDL platform and keeps no state of its own beyond a reference
 * to it.
 */
#pragma once
#include <string>

#include "app/quiz/Frontend.h"
#include "platform/sdl/SdlPlatform.h"

namespace app {

// The window (or the offscreen target of --headless) behind the driver.
class SdlFrontend : public Frontend {
 public:
  explicit SdlFrontend(platform::SdlPlatform& platform) : m_platform(platform) {
    // The handler holds `this`, so no key may be delivered once this object is gone. onKey is
    // looked up at each key, so it may be set later or left empty.
    m_platform.SetKeyHandler([this](const std::string& key) {
      if (onKey) onKey(key);
    });
  }
  // Events are pumped before the quit request is read, so one that arrives in this call already
  // counts.
  bool Pump(engine::Scene& scene) override { return m_platform.PumpEvents(scene) && !m_platform.quitRequested(); }
  void Render(engine::Scene& scene) override { m_platform.Render(scene); }
  bool Screenshot(const std::string& path) override { return m_platform.SaveScreenshot(path); }
  void Present() override { m_platform.Present(); }
  bool Visible() override { return m_platform.input().visible(); }
  bool Focused() override { return m_platform.input().focused(); }
  bool OnlyAmbientMotion() override { return m_platform.draw().list().onlyAmbientMotion; }
  bool Vsync() override { return m_platform.video().vsync(); }
  void WaitForInput(int ms) override { m_platform.WaitForEvent(ms); }
  void ToggleFullscreen() override { m_platform.video().ToggleFullscreen(); }
  std::string TextureLine() override {
    if (!m_platform.initialized()) return {};
    return "live textures " + std::to_string(m_platform.draw().textures().liveTextures()) + " (texts laid out " +
           std::to_string(m_platform.draw().texts().cached()) + ")";
  }

 private:
  // Not owned: the platform must outlive this object.
  platform::SdlPlatform& m_platform;
};

}  // namespace app
