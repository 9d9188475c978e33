#pragma once

// The targets that only the platform can make: a canvas element's window, the printer and the clipboard.
// Defined by each backend (qt/platformTargets.cpp, win32/platformTargets.cpp).

#include <memory>
#include <string>

namespace kit {

class Element;
class Target;

// The window of a canvas element. Never nullptr: for a null element or any other kind, a target that never
// draws.
std::unique_ptr<Target> windowTarget(Element* canvasElement);
// One page of the default printer, its job listed under jobName; nullptr when there is no printer.
std::unique_ptr<Target> printerTarget(const std::string& jobName);
// The clipboard's picture of size "WxH" pixels; nullptr when the size is malformed, zero or too large, or
// when there is no clipboard.
std::unique_ptr<Target> clipboardTarget(const std::string& size);

}  // namespace kit
