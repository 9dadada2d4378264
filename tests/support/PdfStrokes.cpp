#include "PdfStrokes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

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

QString textOfPdf(const QString &pdf)
{
    QProcess process;
    process.start(popplerTool("pdftotext"), {pdf, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
