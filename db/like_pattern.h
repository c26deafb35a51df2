#pragma once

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
    explicit LikePattern(std::string_view pattern);

    bool matches(std::string_view text) const;

private:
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

        bool matchesOne(char32_t folded) const;
    };

    std::vector<Token> tokens_;
};

} // namespace db
