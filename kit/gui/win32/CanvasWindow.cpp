/*
 * Implements the canvas child window. Windows' messages enter through handle(). On WM_SIZE,
 * fitImage() reallocates the DIB section and its memory DC; the resize is then dispatched at once,
 * or held until dialogShown() or the next paint if the window is hidden. On WM_PAINT, paint() runs
 * the redraw handler and adds the painted rectangle to pending_, and showChanged() copies the
 * merged rectangles from the memory DC to the screen. Button handling keeps down_, cancelled_ and
 * last_ in step, so that each reported press gets exactly one release, even when the capture is
 * lost.
 */
#include "kit/gui/win32/CanvasWindow.h"

#include <algorithm>

#include "kit/gui/Dispatch.h"
#include "kit/gui/Element.h"
#include "kit/gui/win32/ChangedPixels.h"
#include "kit/gui/win32/InputFacts.h"
#include "kit/gui/win32/dibSection.h"
#include "kit/gui/win32/screenPixelsPerMm.h"
#include "kit/gui/win32/windowClassNames.h"

namespace kit {

namespace {

// The opaque black a new image is filled with, in the image's 0xFFRRGGBB format.
constexpr std::uint32_t BLACK = 0xFF000000u;

// Counts the pixels of a rectangle with exclusive right and bottom edges: {0,0,10,4} gives 40. The
// width is widened to long before the multiplication.
long area(const RECT& r) {
    return static_cast<long>(r.right - r.left) * (r.bottom - r.top);
}

// The pixels of the rectangles inside bounds, each once: rectangles that overlap (an old and a new rubber band)
// are shown once, not twice.
std::vector<RECT> disjoint(const std::vector<RECT>& rects, const RECT& bounds) {
    // Starts from an empty region and ORs in each rectangle, so overlapping rectangles merge.
    // Intersecting with bounds then drops any part outside the image.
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
    // A first call with no buffer returns the size needed. The rectangles are taken only when the
    // second call fills exactly that size; otherwise parts stays empty, and so does nothing when
    // the region is empty.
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

// Button::None has no bit and gives 0. A press then changes neither down_ nor cancelled_, and a
// release returns early because nothing was reported down.
unsigned bitOf(Button button) {
    switch (button) {
        case Button::Left:
            return BUTTON_LEFT;
        case Button::Middle:
            return BUTTON_MIDDLE;
        case Button::Right:
            return BUTTON_RIGHT;
        case Button::X1:
            return BUTTON_X1;
        case Button::X2:
            return BUTTON_X2;
        case Button::None:
            break;
    }
    return 0;
}

}  // namespace

const wchar_t* const CanvasWindow::CLASS_NAME = win32::CANVAS_CLASS_NAME;

CanvasWindow::CanvasWindow(Element* element, SIZE initialSize, HWND parent)
    : element_(element), initialSize_(initialSize) {
    // The canvas is listed before its window exists, so backend::showChanged can reach it. The
    // destructor unlists it first.
    win32::addCanvas(this);
    // Takes the parent dialog's dpi, so pixelsPerMmX() and deviceRatio() have a value before any
    // setDpi().
    dpi_ = win32::dpiOfWindow(parent);
    // No size and no image until the dialog's first layout gives it its size at the dialog's dpi.
    window_ = CreateWindowExW(0, CLASS_NAME, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), this);
}

CanvasWindow::~CanvasWindow() {
    win32::removeCanvas(this);
    // Clears the window's user data before destroying the window, so that the window no longer
    // refers to this object while its destroy messages are sent.
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    // The old object is put back into the memory DC before the DC is deleted, and the DIB is
    // deleted only after that.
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
    // For example, a client area that stays 0 × 0 returns false here.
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
    // Rectangles recorded against the old image are dropped, because they may lie outside the new
    // one.
    pending_.clear();
    // A size with no area, such as 300 × 0, keeps width_ and height_ as given with bits_ null, and
    // it still counts as a change.
    if (width == 0 || height == 0) return true;

    dib_ = dibSection(width, height, bits_);
    if (!dib_) {
        // After a failed allocation the size becomes 0 × 0, so the next WM_SIZE at the same
        // nonzero size tries again instead of returning false.
        width_ = height_ = 0;
        return true;
    }
    // The pixel count is multiplied in size_t, so a large width × height is not computed in int.
    std::fill(bits_, bits_ + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), BLACK);
    // A memory DC holds the DIB so that blit() can BitBlt from it. The object it replaces is kept
    // so it can be selected back in before deletion.
    memory_ = CreateCompatibleDC(nullptr);
    memoryOld_ = SelectObject(memory_, dib_);
    return true;
}

void CanvasWindow::changed(int left, int top, int right, int bottom) {
    // Stored as a Windows rectangle with exclusive right and bottom edges: changed(0,0,9,9)
    // records {0,0,10,10}, which is 100 pixels.
    pending_.push_back(RECT{left, top, right + 1, bottom + 1});
}

void CanvasWindow::blit(HDC target, const RECT& r) const {
    BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_, r.left, r.top, SRCCOPY);
}

long CanvasWindow::showChanged() {
    // While paint() runs the redraw handler, any call made here leaves pending_ untouched. The
    // handler's changes are then shown together with the painted part.
    if (painting_ || pending_.empty()) return 0;
    std::vector<RECT> rects;
    rects.swap(pending_);
    // The rectangles have already been taken out of pending_, so with no image or a hidden window
    // they are dropped rather than kept.
    if (!memory_ || !IsWindowVisible(window_)) return 0;
    long shown = 0;
    HDC dc = GetDC(window_);
    // Two 10 × 10 rectangles offset by 5 both ways show 175 pixels, not 200.
    for (const RECT& r : disjoint(rects, RECT{0, 0, width_, height_})) {
        blit(dc, r);
        shown += area(r);
    }
    ReleaseDC(window_, dc);
    // Sends this thread's batched GDI calls now, before the count is returned.
    GdiFlush();
    return shown;
}

