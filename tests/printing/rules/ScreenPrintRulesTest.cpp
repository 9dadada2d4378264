#include "ScreenPrintRules.h"

#include <gtest/gtest.h>

TEST(ScreenPrintPlacement, TheImageFillsThePrintableAreaAsItsProportionsAllowCentred)
{
    const struct {
        QSizeF image;
        QRectF printable;
        QRectF placed;
    } cases[] = {
        // A landscape window on a landscape page with margins: the height decides.
        {{800, 580}, {100, 50, 2900, 2000}, {100 + (2900 - 800 * 2000.0 / 580) / 2, 50, 800 * 2000.0 / 580, 2000}},
        // On a portrait page the width decides.
        {{800, 580}, {0, 0, 2000, 2900}, {0, (2900 - 1450) / 2.0, 2000, 1450}},
        // A small page shrinks the image.
        {{800, 600}, {10, 10, 400, 300}, {10, 10, 400, 300}},
        {{0, 580}, {0, 0, 100, 100}, {}},
        {{800, 580}, {0, 0, 0, 100}, {}},
    };
    for (const auto &c : cases) {
        const QRectF placed = fitImageRect(c.image, c.printable);
        EXPECT_NEAR(placed.x(), c.placed.x(), 1e-9);
        EXPECT_NEAR(placed.y(), c.placed.y(), 1e-9);
        EXPECT_NEAR(placed.width(), c.placed.width(), 1e-9);
        EXPECT_NEAR(placed.height(), c.placed.height(), 1e-9);
        if (!placed.isEmpty()) {
            EXPECT_TRUE(c.printable.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(placed));
        }
    }
}

TEST(ScreenPrintPlacement, ThePrinterKeepsAtLeastItsOwnMargins)
{
    const QRectF paper(0, 0, 842, 595);
    EXPECT_EQ(printableArea(paper, QMarginsF(), QMarginsF()), paper);
    EXPECT_EQ(printableArea(paper, QMarginsF(10, 10, 10, 10), QMarginsF(12, 5, 0, 20)),
              QRectF(12, 10, 842 - 12 - 10, 595 - 10 - 20));
}

TEST(ScreenPrintErrorBox, CodeAndDescriptionOnTwoLines)
{
    EXPECT_EQ(screenPrintErrorText(3, QStringLiteral("プリンタの準備ができていません。")),
              QStringLiteral("コード\t：3\n内  容\t：プリンタの準備ができていません。"));
    for (const int code : {ScreenPrintError::noImage, ScreenPrintError::printerMissing,
                           ScreenPrintError::printerNotReady, ScreenPrintError::printFailed}) {
        EXPECT_FALSE(screenPrintErrorDescription(code).isEmpty());
        EXPECT_FALSE(screenPrintErrorDescription(code).contains(QLatin1Char('\n')));
    }
}

TEST(ScreenPrintFile, AScreenPrintHasAPdfFileOfItsOwn)
{
    EXPECT_EQ(screenPrintPdfPath(QStringLiteral("/tmp/out/bets.pdf")), QStringLiteral("/tmp/out/bets-画面印刷.pdf"));
    EXPECT_EQ(screenPrintPdfPath(QStringLiteral("/tmp/out/bets")), QStringLiteral("/tmp/out/bets-画面印刷"));
}
