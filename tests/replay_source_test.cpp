#include "replay_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace pelworth::testing {
namespace {

TEST(ReplaySource, YieldsItsValuesThenReportsExhaustion) {
    ReplaySource source({0.25, 0.5});
    EXPECT_EQ(source.next(), 0.25);
    EXPECT_EQ(source.next(), 0.5);
    try {
        source.next();
        FAIL() << "expected UniformsExhausted";
    } catch (const UniformsExhausted& error) {
        EXPECT_EQ(error.used(), 2u);
        EXPECT_STREQ(error.what(), "the uniform values ran out after 2 values");
    }
}

TEST(ReplaySource, RefusesValuesOutsideTheUnitInterval) {
    EXPECT_THROW(ReplaySource({0.5, 1.0}), std::invalid_argument);
    EXPECT_THROW(ReplaySource({-0.1}), std::invalid_argument);
    EXPECT_THROW(ReplaySource({std::nan("")}), std::invalid_argument);
}

}  // namespace
}  // namespace pelworth::testing
