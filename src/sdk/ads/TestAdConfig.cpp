/*
 * Turns textual settings into the numbers that steer the test adverts. Apply cuts a list into
 * KEY=VALUE items and hands each to Set, which checks the range and picks the field to write. Both
 * stop at the first problem and describe it in `error`, which they leave untouched on success.
 */
#include "sdk/ads/TestAdConfig.h"

#include <cmath>
#include <vector>

#include "engine/Compat.h"

namespace sdk::ads {

namespace {

bool IsChance(const std::string& field) { return field == "fill" || field == "error" || field == "openfail"; }

bool SetField(TestAdKind& k, const std::string& field, double value) {
  if (field == "fill")
    k.fill = value;
  else if (field == "latency")
    k.latency = value;
  else if (field == "error")
    k.networkError = value;
  else if (field == "openfail")
    k.openFailure = value;
  else
    return false;
  return true;
}

}  // namespace

// The range is checked before the key is looked up, so a rejected value changes nothing. NaN and
// infinity fail the finite test.
bool TestAdConfig::Set(const std::string& key, double value, std::string& error) {
  if (!std::isfinite(value) || value < 0) {
    error = "'" + key + "' must be a number of at least 0";
    return false;
  }
  std::string kind, field = key;
  // "rewarded.fill" splits into kind "rewarded" and field "fill"; a key without a dot leaves the
  // kind empty and is the field as a whole.
  if (size_t dot = key.find('.'); dot != std::string::npos) {
    kind = key.substr(0, dot);
    field = key.substr(dot + 1);
  }
  if (IsChance(field) && value > 1) {
    error = "'" + key + "' is a chance from 0 to 1";
    return false;
  }
  if (kind.empty()) {
    if (field == "init") {
      initLatency = value;
      return true;
    }
    if (field == "close") {
      closeDelay = value;
      return true;
    }
    if (field == "reward") {
      rewardSeconds = value;
      return true;
    }
    if (field == "rewardlate") {
      rewardAfterClose = value;
      return true;
    }
    bool ok = SetField(banner, field, value);
    // SetField stands left of && so that it runs for each kind whatever came before.
    ok = SetField(interstitial, field, value) && ok;
    ok = SetField(rewarded, field, value) && ok;
    if (ok) return true;
  } else {
    TestAdKind* k = kind == "banner"         ? &banner
                    : kind == "interstitial" ? &interstitial
                    : kind == "rewarded"     ? &rewarded
                                             : nullptr;
    if (k && SetField(*k, field, value)) return true;
  }
  error = "unknown advert setting '" + key + "'";
  return false;
}

// Items take effect in order, so "fill=0.8,rewarded.fill=0" leaves rewarded at 0 and the others at
// 0.8, while the reverse order gives 0.8 to all three. Items before a bad one stay applied.
bool TestAdConfig::Apply(const std::string& spec, std::string& error) {
  size_t start = 0;
  while (start < spec.size()) {
    size_t comma = spec.find(',', start);
    std::string item = spec.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    start = comma == std::string::npos ? spec.size() : comma + 1;
    // Lets a trailing or doubled comma pass.
    if (item.empty()) continue;
    size_t eq = item.find('=');
    if (eq == std::string::npos) {
      error = "advert setting '" + item + "' needs =VALUE";
      return false;
    }
    std::string key = item.substr(0, eq);
    std::string text = item.substr(eq + 1);
    double value = 0;
    auto res = engine::NumberFromChars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "1.5s" parses as 1.5 but stops at the "s" and is
    // refused.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
      error = "advert setting '" + key + "' takes a number, not '" + text + "'";
      return false;
    }
    if (!Set(key, value, error)) return false;
  }
  return true;
}

}  // namespace sdk::ads
