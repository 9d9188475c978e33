#pragma once

// The child window behind a CANVAS element. It owns the canvas image, a DIB section of 32-bit pixels (rows from
// the top, 0xFFRRGGBB) shown 1:1, hands Windows' messages to the kit's dispatch as platform-neutral facts, and
// raises the redraw event only when Windows asks for the canvas to be painted (WM_PAINT: shown, resized,
// uncovered), never because the program drew. The canvas kit draws into bits() and reports what it changed;
// showChanged() puts exactly those rectangles on the screen. The kit calls showChanged() after every handler.

#include "kit/gui/win32/dpi.h"
#include "kit/gui/win32/windowProcedure.h"
#include "kit/gui/win32/windowsApi.h"

#include <cstdint>
#include <vector>

#include "kit/gui/InputFacts.h"

namespace kit {

class Element;

class CanvasWindow {
  public:
    static const wchar_t* const CLASS_NAME;

    CanvasWindow(Element* element, SIZE initialSize, HWND parent);
    ~CanvasWindow();
    CanvasWindow(const CanvasWindow&) = delete;
    CanvasWindow& operator=(const CanvasWindow&) = delete;

    HWND handle() const { return window_; }
    SIZE initialSize() const { return initialSize_; }

    // The image: width() × height() pixels, row after row from the top; null when the canvas has no area.
    // Reallocated (and cleared to black) on a resize, before the resize handler runs.
    std::uint32_t* bits() const { return bits_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Records a rectangle of the image (inclusive bounds) that has changed.
    void changed(int left, int top, int right, int bottom);
    // Shows the changed rectangles now; returns the number of pixels shown.
    long showChanged();
    // The screen's pixels per millimetre at the canvas's dpi, across.
    double pixelsPerMmX() const;
    // Device pixels per pixel at 100 %: what a mark's size or a font size in pixels is scaled by.
    double deviceRatio() const { return static_cast<double>(dpi_) / win32::BASE_DPI; }
    // The dpi of the dialog the canvas is laid out in; set before a new layout gives the canvas its size.
    void setDpi(UINT dpi) { dpi_ = dpi; }

    // The dialog is on the screen: a resize made while it was hidden reaches the handler now.
    void dialogShown();

  private:
    friend LRESULT CALLBACK windowProcedure<CanvasWindow>(HWND, UINT, WPARAM, LPARAM);

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Reallocates the image for the window's client size; false if it already fitted.
    bool fitImage();
    void paint();
    void sendButton(Button button, bool pressed, LPARAM at, WPARAM wParam, bool doubleClick);
    void sendMotion(LPARAM at, WPARAM wParam);
    // The capture is gone (to another window, or with the focus): every button reported down is released where
    // the pointer was last reported, and counts as up until it is pressed again.
    void releaseHeldButtons();
    void blit(HDC target, const RECT& rect) const;

    Element* element_;
    SIZE initialSize_;
    HWND window_ = nullptr;
    HBITMAP dib_ = nullptr;
    HDC memory_ = nullptr;  // holds the DIB section for copies to the screen
    HGDIOBJ memoryOld_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    UINT dpi_ = win32::BASE_DPI;
    std::vector<RECT> pending_;
    bool painting_ = false;
    bool resizePending_ = false;
    // The buttons the kit was told are down (ButtonBit: only their releases reach it), those released for a lost
    // capture that the pointer's messages may still hold, and the last position reported.
    unsigned down_ = 0;
    unsigned cancelled_ = 0;
    POINT last_{0, 0};
};

// The window of a CANVAS element, or nullptr when the element is not a canvas (or its window is gone).
CanvasWindow* canvasWindowOf(const Element* element);

}  // namespace kit
