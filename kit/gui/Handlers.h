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

// The status text delivered with pointer events: 10 characters and a terminator.
// Index 0 'S' Shift, 1 'C' Ctrl, 2 '1', 3 '2', 4 '3' buttons held, 5 'D' double click, 6 'A' Alt,
// 7 'Y' Sys, 8 '4', 9 '5'; a blank where the condition does not hold.
constexpr int STATUS_LENGTH = 10;
inline bool isCtrl(const char* status) {
    return status[1] == 'C';
}

}  // namespace kit
