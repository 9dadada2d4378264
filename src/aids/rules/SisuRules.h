#pragma once

#include "Store.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>

// The club indexes of the index window and the numbers the user types over them.

// The index of every club by name (Veltrio指数 of ●brio指数計算b); a club whose row holds
// no index maps to nothing. The first row of a name counts.
QHash<QString, std::optional<double>> readTeamIndexes(const Database &db);

// What an index cell holds when the window stores it. A number is the whole text (blanks
// around it allowed, full-width digits as an input method types them), rounded to a whole
// number with halves away from zero as the cell shows it; an empty cell stores Null.
struct SisuEntry {
    enum class Kind { Empty, Number, NotANumber, TooLarge };
    Kind kind = Kind::Empty;
    qint32 value = 0;
};
SisuEntry readSisuEntry(const QString &text);

// The indexes of one match as stored: home and away, Null where empty.
struct SisuRow {
    std::optional<qint32> home;
    std::optional<qint32> away;
    bool operator==(const SisuRow &) const = default;
};
using SisuRows = std::array<SisuRow, 13>;

// A club's index as its cell shows it and as it would be stored: rounded to a whole number
// with halves away from zero; nothing for no index or one beyond 32 bits.
std::optional<qint32> shownIndex(const std::optional<double> &index);

// Writes the 13 rows of the round into U_Sisu in one transaction, adding each row or
// replacing the round's earlier one (toto番号 1 to 13). Creates U_Sisu when the store
// lacks it. Throws StoreError; then nothing of the round has changed.
void writeSisuRows(const Database &user, int round, const std::array<SisuRow, 13> &rows);

// The numbers the user stored for a round, match 1 at index 0: nothing when the round has no
// row (or the store no U_Sisu). A match without a row, and a stored value that is no whole
// number within 32 bits, read as empty. Throws StoreError.
std::optional<SisuRows> readSisuRows(const Database &user, int round);

// Removes the round's rows, so that the window shows the data store's indexes again. A store
// without U_Sisu has none to remove. Throws StoreError.
void removeSisuRows(const Database &user, int round);
