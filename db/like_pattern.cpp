#include "db/like_pattern.h"

#include "db/text_folding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace db {

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

bool isAscii(const uint8_t* text, int32_t length)
{
    uint64_t any = 0;
    int32_t at = 0;
    for (; at + 8 <= length && (any & kHighBits) == 0; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text + at, sizeof word);
        any |= word;
    }
    for (; at < length && (any & kHighBits) == 0; ++at)
        any |= text[at];
    return (any & kHighBits) == 0;
}

uint8_t asciiLower(uint8_t byte)
{
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

uint8_t asciiUpper(uint8_t byte)
{
    return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
}

// The pattern's characters; accents written as separate marks are left out.
std::vector<char32_t> decode(std::string_view utf8)
{
    std::vector<char32_t> characters;
    characters.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    for (int32_t offset = 0; offset < length;) {
        UChar32 character = 0;
        U8_NEXT_OR_FFFD(bytes, offset, length, character);
        if (!isAccent(static_cast<char32_t>(character)) || characters.empty())
            characters.push_back(static_cast<char32_t>(character));
    }
    return characters;
}

// The two-byte UTF-8 forms of U+0300 to U+036F: 0xCC 0x80 to 0xCD 0xAF. The rest of 0xCD's
// (U+0370 on) are Greek letters.
bool accentAt(const uint8_t* text, int32_t offset, int32_t length)
{
    if (offset + 1 >= length)
        return false;
    const uint8_t second = text[offset + 1];
    return (text[offset] == 0xCC && second >= 0x80 && second <= 0xBF) ||
           (text[offset] == 0xCD && second >= 0x80 && second <= 0xAF);
}

// Reads the character at `offset`, moves past it and any accents written after it as
// separate marks, and gives it folded. Plain ASCII, the bulk of drink names, skips the
// Unicode tables.
char32_t nextFolded(const uint8_t* text, int32_t& offset, int32_t length)
{
    const uint8_t byte = text[offset];
    char32_t result = 0;
    if (byte < 0x80) {
        ++offset;
        result = byte >= 'A' && byte <= 'Z' ? char32_t{byte} + ('a' - 'A') : char32_t{byte};
    } else {
        UChar32 character = 0;
        U8_NEXT_OR_FFFD(text, offset, length, character);
        result = foldedCharacter(static_cast<char32_t>(character));
    }
    while (accentAt(text, offset, length))
        offset += 2;
    return result;
}

// From `offset`, the first place where a character folding to `wanted` may stand. Plain ASCII
// bytes are compared as they are; any other character stops the skip, since some fold to ASCII
// letters ("é" to "e").
int32_t nextCandidate(const uint8_t* text, int32_t offset, int32_t length, char32_t wanted)
{
    if (wanted >= 0x80)
        return offset;
    const auto lower = static_cast<uint8_t>(wanted);
    const auto upper =
        static_cast<uint8_t>(wanted >= 'a' && wanted <= 'z' ? wanted - 0x20 : wanted);
    // Eight bytes at a time while none of them can stop the skip. The test for a zero byte
    // may also flag a byte after a real one, but never one before it: on a little-endian
    // machine the lowest flag is where the skip stops.
    const auto anyZeroByte = [](uint64_t word) { return (word - kEveryByte) & ~word & kHighBits; };
    while (offset + 8 <= length) {
        uint64_t word = 0;
        std::memcpy(&word, text + offset, sizeof word);
        const uint64_t stops = (word & kHighBits) | anyZeroByte(word ^ (kEveryByte * lower)) |
                               anyZeroByte(word ^ (kEveryByte * upper));
        if (stops != 0) {
            if constexpr (std::endian::native == std::endian::little)
                offset += std::countr_zero(stops) / 8;
            break;
        }
        offset += 8;
    }
    while (offset < length && text[offset] < 0x80 && text[offset] != lower && text[offset] != upper)
        ++offset;
    return offset;
}

} // namespace

bool LikePattern::Token::matchesOne(char32_t character) const
{
    switch (kind) {
    case Kind::AnyOne:
        return true;
    case Kind::Character:
        return character == this->character;
    case Kind::Set:
        if (character < asciiInSet.size())
            return asciiInSet[character];
        return inSet(character) != negated;
    case Kind::AnyRun:
        break;
    }
    return false;
}

bool LikePattern::Token::inSet(char32_t character) const
{
    // The text's character is folded; a set may be written in either case, so try the
    // character's upper case as well.
    const auto upper = static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
    for (const Range& range : ranges) {
        if ((character >= range.first && character <= range.last) ||
            (upper >= range.first && upper <= range.last))
            return true;
    }
    return false;
}

