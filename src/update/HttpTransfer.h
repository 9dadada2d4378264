#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// One HTTP GET at a time, into a file or into memory, signing in with a user name and a
// password when the server asks. A file is written under a temporary name and takes its
// own name only when the whole body has arrived, so a failed or cancelled transfer leaves
// nothing behind. https is used where the address says so, with certificate errors
// refused; a redirect to a less safe address is refused; a body larger than the limit, a
// body cut short and a transfer idle for longer than the time-out fail.
class HttpTransfer : public QObject {
    Q_OBJECT
public:
    // The states the windows rely on: at rest, running, and ended.
    enum State { AtRest = 0, Running = 1, Ended = 13 };

    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    void setCredentials(const QString &user, const QString &password);
    void setTimeoutSeconds(int seconds);
    void setMaxBytes(qint64 bytes);

    // Start a transfer; false when one is running already or the target cannot be written.
    bool getToFile(const QUrl &url, const QString &path);
    bool getToText(const QUrl &url);
    void abort();

    State state() const { return m_state; }
    bool busy() const { return m_state == Running; }
    // After the end of a transfer: whether it succeeded, the body (of a text transfer), and
    // the failure (a number and a description) otherwise.
    bool succeeded() const { return m_succeeded; }
    const QByteArray &text() const { return m_text; }
    int errorNumber() const { return m_errorNumber; }
    const QString &errorText() const { return m_errorText; }

Q_SIGNALS:
    void progress(qint64 received, qint64 total);
    void stateChanged(int state);

private:
    bool start(const QUrl &url);
    void onReadyRead();
    void onFinished();
    void fail(int number, const QString &text);
    void finish(bool ok);

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_text;
    QString m_user;
    QString m_password;
    int m_timeoutSeconds = 30;
    qint64 m_maxBytes = 0;
    qint64 m_received = 0;
    int m_authAttempts = 0;
    State m_state = AtRest;
    bool m_succeeded = false;
    bool m_failed = false;
    int m_errorNumber = 0;
    QString m_errorText;
};
