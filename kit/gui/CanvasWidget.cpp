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

namespace kit {

namespace {

constexpr double MM_PER_INCH = 25.4;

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

// Pointer positions reach the handlers as whole pixels within ±FAR_POSITION: far beyond any window, yet with
// room for the arithmetic the handlers do on them (flipping a row, differences); a farther position, which no
// int could hold, keeps its side of the canvas.
constexpr int FAR_POSITION = 1 << 29;

int pixel(qreal coordinate) {
    const double floored = std::floor(coordinate);
    if (!(floored > -FAR_POSITION)) return -FAR_POSITION;  // also NaN
    if (floored > FAR_POSITION) return FAR_POSITION;
    return static_cast<int>(floored);
}

// Pixels per millimetre of the screen the widget is on, in the widget's own pixels.
double pixelsPerMm(const QWidget& widget, bool across) {
    const QScreen* screen = widget.screen();
    if (!screen) return 96.0 / MM_PER_INCH;
    const QSizeF mm = screen->physicalSize();
    const QRect pixels = screen->geometry();
    const double size = across ? mm.width() : mm.height();
    if (size > 0) return (across ? pixels.width() : pixels.height()) / size;
    return (across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) / MM_PER_INCH;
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
    dispatch::addCanvas(this);
}

CanvasWidget::~CanvasWidget() {
    dispatch::removeCanvas(this);
}

bool CanvasWidget::fitImage() {
    if (image_.size() == size()) return false;
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::black);
    pending_ = QRegion();
    return true;
}

long CanvasWidget::showChanged() {
    if (dispatch::PaintScope::active()) {
        dispatch::showAllChanged();  // keeps the rectangles and shows them once the paint is over
        return 0;
    }
    const QRegion region = pending_ & rect();
    pending_ = QRegion();
    if (region.isEmpty() || !isVisible()) return 0;
    showingOwn_ = true;
    ownRegion_ = region;
    shownPixels_ = 0;
    repaint(region);
    showingOwn_ = false;
    return shownPixels_;
}

double CanvasWidget::pixelsPerMmX() const {
    return pixelsPerMm(*this, true);
}
double CanvasWidget::pixelsPerMmY() const {
    return pixelsPerMm(*this, false);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    const dispatch::PaintScope painting;
    const QRegion region = event->region();
    const bool windowSystemAsked = !showingOwn_ || !(region - ownRegion_).isEmpty();
    if (showingOwn_) shownPixels_ += pixelCount(region & ownRegion_);
    if (windowSystemAsked) {
        fitImage();
        dispatch::call<RedrawHandler>(element_, "ACTION", 0.0f, 0.0f);
        pending_ -= region;
    }
    QPainter painter(this);
    for (const QRect& r : region) painter.drawImage(r, image_, r);
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    fitImage();
    dispatch::call<ResizeHandler>(element_, "RESIZE_CB", width(), height());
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
    const QPointF at = event.position();
    dispatch::call<ButtonHandler>(element_, "BUTTON_CB", static_cast<int>(button), pressed, pixel(at.x()),
                                  pixel(at.y()), status_);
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
    const QPointF at = event->position();
    dispatch::call<MotionHandler>(element_, "MOTION_CB", pixel(at.x()), pixel(at.y()), status_);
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
    const QPointF at = event->position();
    dispatch::call<WheelHandler>(element_, "WHEEL_CB", static_cast<float>(rotation / 120.0), pixel(at.x()),
                                 pixel(at.y()), status_);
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
