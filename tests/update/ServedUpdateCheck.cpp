// The local release server as the README has it tried, checked against a running
// ./scripts/serve-update: the notice and the archive come with the download's user name and
// password and not without them, and the download window installs the next round into a copy
// of the build's sample folder, which the next start shows. ./scripts/test starts the server,
// runs this with VELTRIO_UPDATE_URL (the server's address) and VELTRIO_UPDATE_ROUND (the round
// it serves), and stops it.

#include "comyoso.h"
#include "frmMain.h"
#include "Globals.h"
#include "HttpTransfer.h"
#include "Messages.h"
#include "ProgramEnd.h"
#include "ProgramShell.h"
#include "Settings.h"
#include "TestFolder.h"
#include "TopLevelWindows.h"
#include "UpdateRules.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

class ServedUpdateCheck : public QObject {
    Q_OBJECT

private:
    QUrl m_server;
    int m_round = 0;
    DownloadSettings m_settings; // the program's own, as a first start writes them

    QUrl address(const QString &path) const { return m_server.resolved(QUrl(path)); }

    // Fetches a file of the server as the download window does; returns the transfer once it
    // ended.
    std::unique_ptr<HttpTransfer> fetch(const QString &path, const QString &user, const QString &password)
    {
        auto transfer = std::make_unique<HttpTransfer>();
        transfer->setCredentials(user, password);
        transfer->setMaxBytes(maxDownloadBytes);
        transfer->getToText(address(path));
        // The transfer's own limits end it well before this.
        if (!QTest::qWaitFor([&transfer] { return transfer->state() == HttpTransfer::AtRest; }, 120000))
            transfer->abort();
        return transfer;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = QUrl(qEnvironmentVariable("VELTRIO_UPDATE_URL"));
        m_round = qEnvironmentVariableIntValue("VELTRIO_UPDATE_ROUND");
        QVERIFY2(m_server.isValid() && !m_server.host().isEmpty(), "VELTRIO_UPDATE_URL names no server");
        QVERIFY(m_round > 1);
        TestFolder fresh;
        g_AppPath = fresh.path() + QLatin1Char('/');
        m_settings = readDownloadSettings();
        resetProgramState();
    }

    void theServerAsksForTheDownloadsSignIn()
    {
        const DownloadSettings &settings = m_settings;
        const auto notice = fetch(QStringLiteral("/partnerdata/veltrio.txt"), settings.user, settings.password);
        QVERIFY2(notice->succeeded(), qPrintable(notice->errorDetail()));
        QVERIFY(decodeNotice(notice->text()).contains(QStringLiteral("第%1回 toto のデータを提供しています。").arg(m_round)));
        const auto archive = fetch(QStringLiteral("/partnerdata/veltrio.lzh"), settings.user, settings.password);
        QVERIFY2(archive->succeeded(), qPrintable(archive->errorDetail()));
        QVERIFY(archive->text().size() > 100000);

        for (const auto &[user, password] : {std::pair{QString(), QString()}, std::pair{settings.user, QStringLiteral("wrong")}}) {
            const auto refused = fetch(QStringLiteral("/partnerdata/veltrio.txt"), user, password);
            QVERIFY(!refused->succeeded());
            QCOMPARE(refused->errorNumber(), int(QNetworkReply::AuthenticationRequiredError));
            QCOMPARE(refused->errorText(), QStringLiteral("サーバーがユーザー名またはパスワードを受け付けませんでした。"));
            QVERIFY2(refused->errorDetail().contains(QStringLiteral("401")) || refused->errorDetail().contains(QStringLiteral("uthentication")),
                     qPrintable(refused->errorDetail()));
        }
    }

    void theDownloadWindowInstallsTheServedRound()
    {
        TestFolder folder;
        const QDir sample(QStringLiteral(VELTRIO_SAMPLE_DIR));
        for (const QString &name : sample.entryList(QDir::Files))
            QVERIFY(QFile::copy(sample.filePath(name), folder.file(name)));
        g_AppPath = folder.path() + QLatin1Char('/');
        {
            const std::unique_ptr<QSettings> settings = openSettings();
            settings->setValue(SettingsKey::downloadArchiveUrl, address(QStringLiteral("/partnerdata/veltrio.lzh")).toString());
            settings->setValue(SettingsKey::downloadNoticeUrl, address(QStringLiteral("/partnerdata/veltrio.txt")).toString());
        }
        bool ended = false;
        setProgramEndHook([&ended] { ended = true; });
        QPointer<frmMain> window;
        setWindowShownHook([&window](QWidget *shown) {
            if (auto *download = qobject_cast<frmMain *>(shown))
                window = download;
        });
        QVERIFY(Main({folder.path(), {}}));
        QVERIFY(g_Kaisaikai < m_round);
        // The program's end deletes it.
        QPointer<comyoso> main;
        for (QWidget *shown : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<comyoso *>(shown); found && found->isVisible())
                main = found;
        QVERIFY(main);
        main->findChild<QAction *>(QStringLiteral("download"))->trigger();
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("bGet")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QCOMPARE(shownMessages().constLast().request.title, QStringLiteral("検査完了"));

        delete window;
        delete main;
        deleteTopLevelWindows();
        endProgram();
        resetProgramState();
        resetProgramEnd();
        setProgramEndHook({});
        QVERIFY(Main({folder.path(), {}}));
        QCOMPARE(int(g_Kaisaikai), m_round);
        for (QWidget *shown : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<comyoso *>(shown); found && found->isVisible())
                QCOMPARE(found->findChild<QLabel *>(QStringLiteral("L_kai"))->text(), QStringLiteral("第%1回").arg(m_round));
        deleteTopLevelWindows();
        endProgram();
        resetProgramState();
    }
};

QTEST_MAIN(ServedUpdateCheck)
#include "ServedUpdateCheck.moc"
