#pragma once
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace game {

// The one audio component: two sound sources, the volume and mute kept in
// the settings store, and the small volume panel that closes by itself.
class AudioManager : public engine::Component {
 public:
  static inline AudioManager* Instance = nullptr;

  // UI Volumen
  engine::GameObject* panelAudio = nullptr;
  engine::Slider* sliderVolumen = nullptr;
  float tiempoCerrar = 2.0f;

  // Sprites
  engine::SpritePtr audioOn;
  engine::SpritePtr audioOff;

  engine::Image* buttonImage = nullptr;
  engine::AudioSource* audioSource = nullptr;
  engine::AudioSource* loopSource = nullptr;
  float volumenActual = 1.0f;
  bool mute = false;

  static constexpr const char* kVolumenKey = "Volumen";
  static constexpr const char* kMuteKey = "Mute";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlaySound(const engine::AudioClipPtr& clip);
  void PlayLoop(const engine::AudioClipPtr& clip);
  void StopLoop();
  bool LoopEnReproduccion() const;
  // Bound to the audio button: opens the volume panel.
  void ChangeAudioManager();
  // Reloads volume and mute into the sources; leaves icon and slider alone.
  void ActualizarVolumenDesdePrefs();

  static void ResetStatics();

 private:
  void CambiarVolumen(float valor);
  void AudioOff();
  void AplicarVolumen();
  void ReiniciarCierre();
  engine::Routine CerrarPanel();

  engine::RoutineHandle m_cierre;
};

}  // namespace game
