#pragma once

#include <QByteArray>

class QRandomGenerator;

namespace jetdamage {

// A damaged copy of a good Jet file, as a bad disk or a cut download leaves one: a few bytes
// changed anywhere, the file cut short, or a run of bytes changed in a page header, where
// the structure lives. The same generator and seed give the same copies, so that the tests'
// fixed sample and the fuzz campaign (bench/fuzz_import.sh) damage files alike.
QByteArray damagedCopy(const QByteArray& good, QRandomGenerator& random);

} // namespace jetdamage
