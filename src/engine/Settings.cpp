/*
 * Keeps integer, float and string settings in one process-wide store and turns them into JSON text
 * and back. A setter moves its key into the map of its own kind and raises a dirty flag, which
 * Save() reads to decide whether to write. Load() empties the store, then lets FromJsonText() fill
 * a separate one that replaces it only once the text has been read. Getters fall back to the
 * caller's default and change nothing.
 */
#include "engine/Settings.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/JsonUtil.h"
#include "engine/Log.h"

namespace engine {

namespace {
struct Store {
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> strings;
  bool dirty = false;
};
// Built on the first call, so code that runs before main can already use it.
Store& S() {
  static Store s;
  return s;
}
}  // namespace

// Looks only among the integers: a key held as a float gives the default, not a converted value.
int Settings::GetInt(const std::string& key, int defaultValue) {
  auto it = S().ints.find(key);
  return it == S().ints.end() ? defaultValue : it->second;
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
  auto it = S().floats.find(key);
  return it == S().floats.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int value) {
  // Returning before the flag is raised lets Save() skip the write. The other maps need no erasing
  // here, as the setter that stored this integer already did it.
  if (auto it = S().ints.find(key); it != S().ints.end() && it->second == value) return;  // unchanged
  S().floats.erase(key);
  S().strings.erase(key);
  S().ints[key] = value;
  S().dirty = true;
}

void Settings::SetFloat(const std::string& key, float value) {
  if (auto it = S().floats.find(key); it != S().floats.end() && it->second == value) return;  // unchanged
  S().ints.erase(key);
  S().strings.erase(key);
  S().floats[key] = value;
  S().dirty = true;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = S().strings.find(key);
  return it == S().strings.end() ? defaultValue : it->second;
}

void Settings::SetString(const std::string& key, const std::string& value) {
  // The limit counts bytes, not characters. Text that is not UTF-8 has to be stopped here, because
  // dump() in ToJsonText() would throw on it. A refused value leaves the key as it was.
  if (value.size() > kMaxStringBytes || !IsValidUtf8(value)) {
    Log::Warning("Settings: '" + key + "' not set: its value is too long or not UTF-8 text.");
    return;
  }
  if (auto it = S().strings.find(key); it != S().strings.end() && it->second == value) return;  // unchanged
  S().ints.erase(key);
  S().floats.erase(key);
  S().strings[key] = value;
  S().dirty = true;
}

bool Settings::HasKey(const std::string& key) {
  return S().ints.count(key) || S().floats.count(key) || S().strings.count(key);
}

// Raises the flag even if the key was absent, so the next Save() writes the file.
void Settings::DeleteKey(const std::string& key) {
  S().ints.erase(key);
  S().floats.erase(key);
  S().strings.erase(key);
  S().dirty = true;
}

void Settings::DeleteAll() {
  S().ints.clear();
  S().floats.clear();
  S().strings.clear();
  S().dirty = true;
}

bool Settings::dirty() { return S().dirty; }

std::string Settings::ToJsonText() {
  // The ordered kind keeps the sections as inserted, and the maps yield their keys sorted, so
  // equal stores give equal text.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  nlohmann::ordered_json ints = nlohmann::ordered_json::object();
  nlohmann::ordered_json floats = nlohmann::ordered_json::object();
  for (auto& [k, v] : S().ints) ints[k] = v;
  for (auto& [k, v] : S().floats) floats[k] = FloatForJson(v);
  j["ints"] = std::move(ints);
  j["floats"] = std::move(floats);
  // Only when there are any: a store without strings keeps its old form.
  if (!S().strings.empty()) {
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    for (auto& [k, v] : S().strings) strings[k] = v;
    j["strings"] = std::move(strings);
  }
  return j.dump(2) + "\n";
}

bool Settings::FromJsonText(const std::string& text, const std::string& source) {
  // With exceptions turned off, bad syntax comes back as a discarded value instead of being
  // thrown.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  // Filled aside, so a false return above leaves the current settings untouched.
  Store fresh;
  auto skipped = [&](const std::string& key, const char* why) {
    Log::Warning("Settings file " + source + ": '" + key + "' " + why + "; its default is kept.");
  };
  if (auto it = j.find("ints"); it != j.end() && it->is_object()) {
    for (auto& [k, v] : it->items()) {
      // A number written as 3.0 counts as a float to the parser and is passed over here without a
      // warning.
      if (!v.is_number_integer()) continue;
      // Read wide first: a narrowing get<int> would wrap silently.
      bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                         : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                               v.get<int64_t>() <= std::numeric_limits<int>::max();
      // 3000000000 is parsed as unsigned, exceeds 2147483647 and is skipped; -5 takes the signed
      // test and is stored.
      if (fits)
        fresh.ints[k] = static_cast<int>(v.get<int64_t>());
      else
        skipped(k, "is beyond the integer range");
    }
  }
  if (auto it = j.find("floats"); it != j.end() && it->is_object()) {
    for (auto& [k, v] : it->items()) {
      // Whole numbers pass too: a 2 in this section loads as 2.0f.
      if (!v.is_number()) continue;
      double d = v.get<double>();
      // Beyond the float range it would turn into infinity, be written back
      // as null and be lost.
      if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
        fresh.floats[k] = static_cast<float>(d);
      else
        skipped(k, "is beyond the float range");
    }
  }
  if (auto it = j.find("strings"); it != j.end() && it->is_object()) {
    for (auto& [k, v] : it->items()) {
      if (!v.is_string()) continue;
      const std::string& value = v.get_ref<const std::string&>();
      if (value.size() <= kMaxStringBytes)
        fresh.strings[k] = value;
      else
        skipped(k, "is longer than a setting may be");
    }
  }
  // Replaces the old contents whole, without merging. The fresh flag is false, so loading alone
  // causes no write while the file exists.
  S() = std::move(fresh);
  return true;
}

bool Settings::Save() {
  const std::string path = Files::DataPath(FileName());
  // What is already on disk is not written again: each write is a synced
  // rename, about a millisecond, and the game saves often (twice in its
  // first frame, once for nothing).
  if (!S().dirty && Files::Exists(path)) return true;
  Files::EnsureDir(Files::DataDir());
  if (!Files::WriteAll(path, ToJsonText())) return false;
  // Cleared only after a successful write, so a failed Save() is tried again by the next one.
  S().dirty = false;
  return true;
}

void Settings::Load() {
  // Emptied first, so the early returns below leave plain defaults; changes not yet saved are
  // dropped.
  S() = Store{};
  std::string path = Files::DataPath(FileName());
  if (!Files::Exists(path)) return;
  // A real one holds a few dozen keys; one larger than this is set aside
  // unread, with its own warning.
  constexpr uint64_t kMaxSettingsBytes = 1 << 20;
  bool setAside = false;
  auto text = Files::ReadDataFile(path, kMaxSettingsBytes, &setAside);
  if (setAside) return;
  if (!text || !FromJsonText(*text, path)) {
    Log::Warning("Settings file " + path + " is damaged; starting with default settings.");
    Files::SetAside(path);
    S() = Store{};
  }
}

}  // namespace engine
