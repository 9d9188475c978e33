#include <gtest/gtest.h>

#include <iostream>
#include <locale>
#include <sstream>
#include <string>

#include "model/trace.h"
#include "tests/support/coutCapture.h"

namespace {

// A comma for the decimal point and dots between groups of three digits, as many locales have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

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
        out.imbue(std::locale(std::locale::classic(), new CommaDecimal));
        writeTrace(out, "L", "  x: ", c.value, c.value);
        EXPECT_EQ(out.str(), std::string("L  x: ") + c.text + "  y: " + c.text + "\n");
    }
}

// Gives the whole program and standard output the comma locale while it lives.
class CommaLocale {
  public:
    CommaLocale()
        : comma_(std::locale::classic(), new CommaDecimal),
          global_(std::locale::global(comma_)),
          console_(std::cout.imbue(comma_)) {}
    ~CommaLocale() {
        std::cout.imbue(console_);
        std::locale::global(global_);
    }

  private:
    std::locale comma_, global_, console_;
};

TEST(Trace, LinesOnStandardOutput) {
    const CommaLocale comma;  // the trace must not follow it
    const CoutCapture output;
    traceFirst("Insertion: first mouse position:", 15, 20);
    traceLast("Insertion: last mouse position:", 35.25, 30);
    traceFirst("Selection: first mouse position:", -0.5, 1e-5);
    traceLast("Selection: last mouse position:", 1e6, 0);
    EXPECT_EQ(output.text(),
              "Insertion: first mouse position:  x: 15  y: 20\n"
              "Insertion: last mouse position:   x: 35.25  y: 30\n"
              "Selection: first mouse position:  x: -0.5  y: 1e-05\n"
              "Selection: last mouse position:   x: 1e+06  y: 0\n");
}

}  // namespace
