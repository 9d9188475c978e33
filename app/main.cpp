/*
 * Answers --help and --version first, then runs the editor with all the arguments.
 */
#include <iostream>

#include "app/commandLine.h"
#include "app/config.h"
#include "app/descriptionPath.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    // --version and --help before anything opens the display.
    const int status =
        handleOwnOptions(argc, argv, std::cout, installedDescription(KELVO_DESCRIPTION_FILE, executablePath()));
    // Status 1 means the option's text could not be written, so the reason goes to standard error.
    if (status == 1) std::cerr << "kelvo: cannot write to standard output\n";
    if (status >= 0) return status;
    return runKelvo(argc, argv);
}
