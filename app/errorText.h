#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The start-up alarm's message: the loader's text framed by a line break on each side, cut to fit size bytes
// with its terminator, never in the middle of a UTF-8 character.
void frameErrorText(const std::string& text, char* out, std::size_t size);

// An element that the program needs from its interface description, as the loaded description has it.
struct NeededElement {
    const char* name;
    const char* kind;  // the kind it must have, as the description language writes it
    bool found;
    bool rightKind;
};

// The start-up alarm's reason when needed elements are missing or of another kind: one line for each such
// element, naming the file; empty when every one is there with its kind.
std::string missingElementsText(const std::string& file, const std::vector<NeededElement>& elements);
