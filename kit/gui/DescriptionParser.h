#pragma once

// Reads the interface description language (grammar in the README) into a Description: parses, then checks
// that every name used is defined once, placed once, in no cycle and no DIALOG inside another element.
// Pure C++: no toolkit, so that tests and fuzzers drive it directly. Every input gives either a description
// or one error text "FILE:LINE: reason"; nesting is limited so that no input recurses without bound.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/gui/Description.h"
#include "kit/gui/DescriptionLexer.h"

namespace kit::led {

class DescriptionParser {
  public:
    // Deepest allowed nesting, counting the outermost element as 1, through inline elements and names alike.
    static constexpr std::size_t MAX_DEPTH = 100;

    // Fills out and returns "" on success; else returns the error text and out is unspecified.
    static std::string parse(std::string_view text, const std::string& fileName, Description& out);

    // SIZE values "WIDTHxHEIGHT", each 1 … 10000 pixels.
    static bool parseSize(std::string_view value, int& width, int& height);
    // MARGIN and GAP values: whole numbers 0 … 100.
    static bool parseCount(std::string_view value, int& count);

    static const char* kindName(Kind kind);

  private:
    struct Reference {
        std::size_t parent;
        std::size_t slot;  // index in the parent's children
        std::string name;
        std::size_t line;
    };

    DescriptionParser(std::string_view text, const std::string& fileName, Description& out)
        : lexer_(text), fileName_(fileName), out_(out) {}

    bool parseFile();
    bool parseDefinition();
    bool parseElement(Kind kind, std::string name, std::size_t line, std::size_t depth, std::size_t& index);
    bool parseAttributes(std::size_t index);
    bool parseChildren(std::size_t index, std::size_t depth);
    bool checkAttribute(Kind kind, const std::string& name, const std::string& value, std::size_t line);
    bool resolveReferences();
    bool checkCycles();
    bool checkDepth();

    bool unexpected(const char* expected);
    bool fail(std::size_t line, const std::string& reason);

    DescriptionLexer lexer_;
    const std::string& fileName_;
    Description& out_;
    std::map<std::string, std::size_t> definitions_;
    std::vector<Reference> references_;
    std::vector<std::size_t> placedAt_;  // per element: the line of the reference that placed it, 0 if none
    std::string error_;
};

}  // namespace kit::led
