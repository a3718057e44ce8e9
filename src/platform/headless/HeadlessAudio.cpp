/*
 * Simulates playback by keeping a record for each voice and comparing its times with the engine
 * clock. Play and PlayStream append records and return ids, which the other calls use to find them
 * again. Stopped and finished voices stay recorded until Clear.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>

#include "engine/Time.h"

namespace platform {

int HeadlessAudio::Play(const engine::AudioClipPtr& clip, float volume, bool loop) {
  // Ids start at 1, so 0 means that no voice was made.
  if (!clip) return 0;
  Voice v;
  v.id = m_next++;
  v.clip = clip->name;
  v.start = engine::Time::timeAsDouble();
  v.length = clip->length;
  v.volume = volume;
  v.loop = loop;
  m_voices.push_back(v);
  return v.id;
}

int HeadlessAudio::PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) {
  if (!stream) return 0;
  Voice v;
  v.id = m_next++;
  v.clip = "stream";
  v.start = engine::Time::timeAsDouble();
  v.volume = volume;
  // No length is recorded for a stream, so looping keeps it playing until Stop.
  v.loop = true;
  m_voices.push_back(v);
  return v.id;
}

HeadlessAudio::Voice* HeadlessAudio::Find(int id) {
  for (auto& v : m_voices)
    if (v.id == id) return &v;
  return nullptr;
}

void HeadlessAudio::Stop(int voice) {
  if (auto* v = Find(voice)) v->stopped = true;
}

bool HeadlessAudio::IsPlaying(int voice) {
  Voice* v = Find(voice);
  if (!v || v->stopped) return false;
  // A clip started at 10.0 with length 2.0 plays until just before 12.0.
  return v->loop || engine::Time::timeAsDouble() < v->start + v->length;
}

void HeadlessAudio::SetVolume(int voice, float volume) {
  if (auto* v = Find(voice)) v->volume = volume;
}

size_t HeadlessAudio::CountPlayed(const std::string& clip) const {
  return static_cast<size_t>(
      std::count_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.clip == clip; }));
}

}  // namespace platform
