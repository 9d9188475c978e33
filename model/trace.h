#pragma once

// The console trace of the first and last positions of a drag, one flushed line each on standard output.

#include <iosfwd>

// Writes "<label>  x: <x>  y: <y>" (first position) or "<label>   x: <x>  y: <y>" (last position), with the
// numbers as a standard stream writes a double in its default state, in the classic locale.
void traceFirst(const char* label, double x, double y);
void traceLast(const char* label, double x, double y);

// The same line written to any stream; the two above write to std::cout.
void writeTrace(std::ostream& out, const char* label, const char* xTag, double x, double y);
