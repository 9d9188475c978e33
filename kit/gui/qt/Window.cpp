/*
 * Builds Qt widgets for a dialog's element tree and keeps a map from each element to its widget,
 * held by QPointer so that a deleted widget reads as nullptr. buildDialog makes a DialogWidget and
 * recurses through build. map lays the window out and fits the canvas images to it. showCentered
 * maps the window, centres it on its screen and focuses the first canvas. destroyWindows deletes
 * the windows and forgets every entry.
 */
#include "kit/gui/qt/Window.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <map>
#include <vector>

#include "kit/gui/Backend.h"
#include "kit/gui/DescriptionParser.h"
#include "kit/gui/Element.h"
#include "kit/gui/qt/CanvasWidget.h"
#include "kit/gui/qt/DialogWidget.h"
#include "kit/gui/qt/qtText.h"

namespace kit {

namespace {

constexpr QSize DEFAULT_CANVAS_SIZE(320, 240);

struct Widgets {
    // Labels, canvases and dialogs have entries; boxes are layouts and have none. The child
    // widgets are created with their window as parent, so deleting a window in windows deletes
    // them.
    std::map<const Element*, QPointer<QWidget>> shown;
    std::vector<QPointer<QWidget>> windows;
};

Widgets& widgets() {
    static Widgets w;
    return w;
}

// EXPAND: whether the element takes the space that the dialog gains, across and down; otherwise it keeps
// the policy "still".
void setExpand(QWidget* widget, const std::string& expand, bool byDefault, QSizePolicy::Policy across,
               QSizePolicy::Policy still) {
    // An empty EXPAND takes the default on both axes; any value other than YES, HORIZONTAL or
    // VERTICAL expands neither. For example, VERTICAL gives still across and Expanding down.
    const bool horizontal = expand.empty() ? byDefault : expand == "YES" || expand == "HORIZONTAL";
    const bool vertical = expand.empty() ? byDefault : expand == "YES" || expand == "VERTICAL";
    widget->setSizePolicy(horizontal ? across : still, vertical ? QSizePolicy::Expanding : QSizePolicy::Fixed);
}

void place(QWidget* widget, QWidget* window, QBoxLayout* into) {
    if (into) {
        into->addWidget(widget);
        return;
    }
    // With no box to go into, the element is the window's only content and gets a layout of its
    // own without margins.
    auto* single = new QVBoxLayout;
    single->setContentsMargins(0, 0, 0, 0);
    single->addWidget(widget);
    window->setLayout(single);
}

// Builds the widget or layout of one element below a dialog, then those of its children.
void build(Element* element, QWidget* window, QBoxLayout* into) {
    switch (element->kind()) {
        case led::Kind::Label: {
            auto* label = new QLabel(window);
            label->setTextFormat(Qt::PlainText);
            label->setText(qtText(element->attribute("TITLE")));
            // A label that spans the dialog must not widen it when its text grows.
            setExpand(label, element->attribute("EXPAND"), false, QSizePolicy::Ignored, QSizePolicy::Preferred);
            widgets().shown[element] = label;
            place(label, window, into);
            break;
        }
        case led::Kind::Canvas: {
            QSize size = DEFAULT_CANVAS_SIZE;
            int width, height;
            if (led::DescriptionParser::parseSize(element->attribute("SIZE"), width, height))
                size = QSize(width, height);
            auto* canvas = new CanvasWidget(element, size, window);
            setExpand(canvas, element->attribute("EXPAND"), true, QSizePolicy::Expanding, QSizePolicy::Fixed);
            widgets().shown[element] = canvas;
            place(canvas, window, into);
            break;
        }
        case led::Kind::VBox:
        case led::Kind::HBox: {
            auto* box =
                new QBoxLayout(element->kind() == led::Kind::VBox ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
            // Both start at 0, so a box without MARGIN or GAP packs its children tightly.
            int margin = 0, gap = 0;
            led::DescriptionParser::parseCount(element->attribute("MARGIN"), margin);
            led::DescriptionParser::parseCount(element->attribute("GAP"), gap);
            box->setContentsMargins(margin, margin, margin, margin);
            box->setSpacing(gap);
            // The children are built before the box is placed, each with the window as parent, and
            // the box holds them in the description's order.
            for (Element* child : element->children()) build(child, window, box);
            // A nested box goes into its parent's layout; a box directly under the dialog becomes
            // the window's layout.
            if (into)
                into->addLayout(box);
            else
                window->setLayout(box);
            break;
        }
        case led::Kind::Dialog:
            break;  // never inside another element
    }
}

// The canvas that gets the keyboard focus when a dialog opens: the first one in it.
CanvasWidget* firstCanvas(QWidget* window) {
    const QList<CanvasWidget*> canvases = window->findChildren<CanvasWidget*>();
    return canvases.isEmpty() ? nullptr : canvases.first();
}

}  // namespace

QWidget* widgetOf(const Element* element) {
    const auto found = widgets().shown.find(element);
    return found == widgets().shown.end() ? nullptr : found->second.data();
}

namespace backend {

void buildDialog(Element* dialog) {
    auto* window = new DialogWidget(dialog);
    window->setWindowTitle(qtText(dialog->attribute("TITLE")));
    widgets().shown[dialog] = window;
    for (Element* child : dialog->children()) build(child, window, nullptr);
    widgets().windows.push_back(window);
}

void destroyWindows() {
    Widgets& w = widgets();
    // A window that is already gone reads as nullptr, and deleting nullptr does nothing. The map
    // is cleared afterwards, because every widget it points to went with the windows.
    for (const QPointer<QWidget>& window : w.windows) delete window.data();
    w.windows.clear();
    w.shown.clear();
}

void map(Element* dialog) {
    QWidget* window = widgetOf(dialog);
    if (!window) return;
    window->ensurePolished();
    const QSize hint = window->sizeHint();
    // The window takes its size hint only if nobody has resized it yet.
    if (!window->testAttribute(Qt::WA_Resized) && hint.isValid()) window->resize(hint);
    // Creates the native window before the layout runs, so the canvases fit their images to the
    // real window.
    window->winId();
    if (QLayout* layout = window->layout()) {
        // Invalidate, then activate, so the layout sets the children's geometry now; without this,
        // fitImage could see sizes from before the layout.
        layout->invalidate();
        layout->activate();
    }
    // fitImage is private; map reaches it as the friend that CanvasWidget declares.
    for (CanvasWidget* canvas : window->findChildren<CanvasWidget*>()) canvas->fitImage();
}

void showCentered(Element* dialog) {
    QWidget* window = widgetOf(dialog);
    if (!window) return;
    map(dialog);
    // Falls back to the primary screen; with neither, the window is shown where Qt puts it.
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        // move() places the frame; its size is known once the native window exists.
        const QRect area = screen->availableGeometry();
        const QSize frame = window->frameGeometry().size();
        // For example, an area at 0,0 of 1920 × 1080 and a frame of 660 × 520 give the position
        // (630, 280).
        window->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }
    window->show();
    window->raise();
    window->activateWindow();
    // A dialog without a canvas leaves the focus where Qt put it.
    if (CanvasWidget* canvas = firstCanvas(window)) canvas->setFocus(Qt::OtherFocusReason);
}

bool isVisible(const Element* dialog) {
    const QWidget* window = widgetOf(dialog);
    return window && window->isVisible();
}

void setTitle(Element* element, const std::string& title) {
    QWidget* widget = widgetOf(element);
    // A dialog's title is its window title, and a label's title is its text; an element of any
    // other kind, or one without a widget, is left alone.
    if (element->kind() == led::Kind::Dialog && widget) {
        widget->setWindowTitle(qtText(title));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(qtText(title));
    }
}

}  // namespace backend
}  // namespace kit
