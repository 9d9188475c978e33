#pragma once

// Draws a canvas's current view once more on another target: the default printer or the clipboard.

#include <string>

namespace kit {

class Canvas;

enum class HardcopyTarget {
    Printer,    // data: the print job's name
    Clipboard,  // data: "WxH", the picture's size in pixels
};

using DrawCallback = void (*)(Canvas* target);

// Creates the target (stops silently when it cannot), gives it the source's world window, fits a viewport
// with the source's proportions centred on it, clips to it, calls draw with it, then destroys it, which
// finishes the output (ends the print job, or places the picture on the clipboard).
void hardcopy(Canvas* source, HardcopyTarget target, const std::string& data, DrawCallback draw);

}  // namespace kit
