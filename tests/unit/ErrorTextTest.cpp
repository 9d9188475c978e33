/*
 * Tests two text helpers. frameErrorText puts a message between two line breaks in a fixed buffer
 * and cuts it to fit without splitting a UTF-8 character. missingElementsText reports the absent
 * entries and those of another kind, one line each, prefixed with the file name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/errorText.h"

namespace {

TEST(ErrorText, FramedByLineBreaks) {
    char out[512];
    frameErrorText("kelvo.led:3: unexpected token ')'", out, sizeof out);
    // The leading and the closing line break are both added around the message unchanged.
    EXPECT_STREQ(out, "\nkelvo.led:3: unexpected token ')'\n");
}

// A 512-byte buffer holds 511 characters and the terminator: the line break and 510 'a's, so the
// closing break is what gets cut.
TEST(ErrorText, LongTextsAreCutToFit) {
    char out[512];
    // Prefilled with 'z' so that a missing terminator would show up as a longer strlen.
    std::memset(out, 'z', sizeof out);
    frameErrorText(std::string(2000, 'a'), out, sizeof out);
    EXPECT_EQ(std::strlen(out), 511u);
    EXPECT_EQ(out[0], '\n');
    EXPECT_EQ(out[510], 'a');
}

TEST(ErrorText, NeverCutsInsideACharacter) {
    // "é" is two bytes; the cut falls on its second byte, so the whole character goes.
    char out[8];
    // Seven characters fit: the line break, "abcde" and only one of the two bytes of "é", so both
    // of its bytes are dropped.
    frameErrorText("abcde\xC3\xA9xyz", out, sizeof out);  // framed: "\nabcde" + 2 bytes …
    EXPECT_STREQ(out, "\nabcde");
    // One byte more fits the whole "é"; the closing line break is still cut.
    char exact[9];
    frameErrorText("abcde\xC3\xA9xyz", exact, sizeof exact);
    EXPECT_STREQ(exact, "\nabcde\xC3\xA9");
}

TEST(ErrorText, NamesTheFileAndEachElementMissingOrOfAnotherKind) {
    // Each entry is name, kind, present, of that kind; all present and of their kind give an empty
    // text.
    EXPECT_EQ(missingElementsText("kelvo.led", {{"main", "DIALOG", true, true},
                                                {"topmsg", "LABEL", true, true},
                                                {"datascreen", "CANVAS", true, true}}),
              "");
    // An absent entry gets only the missing line, never the wrong-kind one; lines are joined by a
    // break, with none after the last.
    EXPECT_EQ(missingElementsText("kelvo.led", {{"main", "DIALOG", false, false},
                                                {"topmsg", "LABEL", true, true},
                                                {"datascreen", "CANVAS", true, false}}),
              "kelvo.led: falta o elemento 'main'\n"
              "kelvo.led: o elemento 'datascreen' nao e um CANVAS");
    // The file name is used as given, path included.
    EXPECT_EQ(missingElementsText("/tmp/x/kelvo.led", {{"main", "DIALOG", true, true},
                                                       {"topmsg", "LABEL", true, false},
                                                       {"datascreen", "CANVAS", false, false}}),
              "/tmp/x/kelvo.led: o elemento 'topmsg' nao e um LABEL\n"
              "/tmp/x/kelvo.led: falta o elemento 'datascreen'");
}

}  // namespace
