#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Builds LHA archives of stored (-lh0-) entries with level-2 headers, so that tests can pack
// any content under any name, including names and sizes no archiver writes on purpose.
struct LzhEntry {
    LzhEntry(QByteArray entryName, QByteArray entryData, std::optional<quint32> declared = std::nullopt)
        : name(std::move(entryName))
        , data(std::move(entryData))
        , declaredSize(declared)
    {
    }
    QByteArray name;                     // as stored: '/' between folders
    QByteArray data;
    std::optional<quint32> declaredSize; // the original size the header claims; the data's own by default
};

QByteArray lzhArchive(const QList<LzhEntry> &entries);
// Writes the archive to path; fails the test run when it cannot.
void writeLzhArchive(const QString &path, const QList<LzhEntry> &entries);
