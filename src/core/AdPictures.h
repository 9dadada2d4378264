#pragma once

#include <QString>

class Database;
class Statement;

// The rows of "広告掲載" for an advertiser code. The code compares without regard to case, as
// in the database the advertisement tables were first kept in; the picture pruning and the
// advertisement panel both look the advertiser up here, so they always agree.
Statement queryOwnAdvertiser(const Database &dataDb, const QString &adCode);

// The advertiser code of the user store: the first row's "Advertiser" of "AD", or an
// empty text when the table has no row. "000" means the rotating advertisement list.
QString readAdCode(const Database &userDb);

// Deletes the advertisement pictures ("AD*.gif", any case) in folder that the
// advertiser code does not use. For a code other than "000" only the advertiser's own
// picture (its "広告掲載" Fname, returned in adFile, empty when the advertiser has no
// row) survives, compared exactly. For "000" a picture survives when "広告掲載000"
// names it (adFile is then empty). A picture that cannot be deleted is left behind.
// Store failures raise StoreError.
void pruneAdPictures(const QString &folder, const QString &adCode, const Database &dataDb, QString *adFile);
