/*
 * Routes events to handlers and keeps the main loop's state in one function-local State. Each
 * handler's result passes through afterHandler, which may request the loop end and then has the
 * backend show changed canvases. runLoop and requestLoopEnd share two flags, so a request made
 * before or during a run ends it. dialogClosed consults the dialogs that addDialog registered.
 */
#include "kit/gui/Dispatch.h"

#include <vector>

#include "kit/gui/Backend.h"
#include "kit/gui/KeyTranslation.h"
#include "kit/gui/pointerValues.h"
#include "kit/gui/statusText.h"

namespace kit::dispatch {

namespace {

struct State {
    std::vector<Element*> dialogs;
    bool loopRunning = false;
    bool loopEndRequested = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void afterHandler(int result) {
    if (result == HANDLER_CLOSE) requestLoopEnd();
    // Runs even when the loop is to end, so a handler's last drawing still reaches the screen.
    backend::showChanged();
}

void key(Element* element, NamedKey named, char32_t base, char32_t text, unsigned modifiers) {
    const int code = translateKey(named, base, text, modifiers);
    // 0 means the key gives no code; no handler is called.
    if (code == 0) return;
    // Walks outward by parent(); the first element whose K_ANY names a registered key handler gets
    // the only call.
    for (Element* at = element; at; at = at->parent()) {
        if (const KeyHandler handler = registry::findAs<KeyHandler>(at->attribute("K_ANY"))) {
            afterHandler(handler(at, code));
            return;
        }
    }
}

void button(Element* canvas, Button button, bool pressed, int x, int y, unsigned modifiers, unsigned buttonsHeld,
            bool doubleClick) {
    const char c = buttonChar(button);
    // A button without a character is not reported.
    if (!c) return;
    char status[STATUS_LENGTH + 1];
    fillStatus(status, modifiers, buttonsHeld, doubleClick);
    call<ButtonHandler>(canvas, "BUTTON_CB", static_cast<int>(c), pressed ? 1 : 0, x, y, status);
}

void motion(Element* canvas, int x, int y, unsigned modifiers, unsigned buttonsHeld) {
    char status[STATUS_LENGTH + 1];
    fillStatus(status, modifiers, buttonsHeld, false);
    call<MotionHandler>(canvas, "MOTION_CB", x, y, status);
}

bool wheel(Element* canvas, int turn, int x, int y, unsigned modifiers, unsigned buttonsHeld) {
    if (turn == 0) return false;
    char status[STATUS_LENGTH + 1];
    fillStatus(status, modifiers, buttonsHeld, false);
    call<WheelHandler>(canvas, "WHEEL_CB", wheelNotches(turn), x, y, status);
    return true;
}

void resize(Element* canvas, int width, int height) {
    call<ResizeHandler>(canvas, "RESIZE_CB", width, height);
}

void redraw(Element* canvas) {
    call<RedrawHandler>(canvas, "ACTION", 0.0f, 0.0f);
}

void runLoop() {
    State& s = state();
    // A request made before the run skips it; clearing the flag afterwards lets the next runLoop
    // run normally.
    if (!s.loopEndRequested) {
        s.loopRunning = true;
        backend::runEventLoop();
        s.loopRunning = false;
    }
    s.loopEndRequested = false;
}

void requestLoopEnd() {
    State& s = state();
    s.loopEndRequested = true;
    // Outside a run the flag alone makes the next runLoop return at once.
    if (s.loopRunning) backend::endEventLoop();
}

void dialogClosed() {
    // DialogWidget hides the closed window first, so it does not count as visible here.
    for (const Element* dialog : state().dialogs)
        if (backend::isVisible(dialog)) return;
    requestLoopEnd();
}

void addDialog(Element* dialog) {
    state().dialogs.push_back(dialog);
}

void reset() {
    State& s = state();
    s.dialogs.clear();
    s.loopEndRequested = false;
}

}  // namespace kit::dispatch
