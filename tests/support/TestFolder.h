#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

// A temporary program folder for one test, removed afterwards.
class TestFolder {
public:
    TestFolder();
    QString path() const;              // without a trailing separator
    QString file(const QString &name) const;

    // A small season data store: round 12 of 2002 with its header, years 2000 to 2002,
    // two advertisers and the layout row of the round card. Returns its path.
    QString writeDataStore(int round = 12, int year = 2002) const;
    // An empty user store as a first start creates it. Returns its path.
    QString writeUserStore() const;
    void writeFile(const QString &name, const QByteArray &content) const;
    // Copies a file from tests/data into the folder under the given name.
    void copyFixture(const QString &fixture, const QString &name) const;
    // Every file in the folder and its subfolders (hidden ones too), by relative path, with
    // its bytes: two calls compare equal exactly when no file was added, removed or changed.
    QMap<QString, QByteArray> contents() const;

private:
    QTemporaryDir m_dir;
};

class Database;
// Adds a spread25 layout row: head = loopcol, Hcol, Hrow, Gtakasa, MaxRow; widths fill
// col1 onwards; columns not named stay Null.
void insertLayoutRow(const Database &db, const QString &window, const QString &grid, const QVariantList &head,
                     const QVariantList &widths);

// Points the program-wide values at a folder and opens both stores, as start-up does.
void openStoresIn(const TestFolder &folder);
// Closes both stores and resets the program-wide values.
void resetProgramState();
