#pragma once

// The size of a clipboard picture as the copy command gives it: "WxH", two decimal numbers joined by a
// lower-case x.

#include <string>

namespace kit {

// False when the text is malformed (anything but digits around the one x, no sign, no space), either number
// is zero, or the picture would be too large to hold: a side beyond 32768 pixels or more than 2^26 pixels
// in all.
bool pictureSize(const std::string& text, int& width, int& height);

}  // namespace kit
