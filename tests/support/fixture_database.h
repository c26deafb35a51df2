#pragma once

#include <QString>

// Builds drink databases for tests.
namespace fixture {

// The program's own tables.
QString schema();
// The same tables without keys or constraints, so a test can store what a careless
// database would hold (Null names, keys out of range, text where numbers belong).
QString looseSchema();

// Creates the database file at path with the given statements run in one transaction.
void createDatabase(const QString& path, const QString& statements);

// A small drink database: two drink categories, four drinks (one linked twice, one without
// a glass), one glass, two toast categories with toasts.
QString sampleContent();

} // namespace fixture
