#include "model/trace.h"

#include <iostream>
#include <locale>
#include <sstream>

// The numbers are formatted apart from the stream, so that a locale given to it or to the whole program cannot
// change the trace's decimal point or group its digits.
void writeTrace(std::ostream& out, const char* label, const char* xTag, double x, double y) {
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << label << xTag << x << "  y: " << y;
    out << line.str() << std::endl;
}

void traceFirst(const char* label, double x, double y) {
    writeTrace(std::cout, label, "  x: ", x, y);
}
void traceLast(const char* label, double x, double y) {
    writeTrace(std::cout, label, "   x: ", x, y);
}
