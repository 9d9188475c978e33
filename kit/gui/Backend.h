#pragma once

// What each platform supplies to the GUI kit. The kit's core (Gui.cpp, Dispatch.cpp) calls these; the backend
// calls back into the core's dispatch rules (Dispatch.h) with the platform-neutral facts of each event.
// Exactly one backend is linked into kit_gui (KELVO_PLATFORM in the top CMakeLists.txt).

#include <string>

namespace kit {

class Element;
struct ToolkitArguments;

namespace backend {

// Starts the toolkit with the program's arguments, unless one is running already.
void open(int* argc, char*** argv);
// What open() makes of the arguments (Gui.h).
ToolkitArguments toolkitArguments();
// Whether a toolkit runs (the kit's own, or one the caller started).
bool isOpen();
// Destroys every native window the backend made; elements keep their state.
void destroyWindows();
// Ends the toolkit that open() started; the windows are gone already.
void close();

// Makes the native window of a DIALOG element and everything inside it, following the element tree
// (Element::children) and attributes; nothing is shown yet.
void buildDialog(Element* dialog);
// Gives a built dialog its native windows and layout; afterwards its canvases have their size.
void map(Element* dialog);
// Shows a built dialog centred on its screen, raised, the keyboard focus on its first canvas.
void showCentered(Element* dialog);
// Whether a dialog's window is on the screen.
bool isVisible(const Element* dialog);
// Shows a new TITLE: a dialog's caption, a label's text; other elements show none.
void setTitle(Element* element, const std::string& title);

// Runs the platform's event loop until endEventLoop(); returns at once when no toolkit runs.
void runEventLoop();
void endEventLoop();

// Puts on the screen the pixels that handlers changed in every canvas.
void showChanged();

// A modal box with a title, a text and one button; returns once it is dismissed. Nothing without a toolkit.
void messageBox(const std::string& title, const std::string& text, const std::string& buttonText);

// The running program's own file, links resolved; "" when the system does not say.
std::string programPath();

}  // namespace backend
}  // namespace kit
