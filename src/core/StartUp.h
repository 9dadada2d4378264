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
    enum class Status {
        Acquired,
        HeldByOtherCopy, // a running copy holds the lock
        Failed,          // the lock could not be made: see failureReason()
    };

    explicit SingleInstance(const QString &appPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;
    bool acquired() const { return m_status == Status::Acquired; }
    Status status() const { return m_status; }
    // Why the lock could not be made (a missing or read-only folder, a full disk ...).
    const QString &failureReason() const { return m_reason; }

private:
    QLockFile *m_lock;
    Status m_status = Status::Failed;
    QString m_reason;
};

enum class PrepareResult { Ready, StoreFailed };

// Installs an archive left by a download (after asking), opens both stores, reads the
// advertiser code and prunes the advertisement pictures. Needs g_AppPath.
// A store that cannot be opened is reported in a message; the caller then ends. An archive
// that cannot be installed, or advertisements that cannot be read, are reported and start-up
// goes on with what is there.
PrepareResult PrepareData();
