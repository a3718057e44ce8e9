// The browser build's stand-in for a floating-point std::to_chars writes the
// same shortest texts, which read back exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Compat.h"
#include "engine/JsonUtil.h"

namespace {

TEST(Compat, TheShortestTextByPrintingReadsBackAndMatchesToChars) {
  const float values[] = {0.0f,       0.3f,
                          10.0f,      23.5f,
                          1.0f / 3,   0.1f + 0.2f,
                          1e-7f,      1e+10f,
                          -2.75f,     123456.f,
                          0.0125f,    3.14159f,
                          16777216.f, std::numeric_limits<float>::max(),
                          1e-38f,     -0.0f,
                          1.5e-45f,   std::numeric_limits<float>::infinity()};
  for (float v : values) {
    SCOPED_TRACE(v);
    char buf[48];
    const std::string printed(buf, engine::ShortestTextByPrinting(buf, buf + sizeof buf, v));
    EXPECT_EQ(std::strtof(printed.c_str(), nullptr), v) << printed;
    EXPECT_EQ(printed, engine::FloatText(v));
  }
  // And across the whole range, by steps through the bit patterns.
  int differ = 0;
  for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x7f800000u / 20000) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    char buf[48];
    differ += std::string(buf, engine::ShortestTextByPrinting(buf, buf + sizeof buf, v)) != engine::FloatText(v);
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(engine::FloatForJson(0.3f), 0.3);
}

}  // namespace
