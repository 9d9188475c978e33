/*
 * Builds the start-up alarm's text: the loader's message cut without splitting a UTF-8 character,
 * or one line for each missing or wrongly kinded element.
 */
#include "app/errorText.h"

#include <cstring>

void frameErrorText(const std::string& text, char* out, std::size_t size) {
    if (size == 0) return;
    const std::string framed = "\n" + text + "\n";
    // When the text does not fit, n is size - 1 to leave room for the terminator. For example,
    // size 4 with "\nab\n" copies 3 bytes.
    std::size_t n = framed.size() < size ? framed.size() : size - 1;
    // Backing off over continuation bytes moves the cut to the start of a split character, so that
    // character is dropped whole.
    if (n < framed.size())
        while (n > 0 && (static_cast<unsigned char>(framed[n]) & 0xC0) == 0x80) --n;  // a continuation byte
    std::memcpy(out, framed.data(), n);
    out[n] = '\0';
}

std::string missingElementsText(const std::string& file, const std::vector<NeededElement>& elements) {
    std::string text;
    for (const NeededElement& e : elements) {
        if (e.found && e.rightKind) continue;
        if (!text.empty()) text += '\n';
        text += file + ": ";
        text += e.found ? std::string("o elemento '") + e.name + "' nao e um " + e.kind
                        : std::string("falta o elemento '") + e.name + "'";
    }
    return text;
}
