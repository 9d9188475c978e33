#pragma once

// What every result of the description parser must satisfy, whatever the input: either one error text
// "FILE:LINE: reason" on one line, LINE within the text, or a description that the GUI kit can build without
// further checks. Shared by the fuzzer and the corpus tests.

#include <string>
#include <string_view>

#include "kit/gui/Description.h"

// "" when the result is sound, else what is wrong with it.
std::string checkParseResult(std::string_view text, const std::string& fileName, const std::string& error,
                             const kit::led::Description& description);