LikePattern::LikePattern(std::string_view pattern, Matcher matcher)
{
    const std::vector<char32_t> characters = decode(pattern);
    for (std::size_t at = 0; at < characters.size(); ++at) {
        Token token;
        const char32_t character = characters[at];
        if (character == U'%') {
            token.kind = Token::Kind::AnyRun;
        } else if (character == U'_') {
            token.kind = Token::Kind::AnyOne;
        } else if (character == U'[') {
            std::size_t close = at + 1;
            while (close < characters.size() && characters[close] != U']')
                ++close;
            if (close == characters.size()) {
                token.character = U'[';
            } else {
                token.kind = Token::Kind::Set;
                std::size_t member = at + 1;
                if (member < close && characters[member] == U'!') {
                    token.negated = true;
                    ++member;
                }
                for (; member < close; ++member) {
                    const char32_t first = foldedCharacter(characters[member]);
                    if (member + 2 < close && characters[member + 1] == U'-') {
                        token.ranges.push_back({first, foldedCharacter(characters[member + 2])});
                        member += 2;
                    } else {
                        token.ranges.push_back({first, first});
                    }
                }
                // Most text is ASCII: answer for it once here rather than for every row.
                for (char32_t ascii = 0; ascii < token.asciiInSet.size(); ++ascii)
                    token.asciiInSet[ascii] = token.inSet(ascii) != token.negated;
                at = close;
            }
        } else {
            token.character = foldedCharacter(character);
        }
        // A run of "%" means no more than one.
        if (token.kind == Token::Kind::AnyRun && !tokens_.empty() &&
            tokens_.back().kind == Token::Kind::AnyRun)
            continue;
        tokens_.push_back(std::move(token));
    }
    if (matcher == Matcher::TokenByToken)
        return;
    const auto isCharacter = [](const Token& token) {
        return token.kind == Token::Kind::Character;
    };
    if (tokens_.size() == 1 && tokens_.front().kind == Token::Kind::AnyRun) {
        shape_ = Shape::Anything;
        return;
    }
    if (tokens_.size() < 3 || tokens_.front().kind != Token::Kind::AnyRun ||
        tokens_.back().kind != Token::Kind::AnyRun)
        return;
    // "%literal%", or with a set on either side of the literal as the whole-word search has.
    auto from = tokens_.cbegin() + 1;
    auto to = tokens_.cend() - 1;
    const bool setBefore = from->kind == Token::Kind::Set;
    if (setBefore)
        ++from;
    const bool setAfter = to > from && (to - 1)->kind == Token::Kind::Set;
    if (setAfter)
        --to;
    if (from == to || !std::all_of(from, to, isCharacter))
        return;
    shape_ = Shape::Contains;
    setBefore_ = setBefore;
    setAfter_ = setAfter;
    for (; from != to; ++from)
        literal_.push_back(from->character);
    asciiLiteral_ = std::all_of(literal_.begin(), literal_.end(),
                                [](char32_t character) { return character < 0x80; });
    if (asciiLiteral_)
        asciiWords_.assign(literal_.begin(), literal_.end());
}

bool LikePattern::matches(std::string_view utf8Text) const
{
    const auto* text = reinterpret_cast<const uint8_t*>(utf8Text.data());
    const auto length = static_cast<int32_t>(utf8Text.size());
    switch (shape_) {
    case Shape::Anything:
        return true;
    case Shape::Contains:
        if (isAscii(text, length))
            return asciiLiteral_ && asciiContains(text, length);
        if (setBefore_ || setAfter_)
            break;
        if (asciiLiteral_ && length <= kFoldedTextSize)
            return foldedContains(text, length);
        return contains(text, length);
    case Shape::General:
        break;
    }
    return matchesTokenByToken(text, length);
}

// "%literal%": the search of matchesTokenByToken for this one shape, without its tokens.
bool LikePattern::contains(const uint8_t* text, int32_t length) const
{
    const char32_t first = literal_.front();
    for (int32_t start = nextCandidate(text, 0, length, first); start < length;) {
        int32_t at = start;
        std::size_t matched = 0;
        while (matched < literal_.size() && at < length &&
               nextFolded(text, at, length) == literal_[matched])
            ++matched;
        if (matched == literal_.size())
            return true;
        nextFolded(text, start, length);
        start = nextCandidate(text, start, length, first);
    }
    return false;
}

