#pragma once

#include "Globals.h"

#include <QString>

// Creates the tables and views of a season data store in an empty database.
void createDataStoreSchema(const Database &db);

// Creates an empty user store at path, readable and writable by its owner only,
// with the user tables the program relies on. Throws StoreError.
Database createUserStore(const QString &path);

// Creates "U_SET", "U_Print" or "U_Sisu" with its key index when the store lacks it.
// Any other name creates nothing. Returns true when a table was created.
bool EnsureUserTable(const QString &tableName, const Database &db = g_UserDB);