double CanvasWindow::pixelsPerMmX() const {
    return win32::screenPixelsPerMm(true, dpi_);
}

// The flag is cleared before the handler runs, so a deferred resize reaches the handler once.
void CanvasWindow::dialogShown() {
    if (!resizePending_) return;
    resizePending_ = false;
    dispatch::resize(element_, width_, height_);
}

// The painted part joins what the redraw changed, and the two are copied to the screen together, each pixel
// once. Without an image the canvas is black, as Qt shows a canvas whose image could not be had.
void CanvasWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    // Set during the redraw so that showChanged() holds back the handler's changes until the
    // painted rectangle joins them.
    painting_ = true;
    // A deferred resize reaches the handler before the redraw, so the redraw sees the new size.
    if (resizePending_) dialogShown();
    dispatch::redraw(element_);
    painting_ = false;
    // With an image, nothing is drawn between BeginPaint and EndPaint; the painted rectangle is
    // copied afterwards through showChanged().
    if (!memory_) FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(window_, &ps);
    if (!memory_) return;
    pending_.push_back(ps.rcPaint);
    showChanged();
}

void CanvasWindow::sendButton(Button button, bool pressed, LPARAM at, WPARAM wParam, bool doubleClick) {
    const unsigned bit = bitOf(button);
    if (pressed) {
        // Held during a drag: the release arrives even outside the canvas.
        SetCapture(window_);
        down_ |= bit;
        cancelled_ &= ~bit;
    } else {
        // Not pressed here, or released already when the capture went. Cleared before the ReleaseCapture below,
        // which sends WM_CAPTURECHANGED at once.
        const bool reported = down_ & bit;
        down_ &= ~bit;
        cancelled_ &= ~bit;
        if (!reported) return;
    }
    // held masks out buttons released for a lost capture that Windows still reports down. For
    // example, with left cancelled but still physically held and right just pressed, held is right
    // alone.
    const unsigned held = win32::buttonBits(wParam) & ~cancelled_;
    // The capture is released only once no reported button is held. Releasing one of two held
    // buttons keeps the drag captured.
    if (!pressed && held == 0 && GetCapture() == window_) ReleaseCapture();
    // Kept so that releaseHeldButtons() can report its releases at the last known position.
    last_ = POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    dispatch::button(element_, button, pressed, last_.x, last_.y, win32::pointerModifiers(wParam), held, doubleClick);
}

void CanvasWindow::sendMotion(LPARAM at, WPARAM wParam) {
    last_ = POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    dispatch::motion(element_, last_.x, last_.y, win32::pointerModifiers(wParam),
                     win32::buttonBits(wParam) & ~cancelled_);
}

void CanvasWindow::releaseHeldButtons() {
    unsigned held = down_;
    down_ = 0;
    // Cancelled buttons are masked out of later messages. Their eventual up messages return early
    // in sendButton() because down_ no longer has them.
    cancelled_ |= held;
    for (const Button button : {Button::Left, Button::Middle, Button::Right, Button::X1, Button::X2}) {
        const unsigned bit = bitOf(button);
        if (!(held & bit)) continue;
        // Each release reports the buttons still held after it. With left and right down, the left
        // release has held = right, and the right release has held = 0.
        held &= ~bit;
        dispatch::button(element_, button, false, last_.x, last_.y, win32::heldModifiers(), held, false);
    }
}

LRESULT CanvasWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Key messages are offered to handleKeyMessage first; when it takes one, the switch is skipped
    // and 0 is returned.
    if (win32::handleKeyMessage(element_, window_, message, wParam, lParam)) return 0;
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the image covers every pixel
        case WM_SIZE:
            // The same size again (a dialog restored from its minimised state) is no resize.
            if (!fitImage()) return 0;
            // While the window is hidden, the resize waits for dialogShown() or the next paint().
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
            // The X button messages return TRUE, as Windows expects when they are handled.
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
            sendMotion(lParam, wParam);
            return 0;
        case WM_CAPTURECHANGED:
            // Another window (or none) has the capture now: Alt+Tab, a system dialog, WM_CANCELMODE.
            if (reinterpret_cast<HWND>(lParam) != window_) releaseHeldButtons();
            return 0;
        case WM_KILLFOCUS:
            // A drag holds the capture: its WM_CAPTURECHANGED releases the buttons.
            if (GetCapture() == window_) ReleaseCapture();
            return 0;
        case WM_MOUSEWHEEL: {
            // The position comes in screen coordinates.
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(window_, &at);
            // The low word carries the key and button flags. The high word carries the delta,
            // which is 120 per notch.
            const WPARAM keys = GET_KEYSTATE_WPARAM(wParam);
            dispatch::wheel(element_, GET_WHEEL_DELTA_WPARAM(wParam), at.x, at.y, win32::pointerModifiers(keys),
                            win32::buttonBits(keys) & ~cancelled_);
            return 0;
        }
        // A click gives the canvas the keyboard focus and activates its dialog, so key messages
        // then reach this window.
        case WM_MOUSEACTIVATE:
            SetFocus(window_);
            return MA_ACTIVATE;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace kit
