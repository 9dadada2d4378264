#include "HttpTransfer.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace {

// Failures of the transfer itself, numbered after the network's own errors.
constexpr int tooLargeError = 9001;
constexpr int cutShortError = 9002;
constexpr int writeError = 9003;
constexpr int badAddressError = 9004;
constexpr int httpStatusError = 9005;

} // namespace

HttpTransfer::HttpTransfer(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply *reply, QAuthenticator *authenticator) {
                // One try with the credentials; a server that asks again refuses them.
                if (reply != m_reply || m_authAttempts++ > 0 || m_user.isEmpty())
                    return;
                authenticator->setUser(m_user);
                authenticator->setPassword(m_password);
            });
}

HttpTransfer::~HttpTransfer()
{
    abort();
}

void HttpTransfer::setCredentials(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
}

void HttpTransfer::setTimeoutSeconds(int seconds)
{
    m_timeoutSeconds = seconds;
}

void HttpTransfer::setMaxBytes(qint64 bytes)
{
    m_maxBytes = bytes;
}

bool HttpTransfer::getToFile(const QUrl &url, const QString &path)
{
    if (busy())
        return false;
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_errorNumber = writeError;
        m_errorText = m_file->errorString();
        m_file.reset();
        return false;
    }
    return start(url);
}

bool HttpTransfer::getToText(const QUrl &url)
{
    if (busy())
        return false;
    m_file.reset();
    return start(url);
}

bool HttpTransfer::start(const QUrl &url)
{
    m_text.clear();
    m_received = 0;
    m_authAttempts = 0;
    m_succeeded = false;
    m_failed = false;
    m_errorNumber = 0;
    m_errorText.clear();
    m_state = Running;
    Q_EMIT stateChanged(m_state);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Reported like any other failure, once the caller is ready to hear of it.
        fail(badAddressError, QStringLiteral("the address is not an http or https address"));
        QTimer::singleShot(0, this, [this] { finish(false); });
        return true;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(m_timeoutSeconds * 1000);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (m_maxBytes > 0 && length.isValid() && length.toLongLong() > m_maxBytes) {
            fail(tooLargeError, QStringLiteral("the file is larger than %1 bytes").arg(m_maxBytes));
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64, qint64 total) { Q_EMIT progress(m_received, total); });
    return true;
}

void HttpTransfer::onReadyRead()
{
    if (!m_reply || m_failed)
        return;
    const QByteArray data = m_reply->readAll();
    m_received += data.size();
    if (m_maxBytes > 0 && m_received > m_maxBytes) {
        fail(tooLargeError, QStringLiteral("the file is larger than %1 bytes").arg(m_maxBytes));
        m_reply->abort();
        return;
    }
    if (m_file) {
        if (m_file->write(data) != data.size()) {
            fail(writeError, m_file->errorString());
            m_reply->abort();
        }
    } else {
        m_text.append(data);
    }
}

void HttpTransfer::onFinished()
{
    if (!m_reply)
        return;
    onReadyRead();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!m_failed && m_reply->error() != QNetworkReply::NoError)
        fail(int(m_reply->error()), m_reply->errorString());
    else if (!m_failed && (status < 200 || status > 299))
        fail(httpStatusError, QStringLiteral("the server answered %1").arg(status));
    else if (!m_failed && length.isValid() && length.toLongLong() != m_received)
        fail(cutShortError, QStringLiteral("the transfer was cut short (%1 of %2 bytes)").arg(m_received).arg(length.toLongLong()));
    m_reply->deleteLater();
    m_reply = nullptr;
    if (!m_failed && m_file && !m_file->commit())
        fail(writeError, m_file->errorString());
    finish(!m_failed);
}

void HttpTransfer::fail(int number, const QString &text)
{
    if (m_failed)
        return;
    m_failed = true;
    m_errorNumber = number;
    m_errorText = text;
}

void HttpTransfer::finish(bool ok)
{
    if (m_state != Running)
        return;
    if (m_file) {
        if (!ok)
            m_file->cancelWriting();
        m_file.reset();
    }
    m_succeeded = ok;
    m_state = Ended;
    Q_EMIT stateChanged(m_state);
    m_state = AtRest;
    Q_EMIT stateChanged(m_state);
}

void HttpTransfer::abort()
{
    if (m_reply) {
        // A cancel ends quietly: no notification of an end, nothing written.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    if (m_state != AtRest) {
        m_state = AtRest;
        Q_EMIT stateChanged(m_state);
    }
}
