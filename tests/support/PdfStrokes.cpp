#include "PdfStrokes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

QString popplerTool(const char *name)
{
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (tool.isEmpty())
        qFatal("%s is missing: install poppler-utils (scripts/setup does)", name);
    return tool;
}

} // namespace

QList<PdfStroke> strokesOfPdf(const QString &pdf)
{
    const QString tool = popplerTool("pdftocairo");
    const QString svg = pdf + QStringLiteral(".svg");
    QFile::remove(svg);
    if (QProcess::execute(tool, {QStringLiteral("-svg"), pdf, svg}) != 0)
        return {};
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // Each stroke: <path style="...stroke-width:W;..." d="M x1 y1 L x2 y2 " transform="matrix(a,0,0,d,e,f)"/>
    static const QRegularExpression path(QStringLiteral(
        R"re(<path style="[^"]*stroke-width:([\d.]+);[^"]*" d="M ([-\d.]+) ([-\d.]+) L ([-\d.]+) ([-\d.]+) ?" )re"
        R"re(transform="matrix\(([-\d.]+),0,0,([-\d.]+),([-\d.]+),([-\d.]+)\)"/>)re"));
    constexpr double mmPerPoint = 25.4 / 72.0;
    QList<PdfStroke> strokes;
    for (const QRegularExpressionMatch &m : path.globalMatch(text)) {
        const auto n = [&m](int i) { return m.captured(i).toDouble(); };
        const double a = n(6), d = n(7), e = n(8), f = n(9);
        strokes << PdfStroke{QLineF((a * n(2) + e) * mmPerPoint, (d * n(3) + f) * mmPerPoint,
                                    (a * n(4) + e) * mmPerPoint, (d * n(5) + f) * mmPerPoint),
                             n(1) * a * mmPerPoint};
    }
    return strokes;
}

QString strokeMismatch(const QList<PdfStroke> &strokes, const QList<QLineF> &expected, double toleranceMm)
{
    const auto describe = [](const QLineF &line) {
        return QStringLiteral("(%1, %2)-(%3, %4)").arg(line.x1()).arg(line.y1()).arg(line.x2()).arg(line.y2());
    };
    for (qsizetype i = 0; i < std::min(strokes.size(), expected.size()); ++i) {
        const QLineF got = strokes.at(i).line;
        const QLineF want = expected.at(i);
        if (std::abs(got.x1() - want.x1()) > toleranceMm || std::abs(got.y1() - want.y1()) > toleranceMm
            || std::abs(got.x2() - want.x2()) > toleranceMm || std::abs(got.y2() - want.y2()) > toleranceMm)
            return QStringLiteral("stroke %1 is at %2, expected %3").arg(i).arg(describe(got), describe(want));
    }
    if (strokes.size() != expected.size())
        return QStringLiteral("%1 strokes, expected %2").arg(strokes.size()).arg(expected.size());
    return {};
}

QString textOfPdf(const QString &pdf)
{
    QProcess process;
    process.start(popplerTool("pdftotext"), {pdf, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
