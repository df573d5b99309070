#include "engine/platform/Random.h"

namespace eng {

int Random::Range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Rejection sampling keeps the result uniform and independent of the standard library.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = gen_();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(gen_()) / 4294967295.0);
}

float Random::Range(float lo, float hi) {
    float v = lo + (hi - lo) * Value();
    // Guard against rounding past a bound.
    if (lo <= hi)
        return v < lo ? lo : (v > hi ? hi : v);
    return v;
}

}  // namespace eng
