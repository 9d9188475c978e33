#include "kit/canvas/qt/ClipboardTarget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstdint>

#include "kit/canvas/pictureSize.h"
#include "kit/canvas/qt/conversions.h"
#include "kit/gui/qt/screenPixelsPerMm.h"

namespace kit {

namespace {

// The largest frame taken as it is, in hundredths of a millimetre: far beyond any picture pictureSize() lets
// through.
constexpr std::int64_t LARGEST_AREA = std::int64_t(1) << 26;

// The screen and ratio of the window the copy is made from: the one with the focus, else the primary screen.
const QScreen* copiedScreen() {
    const QWindow* window = QGuiApplication::focusWindow();
    return window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

double copiedRatio() {
    const QWindow* window = QGuiApplication::focusWindow();
    if (window) return window->devicePixelRatio();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// The picture's frame along one side, truncated to hundredths of a millimetre.
int hundredthsOfMm(int pixels, double pixelsPerMm) {
    const double v = std::trunc(pixels * 100 / pixelsPerMm);
    return v >= 1 && v < LARGEST_AREA ? int(v) : 1;
}

}  // namespace

std::unique_ptr<ClipboardTarget> ClipboardTarget::create(const std::string& size) {
    int width = 0;
    int height = 0;
    if (!pictureSize(size, width, height)) return nullptr;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    std::unique_ptr<ClipboardTarget> target(new ClipboardTarget(width, height));
    if (target->image_.isNull()) return nullptr;  // the bitmap could not be allocated
    return target;
}

ClipboardTarget::ClipboardTarget(int width, int height)
    : ratio_(copiedRatio()),
      pixelsPerMmX_(screenPixelsPerMm(copiedScreen(), ratio_, true)),
      pixelsPerMmY_(screenPixelsPerMm(copiedScreen(), ratio_, false)),
      image_(width, height, QImage::Format_ARGB32) {
    if (image_.isNull()) return;
    image_.fill(Qt::transparent);
    bitmap_.bind(pixelsOf(image_));
    // The generator takes the physical size as a size in dots at a whole number of dots per inch. At 2540
    // dots per inch a dot is a hundredth of a millimetre, so the size is exactly the picture's frame in
    // hundredths of a millimetre; the view box keeps the canvas's pixels as the drawing units.
    generator_.setResolution(2540);
    generator_.setSize(QSize(hundredthsOfMm(width, pixelsPerMmX_), hundredthsOfMm(height, pixelsPerMmY_)));
    generator_.setViewBox(QRect(0, 0, width, height));
    svg_.open(QIODevice::WriteOnly);
    generator_.setOutputDevice(&svg_);
    painter_.begin(&generator_);
}

ClipboardTarget::~ClipboardTarget() {
    if (image_.isNull()) return;
    if (painter_.isActive()) painter_.end();
    auto* data = new QMimeData;
    if (!svg_.data().isEmpty()) data->setData(QStringLiteral("image/svg+xml"), svg_.data());
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (image_.save(&png, "PNG")) data->setData(QStringLiteral("image/png"), png.data());
    // No image data beside them: Qt 6.4's Wayland clipboard answers every image type with image data encoded
    // anew, so image/svg+xml would give a bitmap; without it each platform serves these bytes.
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace kit
