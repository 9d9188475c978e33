#pragma once

#include <cstddef>
#include <string>

// The start-up alarm's message: the loader's text framed by a line break on each side, cut to fit size bytes
// with its terminator, never in the middle of a UTF-8 character.
void frameErrorText(const std::string& text, char* out, std::size_t size);
