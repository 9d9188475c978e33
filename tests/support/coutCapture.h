#pragma once

// Standard output caught in a string while a capture lives, and put back however the test ends.

#include <iosfwd>
#include <sstream>
#include <string>

class CoutCapture {
  public:
    CoutCapture();
    ~CoutCapture();
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    // What was written so far.
    std::string text() const { return captured_.str(); }

  private:
    std::ostringstream captured_;
    std::streambuf* console_;
};
