#include "update/mdb_import/jet_text.h"

#include <algorithm>

namespace mdbimport {

namespace {

char* putUtf8(char* out, char32_t code)
{
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | code >> 18);
        *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// The UTF-16 units of a Jet 4 text, one at a time.
class Units
{
public:
    Units(const unsigned char* bytes, std::size_t length)
        : bytes_(bytes), length_(length),
          compressed_(length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE), at_(compressed_ ? 2 : 0)
    {}

    // Whether the bytes ended inside a two-byte character.
    bool cut() const { return at_ < length_; }

    bool next(char32_t& unit)
    {
        if (!compressed_) {
            if (at_ + 1 >= length_)
                return false;
            unit = static_cast<char32_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
            at_ += 2;
            return true;
        }
        while (at_ < length_ && bytes_[at_] == 0) {
            oneByte_ = !oneByte_;
            ++at_;
        }
        if (at_ >= length_)
            return false;
        if (oneByte_) {
            unit = bytes_[at_++];
            return true;
        }
        if (at_ + 1 >= length_)
            return false;
        unit = static_cast<char32_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return true;
    }

private:
    const unsigned char* bytes_;
    std::size_t length_;
    bool compressed_;
    std::size_t at_;
    bool oneByte_ = true;
};

} // namespace

bool decodeJet4Text(const unsigned char* bytes, std::size_t length, std::string& out)
{
    // Each byte of the text gives at most three of UTF-8; the text is written in place.
    out.resize(length * 3);
    char* const begin = out.data();
    char* at = begin;
    Units units(bytes, length);
    char32_t unit = 0;
    bool pending = units.next(unit);
    while (pending) {
        if (!isHighSurrogate(unit)) {
            at = putUtf8(at, isLowSurrogate(unit) ? char32_t{0xFFFD} : unit);
            pending = units.next(unit);
            continue;
        }
        char32_t low = 0;
        pending = units.next(low);
        if (pending && isLowSurrogate(low)) {
            at = putUtf8(at, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            pending = units.next(unit);
        } else {
            at = putUtf8(at, 0xFFFD); // a lone surrogate; what follows it is read next
            unit = low;
        }
    }
    out.resize(static_cast<std::size_t>(at - begin));
    return !units.cut();
}

std::size_t characterCount(const std::string& utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

std::string leftCharacters(const std::string& utf8, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80 && characters++ == count)
            return utf8.substr(0, at);
    }
    return utf8;
}

} // namespace mdbimport
