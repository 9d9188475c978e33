// A long seeded random session of the program on the Win32 backend and the real controller: kelvo's dialog is
// built from kelvo.led and shown as at start, then random messages go to its canvas as Windows would deliver
// them (keys under any modifiers, Ctrl+Alt and the right Alt key among them, with their character and dead-key
// messages; presses, double clicks and releases of every button; motions inside and far outside the canvas;
// wheel turns of every size; the capture cancelled and the focus taken away in the middle of drags), and after
// each one the controller is checked against a model of the pointer state machine.
//
// KELVO_RANDOM_SEED and KELVO_RANDOM_EVENTS replace the seed and the count; both are printed, so a failure is
// replayed with the seed it prints. Ctrl+I and Ctrl+P, which open boxes that wait for a user, stop short of the
// program's key handler.

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/freshStart.h"
#include "app/shellHandlers.h"
#include "app/startup.h"
#include "controller/Prj.h"
#include "kelvoDialog.h"
#include "kit/gui/Gui.h"
#include "kit/gui/Handlers.h"
#include "kit/gui/KeyCodes.h"
#include "model/Model.h"
#include "tests/support/coutCapture.h"
#include "tests/support/randomSession.h"

namespace {

constexpr std::uint64_t DEFAULT_SEED = 20261216;
constexpr long DEFAULT_EVENTS = 20000;

std::vector<int> keyCodes;

// The program's key handler, but for the boxes that wait for a user.
int drvKeyCrtlNoted(kit::Element* element, int key) {
    keyCodes.push_back(key);
    if (key == kit::K_cI || key == kit::K_cP) return kit::HANDLER_DEFAULT;
    return drvKeyCrtl(element, key);
}

struct ButtonKind {
    char name;  // as the handler gets it
    WPARAM held;
    UINT down, up, doubleClick;
    WORD xButton;
};

const ButtonKind BUTTONS[] = {
    {'1', MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 0},
    {'2', MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0},
    {'3', MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 0},
    {'4', MK_XBUTTON1, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON1},
    {'5', MK_XBUTTON2, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON2},
};
constexpr WPARAM ALL_BUTTONS = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

class Session : RandomDraws {
  public:
    Session(Prj& prj, std::uint64_t seed) : RandomDraws(seed), prj_(prj), canvas_(canvasWindow()) {}

    // Sends one random message and checks every invariant after it; false (with a failure) when one breaks.
    bool step(long index);
    std::string recent() const { return recent_.text(); }
    std::string summary() const;

  private:
    void holdRandomModifiers();
    POINT randomPoint();
    void sendKey();
    void sendButton(bool press);
    void sendMotion();
    void sendWheel();
    void takeInputAway();
    // The pointer state machine, as a press or release of this button reaches the handler.
    void modelButton(char button, bool press, bool ctrl, WPARAM heldAfter);
    bool check(long index);

    Prj& prj_;
    HWND canvas_;
    RecentEvents recent_;
    bool ctrl_ = false;

    // The buttons Windows reports held, and those of them the kit was told are down.
    WPARAM held_ = 0;
    WPARAM reported_ = 0;
    // What the messages sent so far make of buttonDown and mouseMode.
    PointerModel pointer_;
    // The step ended a selection or insertion drag: its rubber band must be gone.
    bool dragEnded_ = false;

