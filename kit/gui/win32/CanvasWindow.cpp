#include "kit/gui/win32/CanvasWindow.h"

#include <algorithm>

#include "kit/gui/Dispatch.h"
#include "kit/gui/Element.h"
#include "kit/gui/lengthUnits.h"
#include "kit/gui/win32/ChangedPixels.h"
#include "kit/gui/win32/InputFacts.h"
#include "kit/gui/win32/dibSection.h"

namespace kit {

namespace {

constexpr std::uint32_t BLACK = 0xFF000000u;

long area(const RECT& r) {
    return static_cast<long>(r.right - r.left) * (r.bottom - r.top);
}

// The pixels of the rectangles inside bounds, each once: rectangles that overlap (an old and a new rubber band)
// are shown once, not twice.
std::vector<RECT> disjoint(const std::vector<RECT>& rects, const RECT& bounds) {
    HRGN all = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
        HRGN one = CreateRectRgnIndirect(&r);
        CombineRgn(all, all, one, RGN_OR);
        DeleteObject(one);
    }
    HRGN inside = CreateRectRgnIndirect(&bounds);
    CombineRgn(all, all, inside, RGN_AND);
    DeleteObject(inside);
    std::vector<RECT> parts;
    const DWORD size = GetRegionData(all, 0, nullptr);
    std::vector<char> data(size);
    auto* region = reinterpret_cast<RGNDATA*>(data.data());
    if (size >= sizeof(RGNDATAHEADER) && GetRegionData(all, size, region) == size) {
        const auto* first = reinterpret_cast<const RECT*>(region->Buffer);
        parts.assign(first, first + region->rdh.nCount);
    }
    DeleteObject(all);
    return parts;
}

// The screen's pixels per millimetre across, from its width in pixels and millimetres as the display driver
// reports them, at a window's dpi; 96 dots per inch at 100 % when it does not report them. Windows gives the
// size in millimetres for the system's dpi (at 200 % it halves), so the pixels per millimetre follow that dpi
// by themselves; only a window at another dpi than the system's (a monitor of another scale) scales them.
double screenPixelsPerMm(UINT dpi) {
    HDC screen = GetDC(nullptr);
    const int pixels = GetDeviceCaps(screen, HORZRES);
    const int mm = GetDeviceCaps(screen, HORZSIZE);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    if (mm <= 0 || pixels <= 0) return DEFAULT_PIXELS_PER_MM * dpi / win32::BASE_DPI;
    const double perMm = static_cast<double>(pixels) / mm;
    return systemDpi > 0 && static_cast<UINT>(systemDpi) != dpi ? perMm * dpi / systemDpi : perMm;
}

}  // namespace

const wchar_t* const CanvasWindow::CLASS_NAME = L"kelvo.canvas";

CanvasWindow::CanvasWindow(Element* element, SIZE initialSize, HWND parent)
    : element_(element), initialSize_(initialSize) {
    win32::addCanvas(this);
    dpi_ = win32::dpiOfWindow(parent);
    window_ = CreateWindowExW(0, CLASS_NAME, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, initialSize.cx,
                              initialSize.cy, parent, nullptr, GetModuleHandleW(nullptr), this);
    fitImage();
}

CanvasWindow::~CanvasWindow() {
    win32::removeCanvas(this);
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (memory_) {
        SelectObject(memory_, memoryOld_);
        DeleteDC(memory_);
    }
    if (dib_) DeleteObject(dib_);
}

bool CanvasWindow::fitImage() {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    const int width = std::max<int>(0, client.right);
    const int height = std::max<int>(0, client.bottom);
    if (width == width_ && height == height_ && (bits_ || width == 0 || height == 0)) return false;
    if (memory_) {
        SelectObject(memory_, memoryOld_);
        DeleteDC(memory_);
        memory_ = nullptr;
    }
    if (dib_) DeleteObject(dib_);
    dib_ = nullptr;
    bits_ = nullptr;
    width_ = width;
    height_ = height;
    pending_.clear();
    if (width == 0 || height == 0) return true;

    dib_ = dibSection(width, height, bits_);
    if (!dib_) {
        width_ = height_ = 0;
        return true;
    }
    std::fill(bits_, bits_ + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), BLACK);
    memory_ = CreateCompatibleDC(nullptr);
    memoryOld_ = SelectObject(memory_, dib_);
    return true;
}

