#pragma once

#include <cstddef>
#include <string>

namespace mdbimport {

// Jet 4 text into UTF-8, replacing what out held: UCS-2LE, or "compressed" (FF FE, then one
// byte per character, a 0x00 byte switching between one- and two-byte characters). Decoded
// here rather than by libmdb, which turns characters outside the BMP into "??". A lone
// surrogate becomes U+FFFD. False when the bytes end inside a two-byte character, which no
// text Jet writes does: a damaged row offset has then cut the text (the rest is decoded).
bool decodeJet4Text(const unsigned char* bytes, std::size_t length, std::string& out);

// The characters (code points) in UTF-8 text.
std::size_t characterCount(const std::string& utf8);

// At most the first count characters of UTF-8 text.
std::string leftCharacters(const std::string& utf8, std::size_t count);

} // namespace mdbimport
