/*
 * Redirects std::cout into a string stream until destruction restores the saved buffer.
 */
#include "tests/support/coutCapture.h"

#include <iostream>

CoutCapture::CoutCapture() : console_(std::cout.rdbuf(captured_.rdbuf())) {}

CoutCapture::~CoutCapture() {
    std::cout.rdbuf(console_);
}
