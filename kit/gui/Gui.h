#pragma once

// The GUI kit: dialogs described in a text file, elements found by name, handlers bound by name.
// Only this header and Handlers.h / KeyCodes.h are meant for the program; everything else under kit/gui is ours.

#include <string>

#include "kit/gui/Handlers.h"

namespace kit {

class Element;  // an element built from a description; owned by the kit

// Starts the kit. The arguments go to the toolkit; the program reads none of its own.
void open(int* argc, char*** argv);

// What open() makes of the arguments, for the program's usage text: how a usage line names them ("" when the
// toolkit takes none) and one sentence on what becomes of them.
struct ToolkitArguments {
    std::string name;
    std::string note;
};
ToolkitArguments toolkitArguments();

// Builds every element that the file describes. Returns "" on success, else one text that names the file,
// the line the reader reached and what was wrong.
std::string load(const std::string& fileName);

// Same as load(), from text in memory; fileName only names it in error texts.
std::string loadText(const std::string& text, const std::string& fileName);

// Destroys every dialog and element and ends the kit. Handles are invalid afterwards.
void close();

// The element defined under this name, or nullptr.
Element* lookup(const std::string& name);

// What kind of element a handle is; false for nullptr.
bool isDialog(const Element* element);
bool isLabel(const Element* element);
bool isCanvas(const Element* element);

// Creates the native windows of a dialog and everything inside it; afterwards a canvas has its size.
void map(Element* dialog);

// Shows a dialog centred on the screen (not modal).
void showCentered(Element* dialog);

// Dispatches events until a handler returns HANDLER_CLOSE or no visible dialog remains.
void mainLoop();

// A modal box with a title, a message and one button labelled buttonText; returns once it is dismissed.
void alarm(const std::string& title, const std::string& message, const std::string& buttonText);

// A modal box with a title, a text and one OK button; returns once it is dismissed.
void message(const std::string& title, const std::string& text);

// Sets an element's TITLE (a dialog's caption, a label's text). A copy of the text is kept.
void setTitle(Element* element, const std::string& title);

// The running program's own file, links resolved; "" when the system does not say.
std::string programPath();

}  // namespace kit
