// Which physical sizes of a screen the platform made up: Wayland's size of the platform's pixels at 100 dots
// per inch, with QT_SCALE_FACTOR divided out of the geometry and rounded to whole pixels.
#include "kit/gui/qt/madeUpPhysicalSize.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    const char* what;
    const char* platform;
    QSizeF millimetres;
    QSize geometry;
    double scaleFactor;
    bool madeUp;
};

// 1280 × 1024 pixels at 100 dots per inch: 12.8 × 10.24 inches, 325.12 × 260.096 mm.
const SizeCase CASES[] = {
    {"a headless output", "wayland", {325.12, 260.096}, {1280, 1024}, 1, true},
    {"another Wayland plugin", "wayland-egl", {325.12, 260.096}, {1280, 1024}, 1, true},
    {"QT_SCALE_FACTOR 2: 640 × 512", "wayland", {325.12, 260.096}, {640, 512}, 2, true},
    {"QT_SCALE_FACTOR 1.5: 853.3 × 682.7 rounded", "wayland", {325.12, 260.096}, {853, 683}, 1.5, true},
    {"QT_SCALE_FACTOR 1.5, a pixel more than Qt rounds to", "wayland", {325.12, 260.096}, {854, 683}, 1.5, false},
    {"the scaled geometry without its factor", "wayland", {325.12, 260.096}, {853, 683}, 1, false},
    {"100 dots per inch of other pixels", "wayland", {325.12, 260.096}, {1920, 1080}, 1, false},
    {"one axis stated", "wayland", {325.12, 270}, {1280, 1024}, 1, false},
    {"a hundredth of a millimetre off", "wayland", {325.13, 260.096}, {1280, 1024}, 1, false},
    {"a monitor's own size", "wayland", {597, 336}, {2560, 1440}, 1, false},
    {"no size at all", "wayland", {0, 0}, {1280, 1024}, 1, false},
    {"X11 at 100 dots per inch", "xcb", {325.12, 260.096}, {1280, 1024}, 1, false},
    {"the offscreen platform", "offscreen", {203.2, 203.2}, {800, 800}, 1, false},
};

TEST(MadeUpPhysicalSize, OnlyWaylandsSizeAtOneHundredDotsPerInch) {
    for (const SizeCase& c : CASES)
        EXPECT_EQ(kit::madeUpPhysicalSize(QString::fromLatin1(c.platform), c.millimetres, c.geometry, c.scaleFactor),
                  c.madeUp)
            << c.what;
}

}  // namespace
