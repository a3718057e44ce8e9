#pragma once
// What the browser build's C++ library lacks. Emscripten 3.1.6 ships
// libc++ 13: coroutines only as <experimental/coroutine> (clang 14 takes
// them with a deprecation warning when the names are not in std), and no
// std::to_chars nor std::from_chars for floating point. Include coroutines
// through this header.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// What the library without a floating-point to_chars uses instead: the
// fewest significant digits that read back as `value`, in fixed or
// scientific notation, whichever is shorter (fixed on a tie), as to_chars
// chooses.
inline char* ShortestTextByPrinting(char* first, char* last, float value) {
  char sci[32], fixed[64];
  const char* best = sci;
  if (!std::isfinite(value)) {
    std::snprintf(sci, sizeof sci, "%g", double(value));
  } else {
    int digits = 1;
    for (; digits < 9; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
      if (std::strtof(sci, nullptr) == value) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), double(value));
    if (std::strlen(fixed) <= std::strlen(sci)) best = fixed;
  }
  const size_t n = std::min(std::strlen(best), size_t(last - first));
  std::memcpy(first, best, n);
  return first + n;
}

// The shortest text that reads back as `value`, as std::to_chars writes it.
inline char* ShortestText(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value).ptr;
#else
  return ShortestTextByPrinting(first, last, value);
#endif
}

// std::from_chars for a double, in the "C" locale's form.
inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // strtod also takes what from_chars does not: leading space, a plus sign.
  if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  value = v;
  return {first + (end - text.c_str()), std::errc{}};
#else
  return std::from_chars(first, last, value);
#endif
}

// std::from_chars for any number type.
template <class T>
std::from_chars_result NumberFromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    auto res = DoubleFromChars(first, last, v);
    if (res.ec == std::errc{}) value = static_cast<T>(v);
    return res;
  } else {
    return std::from_chars(first, last, value);
  }
}

}  // namespace engine
