#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// A LIKE pattern with the wildcards of Access databases: "%" any run of characters, "_" any
// one character, "[abc]", "[a-z]" and "[!abc]" one character of (or not of) a set. A "["
// without its "]" stands for itself. Matching ignores letter case in every script and
// accents ("pina" matches "Piña"). Pattern and text are UTF-8.
class LikePattern
{
public:
    // Shortcuts take the common patterns ("%", "%words%", "%[!a-z]words[!a-z]%") without
    // going token by token; TokenByToken is the plain matcher they must agree with.
    enum class Matcher { Shortcuts, TokenByToken };

    explicit LikePattern(std::string_view pattern, Matcher matcher = Matcher::Shortcuts);

    bool matches(std::string_view text) const;

private:
    enum class Shape { General, Anything, Contains };

    struct Range
    {
        char32_t first;
        char32_t last;
    };
    struct Token
    {
        enum class Kind { Character, AnyOne, AnyRun, Set };
        Kind kind = Kind::Character;
        char32_t character = 0; // case-folded
        bool negated = false;
        std::vector<Range> ranges;
        std::bitset<0x80> asciiInSet; // the answer for each plain ASCII character

        bool matchesOne(char32_t folded) const;
        bool inSet(char32_t folded) const;
    };

    bool matchesTokenByToken(const uint8_t* text, int32_t length) const;
    bool contains(const uint8_t* text, int32_t length) const;
    bool asciiContains(const uint8_t* text, int32_t length) const;
    bool foldedContains(const uint8_t* text, int32_t length) const;

    // Names and ingredients fit; longer text is searched character by character.
    static constexpr int32_t kFoldedTextSize = 256;

    std::vector<Token> tokens_;
    Shape shape_ = Shape::General;
    // Shape::Contains: the folded characters of the words, and whether a set stands before
    // them (tokens_[1]) or after them (the token before the last "%").
    std::u32string literal_;
    bool asciiLiteral_ = false;
    std::string asciiWords_; // literal_ as bytes, when asciiLiteral_
    bool setBefore_ = false;
    bool setAfter_ = false;
};

} // namespace db
