#pragma once

// The widget behind a CANVAS element. It owns the canvas image (what the window shows), turns Qt's events
// into the kit's handler calls, and raises the redraw event only when the window system needs the canvas
// painted (shown, resized, or exposed without a kept copy), never because the program drew.
// The canvas kit draws into image() and reports what it changed; showChanged() puts exactly those
// rectangles on the screen. The kit calls showChanged() after every handler returns.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "kit/gui/Handlers.h"

namespace kit {

class Element;

class CanvasWidget : public QWidget {
    Q_OBJECT
  public:
    CanvasWidget(Element* element, QSize initialSize, QWidget* parent = nullptr);
    ~CanvasWidget() override;

    // Format_RGB32, exactly the widget's size in pixels; reallocated (and cleared to black) on a resize
    // before the resize handler runs.
    QImage& image() { return image_; }
    // Records a rectangle of image() (device pixels, rows from the top) that has changed.
    void changed(const QRect& rect) { pending_ += rect; }
    // Shows the changed rectangles now; returns the number of pixels shown.
    long showChanged();
    // The screen's pixels per millimetre, across and up.
    double pixelsPerMmX() const;
    double pixelsPerMmY() const;

    QSize sizeHint() const override { return initialSize_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
    friend void map(Element* dialog);

    // Reallocates image() when the widget's size has changed; false if it already fitted.
    bool fitImage();
    void sendButton(const QMouseEvent& event, int pressed, bool doubleClick);
    void fillStatus(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick);

    Element* element_;
    QSize initialSize_;
    QImage image_;
    QRegion pending_;
    // While showChanged() repaints: the region it asked for and the pixels painted so far. A paint of more
    // than that region was also asked for by the window system.
    bool showingOwn_ = false;
    QRegion ownRegion_;
    long shownPixels_ = 0;
    char status_[STATUS_LENGTH + 1] = {};
};

// The widget of a CANVAS element, or nullptr when the element is not a canvas (or is already gone).
CanvasWidget* canvasWidgetOf(Element* element);

}  // namespace kit
