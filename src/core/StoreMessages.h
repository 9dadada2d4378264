#pragma once

#include <QString>

class StoreError;

// What the user reads when a store fails: what could not be done, which file is at fault and
// what to do about it, and SQLite's reason as a short last line. The statement itself goes to
// the log on stderr, never into the box.
QString storeErrorText(const QString &whatFailed, const StoreError &error);

// Logs the failure and shows storeErrorText in a stop box titled "失敗".
void showStoreError(const QString &whatFailed, const StoreError &error);

// Writes the statement and SQLite's message of a failure to stderr.
void logStoreError(const StoreError &error);
