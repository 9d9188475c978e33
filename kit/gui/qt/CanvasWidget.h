#pragma once

// The widget behind a CANVAS element. It owns the canvas image (what the window shows), hands Qt's events
// to the kit's dispatch as platform-neutral facts, and raises the redraw event only when the window system needs the
// canvas painted (shown, resized, or exposed without a kept copy), never because the program drew. The canvas works in
// the device pixels of the screen: the image holds exactly the device pixels the widget covers and is shown 1:1; sizes,
// pointer positions and the resize event are in device pixels. A change of the device pixel ratio (the window moved to
// a screen of another density) remakes the image and raises the resize event as a resize does. The canvas kit draws
// into image() and reports what it changed; showChanged() puts exactly those rectangles on the screen. The kit calls
// showChanged() after every handler returns.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "kit/gui/Backend.h"

class QSinglePointEvent;

namespace kit {

class Element;

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    CanvasWidget(Element* element, QSize initialSize, QWidget* parent = nullptr);
    ~CanvasWidget() override;

    // Format_RGB32, exactly the device pixels the widget covers in its window; reallocated (and cleared to
    // black) on a resize or a change of ratio before the resize handler runs.
    QImage& image() { return image_; }
    // Records a rectangle of image() (device pixels, rows from the top) that has changed.
    void changed(const QRect& rect) { pending_ += rect; }
    // Shows the changed rectangles now; returns the number of pixels shown.
    long showChanged();
    // The screen's pixels per millimetre, across and up, in device pixels (screenPixelsPerMm.h).
    double pixelsPerMmX() const;
    double pixelsPerMmY() const;
    // The device pixel ratio the image was made for.
    double ratio() const { return ratio_; }

    QSize sizeHint() const override { return initialSize_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // Nothing to show on a change of focus: without these, Qt repaints the canvas and the program redraws.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

  private:
    friend void backend::map(Element* dialog);

    // Reallocates image() when the device pixels the widget covers have changed; false if it already fitted.
    bool fitImage();
    // The device pixels the widget covers in its window: the rectangle of the window's device pixels.
    QRect deviceRect() const;
    // The device pixel under a pointer event: the window system's exact position where there is one (the X
    // input extension's, or the event's own scene position), else the one under the widget's position.
    QPoint devicePosition(const QSinglePointEvent& event) const;
    // The widget's rectangles that cover a region of image(), and the image's pixels within a widget region.
    QRegion widgetRegion(const QRegion& device) const;
    QRegion deviceRegion(const QRegion& widget) const;
    void sendButton(const QMouseEvent& event, bool pressed, bool doubleClick);

    Element* element_;
    QSize initialSize_;
    QImage image_;
    double ratio_ = 1.0;
    QPoint deviceOrigin_;  // of image() in the window's device pixels
    QRegion pending_;
    // While showChanged() repaints: the region it asked for and the pixels painted so far. A paint of more
    // than that region was also asked for by the window system.
    bool showingOwn_ = false;
    QRegion ownRegion_;
    QRegion ownDevice_;
    long shownPixels_ = 0;
};

// The widget of a CANVAS element, or nullptr when the element is not a canvas (or is already gone).
CanvasWidget* canvasWidgetOf(Element* element);

}  // namespace kit
