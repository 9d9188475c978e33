#pragma once

#include <string>

// Where the program reads its interface description from:
//   1. fileName in the working folder, when an entry of that name is there, of whatever kind (a folder or a
//      broken link too: the loader then says what is wrong with it);
//   2. otherwise the copy installed beside the program, installedDescription(fileName, executable), when it
//      exists;
//   3. otherwise fileName again, whose load then fails as it does when nothing is installed (the build tree).
std::string descriptionPath(const std::string& fileName, const std::string& executable);

// The installed copy of fileName for a program at this path: KELVO_DATA_FROM_BIN/fileName from the program's
// folder (../share/kelvo/kelvo.led by default), without resolving ".."; "" when executable is "".
std::string installedDescription(const std::string& fileName, const std::string& executable);

// The running program's own file, links resolved, as the GUI kit finds it; "" when the system does not say.
std::string executablePath();
