#include "kit/gui/win32/Window.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kit/gui/Backend.h"
#include "kit/gui/DescriptionParser.h"
#include "kit/gui/Element.h"
#include "kit/gui/win32/CanvasWindow.h"
#include "kit/gui/win32/DialogWindow.h"
#include "kit/gui/win32/dpi.h"
#include "kit/gui/win32/wideText.h"

namespace kit {

namespace {

constexpr SIZE DEFAULT_CANVAS_SIZE{320, 240};

struct Windows {
    std::vector<std::unique_ptr<DialogWindow>> dialogs;
    std::vector<std::unique_ptr<CanvasWindow>> canvases;
    std::map<const Element*, HWND> windowOf;
    std::map<const Element*, CanvasWindow*> canvasOf;
    std::map<const Element*, DialogWindow*> dialogOf;
    std::vector<const Element*> sized;  // dialogs given their size once
    std::map<UINT, HFONT> labelFonts;   // the system's message font, by dpi
};

Windows& windows() {
    static Windows w;
    return w;
}

// EXPAND: whether the element takes the space its box gains across (horizontal) or down. A canvas expands
// both ways by default, a label neither; a box, when something inside it does.
bool expands(const Element* element, bool horizontal) {
    if (element->kind() == led::Kind::VBox || element->kind() == led::Kind::HBox) {
        return std::any_of(element->children().begin(), element->children().end(),
                           [horizontal](const Element* child) { return expands(child, horizontal); });
    }
    const std::string& expand = element->attribute("EXPAND");
    if (expand.empty()) return element->kind() == led::Kind::Canvas;
    return expand == "YES" || expand == (horizontal ? "HORIZONTAL" : "VERTICAL");
}

// A box's MARGIN or GAP, given in pixels at 100 %, as a spacing in device pixels at the dpi.
int spacingInDevicePixels(const Element* box, const char* attribute, UINT dpi) {
    int count = 0;
    led::DescriptionParser::parseCount(box->attribute(attribute), count);
    return win32::scaledToDpi(count, dpi);
}

// The labels' font at a dpi: the system's message font, made at the first label shown at that dpi.
HFONT labelFont(UINT dpi) {
    HFONT& font = windows().labelFonts[dpi];
    if (!font) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
            font = CreateFontIndirectW(&metrics.lfMessageFont);
        if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return font;
}

// Deleted once no label holds them: after the labels have new fonts, or have gone with their dialogs.
void deleteFonts(const std::map<UINT, HFONT>& fonts) {
    for (const auto& [dpi, font] : fonts)
        if (font != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(font);
}

UINT dialogDpi(const Element* dialog) {
    const auto found = windows().dialogOf.find(dialog);
    return found == windows().dialogOf.end() ? win32::BASE_DPI : found->second->dpi();
}

SIZE textSize(HWND window, const std::wstring& text, UINT dpi) {
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, labelFont(dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE size{0, metrics.tmHeight};
    if (!text.empty()) GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return SIZE{size.cx, std::max<LONG>(size.cy, metrics.tmHeight)};
}

enum class Sizing { Preferred, Smallest };

// The size an element asks for in device pixels at the dialog's dpi: sizes in the description are at 100 %.
// A label that expands across asks for no width, so that its text never widens the dialog. The smallest size
// takes each canvas at 1 x 1, as Qt's canvas never goes below that.
SIZE preferredSize(const Element* element, UINT dpi, Sizing sizing = Sizing::Preferred) {
    switch (element->kind()) {
        case led::Kind::Label: {
            HWND label = win32::windowOf(element);
            SIZE size = textSize(label, wideText(element->attribute("TITLE")), dpi);
            if (expands(element, true)) size.cx = 0;
            return size;
        }
        case led::Kind::Canvas: {
            if (sizing == Sizing::Smallest) return SIZE{1, 1};
            const CanvasWindow* canvas = canvasWindowOf(element);
            const SIZE size = canvas ? canvas->initialSize() : DEFAULT_CANVAS_SIZE;
            return SIZE{win32::scaledToDpi(size.cx, dpi), win32::scaledToDpi(size.cy, dpi)};
        }
        case led::Kind::VBox:
        case led::Kind::HBox: {
            const bool down = element->kind() == led::Kind::VBox;
            const int margin = spacingInDevicePixels(element, "MARGIN", dpi);
            const int gap = spacingInDevicePixels(element, "GAP", dpi);
            LONG along = 0, across = 0;
            for (const Element* child : element->children()) {
                const SIZE s = preferredSize(child, dpi, sizing);
                along += down ? s.cy : s.cx;
                across = std::max(across, down ? s.cx : s.cy);
            }
            if (!element->children().empty()) along += gap * static_cast<LONG>(element->children().size() - 1);
            return down ? SIZE{across + 2 * margin, along + 2 * margin} : SIZE{along + 2 * margin, across + 2 * margin};
        }
        case led::Kind::Dialog:
            break;
    }
    return SIZE{0, 0};
}

// The frame around a client area of the dialog's preferred or smallest size.
SIZE frameSize(const Element* dialog, UINT dpi, Sizing sizing) {
    // Each child of the dialog is laid out over its whole client area (layoutDialog): the last one, drawn on
    // top, is the one whose size the dialog takes.
    const std::vector<Element*>& children = dialog->children();
    const SIZE client = children.empty() ? SIZE{0, 0} : preferredSize(children.back(), dpi, sizing);
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, DialogWindow::STYLE, FALSE, 0, dpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The work area (the screen without the taskbar) of the monitor the window is on, or nearest to.
RECT workArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return monitor.rcWork;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Places an element in the rectangle its box gives it: a window keeps its asked size where it does not
// expand, a box shares what it gains among the children that expand its way.
void place(const Element* element, RECT r, UINT dpi) {
    const LONG width = std::max<LONG>(0, r.right - r.left);
    const LONG height = std::max<LONG>(0, r.bottom - r.top);
    if (element->kind() == led::Kind::Label || element->kind() == led::Kind::Canvas) {
        const SIZE asked = preferredSize(element, dpi);
        const LONG w = expands(element, true) ? width : std::min(asked.cx, width);
        const LONG h = expands(element, false) ? height : std::min(asked.cy, height);
        // The canvas knows its dpi before its new size reaches the resize handler.
        if (CanvasWindow* canvas = canvasWindowOf(element)) canvas->setDpi(dpi);
        if (HWND window = win32::windowOf(element)) MoveWindow(window, r.left, r.top, w, h, TRUE);
        return;
    }
    const bool down = element->kind() == led::Kind::VBox;
    const int margin = spacingInDevicePixels(element, "MARGIN", dpi);
    const int gap = spacingInDevicePixels(element, "GAP", dpi);
    const std::vector<Element*>& children = element->children();
    if (children.empty()) return;
    const LONG along = (down ? height : width) - 2 * margin;
    const LONG across = std::max<LONG>(0, (down ? width : height) - 2 * margin);
    std::vector<LONG> sizes;
    LONG asked = gap * static_cast<LONG>(children.size() - 1);
    int expanding = 0;
    for (const Element* child : children) {
        const SIZE s = preferredSize(child, dpi);
        sizes.push_back(down ? s.cy : s.cx);
        asked += sizes.back();
        if (expands(child, !down)) ++expanding;
    }
    // The space gained (or lost) goes to the children that expand this way, the first ones taking the rest.
    LONG extra = along - asked;
    for (std::size_t i = 0; i < children.size() && expanding > 0; ++i) {
        if (!expands(children[i], !down)) continue;
        const LONG share = extra / expanding;
        sizes[i] = std::max<LONG>(0, sizes[i] + share);
        extra -= share;
        --expanding;
    }
    LONG at = (down ? r.top : r.left) + margin;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const RECT c = down ? RECT{r.left + margin, at, r.left + margin + across, at + sizes[i]}
                            : RECT{at, r.top + margin, at + sizes[i], r.top + margin + across};
        place(children[i], c, dpi);
        at += sizes[i] + gap;
    }
}

// Makes the windows of one element below a dialog, then those of its children.
void build(Element* element, HWND dialog) {
    Windows& w = windows();
    switch (element->kind()) {
        case led::Kind::Label: {
            HWND label = CreateWindowExW(0, L"STATIC", wideText(element->attribute("TITLE")).c_str(),
                                         WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0, 0, dialog,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
            SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont(win32::dpiOfWindow(dialog))), FALSE);
            w.windowOf[element] = label;
            break;
        }
        case led::Kind::Canvas: {
            SIZE size = DEFAULT_CANVAS_SIZE;
            int width, height;
            if (led::DescriptionParser::parseSize(element->attribute("SIZE"), width, height))
                size = SIZE{width, height};
            w.canvases.push_back(std::make_unique<CanvasWindow>(element, size, dialog));
            w.windowOf[element] = w.canvases.back()->handle();
            w.canvasOf[element] = w.canvases.back().get();
            break;
        }
        case led::Kind::VBox:
        case led::Kind::HBox:
            for (Element* child : element->children()) build(child, dialog);
            break;
        case led::Kind::Dialog:
            break;  // never inside another element
    }
}

const Element* firstCanvas(const Element* element) {
    if (element->kind() == led::Kind::Canvas) return element;
    for (const Element* child : element->children())
        if (const Element* found = firstCanvas(child)) return found;
    return nullptr;
}

void forEachCanvas(const Element* element, void (*action)(CanvasWindow*)) {
    if (CanvasWindow* canvas = canvasWindowOf(element)) action(canvas);
    for (const Element* child : element->children()) forEachCanvas(child, action);
}

void setLabelFonts(const Element* element, HFONT font) {
    if (element->kind() == led::Kind::Label)
        if (HWND label = win32::windowOf(element))
            SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    for (const Element* child : element->children()) setLabelFonts(child, font);
}

}  // namespace

CanvasWindow* canvasWindowOf(const Element* element) {
    const auto found = windows().canvasOf.find(element);
    return found == windows().canvasOf.end() ? nullptr : found->second;
}

namespace win32 {

HWND windowOf(const Element* element) {
    const auto found = windows().windowOf.find(element);
    return found == windows().windowOf.end() ? nullptr : found->second;
}

void layoutDialog(const Element* dialog, int width, int height) {
    const UINT dpi = dialogDpi(dialog);
    for (const Element* child : dialog->children()) place(child, RECT{0, 0, width, height}, dpi);
}

void dpiChanged(const Element* dialog, const RECT* suggested) {
    HWND window = windowOf(dialog);
    if (!window) return;
    setLabelFonts(dialog, labelFont(dialogDpi(dialog)));
    if (suggested)
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Laid out again even when the size stays: the elements' sizes are not the same at the new dpi.
    RECT client;
    GetClientRect(window, &client);
    layoutDialog(dialog, client.right, client.bottom);
    forEachCanvas(dialog, [](CanvasWindow* canvas) { InvalidateRect(canvas->handle(), nullptr, FALSE); });
}

void minimumTrackSize(const Element* dialog, POINT& size) {
    if (!windowOf(dialog)) return;
    const SIZE smallest = frameSize(dialog, dialogDpi(dialog), Sizing::Smallest);
    size = POINT{smallest.cx, smallest.cy};
}

void messageFontChanged() {
    Windows& w = windows();
    const std::map<UINT, HFONT> old = std::move(w.labelFonts);
    w.labelFonts.clear();
    for (const auto& dialog : w.dialogs) setLabelFonts(dialog->element(), labelFont(dialog->dpi()));
    deleteFonts(old);
    for (const auto& dialog : w.dialogs) {
        RECT client;
        GetClientRect(dialog->handle(), &client);
        layoutDialog(dialog->element(), client.right, client.bottom);
    }
}

void focusFirstCanvas(const Element* dialog) {
    if (const Element* canvas = firstCanvas(dialog))
        if (HWND window = windowOf(canvas)) SetFocus(window);
}

}  // namespace win32

namespace backend {

void buildDialog(Element* dialog) {
    Windows& w = windows();
    w.dialogs.push_back(std::make_unique<DialogWindow>(dialog));
    HWND window = w.dialogs.back()->handle();
    w.windowOf[dialog] = window;
    w.dialogOf[dialog] = w.dialogs.back().get();
    for (Element* child : dialog->children()) build(child, window);
}

void destroyWindows() {
    Windows& w = windows();
    w.canvases.clear();
    w.dialogs.clear();  // their labels go with them
    deleteFonts(w.labelFonts);
    w.labelFonts.clear();
    w.windowOf.clear();
    w.canvasOf.clear();
    w.dialogOf.clear();
    w.sized.clear();
}

void map(Element* dialog) {
    HWND window = win32::windowOf(dialog);
    if (!window) return;
    Windows& w = windows();
    if (std::find(w.sized.begin(), w.sized.end(), dialog) == w.sized.end()) {
        w.sized.push_back(dialog);
        // At most the work area of its monitor, so that its caption is always on the screen: the canvas is then
        // smaller than asked.
        const SIZE frame = frameSize(dialog, dialogDpi(dialog), Sizing::Preferred);
        const RECT area = workArea(window);
        SetWindowPos(window, nullptr, 0, 0, std::min(frame.cx, area.right - area.left),
                     std::min(frame.cy, area.bottom - area.top), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT client;
    GetClientRect(window, &client);
    win32::layoutDialog(dialog, client.right, client.bottom);
}

void showCentered(Element* dialog) {
    HWND window = win32::windowOf(dialog);
    if (!window) return;
    map(dialog);
    RECT frame;
    GetWindowRect(window, &frame);
    const RECT area = workArea(window);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    // Centred in the work area; one larger than it (made so by the user) keeps its top left corner there.
    SetWindowPos(window, HWND_TOP, area.left + std::max<LONG>(0, (area.right - area.left - width) / 2),
                 area.top + std::max<LONG>(0, (area.bottom - area.top - height) / 2), 0, 0, SWP_NOSIZE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    win32::focusFirstCanvas(dialog);
    // A canvas sized while the dialog was hidden hears of its size now, before its first paint.
    forEachCanvas(dialog, [](CanvasWindow* canvas) { canvas->dialogShown(); });
}

bool isVisible(const Element* dialog) {
    HWND window = win32::windowOf(dialog);
    return window && IsWindowVisible(window);
}

void setTitle(Element* element, const std::string& title) {
    HWND window = win32::windowOf(element);
    if (window && (element->kind() == led::Kind::Dialog || element->kind() == led::Kind::Label))
        SetWindowTextW(window, wideText(title).c_str());
}

}  // namespace backend
}  // namespace kit
