/*
 * Reads the data store's club indexes and keeps the user's own numbers for them in the U_Sisu
 * table of the user store. readSisuEntry checks what a cell holds and shownIndex rounds an index
 * the way a cell displays it. writeSisuRows stores a round's 13 rows, readSisuRows reads them
 * back, and removeSisuRows drops them so that the data store's indexes show again.
 */
#include "SisuRules.h"

#include "NumberInput.h"
#include "Schema.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

QHash<QString, std::optional<double>> readTeamIndexes(const Database &db)
{
    QHash<QString, std::optional<double>> indexes;
    Statement row = db.query(QStringLiteral("SELECT チーム名, Veltrio指数 FROM ●brio指数計算b"));
    while (row.next()) {
        const QVariant name = row.value(0);
        // Rows with a Null name are skipped. A repeated name keeps its first row's index, even
        // when that index was empty.
        if (name.isNull() || indexes.contains(name.toString()))
            continue;
        const QVariant index = row.value(1);
        bool ok = false;
        const double value = index.toDouble(&ok);
        // A Null, non-numeric, infinite or NaN index becomes nothing rather than 0.
        indexes.insert(name.toString(), !index.isNull() && ok && std::isfinite(value) ? std::optional(value) : std::nullopt);
    }
    return indexes;
}

SisuEntry readSisuEntry(const QString &text)
{
    // NFKC folds full-width digits, signs and dots to ASCII, so "１２" reads as "12". trimmed() then
    // drops the blanks around the text.
    const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (plain.isEmpty())
        return {SisuEntry::Kind::Empty, 0};
    // The pattern accepts "12", "-3.", "+0.5" and ".5". It rejects exponents such as "1e3", group
    // separators such as "1,000", and blanks inside the number.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(plain).hasMatch())
        return {SisuEntry::Kind::NotANumber, 0};
    // std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::round(readLeadingNumber(plain));
    // The negated comparison also sends NaN to TooLarge. A value such as 3e9 exceeds the qint32
    // maximum and is refused.
    if (!(std::abs(rounded) <= double(std::numeric_limits<qint32>::max())))
        return {SisuEntry::Kind::TooLarge, 0};
    return {SisuEntry::Kind::Number, qint32(rounded)};
}

std::optional<qint32> shownIndex(const std::optional<double> &index)
{
    if (!index)
        return std::nullopt;
    const double rounded = std::round(*index);
    if (!(std::abs(rounded) <= double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return qint32(rounded);
}

void writeSisuRows(const Database &user, int round, const std::array<SisuRow, 13> &rows)
{
    EnsureUserTable(QStringLiteral("U_Sisu"), user);
    Transaction transaction(user);
    // An empty side is bound as a Null QVariant, not as 0.
    const auto stored = [](const std::optional<qint32> &value) { return value ? QVariant(*value) : QVariant(); };
    for (int i = 1; i <= 13; ++i) {
        const SisuRow &row = rows[std::size_t(i - 1)];
        // Rows are keyed by round and totoNo 1 to 13, and totoNo i takes rows[i - 1].
        upsertRow(user, QStringLiteral("U_Sisu"), {QStringLiteral("回"), QStringLiteral("totoNo")}, {round, i},
                  {QStringLiteral("HomeSisu"), QStringLiteral("AwaySisu")}, {stored(row.home), stored(row.away)});
    }
    // commit is reached only after all 13 upserts have returned.
    transaction.commit();
}

std::optional<SisuRows> readSisuRows(const Database &user, int round)
{
    if (!user.hasTable(QStringLiteral("U_Sisu")))
        return std::nullopt;
    const auto number = [](const QVariant &stored) -> std::optional<qint32> {
        if (stored.isNull())
            return std::nullopt;
        bool ok = false;
        const double value = stored.toDouble(&ok);
        // A stored fraction such as 4.5 reads as empty. Whole values still pass through shownIndex
        // for the 32-bit range check.
        if (!ok || value != std::trunc(value))
            return std::nullopt;
        return shownIndex(value);
    };
    Statement row = user.query(QStringLiteral("SELECT totoNo, HomeSisu, AwaySisu FROM U_Sisu WHERE 回 = ?"), {round});
    std::optional<SisuRows> rows;
    while (row.next()) {
        // The 13-row array is created at the first row returned, even if that row is then skipped.
        // A round whose rows all have a bad totoNo therefore gives 13 empty entries rather than
        // nothing.
        if (!rows)
            rows.emplace();
        bool ok = false;
        const int match = row.value(0).toInt(&ok);
        // A totoNo that is not an integer or lies outside 1 to 13 fills no entry.
        if (!ok || match < 1 || match > 13)
            continue;
        (*rows)[std::size_t(match - 1)] = {number(row.value(1)), number(row.value(2))};
    }
    return rows;
}

void removeSisuRows(const Database &user, int round)
{
    // Without the table no statement runs at all.
    if (user.hasTable(QStringLiteral("U_Sisu")))
        user.run(QStringLiteral("DELETE FROM U_Sisu WHERE 回 = ?"), {round});
}
