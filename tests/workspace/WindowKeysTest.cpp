#include "ChosenPrinter.h"
#include "comyoso.h"
#include "Conditions.h"
#include "frmSource.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "Messages.h"
#include "ProgramShell.h"
#include "RoundCard.h"
#include "Store.h"
#include "TestFolder.h"
#include "TopLevelWindows.h"
#include "WebLinks.h"
#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// How a window is left.
enum class Way {
    AltM,     // its 戻る(&M) menu by the mnemonic
    Esc,      // Esc on the control that has the focus
    CloseBox, // the window system's close request, as from the close box
    Button,   // its own close button (閉じる, OK), pressed from the keyboard
};

} // namespace

Q_DECLARE_METATYPE(Way)

namespace {

QString wayName(Way way)
{
    switch (way) {
    case Way::AltM:
        return QStringLiteral("Alt+M");
    case Way::Esc:
        return QStringLiteral("Esc");
    case Way::CloseBox:
        return QStringLiteral("close box");
    case Way::Button:
        return QStringLiteral("button");
    }
    return {};
}

// A key as the user presses it on the active window: a key with Alt goes to the window, whose
// menu bar takes its mnemonic; any other key to the control that has the focus.
void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *window = widget->window();
    QWidget *focus = window->focusWidget();
    QTest::keyClick(modifiers.testFlag(Qt::AltModifier) || !focus ? window : focus, key, modifiers);
}

// The focused control of the window, to be pressed by Space.
void pressButton(QAbstractButton *button)
{
    button->setFocus(Qt::TabFocusReason);
    press(button, Qt::Key_Space);
}

QWidget *visibleWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

QTableWidget *grid(QWidget *window, const char *name)
{
    return window->findChild<QTableWidget *>(QString::fromLatin1(name));
}

// What the card shows: each outcome cell chosen or not, and the price.
QString cardState(comyoso *main)
{
    const QTableWidget *card = grid(main, "Spread1");
    const Prediction shown = cardPrediction(card);
    QString state;
    for (int row = cardFirstMatchRow; row <= cardLastMatchRow; ++row) {
        for (int outcome = 0; outcome < 3; ++outcome)
            state += shown[std::size_t(row - cardFirstMatchRow)][std::size_t(outcome)] ? QLatin1Char('x')
                                                                                       : QLatin1Char('.');
        state += QLatin1Char(' ');
    }
    return state + main->findChild<QLabel *>(QStringLiteral("Label1"))->text();
}

} // namespace

