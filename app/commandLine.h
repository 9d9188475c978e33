#pragma once

#include <ostream>
#include <string>

// The program's own two options, handled before the GUI kit opens the display, so that they need none:
//   --version  writes "kelvo VERSION" and a line break;
//   --help     writes a short usage, naming where the description is looked for (installed: the copy beside
//              the program at that path).
// The first of them among the arguments wins. Returns the exit status (0, or 1 when the text could not be
// written), or -1 when neither is given: every argument then goes to the toolkit as before.
int handleOwnOptions(int argc, char** argv, std::ostream& out, const std::string& installed);

// The --help text.
std::string helpText(const std::string& installed);
