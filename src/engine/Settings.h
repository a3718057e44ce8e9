#pragma once
#include <map>
#include <string>

namespace engine {

// The key-value settings store: integers, floats and short strings (a
// language code, a list of topics) with defaults. A key holds one kind at a
// time: setting it as another kind replaces it. Held in memory; Save() writes "settings.json" in the app-data folder,
// whole, when something changed since the last save or the file is missing.
class Settings {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // Longer values are refused with a warning (the store is no place for data).
  static void SetString(const std::string& key, const std::string& value);
  static constexpr size_t kMaxStringBytes = 4096;
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
  // Reads the store from the app-data folder; a damaged file is set aside
  // with a warning and the store starts empty.
  static void Load();
  static bool dirty();
  static const char* FileName() { return "settings.json"; }

  static std::string ToJsonText();
  // A value out of its type's range is skipped with a warning naming
  // `source`, so its default holds; false when the text is no store at all.
  static bool FromJsonText(const std::string& text, const std::string& source = "settings");
};

}  // namespace engine
