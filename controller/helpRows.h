#pragma once

// The rows of the help screen: each text stands at a world point of the help window 0..16 × 0..16.

#include <cstddef>

struct HelpRow {
    double x;
    double y;
    const char* text;
};

extern const HelpRow helpRows[];
extern const std::size_t helpRowCount;
