#pragma once

// Sets a canvas's write mode for the life of a scope and puts back the mode it found when the scope ends. It is
// the only way to change the write mode, so no drawing routine can leave XOR behind for the next one.

#include "kit/canvas/DrawState.h"

namespace kit {

class Canvas;

class WriteModeScope {
  public:
    WriteModeScope(Canvas& canvas, WriteMode mode);
    ~WriteModeScope();
    WriteModeScope(const WriteModeScope&) = delete;
    WriteModeScope& operator=(const WriteModeScope&) = delete;

  private:
    Canvas& canvas_;
    WriteMode saved_;
};

}  // namespace kit
