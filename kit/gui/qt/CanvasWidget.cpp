#include "kit/gui/qt/CanvasWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>

#include "kit/gui/Dispatch.h"
#include "kit/gui/Element.h"
#include "kit/gui/pointerValues.h"
#include "kit/gui/qt/ChangedPixels.h"
#include "kit/gui/qt/InputFacts.h"
#include "kit/gui/qt/Window.h"
#include "kit/gui/qt/screenPixelsPerMm.h"
#include "kit/gui/qt/x11/PointerFilter.h"
#include "kit/gui/qt/x11/wheelTurn.h"

namespace kit {

namespace {

long pixelCount(const QRegion& region) {
    long count = 0;
    for (const QRect& r : region) count += static_cast<long>(r.width()) * r.height();
    return count;
}

// Where Qt puts a widget's edge on the device grid: its position times the ratio, halves rounded up.
int deviceEdge(int position, double ratio) {
    return static_cast<int>(std::floor(position * ratio + 0.5));
}

}  // namespace

CanvasWidget::CanvasWidget(Element* element, QSize initialSize, QWidget* parent)
    : QWidget(parent), element_(element), initialSize_(initialSize) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(1, 1);
    resize(initialSize);
    fitImage();
    PointerFilter::watch();
    qt::addCanvas(this);
}

CanvasWidget::~CanvasWidget() {
    qt::removeCanvas(this);
}

QRect CanvasWidget::deviceRect() const {
    const double r = devicePixelRatioF();
    const QPoint at = mapTo(window(), QPoint(0, 0));
    return QRect(QPoint(deviceEdge(at.x(), r), deviceEdge(at.y(), r)),
                 QPoint(deviceEdge(at.x() + width(), r) - 1, deviceEdge(at.y() + height(), r) - 1));
}