void CanvasWindow::changed(int left, int top, int right, int bottom) {
    pending_.push_back(RECT{left, top, right + 1, bottom + 1});
}

void CanvasWindow::blit(HDC target, const RECT& r) const {
    BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_, r.left, r.top, SRCCOPY);
}

long CanvasWindow::showChanged() {
    if (painting_ || pending_.empty()) return 0;
    std::vector<RECT> rects;
    rects.swap(pending_);
    if (!memory_ || !IsWindowVisible(window_)) return 0;
    long shown = 0;
    HDC dc = GetDC(window_);
    for (const RECT& r : disjoint(rects, RECT{0, 0, width_, height_})) {
        blit(dc, r);
        shown += area(r);
    }
    ReleaseDC(window_, dc);
    GdiFlush();
    return shown;
}

double CanvasWindow::pixelsPerMmX() const {
    return screenPixelsPerMm(dpi_);
}

void CanvasWindow::shown() {
    if (!resizePending_) return;
    resizePending_ = false;
    dispatch::resize(element_, width_, height_);
}

void CanvasWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    painting_ = true;
    if (resizePending_) shown();
    dispatch::redraw(element_);
    painting_ = false;
    if (memory_) blit(dc, ps.rcPaint);
    EndPaint(window_, &ps);
    // What the redraw changed beyond the painted part.
    showChanged();
}

void CanvasWindow::sendButton(Button button, bool pressed, LPARAM at, WPARAM wParam, bool doubleClick) {
    const unsigned held = win32::buttonBits(wParam);
    // Held during a drag: the release arrives even outside the canvas.
    if (pressed)
        SetCapture(window_);
    else if (held == 0 && GetCapture() == window_)
        ReleaseCapture();
    dispatch::button(element_, button, pressed, GET_X_LPARAM(at), GET_Y_LPARAM(at), win32::pointerModifiers(wParam),
                     held, doubleClick);
}

LRESULT CanvasWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (win32::handleKeyMessage(element_, window_, message, wParam, lParam)) return 0;
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the image covers every pixel
        case WM_SIZE:
            fitImage();
            if (IsWindowVisible(window_))
                dispatch::resize(element_, width_, height_);
            else
                resizePending_ = true;
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            sendButton(Button::Left, true, lParam, wParam, message == WM_LBUTTONDBLCLK);
            return 0;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            sendButton(Button::Middle, true, lParam, wParam, message == WM_MBUTTONDBLCLK);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            sendButton(Button::Right, true, lParam, wParam, message == WM_RBUTTONDBLCLK);
            return 0;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
            sendButton(GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? Button::X1 : Button::X2, true, lParam, wParam,
                       message == WM_XBUTTONDBLCLK);
            return TRUE;
        case WM_LBUTTONUP:
            sendButton(Button::Left, false, lParam, wParam, false);
            return 0;
        case WM_MBUTTONUP:
            sendButton(Button::Middle, false, lParam, wParam, false);
            return 0;
        case WM_RBUTTONUP:
            sendButton(Button::Right, false, lParam, wParam, false);
            return 0;
        case WM_XBUTTONUP:
            sendButton(GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? Button::X1 : Button::X2, false, lParam, wParam, false);
            return TRUE;
        case WM_MOUSEMOVE:
            dispatch::motion(element_, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), win32::pointerModifiers(wParam),
                             win32::buttonBits(wParam));
            return 0;
        case WM_MOUSEWHEEL: {
            // The position comes in screen coordinates.
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(window_, &at);
            const WPARAM keys = GET_KEYSTATE_WPARAM(wParam);
            dispatch::wheel(element_, GET_WHEEL_DELTA_WPARAM(wParam), at.x, at.y, win32::pointerModifiers(keys),
                            win32::buttonBits(keys));
            return 0;
        }
        case WM_MOUSEACTIVATE:
            SetFocus(window_);
            return MA_ACTIVATE;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace kit
