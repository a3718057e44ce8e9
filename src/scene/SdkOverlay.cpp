#include "scene/SceneBuilder.h"
#include "sdk/DesktopSdks.h"

namespace scene::build {

void Builder::SdkOverlay() {
  // Last in the scene: what the SDKs draw covers everything and takes the
  // presses first.
  GameObject* root = scene.CreateObject("SdkOverlay");
  root->rect().Stretch();
  m_sdks = root->AddComponent<sdk::DesktopSdks>();
  m_sdks->Setup(v.ads.testAdNetwork, v.ads.consentSdk);
  refs.sdks = m_sdks;
}

}  // namespace scene::build
