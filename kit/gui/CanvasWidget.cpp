#include "kit/gui/CanvasWidget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>

#include "kit/gui/Dispatch.h"
#include "kit/gui/Element.h"
#include "kit/gui/PointerFilter.h"
#include "kit/gui/pixelLimits.h"
#include "kit/gui/screenPixelsPerMm.h"

namespace kit {

namespace {

long pixelCount(const QRegion& region) {
    long count = 0;
    for (const QRect& r : region) count += static_cast<long>(r.width()) * r.height();
    return count;
}

char buttonChar(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return '1';
        case Qt::MiddleButton:
            return '2';
        case Qt::RightButton:
            return '3';
        case Qt::XButton1:
            return '4';
        case Qt::XButton2:
            return '5';
        default:
            return 0;
    }
}

// Pointer positions reach the handlers as whole pixels within ±FAR_PIXEL, with room for the arithmetic the
// handlers do on them (flipping a row, differences); a farther position, which no int could hold, keeps its side
// of the canvas.
int pixel(qreal coordinate) {
    const double floored = std::floor(coordinate);
    if (!(floored > -FAR_PIXEL)) return -FAR_PIXEL;  // also NaN
    if (floored > FAR_PIXEL) return FAR_PIXEL;
    return static_cast<int>(floored);
}

// Where Qt puts a widget's edge on the device grid: its position times the ratio, halves rounded up.
int deviceEdge(int position, double ratio) {
    return static_cast<int>(std::floor(position * ratio + 0.5));
}

// Qt's X11 platform swaps the wheel's directions while Alt is held: a turn arrives as a sideways one and a
// sideways tilt as a turn (seen with Qt 6.4 on Xvfb). The other platforms are taken as they report.
bool swapsWheelWithAlt() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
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
    dispatch::addCanvas(this);
}

CanvasWidget::~CanvasWidget() {
    dispatch::removeCanvas(this);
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
    if (dispatch::PaintScope::active()) {
        dispatch::showAllChanged();  // keeps the rectangles and shows them once the paint is over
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
    const dispatch::PaintScope painting;
    const QRegion region = event->region();
    const bool windowSystemAsked = !showingOwn_ || !(region - ownRegion_).isEmpty();
    if (showingOwn_) shownPixels_ += pixelCount(deviceRegion(region & ownRegion_) & ownDevice_);
    if (windowSystemAsked) {
        // A new ratio reaches the canvas first here: the window is painted anew on the other screen.
        if (fitImage()) dispatch::call<ResizeHandler>(element_, "RESIZE_CB", image_.width(), image_.height());
        dispatch::call<RedrawHandler>(element_, "ACTION", 0.0f, 0.0f);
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
    dispatch::call<ResizeHandler>(element_, "RESIZE_CB", image_.width(), image_.height());
}

// A move within the window can shift the widget's edges on the device grid at a fractional ratio.
void CanvasWidget::moveEvent(QMoveEvent*) {
    if (fitImage()) {
        dispatch::call<ResizeHandler>(element_, "RESIZE_CB", image_.width(), image_.height());
        update();
    }
}

QPoint CanvasWidget::devicePosition(QPointF at, quint64 timestamp) const {
    QPointF exact;
    if (PointerFilter::exactPosition(window()->internalWinId(), timestamp, exact))
        return QPoint(pixel(exact.x()) - deviceOrigin_.x(), pixel(exact.y()) - deviceOrigin_.y());
    // The device pixel under the reported point.
    return QPoint(pixel(at.x() * ratio_), pixel(at.y() * ratio_));
}

void CanvasWidget::fillStatus(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick) {
    const auto flag = [](bool on, char c) { return on ? c : ' '; };
    status_[0] = flag(modifiers & Qt::ShiftModifier, 'S');
    status_[1] = flag(modifiers & Qt::ControlModifier, 'C');
    status_[2] = flag(buttons & Qt::LeftButton, '1');
    status_[3] = flag(buttons & Qt::MiddleButton, '2');
    status_[4] = flag(buttons & Qt::RightButton, '3');
    status_[5] = flag(doubleClick, 'D');
    status_[6] = flag(modifiers & Qt::AltModifier, 'A');
    status_[7] = flag(modifiers & Qt::MetaModifier, 'Y');
    status_[8] = flag(buttons & Qt::XButton1, '4');
    status_[9] = flag(buttons & Qt::XButton2, '5');
    status_[STATUS_LENGTH] = '\0';
}

void CanvasWidget::sendButton(const QMouseEvent& event, int pressed, bool doubleClick) {
    const char button = buttonChar(event.button());
    if (!button) return;
    fillStatus(event.modifiers(), event.buttons(), doubleClick);
    const QPoint at = devicePosition(event.position(), event.timestamp());
    dispatch::call<ButtonHandler>(element_, "BUTTON_CB", static_cast<int>(button), pressed, at.x(), at.y(), status_);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    sendButton(*event, 1, false);
}
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    sendButton(*event, 1, true);
}
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    sendButton(*event, 0, false);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    fillStatus(event->modifiers(), event->buttons(), false);
    const QPoint at = devicePosition(event->position(), event->timestamp());
    dispatch::call<MotionHandler>(element_, "MOTION_CB", at.x(), at.y(), status_);
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    QPoint delta = event->angleDelta();
    if ((event->modifiers() & Qt::AltModifier) && swapsWheelWithAlt()) delta = delta.transposed();
    const int rotation = delta.y();
    if (rotation == 0) {
        event->ignore();  // a sideways turn
        return;
    }
    fillStatus(event->modifiers(), event->buttons(), false);
    const QPoint at = devicePosition(event->position(), event->timestamp());
    dispatch::call<WheelHandler>(element_, "WHEEL_CB", static_cast<float>(rotation / 120.0), at.x(), at.y(), status_);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    dispatch::key(element_, *event);
    event->accept();
}

bool CanvasWidget::focusNextPrevChild(bool) {
    return false;
}

CanvasWidget* canvasWidgetOf(Element* element) {
    if (!element || element->kind() != led::Kind::Canvas) return nullptr;
    return qobject_cast<CanvasWidget*>(element->widget());
}

}  // namespace kit
