/*
 * Drives the parser of the interface description text, which fills a Description whose elements
 * sit in one vector linked by indices (children and parent), and returns either an empty string or
 * a message of the form "file:line: reason". The checks cover a realistic dialog with names used
 * before their definitions, child order, string escapes, the ranges of SIZE and count values, and
 * a table of malformed texts with the line each error must name. Further checks cover byte-order
 * marks, Windows line ends, the cutting of long quotes, the nesting limit in both its inline and
 * named forms, and every cut of a valid text and random byte strings, which must each give a
 * description or a properly prefixed error.
 */
#include "kit/gui/DescriptionParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using kit::led::Description;
using kit::led::DescriptionParser;
using kit::led::ElementDescription;
using kit::led::Kind;
using kit::led::NO_PARENT;

// main uses topmsg and datascreen before they are defined, '#' starts comments, and datascreen's
// attributes run over two lines, so its recorded line is the one it starts on (4).
const char* const KELVO_LIKE = R"(# the program's dialog
main = DIALOG[TITLE="kelvo", K_ANY=drvKeyCrtl](VBOX[MARGIN=2, GAP=3](topmsg, datascreen))  # trailing comment
topmsg = LABEL[TITLE=" ", EXPAND=HORIZONTAL]
datascreen = CANVAS[SIZE=640x480, RESIZE_CB=drvResize, ACTION=drvRedisplay, BUTTON_CB=drvMouseBt,
                    MOTION_CB=drvMouseMv, WHEEL_CB=drvMouseWheel, K_ANY=drvKeyCrtl]
)";

// The file name given here is the prefix of every error message, as in "test.led:1: ...".
std::string parse(const std::string& text, Description& out) {
    return DescriptionParser::parse(text, "test.led", out);
}

// Linear search by name; gives null when no element has it, and the first match otherwise.
const ElementDescription* named(const Description& d, const std::string& name) {
    for (const ElementDescription& e : d.elements)
        if (e.name == name) return &e;
    return nullptr;
}

// Gives "<unset>" for an absent attribute, so an absent value and an empty one stay distinct in
// failures.
std::string value(const ElementDescription& e, const std::string& attribute) {
    const std::string* v = e.find(attribute);
    return v ? *v : "<unset>";
}

TEST(DescriptionParserTest, ReadsNamesUsedBeforeTheirDefinitions) {
    Description d;
    ASSERT_EQ(parse(KELVO_LIKE, d), "");
    // Four elements: the three named ones and the unnamed VBOX written inline in main.
    ASSERT_EQ(d.elements.size(), 4u);

    const ElementDescription* main = named(d, "main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->kind, Kind::Dialog);
    EXPECT_EQ(main->line, 2u);
    EXPECT_EQ(main->parent, NO_PARENT);
    EXPECT_EQ(value(*main, "TITLE"), "kelvo");
    EXPECT_EQ(value(*main, "K_ANY"), "drvKeyCrtl");
    ASSERT_EQ(main->children.size(), 1u);

    // children holds indices into d.elements.
    const ElementDescription& box = d.elements[main->children[0]];
    EXPECT_EQ(box.kind, Kind::VBox);
    EXPECT_EQ(box.name, "");
    EXPECT_EQ(value(box, "MARGIN"), "2");
    ASSERT_EQ(box.children.size(), 2u);
    EXPECT_EQ(d.elements[box.children[0]].name, "topmsg");
    EXPECT_EQ(d.elements[box.children[1]].name, "datascreen");
    // parent is compared as a signed long, which also holds NO_PARENT, so the unsigned child index
    // is cast.
    EXPECT_EQ(d.elements[box.children[1]].parent, static_cast<long>(main->children[0]));

    const ElementDescription* canvas = named(d, "datascreen");
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->kind, Kind::Canvas);
    EXPECT_EQ(canvas->line, 4u);
    EXPECT_EQ(value(*canvas, "SIZE"), "640x480");
    EXPECT_EQ(value(*canvas, "WHEEL_CB"), "drvMouseWheel");
    EXPECT_EQ(value(*named(d, "topmsg"), "TITLE"), " ");
}

