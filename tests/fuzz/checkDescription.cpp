/*
 * Checks a parser result by the language's rules, relying on nothing else the parser says. An
 * error must read FILE:LINE: reason, with the line inside the text and a short, printable reason.
 * A description must have unique names that are not kind names, leaves without children, dialogs
 * only at the top holding at most one element, attributes allowed for their kind with valid
 * values, parent and child indices that mirror each other, and parent chains within the nesting
 * limit. checkParseResult picks one of the two checks by whether the error is empty.
 */
#include "tests/fuzz/checkDescription.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

#include "kit/gui/DescriptionParser.h"

namespace {

using kit::led::Description;
using kit::led::ElementDescription;
using kit::led::Kind;
using kit::led::NO_PARENT;

// A reason quotes at most 40 characters of the text, each shown in at most 4 ("\x00"); the longest reason
// with such a quote stays below this.
constexpr std::size_t LONGEST_REASON = 300;

// Accepts 1 to 6 decimal digits, with no sign or spaces, inside [low, high]. Six digits keep n far
// inside a long. A leading zero counts as a digit: "007" is read as 7.
bool wholeNumber(std::string_view digits, long low, long high) {
    if (digits.empty() || digits.size() > 6) return false;
    long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= low && n <= high;
}

// The attributes each kind has and the values each takes, as the language defines them.
std::string checkAttribute(Kind kind, const kit::led::Attribute& a) {
    // Callback attributes. Only a canvas takes all of them; a dialog takes K_ANY alone.
    static const std::vector<std::string> handlers = {"RESIZE_CB", "ACTION",   "BUTTON_CB",
                                                      "MOTION_CB", "WHEEL_CB", "K_ANY"};
    const bool handler = std::find(handlers.begin(), handlers.end(), a.name) != handlers.end();
    bool allowed = false;
    switch (kind) {
        case Kind::Dialog:
            allowed = a.name == "TITLE" || a.name == "K_ANY";
            break;
        case Kind::Label:
            allowed = a.name == "TITLE" || a.name == "EXPAND";
            break;
        case Kind::Canvas:
            allowed = a.name == "SIZE" || a.name == "EXPAND" || handler;
            break;
        case Kind::VBox:
        case Kind::HBox:
            allowed = a.name == "MARGIN" || a.name == "GAP";
            break;
    }
    if (!allowed) return "attribute " + a.name + " accepted on a kind that has none";
    // Applies to every handler that passed the kind check, including K_ANY on a dialog.
    if (handler && a.value.empty()) return "empty handler name accepted";
    if (a.name == "SIZE") {
        // SIZE is WIDTHxHEIGHT, split at the first 'x', each part 1 to 10000. "640x480" passes,
        // "640x" fails on an empty height, and "0x480" fails the range.
        const std::size_t x = a.value.find('x');
        if (x == std::string::npos || !wholeNumber(std::string_view(a.value).substr(0, x), 1, 10000) ||
            !wholeNumber(std::string_view(a.value).substr(x + 1), 1, 10000))
            return "bad SIZE accepted: " + a.value;
    }
    // MARGIN and GAP are 0 to 100.
    if ((a.name == "MARGIN" || a.name == "GAP") && !wholeNumber(a.value, 0, 100))
        return "bad " + a.name + " accepted: " + a.value;
    // Only these four words are accepted, compared case-sensitively.
    if (a.name == "EXPAND" && a.value != "YES" && a.value != "NO" && a.value != "HORIZONTAL" && a.value != "VERTICAL")
        return "bad EXPAND accepted: " + a.value;
    return "";
}

std::string checkError(std::string_view text, const std::string& fileName, const std::string& error) {
    const std::string prefix = fileName + ":";
    if (error.compare(0, prefix.size(), prefix) != 0) return "error without the file name: " + error;
    std::size_t at = prefix.size();
    const std::size_t digits = at;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9') ++at;
    // More than 9 digits is refused, so std::stol below cannot overflow even a 32-bit long.
    if (at == digits || at - digits > 9) return "error without a line number: " + error;
    const long line = std::stol(error.substr(digits, at - digits));
    // A text has one more line than newlines: "a\nb" has 2 lines, so an error on a last line with
    // no final newline is still in range.
    const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    if (line < 1 || line > lines) return "error line outside the text: " + error;
    // The line number must be followed by ": " and then a non-empty reason; "f:3: " alone fails.
    if (error.compare(at, 2, ": ") != 0 || error.size() == at + 2) return "error without a reason: " + error;
    const std::string reason = error.substr(at + 2);
    if (reason.size() > LONGEST_REASON) return "error reason too long: " + error;
    // Bytes outside 32 to 126 fail, including tabs, newlines and every byte of a UTF-8 sequence.
    for (char c : reason)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            return "error reason with a byte that is not printable ASCII: " + error;
    return "";
}

std::string checkStructure(const Description& d) {
    const std::size_t n = d.elements.size();
    // Counts how many times each element appears among its parents' children.
    std::vector<int> placed(n, 0);
    std::set<std::string> names;
    for (std::size_t i = 0; i < n; ++i) {
        const ElementDescription& e = d.elements[i];
        if (!e.name.empty()) {
            // A second element with a name already in the set fails here.
            if (!names.insert(e.name).second) return "name defined twice: " + e.name;
            for (Kind k : {Kind::Dialog, Kind::Label, Kind::Canvas, Kind::VBox, Kind::HBox})
                if (e.name == kit::led::DescriptionParser::kindName(k)) return "a kind used as a name";
        }
        if ((e.kind == Kind::Label || e.kind == Kind::Canvas) && !e.children.empty()) return "a leaf holds elements";
        // A dialog must be at the top level and hold at most one element.
        if (e.kind == Kind::Dialog && (e.parent != NO_PARENT || e.children.size() > 1))
            return "a dialog inside another element or holding several";
        if (e.parent != NO_PARENT && (e.parent < 0 || static_cast<std::size_t>(e.parent) >= n))
            return "parent index out of range";
        std::set<std::string> seen;
        for (const kit::led::Attribute& a : e.attributes) {
            if (!seen.insert(a.name).second) return "attribute set twice: " + a.name;
            const std::string wrong = checkAttribute(e.kind, a);
            if (!wrong.empty()) return wrong;
        }
        for (std::size_t child : e.children) {
            if (child >= n) return "child index out of range";
            // The child's parent index must point back to this element.
            if (d.elements[child].parent != static_cast<long>(i)) return "child whose parent is another element";
            if (++placed[child] > 1) return "element placed twice";
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // An element has a parent exactly when it is listed once among children. Together with the
        // child check above, this makes parent and children lists mirror each other.
        if ((d.elements[i].parent != NO_PARENT) != (placed[i] == 1)) return "parent without a place among children";
        // Parent chains end within the nesting limit, so no cycle and no recursion past it when building.
        std::size_t depth = 1;
        // The first loop has already range-checked every parent index, so this walk stays inside
        // the vector. depth counts the element and each ancestor: a chain of MAX_DEPTH elements
        // passes, and a cycle fails once the count goes past the limit.
        for (long at = d.elements[i].parent; at != NO_PARENT; at = d.elements[at].parent)
            if (++depth > kit::led::DescriptionParser::MAX_DEPTH) return "nesting deeper than allowed, or a cycle";
    }
    return "";
}

}  // namespace

std::string checkParseResult(std::string_view text, const std::string& fileName, const std::string& error,
                             const Description& description) {
    return error.empty() ? checkStructure(description) : checkError(text, fileName, error);
}
