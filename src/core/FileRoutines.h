#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <filesystem>

// The small file routines of start-up, the download window and the prints to PDF files.

// A path in the file system's own encoding, for the standard file routines.
std::filesystem::path nativePath(const QString &path);

// Deletes the file at path. Returns 0 when nothing is there (files and folders are both
// looked for) and -1 when the file was deleted; before deleting, the file is made
// writable by its owner. When the deletion fails the whole step is tried once more; a
// second failure returns the system's error number. A folder is never deleted: it
// fails as a file that cannot be removed does.
qint16 KillFile(const QString &path);

// Trims both arguments and deletes the file in the folder with KillFile. A folder that
// is not an absolute path is left alone and 0 comes back. When no file has exactly that
// name, one whose name differs only in case is taken (the archive is written as
// "veltrio.lzh" and deleted as "veltrio.LZH").
qint16 DeleteFileIn(const QString &folder, const QString &fileName);

// Names of the files in folder matching a wildcard pattern ('*' and '?'), compared
// without regard to case, in name order, at most 300 of them.
QStringList listFiles(const QString &folder, const QString &pattern);

// The name of the file or folder in folder that is name without regard to case: name
// itself when it exists as given, otherwise the first such name in name order, or an
// empty text when there is none.
QString findFileNoCase(const QString &folder, const QString &name);

// A file of its own beside a chosen one: the chosen name with "-" and the tag before its
// suffix, in the same folder ("/out/bets.pdf" with "2" → "/out/bets-2.pdf").
QString taggedFilePath(const QString &chosenPath, const QString &tag);
