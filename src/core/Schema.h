#pragma once

#include "Globals.h"

#include <QString>

// Creates the tables and views of a season data store in an empty database.
void createDataStoreSchema(const Database &db);

// Creates an empty user store at path, readable and writable by its owner only, with the
// user tables the program relies on, the advertiser code "000" and the click counter at 0.
// The store is built under a temporary name and renamed into place, so an interrupted
// start never leaves half a store behind. Refuses to replace an existing file unless
// replaceEmpty is set. Throws StoreError.
Database createUserStore(const QString &path, bool replaceEmpty = false);

// Opens the user store, creating it when there is none. A file without a single table (a
// first start that was cut short) holds no record and is built afresh; any other file is
// opened as it is and never replaced, even when it cannot be read. Throws StoreError.
Database openUserStore(const QString &path);

// Creates "U_SET", "U_Print", "U_Sisu", "U_Printer" or "U_Reduce" with its key index when the
// store lacks it.
// Any other name creates nothing. Returns true when a table was created.
bool EnsureUserTable(const QString &tableName, const Database &db = g_UserDB);
