#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Builds LHA archives of stored (-lh0-) entries with level-2 headers: the season-data
// releases, and for the tests any content under any name, including names and sizes no
// archiver writes on purpose.
struct LzhEntry {
    LzhEntry(QByteArray entryName, QByteArray entryData, std::optional<quint32> declared = std::nullopt,
             std::optional<quint16> mode = std::nullopt)
        : name(std::move(entryName))
        , data(std::move(entryData))
        , declaredSize(declared)
        , unixMode(mode)
    {
    }
    QByteArray name;                     // as stored: '/' between folders
    QByteArray data;
    std::optional<quint32> declaredSize; // the original size the header claims; the data's own by default
    std::optional<quint16> unixMode;     // Unix permissions as a Unix archiver stores them; none by default
};

QByteArray lzhArchive(const QList<LzhEntry> &entries);
// Writes the archive to path; false when it cannot be written.
bool writeLzhArchive(const QString &path, const QList<LzhEntry> &entries);

// The entries of a release: every file of folder (subfolders included) but the user store
// and the settings, which a release never carries, each under its path in the folder. The
// folder may be given relative to the current one. None, with the reason in problem, when
// the folder holds nothing to release or a file of it cannot be read.
QList<LzhEntry> releaseEntries(const QString &folder, QString *problem = nullptr);
