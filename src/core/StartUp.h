#pragma once

#include <QString>

class QLockFile;

// The program folder with exactly one trailing separator.
QString appPathFrom(const QString &folder);

// Twips per pixel of a screen with the given logical DPI, rounded (96 → 15, 120 → 12).
qint16 twipsPerPixelFor(double logicalDpi);

// Holds the lock that keeps a second copy from running on the same program folder.
// The lock goes with the process, so a crashed copy does not block the next start.
class SingleInstance {
public:
    explicit SingleInstance(const QString &appPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;
    bool acquired() const { return m_acquired; }

private:
    QLockFile *m_lock;
    bool m_acquired = false;
};

enum class PrepareResult { Ready, StoreFailed };

// Expands an archive left by a download (after asking), opens both stores, reads the
// advertiser code and prunes the advertisement pictures. Needs g_AppPath.
// A store that cannot be opened is reported in a message; the caller then ends.
PrepareResult PrepareData();
