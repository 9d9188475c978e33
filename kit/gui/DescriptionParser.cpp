/*
 * Parses in one pass and then checks the whole list. parseFile reads definitions until End;
 * parseElement, parseAttributes and parseChildren append each element to out_.elements as it is
 * met, and checkAttribute tests every attribute against ATTRIBUTE_RULES. A child written as a bare
 * name may be defined later, so it gets a placeholder slot and a Reference. resolveReferences then
 * fills the slots, sets parents and records placedAt_, which checkCycles reads. Every failure goes
 * through fail(), which writes one "FILE:LINE: reason" into error_ and returns false, and each
 * caller returns false at once up to parse().
 */
#include "kit/gui/DescriptionParser.h"

#include <utility>

namespace kit::led {

namespace {

using Token = DescriptionLexer::Token;

// One bit per Kind, so a rule's kinds field is a set: DIALOG | LABEL allows the attribute on both.
enum KindBit : unsigned {
    DIALOG = 1u << static_cast<unsigned>(Kind::Dialog),
    LABEL = 1u << static_cast<unsigned>(Kind::Label),
    CANVAS = 1u << static_cast<unsigned>(Kind::Canvas),
    VBOX = 1u << static_cast<unsigned>(Kind::VBox),
    HBOX = 1u << static_cast<unsigned>(Kind::HBox),
};

// Selects how checkAttribute validates a value.
enum class ValueType { Text, Handler, Size, Expand, Count };

struct AttributeRule {
    const char* name;
    unsigned kinds;
    ValueType type;
};

// Each name appears once. A name missing here is "unknown attribute"; a name present whose kind
// bit is unset is "has no attribute".
constexpr AttributeRule ATTRIBUTE_RULES[] = {
    {"TITLE", DIALOG | LABEL, ValueType::Text},     {"SIZE", CANVAS, ValueType::Size},
    {"EXPAND", LABEL | CANVAS, ValueType::Expand},  {"MARGIN", VBOX | HBOX, ValueType::Count},
    {"GAP", VBOX | HBOX, ValueType::Count},         {"RESIZE_CB", CANVAS, ValueType::Handler},
    {"ACTION", CANVAS, ValueType::Handler},         {"BUTTON_CB", CANVAS, ValueType::Handler},
    {"MOTION_CB", CANVAS, ValueType::Handler},      {"WHEEL_CB", CANVAS, ValueType::Handler},
    {"K_ANY", CANVAS | DIALOG, ValueType::Handler},
};

// Also read in reverse by kindName().
constexpr std::pair<const char*, Kind> KINDS[] = {
    {"DIALOG", Kind::Dialog}, {"LABEL", Kind::Label}, {"CANVAS", Kind::Canvas},
    {"VBOX", Kind::VBox},     {"HBOX", Kind::HBox},
};

// Exact, case-sensitive match; kind is left untouched when the word is no kind.
bool kindOf(const std::string& word, Kind& kind) {
    for (const auto& [name, k] : KINDS) {
        if (word == name) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Digits only, no sign or blanks. The 5-digit cap keeps n at most 99999, so the int cannot
// overflow. Examples: "007" gives 7; "10001" with a high of 10000 is rejected.
bool parseNumber(std::string_view digits, int low, int high, int& value) {
    if (digits.empty() || digits.size() > 5) return false;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < low || n > high) return false;
    value = n;
    return true;
}

// E.g. "a CANVAS", for messages.
std::string article(Kind kind) {
    return std::string("a ") + DescriptionParser::kindName(kind);
}

}  // namespace

const char* DescriptionParser::kindName(Kind kind) {
    for (const auto& [name, k] : KINDS)
        if (k == kind) return name;
    return "?";
}

// Splits at the first 'x': "640x480" gives 640 and 480. "640X480", "x480" and "1x2x3" fail, the
// last because "2x3" is not all digits.
bool DescriptionParser::parseSize(std::string_view value, int& width, int& height) {
    const std::size_t x = value.find('x');
    if (x == std::string_view::npos) return false;
    return parseNumber(value.substr(0, x), 1, 10000, width) && parseNumber(value.substr(x + 1), 1, 10000, height);
}

bool DescriptionParser::parseCount(std::string_view value, int& count) {
    return parseNumber(value, 0, 100, count);
}

// fail() always writes a non-empty text, so "" marks success.
std::string DescriptionParser::parse(std::string_view text, const std::string& fileName, Description& out) {
    out = Description();
    DescriptionParser parser(text, fileName, out);
    if (!parser.parseFile()) return parser.error_;
    return "";
}

bool DescriptionParser::parseFile() {
    // Primes the lexer. Each parse step expects its first token to be current and leaves the lexer
    // on the token after what it read.
    lexer_.next();
    while (lexer_.token() != Token::End)
        if (!parseDefinition()) return false;
    // Sized only now, when every element exists; elements no reference places keep 0.
    placedAt_.assign(out_.elements.size(), 0);
    // References first, because parents are complete only after them. Cycles before depth, because
    // checkDepth's upward walk would never end on a cycle.
    return resolveReferences() && checkCycles() && checkDepth();
}

bool DescriptionParser::parseDefinition() {
    if (lexer_.token() != Token::Word) return unexpected("a name");
    std::string name = lexer_.text();
    const std::size_t line = lexer_.line();
    Kind kind;
    // Inside a children list such a word would start an inline element and never be read as a
    // reference.
    if (kindOf(name, kind)) return fail(line, "the element kind " + name + " cannot be used as a name");

    lexer_.next();
    if (lexer_.token() != Token::Equals) return unexpected("'='");
    lexer_.next();
    if (lexer_.token() != Token::Word) return unexpected("an element kind");
    if (!kindOf(lexer_.text(), kind))
        return fail(lexer_.line(), "unknown element kind " + quoteForMessage(lexer_.text()));

    // Reports the line of the first definition, found through its index in out_.elements.
    const auto defined = definitions_.find(name);
    if (defined != definitions_.end()) {
        return fail(line, quoteForMessage(name) + " is defined twice (first at line " +
                              std::to_string(out_.elements[defined->second].line) + ")");
    }
    std::size_t index;
    // The element's line is that of the kind word. The name is registered only once its body has
    // parsed.
    if (!parseElement(kind, name, lexer_.line(), 1, index)) return false;
    definitions_.emplace(std::move(name), index);
    return true;
}

bool DescriptionParser::parseElement(Kind kind, std::string name, std::size_t line, std::size_t depth,
                                     std::size_t& index) {
    // Bounds the recursion parseElement → parseChildren → parseElement for inline nesting; nesting
    // through names is measured later, in checkDepth.
    if (depth > MAX_DEPTH) return fail(line, "elements nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    // The element is pushed before its children, so it always precedes its inline descendants in
    // the list.
    index = out_.elements.size();
    ElementDescription element;
    element.kind = kind;
    element.name = std::move(name);
    element.line = line;
    out_.elements.push_back(std::move(element));

    // Attributes must come before children: in "CANVAS (..." the '(' fails in parseChildren; after
    // "VBOX (...)" a '[' fails in the caller.
    lexer_.next();  // past the kind
    if (lexer_.token() == Token::OpenBracket && !parseAttributes(index)) return false;
    if (lexer_.token() == Token::OpenParen && !parseChildren(index, depth)) return false;
    return true;
}

// An empty "[]" is allowed. After a comma an attribute name is required, so "[TITLE=x,]" fails
// with "expected an attribute name".
bool DescriptionParser::parseAttributes(std::size_t index) {
    lexer_.next();
    if (lexer_.token() == Token::CloseBracket) {
        lexer_.next();
        return true;
    }
    for (;;) {
        if (lexer_.token() != Token::Word) return unexpected("an attribute name");
        std::string name = lexer_.text();
        const std::size_t line = lexer_.line();
        lexer_.next();
        if (lexer_.token() != Token::Equals) return unexpected("'='");
        lexer_.next();
        // A bare word and a quoted string are stored alike, so SIZE=640x480 needs no quotes.
        if (lexer_.token() != Token::Word && lexer_.token() != Token::String) return unexpected("a value");
        std::string value = lexer_.text();

        ElementDescription& element = out_.elements[index];
        // Validity is checked before duplication, so an unknown attribute set twice reports as
        // unknown.
        if (!checkAttribute(element.kind, name, value, line)) return false;
        if (element.find(name)) return fail(line, "the attribute " + name + " is set twice");
        element.attributes.push_back({std::move(name), std::move(value)});

        lexer_.next();
        if (lexer_.token() == Token::Comma) {
            lexer_.next();
        } else if (lexer_.token() == Token::CloseBracket) {
            lexer_.next();
            return true;
        } else {
            return unexpected("',' or ']'");
        }
    }
}

bool DescriptionParser::parseChildren(std::size_t index, std::size_t depth) {
    const Kind kind = out_.elements[index].kind;
    // Rejected at the '(' itself, before any child is read.
    if (kind == Kind::Label || kind == Kind::Canvas) return fail(lexer_.line(), article(kind) + " holds no elements");
    lexer_.next();
    if (lexer_.token() == Token::CloseParen) {
        lexer_.next();
        return true;
    }
    for (;;) {
        if (lexer_.token() != Token::Word) return unexpected("an element or a name");
        const std::string word = lexer_.text();
        const std::size_t line = lexer_.line();
        // Placeholders take slots too, so a DIALOG's second child fails whether it is inline or a
        // name.
        if (kind == Kind::Dialog && !out_.elements[index].children.empty())
            return fail(line, "a DIALOG holds one element at most");

        Kind childKind;
        if (kindOf(word, childKind)) {
            if (childKind == Kind::Dialog) return fail(line, "a DIALOG cannot be placed inside another element");
            std::size_t child;
            if (!parseElement(childKind, "", line, depth + 1, child)) return false;
            // Indexed afresh after the call, because parseElement's push_back can move
            // out_.elements.
            out_.elements[child].parent = static_cast<long>(index);
            out_.elements[index].children.push_back(child);
        } else {
            lexer_.next();
            // A name followed by '[' or '(' is read as a misspelt kind, not as a reference.
            if (lexer_.token() == Token::OpenBracket || lexer_.token() == Token::OpenParen)
                return fail(line, "unknown element kind " + quoteForMessage(word));
            std::vector<std::size_t>& children = out_.elements[index].children;
            references_.push_back({index, children.size(), word, line});
            // Example: "(a, LABEL, b)" gives placeholders in slots 0 and 2 and the label's index
            // in slot 1; the two References record those slots.
            children.push_back(0);  // filled in once every name is known
        }

        if (lexer_.token() == Token::Comma) {
            lexer_.next();
        } else if (lexer_.token() == Token::CloseParen) {
            lexer_.next();
            return true;
        } else {
            return unexpected("',' or ')'");
        }
    }
}

bool DescriptionParser::checkAttribute(Kind kind, const std::string& name, const std::string& value, std::size_t line) {
    for (const AttributeRule& rule : ATTRIBUTE_RULES) {
        if (name != rule.name) continue;
        if (!(rule.kinds & (1u << static_cast<unsigned>(kind))))
            return fail(line, article(kind) + " has no attribute " + name);
        // The parsed numbers are discarded; here only validity matters.
        int a, b;
        switch (rule.type) {
            case ValueType::Text:
                return true;
            case ValueType::Handler:
                // Only a quoted "" can be empty; a bare word always has at least one character.
                if (value.empty()) return fail(line, "empty handler name for " + name);
                return true;
            case ValueType::Size:
                if (parseSize(value, a, b)) return true;
                return fail(line,
                            "bad SIZE " + quoteForMessage(value) + " (WIDTHxHEIGHT in pixels expected, e.g. 640x480)");
            case ValueType::Expand:
                // Case-sensitive: "yes" is rejected.
                if (value == "YES" || value == "NO" || value == "HORIZONTAL" || value == "VERTICAL") return true;
                return fail(line,
                            "bad EXPAND " + quoteForMessage(value) + " (YES, NO, HORIZONTAL or VERTICAL expected)");
            case ValueType::Count:
                if (parseCount(value, a)) return true;
                return fail(line, "bad " + name + " " + quoteForMessage(value) + " (a whole number 0 to 100 expected)");
        }
    }
    return fail(line, "unknown attribute " + quoteForMessage(name));
}

// Runs in written order, so a name's first reference places it, and a later one is reported as
// placed twice with the first's line. A defined name that is never referenced keeps no parent and
// stays a top-level element.
bool DescriptionParser::resolveReferences() {
    for (const Reference& reference : references_) {
        const auto defined = definitions_.find(reference.name);
        if (defined == definitions_.end())
            return fail(reference.line, quoteForMessage(reference.name) + " is used but defined nowhere");
        const std::size_t target = defined->second;
        ElementDescription& element = out_.elements[target];
        // The kind behind a name is known only now, so this duplicates the inline DIALOG check for
        // names.
        if (element.kind == Kind::Dialog) {
            return fail(reference.line,
                        "a DIALOG (" + quoteForMessage(reference.name) + ") cannot be placed inside another element");
        }
        if (element.parent != NO_PARENT) {
            return fail(reference.line, quoteForMessage(reference.name) + " is placed twice (first at line " +
                                            std::to_string(placedAt_[target]) + ")");
        }
        element.parent = static_cast<long>(reference.parent);
        placedAt_[target] = reference.line;
        out_.elements[reference.parent].children[reference.slot] = target;
    }
    return true;
}

// Every element has one parent at most, so a cycle is a parent chain that comes back to itself.
bool DescriptionParser::checkCycles() {
    // Walks up from each element marking ON_PATH. Meeting an ON_PATH element means the chain came
    // back to itself. Example: a = VBOX (b), b = VBOX (a): from a, the walk marks a and b, then
    // meets a again. DONE elements are never walked again, so each element is visited once
    // overall.
    enum : char { UNSEEN, ON_PATH, DONE };
    std::vector<char> state(out_.elements.size(), UNSEEN);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < out_.elements.size(); ++start) {
        path.clear();
        long at = static_cast<long>(start);
        while (at != NO_PARENT && state[at] == UNSEEN) {
            state[at] = ON_PATH;
            path.push_back(static_cast<std::size_t>(at));
            at = out_.elements[at].parent;
        }
        // Stopping at a DONE element only joins a chain already checked, which is no cycle.
        if (at != NO_PARENT && state[at] == ON_PATH) {
            // Only a name closes a cycle; report the first named element met on it.
            long named = at;
            while (out_.elements[named].name.empty()) named = out_.elements[named].parent;
            return fail(placedAt_[named], quoteForMessage(out_.elements[named].name) + " contains itself");
        }
        // Finished chains are marked so later starts stop at them.
        for (std::size_t i : path) state[i] = DONE;
    }
    return true;
}

// Depth 0 means "not yet known"; real depths start at 1. Each walk goes up until a root or a known
// depth, then assigns depths on the way down. Example: root R, named C placed in R, inline D in C:
// from D the chain is D, C, R; reversed, R gets 1, C 2 and D 3.
bool DescriptionParser::checkDepth() {
    std::vector<std::size_t> depth(out_.elements.size(), 0);
    std::vector<std::size_t> chain;
    for (std::size_t start = 0; start < out_.elements.size(); ++start) {
        chain.clear();
        long at = static_cast<long>(start);
        while (at != NO_PARENT && depth[at] == 0) {
            chain.push_back(static_cast<std::size_t>(at));
            at = out_.elements[at].parent;
        }
        std::size_t d = at == NO_PARENT ? 0 : depth[at];
        for (auto i = chain.rbegin(); i != chain.rend(); ++i) {
            depth[*i] = ++d;
            // Reached through names, which parseElement's inline count does not see; the element's
            // own line is reported.
            if (d > MAX_DEPTH) {
                return fail(out_.elements[*i].line,
                            "elements nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
            }
        }
    }
    return true;
}

bool DescriptionParser::unexpected(const char* expected) {
    // A lexer Error takes priority, so its reason is shown instead of "unexpected ...".
    if (lexer_.token() == Token::Error) return fail(lexer_.line(), lexer_.text());
    return fail(lexer_.line(), "unexpected " + lexer_.describe() + ", expected " + expected);
}

// Each caller returns on the first false, so error_ holds the first problem met.
bool DescriptionParser::fail(std::size_t line, const std::string& reason) {
    error_ = fileName_ + ":" + std::to_string(line) + ": " + reason;
    return false;
}

}  // namespace kit::led