TEST(DescriptionParserTest, KeepsChildrenInWrittenOrderAndUnplacedElements) {
    Description d;
    // a and b are placed before their definitions, an inline LABEL sits between them, and spare is
    // defined but placed nowhere, which is accepted.
    ASSERT_EQ(parse("row = HBOX(a, LABEL[TITLE=mid], b)\nb = LABEL\na = CANVAS\nspare = LABEL[]", d), "");
    const ElementDescription* row = named(d, "row");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->children.size(), 3u);
    EXPECT_EQ(d.elements[row->children[0]].name, "a");
    EXPECT_EQ(value(d.elements[row->children[1]], "TITLE"), "mid");
    EXPECT_EQ(d.elements[row->children[2]].name, "b");
    // An element never placed keeps NO_PARENT.
    EXPECT_EQ(named(d, "spare")->parent, NO_PARENT);
}

TEST(DescriptionParserTest, DecodesStringEscapes) {
    Description d;
    // Inside quotes \", \\, \n and \t are decoded, and '#' starts no comment.
    ASSERT_EQ(parse(R"(l = LABEL[TITLE="say \"hi\" \\ now\n\tok # not a comment"])", d), "");
    EXPECT_EQ(value(d.elements[0], "TITLE"), "say \"hi\" \\ now\n\tok # not a comment");
}

