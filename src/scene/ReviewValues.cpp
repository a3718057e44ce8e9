#include "scene/ReviewValues.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"

namespace scene {

namespace {
void Warn(const char* group, const char* key, const char* kind) {
  engine::Log::Warning(std::string("SceneSettings: '") + group + "." + key + "' is not " + kind + "; default kept.");
}

void ReadInt(const nlohmann::json& g, const char* group, const char* key, int32_t& out) {
  auto it = g.find(key);
  if (it == g.end()) return;
  if (it->is_number_integer())
    out = it->get<int32_t>();
  else
    Warn(group, key, "a whole number");
}

void ReadBool(const nlohmann::json& g, const char* group, const char* key, bool& out) {
  auto it = g.find(key);
  if (it == g.end()) return;
  if (it->is_boolean())
    out = it->get<bool>();
  else
    Warn(group, key, "true or false");
}

const nlohmann::json* Group(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) return nullptr;
  if (it->is_object()) return &*it;
  engine::Log::Warning(std::string("SceneSettings: '") + name + "' is not an object; defaults kept.");
  return nullptr;
}
}  // namespace

void ReadReviewValues(const nlohmann::json& j, ReviewValues& v) {
  if (const auto* g = Group(j, "reviewManager")) {
    ReadInt(*g, "reviewManager", "sesionInicial", v.sesionInicial);
    ReadInt(*g, "reviewManager", "intervaloReintento", v.intervaloReintento);
    ReadInt(*g, "reviewManager", "maxReintentos", v.maxReintentos);
  }
  if (const auto* g = Group(j, "reviewSdk")) {
    ReadBool(*g, "reviewSdk", "requestError", v.reviewSdk.requestError);
    ReadBool(*g, "reviewSdk", "launchError", v.reviewSdk.launchError);
  }
}

}  // namespace scene
