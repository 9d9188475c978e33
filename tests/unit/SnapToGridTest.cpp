#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "controller/snapToGrid.h"

namespace {

struct SnapCase {
    double in;
    double out;
};

// Nearest multiple of 0.01; a quotient exactly halfway (0.125 / 0.01 is 12.5 in double precision) goes
// toward zero.
const SnapCase snapCases[] = {
    {0.126, 0.13},
    {-0.126, -0.13},
    {0.004, 0},
    {0.006, 0.01},
    {0.125, 0.12},
    {-0.125, -0.12},
    {15, 15},
    {35.254, 35.25},
    {-7.3351, -7.34},
    {0.5, 0.5},
    {21474836.46, 21474836.46},  // quotient 2147483646: the last one a 32-bit integer holds
    {-21474836.47, -21474836.47},
};

TEST(SnapToGrid, NearestGridPoint) {
    for (const SnapCase& c : snapCases) {
        double x = c.in, y = c.in;
        snapToGrid(0.01, 0.01, x, y);
        EXPECT_NEAR(x, c.out, std::fabs(c.out) * 1e-15 + 1e-15) << c.in;
        EXPECT_EQ(x, y) << c.in;
    }
}

TEST(SnapToGrid, SpacingsApplyPerAxis) {
    double x = 1.26, y = 1.26;
    snapToGrid(0.5, 0.1, x, y);
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_NEAR(y, 1.3, 1e-12);
}

TEST(SnapToGrid, SmallNegativeValuesSnapToPlainZero) {
    for (double v : {-0.004, -0.0049, -0.0, -1e-300}) {
        double x = v, y = v;
        snapToGrid(0.01, 0.01, x, y);
        EXPECT_EQ(x, 0.0);
        EXPECT_FALSE(std::signbit(x)) << v;
        std::ostringstream out;
        out << x;
        EXPECT_EQ(out.str(), "0");
    }
}

// Beyond what a 32-bit quotient holds the same rule goes on, without undefined behaviour.
TEST(SnapToGrid, FarAndNonFiniteCoordinates) {
    double x = 3e7 + 0.004, y = -5e12 - 0.006;
    snapToGrid(0.01, 0.01, x, y);
    EXPECT_NEAR(x, 3e7, 1e-6);
    EXPECT_NEAR(y, -5e12 - 0.01, 1e-3);

    double big = 1e300, inf = std::numeric_limits<double>::infinity();
    snapToGrid(0.01, 0.01, big, inf);
    EXPECT_NEAR(big / 1e300, 1, 1e-12);
    EXPECT_EQ(inf, std::numeric_limits<double>::infinity());

    double nan = std::nan(""), other = 1;
    snapToGrid(0.01, 0.01, nan, other);
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_DOUBLE_EQ(other, 1);
}

}  // namespace
