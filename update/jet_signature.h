#pragma once

#include <QByteArrayView>

namespace update {

// How many bytes of a file's start hasJetSignature needs.
inline constexpr qsizetype kJetSignatureEnd = 19;

// Whether a file starting with these bytes is a Jet or ACE database: "Standard Jet DB" or
// "Standard ACE DB" at offset 4.
inline bool hasJetSignature(QByteArrayView start)
{
    if (start.size() < kJetSignatureEnd)
        return false;
    const QByteArrayView signature = start.sliced(4, kJetSignatureEnd - 4);
    return signature == QByteArrayView("Standard Jet DB") ||
           signature == QByteArrayView("Standard ACE DB");
}

} // namespace update
