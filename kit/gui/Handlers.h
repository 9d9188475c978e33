#pragma once

// Handler signatures, the codes a handler returns, and the registry that binds names to handlers.
// An element's event binding holds a handler name; the name is looked up when each event happens.

#include <string>

namespace kit {

class Element;

constexpr int HANDLER_DEFAULT = -2;  // go on normally
constexpr int HANDLER_CLOSE = -3;    // end the event loop; the dialog stays until close()

// RESIZE_CB: the drawing area's new width and height in pixels.
using ResizeHandler = int (*)(Element*, int width, int height);
// ACTION: the canvas must be painted; the two values are the scroll position (always 0 here).
using RedrawHandler = int (*)(Element*, float posx, float posy);
// BUTTON_CB: button is '1' left, '2' middle, '3' right, '4'/'5' extra; pressed 1 or 0; x, y from the top left.
using ButtonHandler = int (*)(Element*, int button, int pressed, int x, int y, char* status);
// MOTION_CB: every pointer movement over the canvas, and outside it while a button is held.
using MotionHandler = int (*)(Element*, int x, int y, char* status);
// WHEEL_CB: notches, +1 for each notch turned away from the user; fractions from fine wheels.
using WheelHandler = int (*)(Element*, float delta, int x, int y, char* status);
// K_ANY: a key code (see KeyCodes.h).
using KeyHandler = int (*)(Element*, int key);

// Binds name to the handler for every later event look-up. Registering a name again replaces it.
void registerHandler(const std::string& name, ResizeHandler handler);
void registerHandler(const std::string& name, RedrawHandler handler);
void registerHandler(const std::string& name, ButtonHandler handler);
void registerHandler(const std::string& name, MotionHandler handler);
void registerHandler(const std::string& name, WheelHandler handler);
void registerHandler(const std::string& name, KeyHandler handler);

// The status text delivered with pointer events: 10 characters and a terminator, each a letter where its
// condition holds and a blank where it does not.
constexpr int STATUS_LENGTH = 10;
constexpr int STATUS_SHIFT = 0;    // 'S'
constexpr int STATUS_CTRL = 1;     // 'C'
constexpr int STATUS_BUTTON1 = 2;  // '1' … '3': the buttons held
constexpr int STATUS_BUTTON2 = 3;
constexpr int STATUS_BUTTON3 = 4;
constexpr int STATUS_DOUBLE = 5;   // 'D' a double click
constexpr int STATUS_ALT = 6;      // 'A'
constexpr int STATUS_SYS = 7;      // 'Y'
constexpr int STATUS_BUTTON4 = 8;  // '4', '5'
constexpr int STATUS_BUTTON5 = 9;

inline bool isCtrl(const char* status) {
    return status[STATUS_CTRL] == 'C';
}
// Whether a button other than the given one ('1' to '5') is held: at a press the status includes the button
// pressed, at a release it holds the buttons still down.
inline bool isOtherButtonDown(const char* status, int button) {
    for (int at : {STATUS_BUTTON1, STATUS_BUTTON2, STATUS_BUTTON3, STATUS_BUTTON4, STATUS_BUTTON5})
        if (status[at] != ' ' && status[at] != button) return true;
    return false;
}

}  // namespace kit
