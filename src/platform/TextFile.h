// Reading and writing the program's small text files. They are written as UTF-8; reading also
// takes files that a host edited or copied from a machine that writes another encoding.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// One line's bytes, without their line end, as text. Valid UTF-8 is read as UTF-8, so our own
// files come back exactly as written. Any other line was not written by us: it is read one
// character per byte as Windows-1252, the superset of Latin-1 that Windows editors write ("£"
// A3, "€" 80), so that its characters survive instead of turning into replacement marks.
// At the start of the file (`startOfFile`) a UTF-8 byte order mark is dropped.
QString decodeTextLine(QByteArrayView bytes, bool startOfFile = false);

// The lines of a text file without their line ends; "\n", "\r\n" and "\r" all end a line.
// A final line end does not start another, empty line. Each line is decoded on its own
// (decodeTextLine). Nothing when the file cannot be opened.
std::optional<QStringList> readTextLines(const QString& path);

// Writes the text as UTF-8 to a temporary file beside `path` and renames it over the old file,
// so that a crash or a full disk never leaves a half-written file. A byte order mark is written
// only before a text that begins with U+FEFF, which the reader would otherwise take for one.
// Creates the folder when it is missing; a symbolic link is followed and its target replaced.
// Returns false, leaving any old file whole, when the file cannot be written; `reason` then gets
// the system's words for why ("No space left on device").
// The folder is synced after the rename: once this returns true the new file survives a power
// cut, and so saves made one after the other reach the disk in that order.
// The temporary file is the file's name, ".saving-" and six ASCII letters or digits. After a
// successful save, such files that earlier saves of the same file left behind (a kill before the
// rename) are removed; nothing else is.
bool writeTextFileAtomically(const QString& path, const QString& text, QString* reason = nullptr);

// Removes the file and syncs its folder, so that the removal keeps its place after the saves made
// before it. True when the file is gone (also when there was none); false with the reason.
bool removeFileDurably(const QString& path, QString* reason = nullptr);

// For tests: called after each step of a save or a removal that changes the disk (the temporary
// file made, written, renamed, the folder synced, a file removed), with a few words naming the
// step and the file's path; a test copies the folder there to see what a kill would leave.
// An empty function (the default) does nothing.
void setDiskStepObserver(std::function<void(const QString& step, const QString& path)> observer);

} // namespace platform