// Text with other characters, for words in ASCII: each character folded to one byte, itself
// when it folds to ASCII ("Ö" to "o") and otherwise one that no ASCII word holds, so that
// the search is again one through bytes.
bool LikePattern::foldedContains(const uint8_t* text, int32_t length) const
{
    std::array<char, kFoldedTextSize> folded; // NOLINT(*-member-init): written before read
    std::size_t size = 0;
    for (int32_t at = 0; at < length;) {
        uint64_t word = 0;
        if (at + 8 <= length)
            std::memcpy(&word, text + at, sizeof word);
        if (at + 8 <= length && (word & kHighBits) == 0) {
            // Eight ASCII bytes, their capitals lowered at once: a byte from 'A' on gains the
            // high bit when 0x3F is added, one past 'Z' when 0x25 is.
            const uint64_t capitals = (word + kEveryByte * (0x80 - 'A')) &
                                      ~(word + kEveryByte * (0x80 - 'Z' - 1)) & kHighBits;
            word |= capitals >> 2;
            std::memcpy(folded.data() + size, &word, sizeof word);
            size += 8;
            at += 8;
        } else if (text[at] < 0x80) {
            folded[size++] = static_cast<char>(asciiLower(text[at++]));
        } else if (at > 0 && accentAt(text, at, length)) {
            at += 2; // the accent of the character before, as nextFolded would skip it
        } else {
            const char32_t character = nextFolded(text, at, length);
            folded[size++] = character < 0x80 ? static_cast<char>(character) : '\x80';
        }
    }
    return std::string_view(folded.data(), size).find(asciiWords_) != std::string_view::npos;
}

// Plain ASCII text is one character a byte with nothing to fold but letter case: the literal
// is searched for with memchr, in both cases of its first letter, and the sets around it
// answer from their ASCII table.
bool LikePattern::asciiContains(const uint8_t* text, int32_t length) const
{
    const auto size = static_cast<int32_t>(literal_.size());
    const int32_t before = setBefore_ ? 1 : 0;
    const int32_t after = setAfter_ ? 1 : 0;
    const auto lower = static_cast<uint8_t>(literal_.front());
    const uint8_t upper = asciiUpper(lower);
    const int32_t lastStart = length - size - after;
    if (lastStart < before)
        return false;
    const uint8_t* const end = text + lastStart + 1;
    for (const uint8_t* start = text + before; start < end; ++start) {
        const auto* found = static_cast<const uint8_t*>(std::memchr(start, lower, end - start));
        if (upper != lower) {
            const auto* foundUpper = static_cast<const uint8_t*>(
                std::memchr(start, upper, (found != nullptr ? found : end) - start));
            if (foundUpper != nullptr)
                found = foundUpper;
        }
        if (found == nullptr)
            return false;
        start = found;
        int32_t matched = 1;
        while (matched < size && asciiLower(start[matched]) == literal_[matched])
            ++matched;
        if (matched == size && (!setBefore_ || tokens_[1].asciiInSet[asciiLower(start[-1])]) &&
            (!setAfter_ || tokens_[tokens_.size() - 2].asciiInSet[asciiLower(start[size])]))
            return true;
    }
    return false;
}

bool LikePattern::matchesTokenByToken(const uint8_t* text, int32_t length) const
{
    // Greedy matching over the UTF-8 text that backtracks only to the last "%": every other
    // token takes exactly one character, so this finds a match whenever there is one.
    int32_t textAt = 0;
    std::size_t tokenAt = 0;
    std::size_t runToken = tokens_.size();
    int32_t runTextAt = 0;
    // After a "%", the match can only go on where the next plain character of the pattern
    // stands (or, for a set before it, one character earlier): skip ahead to that place
    // rather than trying every one.
    const auto skipToCandidate = [&] {
        const std::size_t next = runToken + 1;
        if (next < tokens_.size() && tokens_[next].kind == Token::Kind::Character) {
            runTextAt = nextCandidate(text, runTextAt, length, tokens_[next].character);
        } else if (next + 1 < tokens_.size() && tokens_[next].kind == Token::Kind::Set &&
                   tokens_[next + 1].kind == Token::Kind::Character && runTextAt < length &&
                   text[runTextAt] < 0x80) {
            // Every byte skipped is plain ASCII, so the one before the candidate is a whole
            // character for the set to take.
            runTextAt = nextCandidate(text, runTextAt + 1, length, tokens_[next + 1].character) - 1;
        }
        textAt = runTextAt;
    };
    while (textAt < length) {
        if (tokenAt < tokens_.size() && tokens_[tokenAt].kind == Token::Kind::AnyRun) {
            runToken = tokenAt++;
            if (tokenAt == tokens_.size())
                return true; // a "%" at the end takes whatever is left
            runTextAt = textAt;
            skipToCandidate();
            continue;
        }
        if (tokenAt < tokens_.size()) {
            int32_t next = textAt;
            if (tokens_[tokenAt].matchesOne(nextFolded(text, next, length))) {
                ++tokenAt;
                textAt = next;
                continue;
            }
        }
        if (runToken == tokens_.size())
            return false;
        // Let the last "%" take one more character, and try again from there.
        tokenAt = runToken + 1;
        nextFolded(text, runTextAt, length);
        skipToCandidate();
    }
    while (tokenAt < tokens_.size() && tokens_[tokenAt].kind == Token::Kind::AnyRun)
        ++tokenAt;
    return tokenAt == tokens_.size();
}

} // namespace db
