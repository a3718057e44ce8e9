#pragma once
// Typed reads of one group of SceneSettings.json ("adsManager": {...}): a
// member of the wrong type keeps its default with one warning naming it.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/Log.h"

namespace scene {

inline void WarnSetting(const std::string& group, const std::string& key, const char* kind) {
  engine::Log::Warning("SceneSettings: '" + group + "." + key + "' is not " + kind + "; default kept.");
}

// The group `name` of the settings, or null when it is missing or not an
// object (then with a warning).
inline const nlohmann::json* SettingsGroup(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) return nullptr;
  if (it->is_object()) return &*it;
  engine::Log::Warning(std::string("SceneSettings: '") + name + "' is not an object; defaults kept.");
  return nullptr;
}

template <class T>
void ReadSetting(const nlohmann::json& group, const std::string& name, const char* key, T& out) {
  auto it = group.find(key);
  if (it == group.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return void(out = it->get<bool>());
    WarnSetting(name, key, "true or false");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) return void(out = it->get<std::string>());
    WarnSetting(name, key, "a text");
  } else if constexpr (std::is_integral_v<T>) {
    if (it->is_number_integer()) return void(out = it->get<T>());
    WarnSetting(name, key, "a whole number");
  } else {
    if (it->is_number()) return void(out = it->get<T>());
    WarnSetting(name, key, "a number");
  }
}

}  // namespace scene
