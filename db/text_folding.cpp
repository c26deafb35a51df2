#include "db/text_folding.h"

#include <QList>
#include <array>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

namespace db {

namespace {

// A letter with accents as its base letter: "Ñ" is "N", "ệ" is "e".
char32_t withoutAccents(char32_t character)
{
    static const UNormalizer2* const nfd = [] {
        UErrorCode status = U_ZERO_ERROR;
        return unorm2_getNFDInstance(&status);
    }();
    UChar decomposition[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        unorm2_getDecomposition(nfd, static_cast<UChar32>(character), decomposition, 8, &status);
    if (U_FAILURE(status) || length <= 0)
        return character;
    UChar32 base = 0;
    int32_t offset = 0;
    U16_NEXT(decomposition, offset, length, base);
    while (offset < length) {
        UChar32 mark = 0;
        U16_NEXT(decomposition, offset, length, mark);
        if (!isAccent(static_cast<char32_t>(mark)))
            return character;
    }
    return static_cast<char32_t>(base);
}

char32_t foldedByIcu(char32_t character)
{
    return static_cast<char32_t>(
        u_foldCase(static_cast<UChar32>(withoutAccents(character)), U_FOLD_CASE_DEFAULT));
}

// Latin, Greek, Cyrillic and the other alphabets written in two UTF-8 bytes, folded once:
// every drink's name has some, and asking ICU for each one costs more than the rest of a
// search.
constexpr char32_t kTwoByteEnd = 0x800;

const std::array<char32_t, kTwoByteEnd>& twoByteFolds()
{
    static const std::array<char32_t, kTwoByteEnd> folds = [] {
        std::array<char32_t, kTwoByteEnd> table{};
        for (char32_t character = 0; character < kTwoByteEnd; ++character)
            table[character] = foldedByIcu(character);
        return table;
    }();
    return folds;
}

} // namespace

char32_t foldedCharacter(char32_t character)
{
    if (character < 0x80)
        return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
    if (character < kTwoByteEnd)
        return twoByteFolds()[character];
    return foldedByIcu(character);
}

QString foldedText(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (const char32_t character : text.toUcs4()) {
        if (isAccent(character) && !folded.isEmpty())
            continue;
        const char32_t result = foldedCharacter(character);
        folded += QString::fromUcs4(&result, 1);
    }
    return folded;
}

} // namespace db
