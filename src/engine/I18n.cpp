#include "engine/I18n.h"

namespace engine {

std::string Tr(std::string_view source) { return std::string(source); }

std::string TrN(std::string_view singular, std::string_view plural, long n) {
  return std::string(n == 1 ? singular : plural);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      const size_t k = static_cast<size_t>(pattern[i + 1] - '0');
      if (k < args.size()) {
        out += *(args.begin() + k);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace engine
