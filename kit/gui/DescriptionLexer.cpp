/*
 * Tokenizes description text on demand. The constructor steps past a UTF-8 mark or fails on a
 * UTF-16 one. Each next() skips blanks and '#' comments, records the line where the token starts,
 * then reads one word, string or punctuation token into tokenText_. Every error goes through
 * fail(), which stores the reason as the token text and makes Error sticky, so a parser can keep
 * calling next() and still read the reason from text() or describe().
 */
#include "kit/gui/DescriptionLexer.h"

#include <cstdio>

namespace kit::led {

namespace {

// Bytes of the quoted text kept before the closing quote and "..." are added.
constexpr std::size_t QUOTE_LIMIT = 40;

// Some editors begin every UTF-8 file they save with it.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// Windows' Notepad saves "Unicode" as UTF-16, little-endian (FF FE) or big-endian (FE FF).
constexpr std::string_view UTF16_LITTLE_ENDIAN_MARK = "\xFF\xFE";
constexpr std::string_view UTF16_BIG_ENDIAN_MARK = "\xFE\xFF";

// ASCII only: a byte of 128 or more is no word character, so a non-ASCII letter in a name gives an
// "unexpected character" Error.
bool isWordChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Example: a 50-byte word comes out as the quote, its first 40 bytes, the quote again, then "..."
// outside the quotes; a tab byte inside becomes the four characters \x09.
std::string quoteForMessage(std::string_view text, char quote) {
    std::string out(1, quote);
    const std::size_t shown = text.size() > QUOTE_LIMIT ? QUOTE_LIMIT : text.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes below 32 and from 127 up are escaped; c is unsigned, so "%02X" always gives two
        // digits, and the escape with its NUL fits in escaped.
        if (c < 32 || c > 126) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            // The quote character and the backslash get a backslash, so the shown text cannot be
            // mistaken for its own end.
            if (c == static_cast<unsigned char>(quote) || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
    }
    out += quote;
    if (shown < text.size()) out += "...";
    return out;
}

DescriptionLexer::DescriptionLexer(std::string_view text) : text_(text) {
    // pos_ starts after the mark; line_ stays 1, so line numbers match an editor's.
    if (text_.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) pos_ = BYTE_ORDER_MARK.size();
    // Checks the raw start of the text, not pos_. A fail() here leaves token_ as Error, so the
    // first next() returns Error with this reason.
    const std::string_view start = text_.substr(0, 2);
    if (start == UTF16_LITTLE_ENDIAN_MARK || start == UTF16_BIG_ENDIAN_MARK)
        fail("the file is UTF-16 text; save it as UTF-8");
}

DescriptionLexer::Token DescriptionLexer::next() {
    // Returns before tokenText_ is cleared, so the Error reason survives every later call.
    if (token_ == Token::Error) return token_;
    skipBlanksAndComments();
    // Taken after the skip, so a token that follows blank lines reports its own line; End reports
    // the last line.
    tokenLine_ = line_;
    tokenText_.clear();
    // pos_ never passes the end, so every later call also lands here and returns End again.
    if (pos_ >= text_.size()) return token_ = Token::End;

    const unsigned char c = static_cast<unsigned char>(text_[pos_]);
    if (isWordChar(c)) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isWordChar(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        tokenText_.assign(text_.substr(start, pos_ - start));
        return token_ = Token::Word;
    }
    if (c == '"') return readString();

    // Consumed before the switch, so a bad byte is reported at pos_ - 1, as a one-byte view quoted
    // by quoteForMessage (a NUL shows as \x00).
    ++pos_;
    switch (c) {
        case '=':
            return token_ = Token::Equals;
        case '[':
            return token_ = Token::OpenBracket;
        case ']':
            return token_ = Token::CloseBracket;
        case '(':
            return token_ = Token::OpenParen;
        case ')':
            return token_ = Token::CloseParen;
        case ',':
            return token_ = Token::Comma;
        default:
            break;
    }
    return fail("unexpected character " + quoteForMessage(std::string_view(text_.data() + pos_ - 1, 1)));
}

// Only '\n' counts a line; '\r' is a blank, so CRLF text counts one line per CRLF.
void DescriptionLexer::skipBlanksAndComments() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '#') {
            while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
        } else {
            return;
        }
    }
}

// Decodes into tokenText_, which next() has cleared. Example: the bytes "a\tb" between quotes give
// three characters: a, a tab and b. A raw newline or the end of text before the closing quote
// gives "unterminated string".
DescriptionLexer::Token DescriptionLexer::readString() {
    ++pos_;  // the opening quote
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '"') {
            ++pos_;
            return token_ = Token::String;
        }
        if (c == '\n') break;
        if (c != '\\') {
            tokenText_ += c;
            ++pos_;
            continue;
        }
        // A backslash as the very last byte has no escape after it.
        if (pos_ + 1 >= text_.size()) break;
        const char e = text_[pos_ + 1];
        switch (e) {
            case '"':
                tokenText_ += '"';
                break;
            case '\\':
                tokenText_ += '\\';
                break;
            case 'n':
                tokenText_ += '\n';
                break;
            case 't':
                tokenText_ += '\t';
                break;
            // A backslash cannot carry a string onto the next line.
            case '\n':
                return fail("unterminated string");
            default:
                // The message shows the backslash and the byte after it; e.g. \q is quoted as
                // '\\q'.
                return fail("bad escape " + quoteForMessage(text_.substr(pos_, 2)) + " in a string");
        }
        // Skips both the backslash and the escape character.
        pos_ += 2;
    }
    return fail("unterminated string");
}

DescriptionLexer::Token DescriptionLexer::fail(std::string reason) {
    tokenText_ = std::move(reason);
    return token_ = Token::Error;
}

// Words are quoted with single quotes and strings with double quotes after "string "; for Error
// the reason itself is returned, unquoted.
std::string DescriptionLexer::describe() const {
    switch (token_) {
        case Token::Word:
            return quoteForMessage(tokenText_);
        case Token::String:
            return "string " + quoteForMessage(tokenText_, '"');
        case Token::Equals:
            return "'='";
        case Token::OpenBracket:
            return "'['";
        case Token::CloseBracket:
            return "']'";
        case Token::OpenParen:
            return "'('";
        case Token::CloseParen:
            return "')'";
        case Token::Comma:
            return "','";
        case Token::End:
            return "end of file";
        case Token::Error:
            break;
    }
    return tokenText_;
}

}  // namespace kit::led
