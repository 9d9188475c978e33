#pragma once

// The application object of a test program, made the way the program makes it or the way a kit test needs it.

// Opens the GUI kit (which makes the application object) with the test's name as the only argument.
void openKit(const char* name);

// Makes a plain graphical application object for tests of the canvas kit alone, unless one exists; it lives
// until the test program ends.
void ensureGuiApplication(const char* name);
