#include <gtest/gtest.h>

#include <clocale>
#include <iostream>
#include <sstream>

#include "model/trace.h"

namespace {

struct NumberCase {
    double value;
    const char* text;
};

// A standard stream's default state: 6 significant digits, no trailing zeros, exponent below 1e-4 and from
// 1e6 up once rounded.
const NumberCase numberCases[] = {
    {15, "15"},
    {35.25, "35.25"},
    {0, "0"},
    {-7.34, "-7.34"},
    {-0.01, "-0.01"},
    {0.0001, "0.0001"},
    {0.00001, "1e-05"},
    {123456, "123456"},
    {999999, "999999"},
    {999999.6, "1e+06"},
    {1234567, "1.23457e+06"},
    {21474836.47, "2.14748e+07"},
    {33.333333333, "33.3333"},
};

TEST(Trace, NumbersAsAStreamWritesThem) {
    for (const NumberCase& c : numberCases) {
        std::ostringstream out;
        writeTrace(out, "L", "  x: ", c.value, c.value);
        EXPECT_EQ(out.str(), std::string("L  x: ") + c.text + "  y: " + c.text + "\n");
    }
}

TEST(Trace, LinesOnStandardOutput) {
    std::setlocale(LC_ALL, "");  // the toolkit does this; the trace must not follow it
    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    traceFirst("Insertion: first mouse position:", 15, 20);
    traceLast("Insertion: last mouse position:", 35.25, 30);
    traceFirst("Selection: first mouse position:", -0.5, 1e-5);
    traceLast("Selection: last mouse position:", 1e6, 0);
    std::cout.rdbuf(old);
    EXPECT_EQ(captured.str(),
              "Insertion: first mouse position:  x: 15  y: 20\n"
              "Insertion: last mouse position:   x: 35.25  y: 30\n"
              "Selection: first mouse position:  x: -0.5  y: 1e-05\n"
              "Selection: last mouse position:   x: 1e+06  y: 0\n");
}

}  // namespace