TEST(DescriptionParserTest, ChecksSizeAndCountValues) {
    int w = 0, h = 0, n = -1;
    EXPECT_TRUE(DescriptionParser::parseSize("640x480", w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // A side of 10000 is accepted; the 10001 case below is refused.
    EXPECT_TRUE(DescriptionParser::parseSize("1x10000", w, h));
    // Each is refused: a missing side, a zero side, a third part, a space, a minus sign, or an
    // upper-case X.
    for (const char* bad : {"640", "0x10", "10x0", "x480", "640x", "640x480x2", "10001x5", "64 0x48", "-1x5", "6X4"})
        EXPECT_FALSE(DescriptionParser::parseSize(bad, w, h)) << bad;
    // Counts run from 0 to 100; n holds 100 after the second call.
    EXPECT_TRUE(DescriptionParser::parseCount("0", n));
    EXPECT_TRUE(DescriptionParser::parseCount("100", n));
    EXPECT_EQ(n, 100);
    EXPECT_FALSE(DescriptionParser::parseCount("101", n));
    EXPECT_FALSE(DescriptionParser::parseCount("", n));
}

// The UTF-8 byte-order mark, which is skipped at the very start of a text only.
const std::string MARK = "\xEF\xBB\xBF";

// One malformed text, the line (counted from 1) its error must name, and a fragment its message
// must contain.
struct ErrorCase {
    const char* what;
    std::string text;
    int line;
    const char* reason;  // a fragment of the reason
};

const ErrorCase ERROR_CASES[] = {
    {"a stray token", "main = DIALOG[TITLE=\"x\"]\n  ]", 2, "unexpected ']', expected a name"},
    {"no '='", "main DIALOG", 1, "unexpected 'DIALOG', expected '='"},
    {"no value", "l = LABEL[TITLE=]", 1, "unexpected ']', expected a value"},
    {"attribute without a value", "l = LABEL[\nTITLE]", 2, "unexpected ']', expected '='"},
    {"attributes not closed", "l = LABEL[TITLE=a TITLE=b]", 1, "unexpected 'TITLE', expected ',' or ']'"},
    {"a string where a name goes", "\"main\" = DIALOG", 1, "unexpected string \"main\", expected a name"},
    {"end of file inside children", "a = VBOX(\n\nLABEL\n\n", 5, "unexpected end of file, expected ',' or ')'"},
    {"an alias", "a = b", 1, "unknown element kind 'b'"},
    {"unknown kind", "a = BUTTON[TITLE=x]", 1, "unknown element kind 'BUTTON'"},
    {"unknown kind inline", "a = VBOX(\n  BUTTON(x))", 2, "unknown element kind 'BUTTON'"},
    {"kinds are upper case", "a = label", 1, "unknown element kind 'label'"},
    {"a kind as a name", "VBOX = LABEL", 1, "the element kind VBOX cannot be used as a name"},
    {"unknown attribute", "l = LABEL[COLOR=red]", 1, "unknown attribute 'COLOR'"},
    {"attribute of another kind", "l = LABEL[\nSIZE=10x10]", 2, "a LABEL has no attribute SIZE"},
    {"binding on a box", "b = VBOX[ACTION=drvRedisplay]", 1, "a VBOX has no attribute ACTION"},
    {"bad SIZE", "c = CANVAS[SIZE=640]", 1, "bad SIZE '640'"},
    {"bad EXPAND", "c = CANVAS[EXPAND=MAYBE]", 1, "bad EXPAND 'MAYBE'"},
    {"bad MARGIN", "b = HBOX[MARGIN=101]", 1, "bad MARGIN '101'"},
    {"empty handler name", "c = CANVAS[K_ANY=\"\"]", 1, "empty handler name for K_ANY"},
    {"attribute set twice", "l = LABEL[TITLE=a,\n TITLE=b]", 2, "the attribute TITLE is set twice"},
    {"a name defined nowhere", "main = DIALOG(VBOX(\n a,\n missing))\na = LABEL", 3,
     "'missing' is used but defined nowhere"},
    {"a name defined twice", "a = LABEL\n\na = CANVAS", 3, "'a' is defined twice (first at line 1)"},
    {"unterminated string at a line end", "l = LABEL[TITLE=\"abc\n]", 1, "unterminated string"},
    {"unterminated string at the end", "l = LABEL[\nTITLE=\"abc", 2, "unterminated string"},
    {"escaped line end", "l = LABEL[TITLE=\"abc\\\n\"]", 1, "unterminated string"},
    {"bad escape", "l = LABEL[TITLE=\"a\\qb\"]", 1, "bad escape '\\\\q'"},
    {"placed twice in one box", "main = DIALOG(VBOX(a, a))\na = LABEL", 1, "'a' is placed twice (first at line 1)"},
    {"placed in two boxes", "x = VBOX(a)\ny = VBOX(\na)\na = LABEL", 3, "'a' is placed twice (first at line 1)"},
    {"a cycle", "a = VBOX(b)\nb = HBOX(\na)", 3, "'a' contains itself"},
    {"a cycle through an inline box", "a = VBOX(HBOX(\nb))\nb = VBOX(a)", 3, "'a' contains itself"},
    {"an element inside itself", "a = VBOX(\na)", 2, "'a' contains itself"},
    {"a DIALOG written inside", "a = VBOX(\nDIALOG)", 2, "a DIALOG cannot be placed inside another element"},
    {"a DIALOG placed by name", "d = DIALOG\nv = VBOX(d)", 2, "a DIALOG ('d') cannot be placed inside another element"},
    {"children of a LABEL", "l = LABEL(x)", 1, "a LABEL holds no elements"},
    {"two children of a DIALOG", "d = DIALOG(LABEL,\nLABEL)", 2, "a DIALOG holds one element at most"},
    {"a NUL byte", std::string("a = LABEL\0", 10), 1, "unexpected character '\\x00'"},
    {"a byte beyond ASCII", "a = LABEL\n\xC3\xA9", 2, "unexpected character '\\xC3'"},
    {"a byte-order mark after a blank", " " + MARK + "a = LABEL", 1, "unexpected character '\\xEF'"},
    {"a byte-order mark on line 2", "a = LABEL\n" + MARK, 2, "unexpected character '\\xEF'"},
    {"a second byte-order mark", MARK + MARK + "a = LABEL", 1, "unexpected character '\\xEF'"},
    {"half a byte-order mark", MARK.substr(0, 2) + "a = LABEL", 1, "unexpected character '\\xEF'"},
    // Notepad's "Unicode": every ASCII character followed (or preceded) by a zero byte.
    {"UTF-16, little-endian", "\xFF\xFE" + std::string("a\0 \0=\0", 6), 1, "the file is UTF-16 text; save it as UTF-8"},
    {"UTF-16, big-endian", "\xFE\xFF" + std::string("\0a\0 \0=", 6), 1, "the file is UTF-16 text; save it as UTF-8"},
};

TEST(DescriptionParserTest, SkipsAByteOrderMarkAtTheVeryStart) {
    Description d;
    ASSERT_EQ(parse(MARK + KELVO_LIKE, d), "");
    ASSERT_EQ(d.elements.size(), 4u);
    EXPECT_EQ(named(d, "main")->line, 2u);
    EXPECT_EQ(named(d, "datascreen")->line, 4u);
    // The first token may follow the mark at once.
    ASSERT_EQ(parse(MARK + "main = DIALOG", d), "");
    EXPECT_EQ(d.elements.size(), 1u);
    // A text of only the mark is an empty description, not an error.
    EXPECT_EQ(parse(MARK, d), "");
}

TEST(DescriptionParserTest, ReadsWindowsLineEnds) {
    std::string crlf;
    // Replaces every \n of KELVO_LIKE with \r\n and copies every other character as it is.
    for (const char c : std::string(KELVO_LIKE)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Description d;
    ASSERT_EQ(parse(crlf, d), "");
    ASSERT_EQ(d.elements.size(), 4u);
    EXPECT_EQ(named(d, "main")->line, 2u);
    EXPECT_EQ(named(d, "datascreen")->line, 4u);
    EXPECT_EQ(value(*named(d, "datascreen"), "K_ANY"), "drvKeyCrtl");
    // A CR before the line feed still leaves an open string unterminated on its own line.
    EXPECT_EQ(parse("l = LABEL[TITLE=\"abc\r\n\"]", d), "test.led:1: unterminated string");
}

// Only the "test.led:<line>: " prefix and a fragment of the reason are checked, so the wording
// around the fragment may change.
TEST(DescriptionParserTest, ReportsEachErrorWithFileLineAndReason) {
    for (const ErrorCase& c : ERROR_CASES) {
        Description d;
        const std::string error = parse(c.text, d);
        const std::string prefix = "test.led:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DescriptionParserTest, CutsLongQuotesInErrors) {
    Description d;
    // A 5000-character unknown kind is quoted only in part, ending in "'...", which keeps the
    // whole message under 120 characters.
    const std::string error = parse("a = " + std::string(5000, 'K'), d);
    EXPECT_EQ(error.rfind("test.led:1: unknown element kind 'KKKK", 0), 0u) << error;
    EXPECT_NE(error.find("'..."), std::string::npos);
    EXPECT_LT(error.size(), 120u);
}

// Builds depth levels counting the LABEL: depth 3 gives "a = VBOX(VBOX(LABEL))", with depth − 1
// VBOX openings and as many closing brackets.
std::string nestedBoxes(int depth) {
    std::string text = "a = ";
    for (int i = 1; i < depth; ++i) text += "VBOX(";
    text += "LABEL";
    text += std::string(depth - 1, ')');
    return text;
}

// The same depth through names, n1 = VBOX(n2) down to the last name defined as LABEL, so the depth
// is only known once the names are resolved; depth 3 gives three definitions.
std::string chainOfNames(int depth) {
    std::string text;
    for (int i = 1; i < depth; ++i) text += "n" + std::to_string(i) + " = VBOX(n" + std::to_string(i + 1) + ")\n";
    return text + "n" + std::to_string(depth) + " = LABEL\n";
}

TEST(DescriptionParserTest, LimitsNesting) {
    Description d;
    const int limit = static_cast<int>(DescriptionParser::MAX_DEPTH);
    EXPECT_EQ(parse(nestedBoxes(limit), d), "");
    EXPECT_EQ(parse(chainOfNames(limit), d), "");
    EXPECT_EQ(parse(nestedBoxes(limit + 1), d), "test.led:1: elements nested deeper than 100 levels");
    EXPECT_NE(parse(chainOfNames(limit + 1), d).find("elements nested deeper than 100 levels"), std::string::npos);
    // Far deeper than any stack would take, in both forms.
    std::string deep = "a = ";
    // 200000 unclosed VBOX( must give the depth error, not the missing-bracket error the end of
    // file would otherwise give.
    for (int i = 0; i < 200000; ++i) deep += "VBOX(";
    EXPECT_EQ(parse(deep, d), "test.led:1: elements nested deeper than 100 levels");
    EXPECT_NE(parse(chainOfNames(20000), d).find("nested deeper"), std::string::npos);
}

// Every prefix of KELVO_LIKE, from the empty text to one character short of it, must either parse
// or give a message with the file prefix.
TEST(DescriptionParserTest, EveryCutOfAValidTextGivesADescriptionOrAnError) {
    const std::string text = KELVO_LIKE;
    for (std::size_t n = 0; n < text.size(); ++n) {
        Description d;
        const std::string error = parse(text.substr(0, n), d);
        if (!error.empty()) {
            EXPECT_EQ(error.rfind("test.led:", 0), 0u) << n << ": " << error;
        }
    }
}

TEST(DescriptionParserTest, SurvivesArbitraryBytes) {
    // Single characters drawn from structural signs, a NUL, a 0xFF byte and the letters of the
    // kind names; the fixed seed 7 makes the 2000 texts the same on every run.
    const std::string alphabet = std::string("=[](),\"\\#\n x0_") + '\0' + "\xFF" + "DIALOG VBOX LABEL CANVAS a b";
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Lengths from 0 to 199.
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        Description d;
        const std::string error = parse(text, d);
        if (!error.empty()) {
            EXPECT_EQ(error.rfind("test.led:", 0), 0u) << error;
        }
    }
}

}  // namespace
