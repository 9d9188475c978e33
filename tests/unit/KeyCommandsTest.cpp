// The key handler's colour keys and the wheel handler, on a controller over an in-memory canvas of
// 100 × 100 pixels whose window is 0..50 × 0..50.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/freshStart.h"
#include "app/shellHandlers.h"
#include "controller/Prj.h"
#include "kit/gui/Handlers.h"
#include "model/Model.h"

namespace {

constexpr kit::Color unchanged = 0x123456;  // a colour no key selects

class KeyCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startFresh();
        prj = std::make_unique<Prj>(kit::Canvas::onImage(100, 100), nullptr);
        hDataScreen = reinterpret_cast<kit::Element*>(&screenElement);
        prj->model->color = unchanged;
    }
    void TearDown() override {
        prj.reset();
        startFresh();
    }

    char screenElement = 0;
    std::unique_ptr<Prj> prj;
};

struct ColorCase {
    int key;
    kit::Color color;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << "key " << c.key;
}

// Lower case the bright colour, upper case the dark one; W and K, and keys without a colour, select none.
const ColorCase colorCases[] = {
    {'r', 0xFF0000},  {'R', 0x800000},        {'g', 0x00FF00},        {'G', 0x008000},  {'b', 0x0000FF},
    {'B', 0x000080},  {'c', 0x00FFFF},        {'C', 0x008080},        {'m', 0xFF00FF},  {'M', 0x800080},
    {'y', 0xFFFF00},  {'Y', 0x808000},        {'w', 0xFFFFFF},        {'k', 0x000000},  {'W', unchanged},
    {'K', unchanged}, {'a', unchanged},       {'x', unchanged},       {'e', unchanged}, {'F', unchanged},
    {'0', unchanged}, {114 + 512, unchanged}, {114 + 256, unchanged},
};

class ColorKeys : public KeyCommandsTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorKeys, KeySelectsTheBoxColor) {
    prj->helpOn = 1;
    EXPECT_EQ(drvKeyCrtl(nullptr, GetParam().key), kit::HANDLER_DEFAULT);
    EXPECT_EQ(prj->model->color, GetParam().color);
    EXPECT_EQ(prj->helpOn, GetParam().color == unchanged ? 1 : 0);  // a colour is shown by a redraw
}

INSTANTIATE_TEST_SUITE_P(KeyCommandsTest, ColorKeys, ::testing::ValuesIn(colorCases));

struct WheelCase {
    float delta;
    double factor;  // of the window's width and height, about its centre (25, 25)
};

void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << "delta " << c.delta;
}

// A notch away from the user (+1) enlarges the window by 1.1, so the picture shrinks; a notch towards the
// user (−1) gives 0.9; two notches in one event one step of 1.2 or 0.8; a fine wheel's fraction its share.
const WheelCase wheelCases[] = {
    {1, 1.1}, {-1, 0.9}, {2, 1.2}, {-2, 0.8}, {0.25f, 1.025}, {0, 1.0},
};

class Wheel : public KeyCommandsTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Wheel, ZoomsTheWindowAboutItsCentre) {
    const WheelCase& c = GetParam();
    char status[] = "          ";
    EXPECT_EQ(drvMouseWheel(hDataScreen, c.delta, 10, 10, status), kit::HANDLER_DEFAULT);
    const double half = 25 * c.factor;
    EXPECT_NEAR(prj->xmin, 25 - half, 1e-9);
    EXPECT_NEAR(prj->xmax, 25 + half, 1e-9);
    EXPECT_NEAR(prj->ymin, 25 - half, 1e-9);
    EXPECT_NEAR(prj->ymax, 25 + half, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(KeyCommandsTest, Wheel, ::testing::ValuesIn(wheelCases));

TEST_F(KeyCommandsTest, WheelOverAnotherElementDoesNothing) {
    char status[] = "          ";
    char other = 0;
    prj->helpOn = 1;
    for (kit::Element* element : {reinterpret_cast<kit::Element*>(&other), static_cast<kit::Element*>(nullptr)})
        EXPECT_EQ(drvMouseWheel(element, 1, 10, 10, status), kit::HANDLER_DEFAULT);
    EXPECT_EQ(prj->xmin, 0);
    EXPECT_EQ(prj->xmax, 50);
    EXPECT_EQ(prj->helpOn, 1);  // not even a redraw
}

}  // namespace
