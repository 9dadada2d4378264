#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class Database;

// Sequence number of the rotating advertisement shown last; 0 until the first is shown.
// It lives for the run only, so every start begins again at number 1.
inline quint8 g_AdSeq = 0;

// The number after `shown` among `count` rotating advertisements: 1 after the last, and
// 1 when there are none (which then finds nothing to show).
quint8 nextAdSeq(quint8 shown, quint8 count);

// One advertisement of the data store: its picture file, page, caption and caption colour
// (each part 0 to 255).
struct Advertisement {
    QString picture;
    QString url;
    QString caption;
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The installation's own advertiser's advertisement ("広告掲載").
std::optional<Advertisement> readOwnAdvertisement(const Database &db, const QString &adCode);
// How many rotating advertisements there are ("広告掲載000").
qint64 countRotatingAdvertisements(const Database &db);
// The rotating advertisements with the given sequence number.
QList<Advertisement> readRotatingAdvertisements(const Database &db, quint8 seq);
// Counts one confirmed click on the own advertisement (row 1 of "adcnt"; an empty count is 0).
void countAdvertisementClick(const Database &userDb);
