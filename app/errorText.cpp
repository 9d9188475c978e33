#include "app/errorText.h"

#include <cstring>

void frameErrorText(const std::string& text, char* out, std::size_t size) {
    if (size == 0) return;
    const std::string framed = "\n" + text + "\n";
    std::size_t n = framed.size() < size ? framed.size() : size - 1;
    if (n < framed.size())
        while (n > 0 && (static_cast<unsigned char>(framed[n]) & 0xC0) == 0x80) --n;  // a continuation byte
    std::memcpy(out, framed.data(), n);
    out[n] = '\0';
}
