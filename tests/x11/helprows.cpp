// Prints the rows of the help screen, one a line: the world x and y of the row's start and its text, separated
// by tabs. The coordinates are written with 17 significant digits, so that a reader gets back the same
// doubles. The high-density test measures the help screen against them.

#include <cstdio>
#include <cstring>

#include "controller/helpRows.h"

int main() {
    for (std::size_t i = 0; i < helpRowCount; ++i) {
        const HelpRow& row = helpRows[i];
        if (std::strpbrk(row.text, "\t\n") != nullptr) {
            std::fprintf(stderr, "help row %zu holds a tab or a line break: %s\n", i, row.text);
            return 1;
        }
        std::printf("%.17g\t%.17g\t%s\n", row.x, row.y, row.text);
    }
    return 0;
}
