#pragma once

#include <QString>

class QFileDevice;

// The file system's failures in the user's words: one Japanese sentence for each common
// cause, a general one for the rest. The system's own text (English, whatever the locale)
// belongs in the log only.

// The sentence for a system error number (errno): no room left, no permission, a read-only
// disk, a file or folder that is not there, a folder where a file was meant, a failing disk,
// too many open files, a name too long; otherwise that the file could not be read or written.
QString systemErrorText(int errorNumber);

// The system error number behind a file's last failure (the number whose system text the
// file reports), or 0 when its failure did not come from the system.
int systemErrorOf(const QFileDevice &file);

// The sentence for a file's last failure.
QString fileFailureText(const QFileDevice &file);
