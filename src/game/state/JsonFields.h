#pragma once
// Reading the game's own small files (the standing, the daily record)
// member by member, each failure naming the member.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// A whole number within [lo, hi], or false with `error` naming the member.
inline bool JsonInt(const nlohmann::json& o, const char* name, int64_t lo, int64_t hi, int32_t& out,
                    std::string& error) {
  auto it = o.find(name);
  if (it == o.end() || !it->is_number_integer()) {
    error = std::string("\"") + name + "\" is missing or not a whole number";
    return false;
  }
  const int64_t v = it->get<int64_t>();
  if (v < lo || v > hi) {
    error = std::string("\"") + name + "\" is out of range (" + std::to_string(v) + ")";
    return false;
  }
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace game
