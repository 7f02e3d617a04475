#include "detmath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace assetgen;

// The painters rely on these being accurate, not just repeatable: a reduced
// range or a wrong series term would bend every gradient and curve.
TEST(DeterministicMath, AgreesWithTheLibraryAcrossTheRangesTheScenesUse)
{
    for (double x = -40.0; x <= 40.0; x += 0.0137) {
        ASSERT_NEAR(det_sin(x), std::sin(x), 1e-12) << x;
        ASSERT_NEAR(det_cos(x), std::cos(x), 1e-12) << x;
    }
    for (double x = -30.0; x <= 30.0; x += 0.0071)
        ASSERT_NEAR(det_exp(x) / std::exp(x), 1.0, 1e-13) << x;
    for (double x = 1e-6; x <= 1e6; x *= 1.013) {
        ASSERT_NEAR(det_log(x), std::log(x), 1e-12) << x;
        ASSERT_NEAR(det_pow(x, 1.35) / std::pow(x, 1.35), 1.0, 1e-11) << x;
    }
    for (double a = -3.2; a <= 3.2; a += 0.0093) {
        const double y = std::sin(a) * 2.5, x = std::cos(a) * 2.5;
        ASSERT_NEAR(det_atan2(y, x), std::atan2(y, x), 1e-12) << a;
    }
    EXPECT_EQ(det_atan2(0.0, 0.0), 0.0);
    EXPECT_EQ(det_pow(0.0, 2.0), 0.0);
    EXPECT_EQ(det_sqrt(-1.0), 0.0);
}