// Every window the main window opens is opened and left from the keyboard, through the
// window system, as modal as a user sees it.
class WindowKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;
    QPointer<comyoso> m_main;

    // The program on a copy of the sample folder, its main window active.
    bool start()
    {
        const QDir sample(QStringLiteral(VELTRIO_SAMPLE_DIR));
        for (const QString &name : sample.entryList(QDir::Files))
            if (!QFile::copy(sample.filePath(name), m_folder->file(name)))
                return false;
        if (!Main({m_folder->path(), {}}))
            return false;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *main = qobject_cast<comyoso *>(window); main && main->isVisible())
                m_main = main;
        return m_main && QTest::qWaitForWindowActive(m_main);
    }

    // Runs `open`, which waits while the window it opens is open, as for every modal window;
    // once the window `name` is shown and active, `inside` acts on it. A window that is still
    // open long after is closed by force so that the test goes on; false then, and false when
    // the window never came.
    static bool whileOpen(const QString &name, const std::function<void()> &open,
                          const std::function<void(QWidget *)> &inside)
    {
        bool acted = false;
        bool stuck = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *active = QApplication::activeWindow();
            if (!active || active->objectName() != name || !active->isVisible())
                return;
            poll.stop();
            acted = true;
            inside(active);
        });
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            poll.stop();
            if (QWidget *window = visibleWindow(name)) {
                stuck = true;
                window->hide();
                window->deleteLater();
            }
        });
        poll.start();
        rescue.start(15000);
        open();
        return acted && !stuck;
    }

    static void leave(QWidget *window, Way way)
    {
        switch (way) {
        case Way::AltM:
            press(window, Qt::Key_M, Qt::AltModifier);
            break;
        case Way::Esc:
            press(window, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            window->windowHandle()->close();
            break;
        case Way::Button:
            if (auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(
                    window->objectName() == QLatin1String("frmAbout") ? "cmdOK" : "Command1")))
                pressButton(button);
            break;
        }
    }

    // A fresh copy of the sample folder and a new start on it.
    void restart()
    {
        delete m_main;
        deleteTopLevelWindows();
        endProgram();
        resetProgramState();
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(start());
    }

    // The current round's saved outcomes and amount.
    static QString savedPrediction()
    {
        QString saved;
        Statement row = g_UserDB.query(
            QStringLiteral("SELECT 勝, 分, 負 FROM toto予想 WHERE 開催回 = ? ORDER BY toto番号"), {int(g_Kaisaikai)});
        while (row.next())
            saved += row.value(0).toString() + row.value(1).toString() + row.value(2).toString() + QLatin1Char(' ');
        return saved + g_UserDB.scalar(QStringLiteral("SELECT 購入金額 FROM toto購入金額 WHERE 開催回 = ?"),
                                       {int(g_Kaisaikai)}).toString();
    }

    QByteArray userStore() const { return m_folder->contents().value(g_UserStoreName); }
    QByteArray settingsFile() const { return m_folder->contents().value(QStringLiteral("Veltrio.ini")); }

    // Every outcome of the card chosen as home win, so that the expansion can open.
    void predictHomeWins()
    {
        QTableWidget *card = grid(m_main, "Spread1");
        card->setFocus(Qt::TabFocusReason);
        for (int row = cardFirstMatchRow; row <= cardLastMatchRow; ++row) {
            card->setCurrentCell(row - 1, 3);
            press(card, Qt::Key_Delete);
            press(card, Qt::Key_1);
        }
    }

