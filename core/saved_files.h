#pragma once

#include <QString>

// Files the user saves through a dialog: what the dialog suggests, and what a save may
// replace.
namespace core {

// A file name made from text (a drink's name): the same text without anything that would
// make it a path (folder separators) or hide it (a leading dot), or "untitled" when nothing
// is left. The dialog opens in its own folder with this name.
QString fileNameFrom(const QString& text);

// Why a save must not replace what stands at path, in words for the user; empty when nothing
// is there or a plain file is (a link to one included). A save writes a new file in the old
// one's place: a pipe or a device would become a plain file.
QString cannotReplace(const QString& path);

} // namespace core
