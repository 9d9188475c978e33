#pragma once

// Splits description text into tokens. Words are runs of letters, digits and '_'; strings are quoted with
// '"' on one line, with the escapes \" \\ \n \t; '#' starts a comment to the end of the line. A UTF-8
// byte-order mark at the very start of the text is skipped; a UTF-16 one there is an Error at once. Any byte (NUL
// included) is read safely; one that fits no token gives an Error token whose text says why.

#include <cstddef>
#include <string>
#include <string_view>

namespace kit::led {

class DescriptionLexer {
  public:
    enum class Token { Word, String, Equals, OpenBracket, CloseBracket, OpenParen, CloseParen, Comma, End, Error };

    explicit DescriptionLexer(std::string_view text);

    // Reads the next token; after End or Error it keeps returning that token.
    Token next();

    Token token() const { return token_; }
    // The word, the decoded string, or the reason of an Error.
    const std::string& text() const { return tokenText_; }
    // The line (from 1) on which the current token starts.
    std::size_t line() const { return tokenLine_; }

    // A token as an error text shows it: a quoted, escaped word or string cut to a readable length.
    std::string describe() const;

  private:
    void skipBlanksAndComments();
    Token readString();
    Token fail(std::string reason);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    Token token_ = Token::End;
    std::string tokenText_;
    std::size_t tokenLine_ = 1;
};

// Quotes text for an error message: bytes outside printable ASCII as \xNN, at most a few dozen characters.
std::string quoteForMessage(std::string_view text, char quote = '\'');

}  // namespace kit::led