    long keys_ = 0, losses_ = 0, lossesMidDrag_ = 0, dragEnds_ = 0;
};

void Session::holdRandomModifiers() {
    BYTE state[256] = {};
    const auto hold = [&state](int key, int side) { state[key] = state[side] = 0x80; };
    if (chance(0.2)) hold(VK_SHIFT, VK_LSHIFT);
    ctrl_ = chance(0.12);
    if (ctrl_) hold(VK_CONTROL, VK_LCONTROL);
    if (chance(0.1)) hold(VK_MENU, chance(0.5) ? VK_RMENU : VK_LMENU);
    if (chance(0.05)) {
        // AltGr, as Windows gives it: the right Alt key with a left Ctrl.
        ctrl_ = true;
        hold(VK_CONTROL, VK_LCONTROL);
        hold(VK_MENU, VK_RMENU);
    }
    if (chance(0.04)) hold(VK_LWIN, VK_LWIN);
    SetKeyboardState(state);
}

// Inside the canvas, around its edges and far outside it, as far as a mouse message's 16 bits reach.
POINT Session::randomPoint() {
    RECT client;
    GetClientRect(canvas_, &client);
    const int w = std::max<int>(1, client.right), h = std::max<int>(1, client.bottom);
    const double r = fraction();
    if (r < 0.6) return POINT{between(0, w - 1), between(0, h - 1)};
    if (r < 0.8) return POINT{between(-20, w + 20), between(-20, h + 20)};
    return POINT{between(-32768, 32767), between(-32768, 32767)};
}

void Session::sendKey() {
    static const std::vector<WPARAM> keys = {
        'A',       'B',         'C',          'F',       'G',        'H',         'I',        'K',
        'M',       'P',         'Q',          'R',       'W',        'Y',         '1',        '5',
        VK_SPACE,  VK_OEM_PLUS, VK_OEM_MINUS, VK_OEM_4,  VK_ADD,     VK_SUBTRACT, VK_NUMPAD5, VK_DECIMAL,
        VK_INSERT, VK_DELETE,   VK_LEFT,      VK_RIGHT,  VK_UP,      VK_DOWN,     VK_HOME,    VK_NEXT,
        VK_F1,     VK_F10,      VK_F12,       VK_RETURN, VK_TAB,     VK_ESCAPE,   VK_BACK,    VK_SNAPSHOT,
        VK_PAUSE,  VK_CANCEL,   VK_APPS,      VK_SHIFT,  VK_CONTROL, VK_MENU,     VK_CAPITAL, VK_NUMLOCK};
    static const std::vector<char32_t> odd = {U'@',      U'/', U'\u00e9', U'\u00b4', U'\u00e7',
                                              U'\u00a3', 0x7F, 0x1B,      U'\u20ac'};
    holdRandomModifiers();
    const WPARAM key = pick(keys);
    const bool alt = GetKeyState(VK_MENU) & 0x8000;
    const bool system = (alt && !ctrl_) || key == VK_F10;
    // The character messages TranslateMessage would queue: the key's own, another layout's, or a dead key's.
    const double r = fraction();
    if (r < 0.15) {
        PostMessageW(canvas_, system ? WM_SYSDEADCHAR : WM_DEADCHAR, 0xB4, 0);
    } else if (r < 0.8) {
        WPARAM typed = key >= 'A' && key <= 'Z' ? (GetKeyState(VK_SHIFT) & 0x8000 ? key : key + ('a' - 'A')) : key;
        if (ctrl_ && key >= 'A' && key <= 'Z') typed = key & 0x1F;
        if (chance(0.2)) typed = pick(odd);
        if (chance(0.1)) PostMessageW(canvas_, WM_DEADCHAR, 0xB4, 0);
        PostMessageW(canvas_, system ? WM_SYSCHAR : WM_CHAR, typed, 0);
    }
    const bool release = chance(0.15);
    const LPARAM extended = chance(0.3) ? LPARAM{1} << 24 : 0;
    const UINT message = release ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    SendMessageW(canvas_, message, key, extended | (release ? LPARAM{0xC0000000} : 0));
    // What the press left unread, as the event loop would deliver it.
    pumpMessages();
    std::ostringstream what;
    what << (release ? "key up 0x" : "key down 0x") << std::hex << key << " with Ctrl " << ctrl_ << ", Alt " << alt;
    recent_.note(what.str());
}

void Session::modelButton(char b, bool press, bool ctrl, WPARAM heldAfter) {
    // heldAfter: the buttons the status holds, at a press with the button pressed.
    const WPARAM others = heldAfter & ~BUTTONS[b - '1'].held;
    if (pointer_.button(b, press, ctrl, others != 0)) dragEnded_ = true;
}

void Session::sendButton(bool press) {
    static const std::vector<int> kinds = {0, 0, 0, 0, 1, 1, 2, 3, 4};
    const ButtonKind& button = BUTTONS[pick(kinds)];
    const bool doubleClick = press && chance(0.15);
    const POINT at = randomPoint();
    const bool ctrl = chance(0.12);
    if (press) {
        held_ |= button.held;
        reported_ |= button.held;
    } else {
        held_ &= ~button.held;
    }
    const WPARAM keys = held_ | (ctrl ? MK_CONTROL : 0) | (chance(0.2) ? MK_SHIFT : 0);
    const WPARAM wParam = button.xButton ? MAKEWPARAM(keys, button.xButton) : keys;
    const UINT message = !press ? button.up : doubleClick ? button.doubleClick : button.down;
    // Buttons released for a lost capture are held no more for the kit, whatever Windows still says.
    const WPARAM cancelled = held_ & ~reported_;
    const bool reaches = press || (reported_ & button.held);
    if (reaches) modelButton(button.name, press, ctrl, held_ & ~cancelled);
    if (!press) {
        reported_ &= ~button.held;
        if ((held_ & ~cancelled) == 0) reported_ = 0;
    }
    SendMessageW(canvas_, message, wParam, MAKELPARAM(at.x, at.y));
    std::ostringstream what;
    what << (press ? (doubleClick ? "double click " : "press ") : "release ") << button.name << " at " << at.x << ", "
         << at.y << (ctrl ? " with Ctrl" : "") << ", held 0x" << std::hex << held_;
    recent_.note(what.str());
}

void Session::sendMotion() {
    const POINT at = randomPoint();
    SendMessageW(canvas_, WM_MOUSEMOVE, held_, MAKELPARAM(at.x, at.y));
    recent_.note("motion to " + std::to_string(at.x) + ", " + std::to_string(at.y));
}

void Session::sendWheel() {
    static const std::vector<int> turns = {1, 15, 60, 120, 120, 120, 240, 360, 1200, 32767};
    const int turn = chance(0.5) ? pick(turns) : -pick(turns);
    POINT at = randomPoint();
    ClientToScreen(canvas_, &at);
    SendMessageW(canvas_, WM_MOUSEWHEEL, MAKEWPARAM(held_, static_cast<WORD>(static_cast<short>(turn))),
                 MAKELPARAM(at.x, at.y));
    recent_.note("wheel " + std::to_string(turn));
}

// The capture cancelled (a system dialog, Alt+Tab), taken by another window, or the focus taken: every button
// the kit was told is down is released, left to X2.
void Session::takeInputAway() {
    const int how = between(0, 2);
    if (how == 0) {
        SendMessageW(canvas_, WM_CANCELMODE, 0, 0);
    } else if (how == 1) {
        SetCapture(dialogWindow());
        ReleaseCapture();
    } else {
        SetFocus(dialogWindow());  // the dialog hands it back to the canvas
    }
    ++losses_;
    if (reported_) ++lossesMidDrag_;
    for (const ButtonKind& button : BUTTONS) {
        if (!(reported_ & button.held)) continue;
        reported_ &= ~button.held;
        modelButton(button.name, false, false, reported_);
    }
    recent_.note(how == 0 ? "WM_CANCELMODE" : how == 1 ? "the capture taken" : "the focus taken");
}

std::string Session::summary() const {
    return std::to_string(keys_) + " key codes, " + std::to_string(dragEnds_) + " drag ends, " +
           std::to_string(losses_) + " capture or focus losses (" + std::to_string(lossesMidDrag_) + " in a drag)";
}

bool Session::step(long index) {
    keyCodes.clear();
    dragEnded_ = false;
    const double r = fraction();
    if (r < 0.30)
        sendKey();
    else if (r < 0.45)
        sendButton(true);
    else if (r < 0.57)
        sendButton(false);
    else if (r < 0.93)
        sendMotion();
    else if (r < 0.98)
        sendWheel();
    else
        takeInputAway();
    for (const int code : keyCodes)
        if (code == kit::K_INS) pointer_.insertAsked();
    keys_ += static_cast<long>(keyCodes.size());
    if (dragEnded_) ++dragEnds_;
    return check(index);
}

bool Session::check(long index) {
    std::ostringstream wrong;
    wrong << worldWindowFaults(prj_);
    wrong << pointer_.faults(prj_);
    if (dragEnded_ && prj_.model->bandOn) wrong << "the rubber band outlived its drag; ";
    if ((GetCapture() == canvas_) != (reported_ != 0))
        wrong << "the capture " << (reported_ ? "lost" : "kept") << " with buttons 0x" << std::hex << reported_
              << " down; ";
    if (wrong.str().empty()) return true;
    ADD_FAILURE() << "event " << index << ": " << wrong.str();
    return false;
}

TEST(Win32RandomSession, InvariantsHoldAfterEveryMessage) {
    const SessionRun run = startSessionRun(DEFAULT_SEED, DEFAULT_EVENTS);

    startFresh();
    keyCodes.clear();
    ASSERT_EQ(loadKelvoDialog(), "");
    hTopMsg = kit::lookup("topmsg");
    hDataScreen = kit::lookup("datascreen");
    kit::map(kit::lookup("main"));
    registerHandlers();
    kit::registerHandler("drvKeyCrtl", drvKeyCrtlNoted);

    long done = 0;
    std::string summary;
    {
        // The trace of every drag would fill the log; the session does not read it.
        const CoutCapture silent;
        Prj prj;
        showKelvoDialog();
        ASSERT_EQ(GetFocus(), canvasWindow());
        Session session(prj, run.seed);
        done = checkEvents(session, run);
        summary = session.summary();
        const BYTE none[256] = {};
        SetKeyboardState(const_cast<BYTE*>(none));
        kit::close();
    }
    endSessionRun(run, done, summary);
    EXPECT_EQ(done, run.count);
}

}  // namespace