bool CanvasWidget::fitImage() {
    const double r = devicePixelRatioF();
    const QRect device = deviceRect();
    deviceOrigin_ = device.topLeft();
    if (image_.size() == device.size() && ratio_ == r) return false;
    ratio_ = r;
    image_ = QImage(device.size(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(r);
    image_.fill(Qt::black);
    pending_ = QRegion();
    return true;
}

QRegion CanvasWidget::widgetRegion(const QRegion& device) const {
    if (ratio_ == 1.0) return device;
    // Whole widget pixels around each device rectangle; at a fractional ratio one more on each side for Qt's
    // rounding of edges: the extra pixels show the same image.
    const int margin = ratio_ == std::floor(ratio_) ? 0 : 1;
    QRegion region;
    for (const QRect& d : device) {
        const int left = static_cast<int>(std::floor(d.left() / ratio_)) - margin;
        const int top = static_cast<int>(std::floor(d.top() / ratio_)) - margin;
        const int right = static_cast<int>(std::ceil((d.right() + 1) / ratio_)) + margin;
        const int bottom = static_cast<int>(std::ceil((d.bottom() + 1) / ratio_)) + margin;
        region += QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return region & rect();
}

QRegion CanvasWidget::deviceRegion(const QRegion& widget) const {
    if (ratio_ == 1.0) return widget;
    const QPoint at = mapTo(this->window(), QPoint(0, 0));
    QRegion region;
    for (const QRect& w : widget) {
        const QPoint topLeft(deviceEdge(at.x() + w.left(), ratio_), deviceEdge(at.y() + w.top(), ratio_));
        const QPoint end(deviceEdge(at.x() + w.right() + 1, ratio_), deviceEdge(at.y() + w.bottom() + 1, ratio_));
        region += QRect(topLeft - deviceOrigin_, end - deviceOrigin_ - QPoint(1, 1));
    }
    return region & image_.rect();
}

long CanvasWidget::showChanged() {
    if (qt::PaintScope::active()) {
        qt::showAllChanged();  // keeps the rectangles and shows them once the paint is over
        return 0;
    }
    const QRegion device = pending_ & image_.rect();
    pending_ = QRegion();
    if (device.isEmpty() || !isVisible()) return 0;
    showingOwn_ = true;
    ownDevice_ = device;
    ownRegion_ = widgetRegion(device);
    shownPixels_ = 0;
    repaint(ownRegion_);
    showingOwn_ = false;
    return shownPixels_;
}

double CanvasWidget::pixelsPerMmX() const {
    return screenPixelsPerMm(screen(), ratio_, true);
}
double CanvasWidget::pixelsPerMmY() const {
    return screenPixelsPerMm(screen(), ratio_, false);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    const qt::PaintScope painting;
    const QRegion region = event->region();
    const bool windowSystemAsked = !showingOwn_ || !(region - ownRegion_).isEmpty();
    if (showingOwn_) shownPixels_ += pixelCount(deviceRegion(region & ownRegion_) & ownDevice_);
    if (windowSystemAsked) {
        // A new ratio reaches the canvas first here: the window is painted anew on the other screen.
        if (fitImage()) dispatch::resize(element_, image_.width(), image_.height());
        dispatch::redraw(element_);
        pending_ -= deviceRegion(region);
    }
    QPainter painter(this);
    if (ratio_ == 1.0) {
        for (const QRect& r : region) painter.drawImage(r, image_, r);
        return;
    }
    // Qt puts a widget pixel p on the device at (p + widget's place in the window) × ratio. Drawn in the
    // window's device pixels, shifted to where Qt rounds the widget's edge, the image is copied 1:1.
    const QPointF exact = QPointF(mapTo(window(), QPoint(0, 0))) * ratio_;
    const QPointF shift = QPointF(deviceOrigin_) - exact;
    painter.setWorldTransform(QTransform::fromScale(1 / ratio_, 1 / ratio_).translate(shift.x(), shift.y()));
    for (const QRect& d : deviceRegion(region)) painter.drawImage(QRectF(d), image_, QRectF(d));
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    fitImage();
    dispatch::resize(element_, image_.width(), image_.height());
}

// A move within the window can shift the widget's edges on the device grid at a fractional ratio.
void CanvasWidget::moveEvent(QMoveEvent*) {
    if (fitImage()) {
        dispatch::resize(element_, image_.width(), image_.height());
        update();
    }
}

QPoint CanvasWidget::devicePosition(const QSinglePointEvent& event) const {
    QPointF exact;
    if (!PointerFilter::exactPosition(window()->internalWinId(), event.timestamp(), exact)) {
        // Qt 6.4's widgets round a pointer's position to whole device-independent pixels (on Wayland at scale 2
        // only even device pixels arrive); the scene position, the point in the window, keeps the platform's
        // fraction. It is taken where it rounds to the position reported: an event sent straight to the widget
        // carries the widget's own position as its scene position.
        // Rounded as Qt rounds (halves away from zero), in doubles: a pointer far off the window lies beyond int.
        const QPointF scene = event.scenePosition();
        const QPoint offset = mapTo(window(), QPoint(0, 0));
        if (std::round(scene.x()) - offset.x() != event.position().x() ||
            std::round(scene.y()) - offset.y() != event.position().y())
            return QPoint(pointerPixel(event.position().x() * ratio_), pointerPixel(event.position().y() * ratio_));
        exact = scene * ratio_;
    }
    return QPoint(pointerPixel(exact.x()) - deviceOrigin_.x(), pointerPixel(exact.y()) - deviceOrigin_.y());
}

void CanvasWidget::sendButton(const QMouseEvent& event, bool pressed, bool doubleClick) {
    const QPoint at = devicePosition(event);
    dispatch::button(element_, qt::button(event.button()), pressed, at.x(), at.y(), qt::modifierBits(event.modifiers()),
                     qt::buttonBits(event.buttons()), doubleClick);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    sendButton(*event, true, false);
}
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    sendButton(*event, true, true);
}
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    sendButton(*event, false, false);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = devicePosition(*event);
    dispatch::motion(element_, at.x(), at.y(), qt::modifierBits(event->modifiers()), qt::buttonBits(event->buttons()));
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    const int turn = x11::wheelTurn(event->angleDelta(), event->modifiers());
    const QPoint at = devicePosition(*event);
    if (!dispatch::wheel(element_, turn, at.x(), at.y(), qt::modifierBits(event->modifiers()),
                         qt::buttonBits(event->buttons())))
        event->ignore();  // a sideways turn
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    qt::dispatchKey(element_, *event);
    event->accept();
}

bool CanvasWidget::focusNextPrevChild(bool) {
    return false;
}

CanvasWidget* canvasWidgetOf(Element* element) {
    if (!element || element->kind() != led::Kind::Canvas) return nullptr;
    return qobject_cast<CanvasWidget*>(widgetOf(element));
}

}  // namespace kit
