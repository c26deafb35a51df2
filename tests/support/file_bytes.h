#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// Replaces the file's bytes; false when they cannot all be written: wrap the call in QVERIFY.
[[nodiscard]] bool writeFileBytes(const QString& path, const QByteArray& bytes);
