#pragma once

#include "RoundContext.h"
#include "ForecastRules.h"
#include "Store.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>

// The reads of the forecasters' window, each one query on the data store: the window
// reads every table it needs once and looks up in memory, rather than one query per match.


// The round's card in toto番号 order, at most its first 13 rows.
QList<RoundCardRow> readRoundCard(const Database &db, int round);

// The key of every club by its short name: its brio指数 as a 16-bit integer (Null as 0);
// the first row of a name counts.
QHash<QString, qint16> readTeamKeys(const Database &db);

// The forecast mode in force: mode of the first row of 予想MODE, empty when there is none.
QString readForecastMode(const Database &db);

// The rows of 予想TBL for one mode.
ForecastTable readForecastTable(const Database &db, const QString &mode);

// One round of the forecasters' record: the round and each forecaster's correct matches.
struct ForecasterRecord {
    QVariant round;
    std::array<QVariant, 4> correct;
};
// The rows of q_予想家成績TBL in the order the query gives them, at most `limit`.
QList<ForecasterRecord> readForecasterRecords(const Database &db, int limit);
