#pragma once
#include <string>

namespace engine {

// The double whose shortest text equals the float's shortest text, so 0.3f
// is written as 0.3 rather than 0.30000001192092896.
double FloatForJson(float value);

// Shortest decimal text of a float ("10", "0.3", "23.5").
std::string FloatText(float value);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(const std::string& text);

}  // namespace engine
