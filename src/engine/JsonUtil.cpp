/*
 * Turns floats into short decimal text and into the double that text parses to, and checks in one
 * forward pass whether bytes are well-formed UTF-8.
 */
#include "engine/JsonUtil.h"

#include <cstdlib>

#include "engine/Compat.h"

namespace engine {

std::string FloatText(float value) {
  char buf[32];
  return std::string(buf, ShortestText(buf, buf + sizeof buf, value));
}

double FloatForJson(float value) {
  std::string text = FloatText(value);
  return std::strtod(text.c_str(), nullptr);
}

bool IsValidUtf8(const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    size_t len;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Checked before the loop below, so a sequence cut off at the end is never read past the text.
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // A code point must use its shortest form: C0 80 decodes to 0, below 0x80, so two bytes are
    // refused. Surrogates are refused too.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

}  // namespace engine
