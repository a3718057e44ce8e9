#pragma once
// Compiled catalogues for tests, written as msgfmt writes them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// A .mo as msgfmt writes it (little-endian, no hash table): the header
// entry first, then entries sorted by msgid.
inline std::string MakeMo(const std::string& header, std::vector<std::pair<std::string, std::string>> entries) {
  entries.emplace_back("", header);
  std::sort(entries.begin(), entries.end());
  const uint32_t n = static_cast<uint32_t>(entries.size());
  std::string out(28 + 16 * n, '\0');
  auto put = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
  put(0, 0x950412de);
  put(8, n);
  put(12, 28);
  put(16, 28 + 8 * n);
  for (int table = 0; table < 2; ++table)
    for (uint32_t i = 0; i < n; ++i) {
      const std::string& s = table == 0 ? entries[i].first : entries[i].second;
      put(28 + table * 8 * n + 8 * i, static_cast<uint32_t>(s.size()));
      put(28 + table * 8 * n + 8 * i + 4, static_cast<uint32_t>(out.size()));
      out += s;
      out += '\0';
    }
  return out;
}
