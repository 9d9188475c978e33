/*
 * Sets the canvas's write mode on construction and, on destruction, restores the mode it read
 * beforehand.
 */
#include "kit/canvas/WriteModeScope.h"

#include "kit/canvas/Canvas.h"

namespace kit {

WriteModeScope::WriteModeScope(Canvas& canvas, WriteMode mode) : canvas_(canvas), saved_(canvas.writeMode()) {
    canvas_.state_.writeMode = mode;
}

WriteModeScope::~WriteModeScope() {
    canvas_.state_.writeMode = saved_;
}

}  // namespace kit
