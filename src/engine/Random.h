#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  static void Seed(uint64_t seed);
  static void SeedFromEntropy();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace engine
