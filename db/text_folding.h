#pragma once

#include <QString>

// Text as the searches compare it: without accents ("ñ" is "n") and case-folded, in every
// script. One rule for the name search's LIKE and for finding ingredients by their words.
namespace db {

// Accents are the marks of the Combining Diacritical Marks block (U+0300 to U+036F): what
// turns "n" into "ñ" or "e" into "è". Marks of other scripts are letters of their own.
inline bool isAccent(char32_t character)
{
    return character >= 0x300 && character <= 0x36F;
}

// One character without its accents, case-folded. Letters that only look alike ("ø", "ł")
// have no decomposition and stay themselves.
char32_t foldedCharacter(char32_t character);

// The whole text folded; accents written as separate marks are left out.
QString foldedText(const QString& text);

} // namespace db
