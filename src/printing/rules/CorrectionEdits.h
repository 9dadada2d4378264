#pragma once

#include "printCOM.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The print corrections the calibration window holds while it is open: the shared ones of
// "U_Print" row 1, which serve every printer without corrections of its own, and the own
// corrections of the printers it lists, as stored and as the user changes them. Nothing is
// written before store().
class CorrectionEdits {
public:
    // Reads the shared row and the own row of every printer named (empty names have none).
    // Throws StoreError.
    void load(const Database &db, const QStringList &printers);

    bool hasOwn(const QString &printer) const;
    // The printer's own corrections, or the shared offsets at 100 %.
    PrintCorrection shown(const QString &printer) const;
    // Changes what shown(printer) gives: the printer's own corrections when it has them,
    // otherwise the shared offsets (the scales stay 100 %).
    void edit(const QString &printer, const PrintCorrection &correction);
    // Gives the printer corrections of its own, starting from what it shows now, or gives them
    // up so that the shared ones serve it again. A printer without a name never has its own.
    void setOwn(const QString &printer, bool own);

    // Writes the shared row as it stands, every own row added or changed, and removes the own
    // rows given up, in one transaction; what was written then counts as stored. Throws
    // StoreError.
    void store(const Database &db);

private:
    PrintCorrections m_shared;
    QHash<QString, PrintCorrection> m_own;
    QHash<QString, PrintCorrection> m_storedOwn;
};
