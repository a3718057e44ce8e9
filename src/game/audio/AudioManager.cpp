/*
 * Plays one-shot and looping sounds through two sources that share one volume and mute state, and
 * keeps that state in the settings store. Awake creates the sources, then Start loads the icons
 * and stored values and connects the slider. Slider moves go through CambiarVolumen, which updates
 * sources, icon and store and restarts the timer that hides the panel.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "game/state/LeerJson.h"

namespace game {

namespace {

float StoredVolume() {
  // The store may hold anything a hand-edited session copied into it.
  return std::clamp(engine::Settings::GetFloat(AudioManager::kVolumenKey, 1.0f), 0.0f, 1.0f);
}

// A missing resource logs a warning and leaves the caller's sprite in use.
engine::SpritePtr LoadIcon(const char* name, const engine::SpritePtr& fallback) {
  engine::SpritePtr sprite = engine::Resources::LoadSprite(name);
  if (sprite) return sprite;
  engine::Log::Warning(std::string("⚠️ AudioManager: icon resource '") + name + "' not found.");
  return fallback;
}

}  // namespace

void AudioManager::ResetStatics() { Instance = nullptr; }

void AudioManager::Awake() {
  // A second instance gives up its whole game object and adds no sources of its own.
  if (Instance && Instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  // One scene only, so there is no scene change to survive.
  audioSource = gameObject()->AddComponent<engine::AudioSource>();
  loopSource = gameObject()->AddComponent<engine::AudioSource>();
  loopSource->loop = true;
  if (panelAudio) panelAudio->SetActive(false);
}

void AudioManager::OnDestroy() {
  // The check keeps a discarded duplicate from clearing the pointer to the first instance.
  if (Instance == this) Instance = nullptr;
}

void AudioManager::Start() {
  buttonImage = GetComponent<engine::Image>();
  audioOn = LoadIcon("audioOn", audioOn);
  audioOff = LoadIcon("audioOff", audioOff);

  ActualizarVolumenDesdePrefs();
  if (!sliderVolumen) return;

  const float stored = StoredVolume();
  sliderVolumen->minValue = 0.0f;
  sliderVolumen->maxValue = 1.0f;
  // Set without notifying, and before the listener is added, so loading the stored value doesn't
  // run the listener's save.
  sliderVolumen->SetValueWithoutNotify(stored);
  sliderVolumen->AddListener([this](float v) {
    // The next launch keeps this choice even if the run ends unsaved.
    engine::Settings::SetInt(kSoundChosenKey, 1);  // saved with the volume
    CambiarVolumen(v);
  });

  if (engine::Settings::GetInt(kMuteKey, 0) == 1 || stored <= 0.0f)
    AudioOff();
  else
    CambiarVolumen(stored);
}

void AudioManager::ActualizarVolumenDesdePrefs() {
  volumenActual = StoredVolume();
  mute = engine::Settings::GetInt(kMuteKey, 0) == 1;
  AplicarVolumen();
}

// Mute follows from the volume: 0 stores a mute of 1, while 0.4 stores 0.
void AudioManager::CambiarVolumen(float valor) {
  volumenActual = valor;
  mute = valor <= 0.0f;
  AplicarVolumen();
  if (buttonImage) buttonImage->sprite = mute ? audioOff : audioOn;
  engine::Settings::SetFloat(kVolumenKey, valor);
  engine::Settings::SetInt(kMuteKey, mute ? 1 : 0);
  engine::Settings::Save();
  ReiniciarCierre();
}

void AudioManager::AudioOff() {
  if (buttonImage) buttonImage->sprite = audioOff;
  CambiarVolumen(0.0f);
}

void AudioManager::AplicarVolumen() {
  // Squared so the slider feels even to the ear.
  const float v = volumenActual * volumenActual;
  // A volume of 0.5 reaches both sources as 0.25; a source not yet created is skipped.
  for (engine::AudioSource* s : {audioSource, loopSource}) {
    if (!s) continue;
    s->SetVolume(v);
    s->SetMute(mute);
  }
}

void AudioManager::ChangeAudioManager() {
  if (panelAudio) panelAudio->SetActive(true);
  ReiniciarCierre();
}

// Stopping the previous timer first means the panel stays open for a full tiempoCerrar after the
// latest change.
void AudioManager::ReiniciarCierre() {
  if (m_cierre) StopRoutine(m_cierre);
  m_cierre = StartRoutine(CerrarPanel());
}

engine::Routine AudioManager::CerrarPanel() {
  co_await engine::WaitForSeconds{tiempoCerrar};
  if (panelAudio) panelAudio->SetActive(false);
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip) {
  if (!clip || !audioSource) return;
  AplicarVolumen();
  audioSource->PlayOneShot(clip);
}

void AudioManager::PlayLoop(const engine::AudioClipPtr& clip) {
  if (!clip || !loopSource) return;
  AplicarVolumen();
  loopSource->clip = clip;
  // Repeated calls while the loop is sounding don't call Play again.
  if (!loopSource->isPlaying()) loopSource->Play();
}

void AudioManager::StopLoop() {
  if (loopSource) loopSource->Stop();
}

bool AudioManager::LoopEnReproduccion() const { return loopSource && loopSource->isPlaying(); }

}  // namespace game
