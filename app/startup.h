#pragma once

#include "kit/gui/Handlers.h"

// The program from start to end: loads the interface description, builds the controller, runs the event loop
// and shuts down. Returns the exit status: 0 after a normal end, 1 when the description cannot be used.
int runKelvo(int argc, char** argv);

// The six canvas handlers, one for each name that the interface description binds.
struct CanvasHandlers {
    kit::ResizeHandler resize;
    kit::RedrawHandler redraw;
    kit::ButtonHandler button;
    kit::MotionHandler motion;
    kit::WheelHandler wheel;
    kit::KeyHandler key;
};

// Binds the handlers under the description's names, in the order the start-up registers them.
void registerHandlers(const CanvasHandlers& handlers);
// Binds the program's own canvas handlers.
void registerHandlers();
