#include "model/trace.h"

#include <iostream>

void writeTrace(std::ostream& out, const char* label, const char* xTag, double x, double y) {
    out << label << xTag << x << "  y: " << y << std::endl;
}

void traceFirst(const char* label, double x, double y) {
    writeTrace(std::cout, label, "  x: ", x, y);
}
void traceLast(const char* label, double x, double y) {
    writeTrace(std::cout, label, "   x: ", x, y);
}
