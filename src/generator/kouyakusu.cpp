#include "kouyakusu.h"

#include <algorithm>

namespace pelworth {

std::int16_t kouyakusu(std::int16_t& m, std::int16_t& n) {
    int result = 1;
    const int k = std::min(m, n);
    for (int pass = 1; pass <= 10; ++pass) {
        for (int j = 2; j <= k; ++j) {
            if (m % j == 0 && n % j == 0) {
                m = static_cast<std::int16_t>(m / j);
                n = static_cast<std::int16_t>(n / j);
                result *= j;
            }
        }
    }
    return static_cast<std::int16_t>(result);
}

std::int16_t kouyakusu3(std::int16_t& m, std::int16_t& n, std::int16_t& o) {
    int result = 1;
    for (int pass = 1; pass <= 4; ++pass) {
        const int k = o;
        for (int j = 1; j <= k; ++j) {
            if (m % j == 0 && n % j == 0 && o % j == 0) {
                m = static_cast<std::int16_t>(m / j);
                n = static_cast<std::int16_t>(n / j);
                o = static_cast<std::int16_t>(o / j);
                result *= j;
            }
        }
    }
    return static_cast<std::int16_t>(result);
}

}  // namespace pelworth
