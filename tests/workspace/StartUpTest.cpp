#include "comyoso.h"
#include "frmSplash.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "Messages.h"
#include "ProgramShell.h"
#include "StartUp.h"
#include "TestFolder.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(MsgResult)

class StartUpTest : public QObject {
    Q_OBJECT

private:
    QList<QWidget *> m_shown;
    std::unique_ptr<TestFolder> m_folder;

    comyoso *mainWindow() const
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *main = qobject_cast<comyoso *>(window); main && main->isVisible())
                return main;
        return nullptr;
    }

    QString lastMessageText() const
    {
        return shownMessages().isEmpty() ? QString() : shownMessages().constLast().request.text;
    }

    bool start(const TestFolder &folder) { return Main({folder.path(), {}}); }

private Q_SLOTS:
    void init()
    {
        clearShownMessages();
        m_shown.clear();
        m_folder = std::make_unique<TestFolder>();
        setWindowShownHook([this](QWidget *window) { m_shown << window; });
    }

    void cleanup()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (!window->parentWidget())
                windows << window;
        qDeleteAll(windows);
        endProgram();
        resetProgramState();
        m_folder.reset();
        QVERIFY(pendingMessageAnswers() == 0);
        clearShownMessages();
    }

    void japaneseFontsAreInstalled()
    {
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains(QStringLiteral("IPAGothic")));
        QVERIFY(families.contains(QStringLiteral("IPAPGothic")));
        const QFontMetrics metrics(QFont(QStringLiteral("IPAPGothic"), 9));
        for (const QChar c : QStringLiteral("第回円選択ホーム"))
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }

    void firstStartCreatesTheUserStoreAndShowsTheRound()
    {
        TestFolder &folder = *m_folder;
        folder.writeDataStore(12, 2002);
        QVERIFY(start(folder));
        QVERIFY(shownMessages().isEmpty());
        QVERIFY(QFile::exists(folder.file(QStringLiteral("totoUser.mdb"))));
        QCOMPARE(g_AppPath, folder.path() + QLatin1Char('/'));
        QCOMPARE(int(g_Kaisaikai), 12);
        QCOMPARE(int(g_KaisaiYear), 2002);
        QVERIFY(g_UserDB.hasTable(QStringLiteral("U_Print")));
        QVERIFY(g_UserDB.hasTable(QStringLiteral("U_Sisu")));

        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown.at(0)->objectName(), QStringLiteral("frmSplash"));
        QCOMPARE(m_shown.at(1)->objectName(), QStringLiteral("comyoso"));
        QVERIFY(openSplash() == nullptr || !openSplash()->isVisible());

        comyoso *main = mainWindow();
        QVERIFY(main);
        QCOMPARE(main->centralWidget()->size(), QSize(800, 560));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("L_kai"))->text(), QStringLiteral("第12回"));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("L_kikan"))->text(),
                 QStringLiteral("９月７日（土）～９月１３日（金）"));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("L_kekka"))->text(),
                 QStringLiteral("結果発表　９月１６日（月）"));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QString());
        auto *years = main->findChild<QComboBox *>(QStringLiteral("Combo1"));
        QCOMPARE(years->count(), 3);
        QCOMPARE(years->itemText(0), QStringLiteral("2002"));
        QCOMPARE(years->currentText(), QStringLiteral("2002"));
        QVERIFY(!main->findChild<QWidget *>(QStringLiteral("SSPanel1"))->isVisible());
        QCOMPARE(g_HelpFile, g_AppPath + QStringLiteral("Veltrio.html"));

        // The card takes its geometry from the layout table and is read-only but for its buttons.
        auto *card = main->findChild<QTableWidget *>(QStringLiteral("Spread1"));
        QCOMPARE(card->columnWidth(1), 45);
        QCOMPARE(card->rowHeight(13), 15);
        QVERIFY(IsCellLocked(card, 2, 5));
    }

    void storedAmountAndMissingHeaderRowKeepDesignCaptions()
    {
        TestFolder &folder = *m_folder;
        folder.writeDataStore(12, 2002);
        {
            Database data = Database::open(folder.file(g_DataStoreName));
            data.run(QStringLiteral("DELETE FROM totoマスタ"));
            Database user = Database::open(folder.writeUserStore());
            user.run(QStringLiteral("INSERT INTO toto購入金額 (開催回, 購入金額) VALUES (12, 800.0)"));
        }
        QVERIFY(start(folder));
        comyoso *main = mainWindow();
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("L_kai"))->text(), QStringLiteral("第何回"));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("L_kikan"))->text(),
                 QStringLiteral("３月３日（土）～３月９日（金）"));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("800"));
    }

    void unusableStoresEndTheProgramWithAMessage_data()
    {
        QTest::addColumn<QString>("brokenFile");
        QTest::addColumn<bool>("missing");
        QTest::newRow("data store missing") << QStringLiteral("Veltrio.mdb") << true;
        QTest::newRow("data store not a database") << QStringLiteral("Veltrio.mdb") << false;
        QTest::newRow("user store not a database") << QStringLiteral("totoUser.mdb") << false;
    }

    void unusableStoresEndTheProgramWithAMessage()
    {
        QFETCH(QString, brokenFile);
        QFETCH(bool, missing);
        TestFolder &folder = *m_folder;
        folder.writeDataStore();
        const QByteArray junk(2048, 'j');
        QFile::remove(folder.file(brokenFile));
        if (!missing)
            folder.writeFile(brokenFile, junk);

        QVERIFY(!start(folder));
        QCOMPARE(shownMessages().size(), 1);
        const MessageRequest &request = shownMessages().constFirst().request;
        QVERIFY2(request.text.contains(brokenFile), qPrintable(request.text));
        QCOMPARE(request.icon, MsgIcon::Stop);
        QVERIFY(mainWindow() == nullptr);
        QVERIFY(openSplash() == nullptr || !openSplash()->isVisible());
        // Nothing is created or replaced in place of a store that could not be opened.
        if (missing) {
            QVERIFY(!QFile::exists(folder.file(brokenFile)));
        } else {
            QFile file(folder.file(brokenFile));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), junk);
        }
    }

    void archiveLeftByADownload_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<bool>("expanded");
        QTest::newRow("sound, yes") << QStringLiteral("lzh-sound-lv2.lzh") << MsgResult::Yes << true;
        QTest::newRow("sound, no") << QStringLiteral("lzh-sound-lv1.lzh") << MsgResult::No << false;
        QTest::newRow("corrupt") << QStringLiteral("lzh-corrupt.lzh") << MsgResult::Yes << false;
        QTest::newRow("escaping") << QStringLiteral("lzh-escape-parent.lzh") << MsgResult::Yes << false;
        QTest::newRow("link") << QStringLiteral("lzh-symlink.lzh") << MsgResult::Yes << false;
    }

    void archiveLeftByADownload()
    {
        QFETCH(QString, fixture);
        QFETCH(MsgResult, answer);
        QFETCH(bool, expanded);
        TestFolder &folder = *m_folder;
        folder.writeDataStore(12, 2002);
        // The download saves the archive in lower case; it is found all the same.
        folder.copyFixture(fixture, QStringLiteral("veltrio.lzh"));
        folder.writeFile(QStringLiteral("readme.txt"), "old");

        queueMessageAnswers({answer});
        if (answer == MsgResult::Yes && !expanded)
            queueMessageAnswers({MsgResult::Ok});
        QVERIFY(start(folder));

        const MessageRequest &question = shownMessages().constFirst().request;
        QCOMPARE(question.text, QStringLiteral("Veltrio圧縮データの解凍を行います。\nよろしいですか？\n"));
        QCOMPARE(question.title, QStringLiteral("データ解凍確認"));
        QCOMPARE(question.icon, MsgIcon::Question);
        QCOMPARE(question.buttons, MsgButtons::YesNo);

        QFile readme(folder.file(QStringLiteral("readme.txt")));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        if (expanded) {
            QCOMPARE(shownMessages().size(), 1);
            QVERIFY(readme.readAll() != "old");
            QVERIFY(QFile::exists(folder.file(QStringLiteral("sub/inner.txt"))));
            QVERIFY(!QFile::exists(folder.file(QStringLiteral("veltrio.lzh"))));
        } else {
            QCOMPARE(readme.readAll(), QByteArray("old"));
            QVERIFY(QFile::exists(folder.file(QStringLiteral("veltrio.lzh"))));
            if (answer == MsgResult::Yes) {
                QCOMPARE(shownMessages().size(), 2);
                QCOMPARE(lastMessageText(), QStringLiteral("ファイルの解凍に失敗しました。"));
                QCOMPARE(shownMessages().constLast().request.title, QStringLiteral("確認メッセージ"));
            }
        }
        // Either way the program goes on with the stores it has.
        QVERIFY(mainWindow());
        QCOMPARE(int(g_Kaisaikai), 12);
    }

    void advertisementPicturesArePrunedAtStart()
    {
        TestFolder &folder = *m_folder;
        folder.writeDataStore();
        {
            Database user = Database::open(folder.writeUserStore());
            user.run(QStringLiteral("INSERT INTO AD (Advertiser) VALUES ('101')"));
        }
        for (const char *name : {"AD101.gif", "AD001.gif", "ad102.GIF", "banner01.png"})
            folder.writeFile(QString::fromLatin1(name), "GIF89a");
        QVERIFY(start(folder));
        QCOMPARE(g_AdCode, QStringLiteral("101"));
        QCOMPARE(g_AdFile, QStringLiteral("AD101.gif"));
        const QStringList left = QDir(folder.path()).entryList({QStringLiteral("*.gif"), QStringLiteral("*.GIF"),
                                                                QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(left, (QStringList{QStringLiteral("AD101.gif"), QStringLiteral("banner01.png")}));
    }

    void secondCopyIsRefused()
    {
        TestFolder &folder = *m_folder;
        folder.writeDataStore();
        SingleInstance running(appPathFrom(folder.path()));
        QVERIFY(running.acquired());
        QVERIFY(!start(folder));
        QCOMPARE(shownMessages().size(), 1);
        QCOMPARE(lastMessageText(), QStringLiteral("Veltrio2002は複数起動できません"));
        QCOMPARE(shownMessages().constFirst().request.title, QStringLiteral("禁止"));
        QVERIFY(m_shown.isEmpty());
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("totoUser.mdb"))));
    }

    void lockIsReleasedWithItsHolder()
    {
        TestFolder &folder = *m_folder;
        const QString appPath = appPathFrom(folder.path());
        {
            SingleInstance first(appPath);
            QVERIFY(first.acquired());
            SingleInstance second(appPath);
            QVERIFY(!second.acquired());
        }
        SingleInstance again(appPath);
        QVERIFY(again.acquired());
    }

    void closingAsksAndTheExitMenuDoesNot()
    {
        TestFolder &folder = *m_folder;
        folder.writeDataStore();
        QVERIFY(start(folder));
        comyoso *main = mainWindow();

        queueMessageAnswers({MsgResult::No});
        QVERIFY(!main->close());
        QVERIFY(main->isVisible());
        QCOMPARE(lastMessageText(), QStringLiteral("Veltrio2002を終了します。\n\nよろしいですか？\n"));
        const MessageRequest &request = shownMessages().constLast().request;
        QCOMPARE(request.title, QStringLiteral("終了確認"));
        QCOMPARE(request.icon, MsgIcon::Exclamation);
        QCOMPARE(request.defaultButton, MsgResult::No);

        queueMessageAnswers({MsgResult::Yes});
        QVERIFY(main->close());
        endProgram();

        QVERIFY(start(folder));
        clearShownMessages();
        main = mainWindow();
        main->menuBar()->findChild<QAction *>(QStringLiteral("modoru"))->trigger();
        QVERIFY(shownMessages().isEmpty());
        QVERIFY(mainWindow() == nullptr);
    }

    void windowSizesAndModality()
    {
        QCOMPARE(clientSizeFor(QStringLiteral("frmSplash")), QSize(220, 204));
        QCOMPARE(clientSizeFor(QStringLiteral("comyoso")), QSize(800, 560));
        QCOMPARE(clientSizeFor(QStringLiteral("tokutenFrm")), QSize(800, 585));
        QCOMPARE(clientSizeFor(QStringLiteral("frmOdds")), QSize(800, 560));
        QVERIFY(!opensModal(QStringLiteral("frmSplash")));
        QVERIFY(!opensModal(QStringLiteral("comyoso")));
        QVERIFY(opensModal(QStringLiteral("kekka")));

        auto *splash = new frmSplash;
        ShowFormCentered(splash);
        QCOMPARE(splash->size(), QSize(220, 204));
        QCOMPARE(splash->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("1.2.0"));
        QVERIFY(!splash->isModal());
        QTest::keyClick(splash, Qt::Key_Space);
        QTRY_VERIFY(openSplash() == nullptr);
    }

    void modalWindowWaitsUntilClosedAndIsUnloaded()
    {
        // Without a hook, as for a user: the call returns only after the window closed.
        setWindowShownHook({});
        QPointer<QWidget> window = new QWidget;
        window->setObjectName(QStringLiteral("kekka"));
        bool wasModal = false;
        QTimer::singleShot(0, window, [&] {
            wasModal = window->isModal() && window->isVisible();
            window->close();
        });
        ShowFormCentered(window);
        QVERIFY(wasModal);
        QTRY_VERIFY(window.isNull());
    }

    void appPathAndTwips()
    {
        QCOMPARE(appPathFrom(QStringLiteral("/opt/veltrio")), QStringLiteral("/opt/veltrio/"));
        QCOMPARE(appPathFrom(QStringLiteral("/opt/veltrio/")), QStringLiteral("/opt/veltrio/"));
        QCOMPARE(twipsPerPixelFor(96), qint16(15));
        QCOMPARE(twipsPerPixelFor(120), qint16(12));
        QCOMPARE(twipsPerPixelFor(144), qint16(10));
    }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