private Q_SLOTS:
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9)); }

    void init()
    {
        clearShownMessages();
        m_folder = std::make_unique<TestFolder>();
        setWebPageOpener([](const QUrl &) { return true; });
    }

    void cleanup()
    {
        delete m_main;
        deleteTopLevelWindows();
        endProgram();
        resetProgramState();
        setWebPageOpener({});
        setInstalledPrintersHook({});
        m_folder.reset();
        clearShownMessages();
    }

    // The card from the keys: the cursor goes by the arrows, 1 0 2 (main keys or keypad) and
    // Space toggle, Delete clears; the same prediction clicked gives the same card, price
    // and saved rows.
    void aPredictionTypedIsThePredictionClicked()
    {
        // Each match's outcomes as the mark sheet's digits.
        const QStringList wanted{QStringLiteral("1"),  QStringLiteral("10"), QStringLiteral("102"), QStringLiteral("2"),
                                 QStringLiteral("0"),  QStringLiteral("12"), QStringLiteral("1"),   QStringLiteral("02"),
                                 QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("0"),   QStringLiteral("1"),
                                 QStringLiteral("2")};

        QVERIFY(start());
        QTableWidget *card = grid(m_main, "Spread1");
        QCOMPARE(QApplication::focusWidget(), card);
        // The prediction saved before goes, match by match, from the top.
        for (int m = 0; m < 13; ++m) {
            press(card, Qt::Key_Delete);
            press(card, Qt::Key_Down);
        }
        QCOMPARE(card->currentRow() + 1, cardLastMatchRow);
        for (int m = 0; m < 12; ++m)
            press(card, Qt::Key_Up);
        QCOMPARE(cardState(m_main), QStringLiteral("... ... ... ... ... ... ... ... ... ... ... ... ... 0"));
        for (int m = 0; m < 13; ++m) {
            if (m == 5) {
                // Home win by its digit, away win by Space on its cell.
                press(card, Qt::Key_1);
                press(card, Qt::Key_Right);
                press(card, Qt::Key_Right);
                press(card, Qt::Key_Space);
                press(card, Qt::Key_Left);
                press(card, Qt::Key_Left);
            } else {
                for (const QChar digit : wanted.at(m))
                    QTest::keyClick(card, Qt::Key(Qt::Key_0 + digit.digitValue()),
                                    m == 2 ? Qt::KeypadModifier : Qt::NoModifier);
            }
            press(card, Qt::Key_Down);
        }
        const QString typed = cardState(m_main);
        // Three doubles and a triple: 100 × 2³ × 3.
        QCOMPARE(typed.section(QLatin1Char(' '), -1), QStringLiteral("2400"));
        press(m_main, Qt::Key_E, Qt::AltModifier);
        const QString typedRows = savedPrediction();

        restart();
        for (int m = 0; m < 13; ++m) {
            QTableWidget *clicked = grid(m_main, "Spread1");
            const QRect cell = clicked->visualRect(clicked->model()->index(cardFirstMatchRow + m - 1, 6));
            QTest::mouseClick(clicked->viewport(), Qt::LeftButton, {}, cell.center());
            const QString digits = QStringLiteral("102");
            for (int outcome = 0; outcome < 3; ++outcome) {
                auto *box = m_main->findChild<QCheckBox *>(QStringLiteral("SSCheck1_%1").arg(outcome));
                if (box->isChecked() != wanted.at(m).contains(digits.at(outcome)))
                    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            }
        }
        QCOMPARE(cardState(m_main), typed);
        press(m_main, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(savedPrediction(), typedRows);
    }

    // A key on the card changes the picked match's boxes too, and Enter picks the match under
    // the cursor as its 選択 button does.
    void theKeysAndThePickedMatchAgree()
    {
        QVERIFY(start());
        QTableWidget *card = grid(m_main, "Spread1");
        card->setCurrentCell(4, 3);
        press(card, Qt::Key_Return);
        auto *draw = m_main->findChild<QCheckBox *>(QStringLiteral("SSCheck1_1"));
        QVERIFY(draw->isVisible());
        const bool before = draw->isChecked();
        press(card, Qt::Key_0);
        QCOMPARE(draw->isChecked(), !before);
        QCOMPARE(cardPrediction(card)[5 - cardFirstMatchRow][1], !before);
        // Another match changes only its own cells.
        press(card, Qt::Key_Down);
        press(card, Qt::Key_0);
        QCOMPARE(draw->isChecked(), !before);
        // The mark moves on from the keys as from a click.
        auto *mark = m_main->findChild<QLabel *>(QStringLiteral("Label4"));
        const QString markBefore = mark->text();
        mark->setFocus(Qt::TabFocusReason);
        press(mark, Qt::Key_Space);
        QVERIFY(mark->text() != markBefore);
        QCOMPARE(GetCellText(card, 7, 5), mark->text());
    }

    // Tab from the card goes through the visible controls in reading order and never scrolls
    // the card: its clubs stay in view.
    void tabNeverScrollsTheCard()
    {
        QVERIFY(start());
        QTableWidget *card = grid(m_main, "Spread1");
        const QRect button = card->visualRect(card->model()->index(1, 6));
        QTest::mouseClick(card->viewport(), Qt::LeftButton, {}, button.center());
        QCOMPARE(QApplication::focusWidget(), card);
        QStringList order;
        for (int i = 0; i < 13; ++i) {
            press(m_main, Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus && focus->isVisible() && focus->window() == m_main);
            order << focus->objectName();
        }
        QCOMPARE(order.mid(0, 9), (QStringList{"SSCommand1", "SSCommand2", "memo1", "memo2", "SSCheck1_0", "SSCheck1_1",
                                               "SSCheck1_2", "Label4", "v2Spread2"}));
        for (int i = 0; i < 13 + 30 && QApplication::focusWidget() != card; ++i)
            press(m_main, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), card);
        press(m_main, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != card);
        press(m_main, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), card);

        QCOMPARE(card->horizontalScrollBar()->value(), 0);
        QCOMPARE(card->verticalScrollBar()->value(), 0);
        const QRect view = card->viewport()->rect();
        for (int col = 1; col <= 3; ++col) {
            const QRect cell = card->visualRect(card->model()->index(1, col - 1));
            QVERIFY2(view.contains(cell), qPrintable(QStringLiteral("column %1 of match 1 out of view").arg(col)));
        }
        QVERIFY(!GetCellText(card, 2, 2).isEmpty());
    }

    void everyWayOutDoesWhatBackDoes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Way>("way");
        const auto add = [](const char *window, const QList<Way> &ways) {
            for (Way way : ways)
                QTest::addRow("%s %s", window, qPrintable(wayName(way))) << QString::fromLatin1(window) << way;
        };
        const QList<Way> all{Way::AltM, Way::Esc, Way::CloseBox};
        for (const char *window : {"frmyosoB", "frmyoso", "user_frm", "frmSindan", "kekka", "frmPrint", "frmOdds",
                                   "frmReduce", "frmMain", "frmRuler", "frmSource"})
            add(window, all);
        add("tokutenFrm", {Way::Esc, Way::Button});
        add("frmAbout", {Way::Esc, Way::CloseBox, Way::Button});
    }

    // Opened by its mnemonic (or its button), left by Alt+M, Esc or the close box: the program
    // lives on, the card keeps what was entered, and the window did what its 戻る does.
    void everyWayOutDoesWhatBackDoes()
    {
        QFETCH(QString, window);
        QFETCH(Way, way);
        // A printer of the system's, which the measuring window needs.
        setInstalledPrintersHook([] { return InstalledPrinters{{QStringLiteral("テストプリンタ")}, QStringLiteral("テストプリンタ")}; });
        QVERIFY(start());
        // A prediction entered and not yet saved; the expansion needs every match predicted.
        QTableWidget *card = grid(m_main, "Spread1");
        if (window == QLatin1String("frmOdds") || window == QLatin1String("frmReduce"))
            predictHomeWins();
        card->setFocus(Qt::TabFocusReason);
        card->setCurrentCell(2, 4);
        press(card, Qt::Key_0);
        const QString entered = cardState(m_main);
        const QByteArray storeBefore = userStore();
        const QByteArray settingsBefore = settingsFile();
        bool storesNothing = true;

        const auto opened = [&](Qt::Key mnemonic, const std::function<void(QWidget *)> &inside = {}) {
            return whileOpen(window, [&] { press(m_main, mnemonic, Qt::AltModifier); }, [&](QWidget *shown) {
                if (inside)
                    inside(shown);
                leave(shown, way);
            });
        };

        if (window == QLatin1String("frmyosoB")) {
            storesNothing = false;
            QVERIFY(opened(Qt::Key_B, [](QWidget *shown) { SetCellText(grid(shown, "Spread1"), 24, 2, QStringLiteral("61")); }));
            QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT HomeSisu FROM U_Sisu WHERE 回=? AND totoNo=1"),
                                     {int(g_Kaisaikai)}).toInt(),
                     61);
            QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT count(*) FROM U_Sisu WHERE 回=?"), {int(g_Kaisaikai)}).toInt(),
                     13);
        } else if (window == QLatin1String("frmyoso")) {
            QVERIFY(opened(Qt::Key_Y));
        } else if (window == QLatin1String("user_frm")) {
            QVERIFY(opened(Qt::Key_U));
        } else if (window == QLatin1String("frmSindan")) {
            QVERIFY(opened(Qt::Key_S));
        } else if (window == QLatin1String("kekka")) {
            QVERIFY(opened(Qt::Key_A));
        } else if (window == QLatin1String("frmPrint")) {
            // Opening it saves the prediction first.
            storesNothing = false;
            QVERIFY(opened(Qt::Key_P, [](QWidget *shown) {
                shown->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("1.5"));
            }));
            QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT 横 FROM U_Print WHERE 識別=1")).toDouble(), 1.5);
        } else if (window == QLatin1String("frmOdds")) {
            storesNothing = false;
            auto *button = m_main->findChild<QAbstractButton *>(QStringLiteral("SSCommand2"));
            QVERIFY(whileOpen(window, [&] { pressButton(button); }, [&](QWidget *shown) {
                shown->findChild<QLineEdit *>(QStringLiteral("HaitouFR"))->setText(QStringLiteral("12345"));
                leave(shown, way);
            }));
            QCOMPARE(readConditions(g_UserDB).value_or(Conditions{}).fromText, QStringLiteral("12345"));
        } else if (window == QLatin1String("frmReduce")) {
            // Leaving keeps the round's system: match 2 a double, one bet for 12 right.
            storesNothing = false;
            QVERIFY(opened(Qt::Key_R));
            QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT 保証 || '/' || length(買い目) FROM U_Reduce WHERE 開催回=?"),
                                     {int(g_Kaisaikai)}).toString(),
                     QStringLiteral("2/13"));
        } else if (window == QLatin1String("frmMain")) {
            // Opening it saves the prediction first; leaving opens both stores again.
            storesNothing = false;
            QVERIFY(opened(Qt::Key_D, [](QWidget *) { QVERIFY(!g_UserDB.isOpen()); }));
            QVERIFY(g_DataDB.isOpen());
            QVERIFY(g_UserDB.isOpen());
        } else if (window == QLatin1String("frmRuler")) {
            // The measuring window hands nothing to the calibration window, which stays open.
            QString correction;
            QVERIFY(whileOpen(QStringLiteral("frmPrint"), [&] { press(m_main, Qt::Key_P, Qt::AltModifier); },
                              [&](QWidget *settings) {
                                  auto *text1 = settings->findChild<QLineEdit *>(QStringLiteral("Text1"));
                                  correction = text1->text();
                                  auto *ruler = settings->findChild<QAbstractButton *>(QStringLiteral("cmdRuler"));
                                  QVERIFY(whileOpen(window, [&] { pressButton(ruler); },
                                                    [&](QWidget *shown) { leave(shown, way); }));
                                  QVERIFY(settings->isVisible());
                                  QCOMPARE(text1->text(), correction);
                                  // The window system gives the focus back; the offscreen one does not.
                                  settings->activateWindow();
                                  QVERIFY(QTest::qWaitForWindowActive(settings));
                                  press(settings, Qt::Key_M, Qt::AltModifier);
                              }));
            QCOMPARE(g_UserDB.scalar(QStringLiteral("SELECT count(*) FROM U_Printer")).toInt(), 0);
            storesNothing = false;
        } else if (window == QLatin1String("frmSource")) {
            QVERIFY(whileOpen(window,
                              [&] { ShowFormCentered(new frmSource(QStringLiteral("お知らせ\r\n"), m_main)); },
                              [&](QWidget *shown) { leave(shown, way); }));
        } else if (window == QLatin1String("tokutenFrm")) {
            // Match 1 picked from the keys, then the panel's scorers button.
            card->setFocus(Qt::TabFocusReason);
            card->setCurrentCell(1, 3);
            press(card, Qt::Key_Return);
            auto *scorers = m_main->findChild<QWidget *>(QStringLiteral("SSPanel1"))
                                ->findChild<QAbstractButton *>(QStringLiteral("Command1"));
            QVERIFY(scorers->isVisible());
            QVERIFY(whileOpen(window, [&] { pressButton(scorers); }, [&](QWidget *shown) { leave(shown, way); }));
        } else if (window == QLatin1String("frmAbout")) {
            QVERIFY(whileOpen(window,
                              [&] {
                                  press(m_main, Qt::Key_H, Qt::AltModifier);
                                  QMenu *help = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                                  QVERIFY(help);
                                  QTest::keyClick(help, Qt::Key_V);
                              },
                              [&](QWidget *shown) { leave(shown, way); }));
        } else {
            QFAIL("no such window");
        }

        QVERIFY(!visibleWindow(window));
        QVERIFY(m_main);
        QVERIFY(m_main->isVisible());
        QCOMPARE(cardState(m_main), entered);
        if (storesNothing) {
            QCOMPARE(userStore(), storeBefore);
            QCOMPARE(settingsFile(), settingsBefore);
        }
        // The window is gone once the event loop has run, and the program goes on.
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(WindowKeysTest)
#include "WindowKeysTest.moc"
