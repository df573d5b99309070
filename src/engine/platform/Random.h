#pragma once
// The game's one random generator. Integer ranges exclude the upper bound; float ranges include
// both bounds. Seedable so that headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace eng {

class Random final {
  public:
    static constexpr uint32_t kDefaultSeed = 5489u;  // the generator's own
    explicit Random(uint32_t seed = kDefaultSeed) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }

    // [lo, hi); returns lo when the range is empty.
    int Range(int lo, int hi);
    // [lo, hi], both included.
    float Range(float lo, float hi);
    // [0, 1], both included.
    float Value();

  private:
    std::mt19937 gen_;
};

}  // namespace eng
