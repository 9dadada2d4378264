#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// What the download window computes, apart from the window.

// Where the archive is downloaded to: the install folder as typed, blanks trimmed at both
// ends, with the archive's name.
QString localArchivePath(const QString &installFolderText);

// The notice's progress bar: without a known size it creeps forward by 10 and stops at 99;
// otherwise it shows the share received, in percent.
int noticeProgress(int current, qint64 received, qint64 total);

// The folders under root that hold the program file, the root first, then depth first in
// the order the folders are listed. A count of -1 means the root is not a readable folder.
// Links are never followed, so the walk cannot loop.
struct ProgramSearch {
    int count = 0;
    QStringList folders;
};
// onFolder runs for every folder entered, so that a window can keep answering.
ProgramSearch findProgramFolders(const QString &root, const QString &fileName,
                                 const std::function<void()> &onFolder = {});

// The largest archive a download takes: a release is a few megabytes.
inline constexpr qint64 maxDownloadBytes = 64ll * 1024 * 1024;

// The notice as text: UTF-8 when its bytes are UTF-8, otherwise Shift_JIS as a Japanese
// Windows server writes it.
QString decodeNotice(const QByteArray &bytes);
