#include "ReduceCommand.h"

#include "Globals.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "Reduction.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <cstring>

namespace {

constexpr int refused = 2;
constexpr int notWritten = 1;

// The current round and its card from the first folder that holds season data; nothing
// when none does. A store that is there but cannot be read is reported on err.
struct RoundCard {
    std::optional<int> round;
    QList<OddsCardRow> card;
};

RoundCard readRoundCard(const QStringList &folders, QTextStream &err)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(g_DataStoreName);
        if (folder.isEmpty() || !QFileInfo(path).isFile())
            continue;
        try {
            const Database db = Database::open(path);
            Statement row = db.query(QStringLiteral("SELECT 開催回 FROM 開催回"));
            if (!row.next())
                return {};
            const int round = row.value(0).toInt();
            return {round, readOddsCard(db, round)};
        } catch (const StoreError &e) {
            err << QStringLiteral("注意: %1 を読めないため、対戦カードなしで縮小します（%2）")
                       .arg(QDir::toNativeSeparators(path), e.message())
                << '\n';
            return {};
        }
    }
    return {};
}

} // namespace

bool wantsReduce(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--reduce") == 0 || std::strncmp(argv[i], "--reduce=", 9) == 0)
            return true;
    return false;
}

int reduceCommand(const QStringList &arguments, const ReduceFolders &folders, QTextStream &out, QTextStream &err)
{
    auto refuse = [&err](const QString &why) {
        err << why << '\n';
        err.flush();
        return refused;
    };
    QCommandLineParser parser;
    const QCommandLineOption reduceOption(QStringLiteral("reduce"), QString(), QStringLiteral("PREDICTION"));
    const QCommandLineOption prizeOption(QStringLiteral("prize"), QString(), QStringLiteral("1|2|3"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption folderOption(QStringLiteral("folder"), QString(), QStringLiteral("DIR"));
    parser.addOptions({reduceOption, prizeOption, csvOption, folderOption});
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("余分な引数があります: %1").arg(parser.positionalArguments().join(QLatin1Char(' '))));
    if (!parser.isSet(prizeOption))
        return refuse(QStringLiteral("--prize で保証（1、2、3）を指定してください。"));
    bool numeric = false;
    const int prize = parser.value(prizeOption).toInt(&numeric);
    if (!numeric || prize < firstPrize || prize > thirdPrize)
        return refuse(QStringLiteral("--prize は 1（全展開）、2（12試合的中）、3（11試合的中）のどれかです。"));

    QString reason;
    const std::optional<Prediction> chosen = parsePrediction(parser.value(reduceOption), &reason);
    if (!chosen)
        return refuse(reason);
    const QStringList dataFolders = parser.isSet(folderOption)
                                        ? QStringList{parser.value(folderOption)}
                                        : QStringList{folders.programFolder, folders.packageFolder};
    const RoundCard roundCard = readRoundCard(dataFolders, err);
    const Reduction reduction = reducePrediction(*chosen, prize, roundCard.card);
    if (!reduction.refusal.isEmpty())
        return refuse(reduction.refusal);

    if (parser.isSet(csvOption)) {
        const QString failure = writeBetsCsv(parser.value(csvOption), roundCard.round, reduction.bets);
        if (!failure.isEmpty()) {
            err << failure << '\n';
            return notWritten;
        }
    }
    for (const BetDigits &bet : reduction.bets)
        out << betText(bet) << '\n';
    out << reduction.bets.size() << '\n';
    out.flush();
    return 0;
}

int runReduceCommand(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(programTitle());
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const ReduceFolders folders{
        chooseProgramFolder(executableFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
        packagedDataFolder(executableFolder)};
    QTextStream out(stdout);
    QTextStream err(stderr);
    return reduceCommand(QCoreApplication::arguments(), folders, out, err);
}
