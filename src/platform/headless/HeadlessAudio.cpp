/*
 * Stands in for a sound device by recording voices and working out from the engine clock whether
 * each would still be heard. Both play calls build a Voice and pass it to Keep, which counts it
 * and bounds the list. Ids start at 1, so 0 can mean that nothing was played.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>

#include "engine/Time.h"

namespace platform {

int HeadlessAudio::Play(const engine::AudioClipPtr& clip, float volume, bool loop) {
  if (!clip) return 0;
  Voice v;
  v.id = m_next++;
  v.clip = clip->name;
  v.start = engine::Time::timeAsDouble();
  v.length = clip->length;
  v.volume = volume;
  v.loop = loop;
  const int id = v.id;
  Keep(std::move(v));
  return id;
}

int HeadlessAudio::PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) {
  if (!stream) return 0;
  Voice v;
  v.id = m_next++;
  v.clip = "stream";
  v.start = engine::Time::timeAsDouble();
  v.volume = volume;
  // A stream has no known length, so looping keeps it playing until Stop.
  v.loop = true;
  const int id = v.id;
  Keep(std::move(v));
  return id;
}

void HeadlessAudio::Keep(Voice v) {
  ++m_played[v.clip];
  // Hours of play would otherwise keep every sound ever made.
  if (m_voices.size() >= kKept)
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(), [this](const Voice& o) { return !Playing(o); }),
                   m_voices.end());
  m_voices.push_back(std::move(v));
}

bool HeadlessAudio::Playing(const Voice& v) const {
  // A 2-second clip started at 10 plays until just before 12.
  return !v.stopped && (v.loop || engine::Time::timeAsDouble() < v.start + v.length);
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
  // A voice already let go counts as not playing.
  return v && Playing(*v);
}

void HeadlessAudio::SetVolume(int voice, float volume) {
  if (auto* v = Find(voice)) v->volume = volume;
}

size_t HeadlessAudio::CountPlayed(const std::string& clip) const {
  auto it = m_played.find(clip);
  return it == m_played.end() ? 0 : it->second;
}

}  // namespace platform
