/*
 * Keeps one argument block that outlives every caller and hands it either to kit::open or to a new
 * QGuiApplication, whichever the test program asks for.
 */
#include "tests/support/testApplication.h"

#include <QGuiApplication>
#include <string>

#include "kit/gui/Gui.h"

namespace {

// The toolkit keeps argc and argv for the application object's whole life.
struct Arguments {
    explicit Arguments(const char* name) : text(name) {}
    std::string text;
    // text is declared before argv, so the string exists before argv takes a pointer to its
    // buffer.
    char* argv[2] = {text.data(), nullptr};
    char** pointer = argv;
    int argc = 1;
};

Arguments& argumentsFor(const char* name) {
    // Built on the first call only, so the name passed first is the one every later call gets
    // back.
    static Arguments arguments(name);
    return arguments;
}

}  // namespace

void openKit(const char* name) {
    Arguments& arguments = argumentsFor(name);
    kit::open(&arguments.argc, &arguments.pointer);
}

void ensureGuiApplication(const char* name) {
    // Any existing application object counts, so a second call makes nothing.
    if (QCoreApplication::instance()) return;
    Arguments& arguments = argumentsFor(name);
    // Never deleted, so the object lasts until the program ends.
    new QGuiApplication(arguments.argc, arguments.argv);
}
