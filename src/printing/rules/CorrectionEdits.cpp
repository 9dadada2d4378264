#include "CorrectionEdits.h"

void CorrectionEdits::load(const Database &db, const QStringList &printers)
{
    m_shared = readPrintCorrections(db).value_or(PrintCorrections{});
    m_own.clear();
    for (const QString &printer : printers)
        if (const std::optional<PrintCorrection> own = readOwnCorrection(db, printer))
            m_own.insert(printer, *own);
    m_storedOwn = m_own;
}

bool CorrectionEdits::hasOwn(const QString &printer) const
{
    return m_own.contains(printer);
}

PrintCorrection CorrectionEdits::shown(const QString &printer) const
{
    return m_own.value(printer, PrintCorrection{m_shared.horizontal, m_shared.vertical});
}

void CorrectionEdits::edit(const QString &printer, const PrintCorrection &correction)
{
    if (const auto own = m_own.find(printer); own != m_own.end())
        *own = correction;
    else
        m_shared = {correction.horizontal, correction.vertical};
}

void CorrectionEdits::setOwn(const QString &printer, bool own)
{
    if (printer.isEmpty() || own == hasOwn(printer))
        return;
    if (own)
        m_own.insert(printer, shown(printer));
    else
        m_own.remove(printer);
}

void CorrectionEdits::store(const Database &db)
{
    Transaction transaction(db);
    writePrintCorrections(db, m_shared.horizontal, m_shared.vertical);
    for (auto own = m_own.cbegin(); own != m_own.cend(); ++own) {
        const auto stored = m_storedOwn.constFind(own.key());
        if (stored == m_storedOwn.cend() || *stored != own.value())
            writeOwnCorrection(db, own.key(), own.value());
    }
    for (auto stored = m_storedOwn.cbegin(); stored != m_storedOwn.cend(); ++stored)
        if (!m_own.contains(stored.key()))
            removeOwnCorrection(db, stored.key());
    transaction.commit();
    m_storedOwn = m_own;
}
