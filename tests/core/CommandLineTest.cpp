#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

QStringList line(std::initializer_list<const char *> arguments)
{
    QStringList list{QStringLiteral("veltrio2002")};
    for (const char *argument : arguments)
        list << QString::fromUtf8(argument);
    return list;
}

struct ParseCase {
    const char *what;
    QStringList arguments;
    CommandLine::Action action;
    const char *folder;
    const char *snapshot;
    const char *problem;
};

} // namespace

TEST(CommandLineTest, EachLineIsReadAsItsOptionsSay)
{
    using A = CommandLine::Action;
    const ParseCase cases[] = {
        {"nothing", line({}), A::Start, "", "", ""},
        {"folder", line({"--folder", "/data/v"}), A::Start, "/data/v", "", ""},
        {"folder with =", line({"--folder=/data/v"}), A::Start, "/data/v", "", ""},
        {"both", line({"--snapshot", "shots", "--folder", "f"}), A::Start, "f", "shots", ""},
        {"a folder named like a Qt option", line({"--folder", "-x"}), A::Start, "-x", "", ""},
        {"Qt's own options are left to Qt", line({"-platform", "offscreen", "-style", "fusion"}), A::Start, "", "", ""},
        {"after -- nothing is an option", line({"--", "--nonsense", "--help"}), A::Start, "", "", ""},
        {"help", line({"--help"}), A::Help, "", "", ""},
        {"short help", line({"-h"}), A::Help, "", "", ""},
        {"help wins over a mistake", line({"--nonsense", "--help"}), A::Help, "", "", ""},
        {"help-all is help", line({"--help-all"}), A::Help, "", "", ""},
        {"version", line({"--version"}), A::Version, "", "", ""},
        {"short version", line({"-v", "--folder", "x"}), A::Version, "", "", ""},
        {"unknown option", line({"--nonsense"}), A::Refuse, "", "", "--nonsense というオプションはありません。"},
        {"unknown option with a value", line({"--colour=red"}), A::Refuse, "", "", "--colour というオプションはありません。"},
        {"folder without its folder", line({"--folder"}), A::Refuse, "", "", "--folder の後にフォルダを指定してください。"},
        {"folder followed by an option", line({"--folder", "--snapshot", "s"}), A::Refuse, "", "",
         "--folder の後にフォルダを指定してください。"},
        {"empty folder", line({"--snapshot="}), A::Refuse, "", "", "--snapshot の後にフォルダを指定してください。"},
    };
    for (const ParseCase &c : cases) {
        const CommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << c.what;
        EXPECT_EQ(parsed.folder, QString::fromUtf8(c.folder)) << c.what;
        EXPECT_EQ(parsed.snapshotDir, QString::fromUtf8(c.snapshot)) << c.what;
        EXPECT_EQ(parsed.problem, QString::fromUtf8(c.problem)) << c.what;
    }
}

TEST(CommandLineTest, TheHelpStatesTheRuleAndTheFolderOfThisCopy)
{
    const QString help = commandLineHelp(QStringLiteral("veltrio2002"), QStringLiteral("/home/u/.local/share/Veltrio2002"),
                                         QStringLiteral("/opt/v"));
    EXPECT_TRUE(help.startsWith(QStringLiteral("使い方: veltrio2002 [--folder DIR] [--snapshot DIR]\n"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("toto 予想支援ソフト Veltrio2002 " VELTRIO_VERSION "\n")));
    EXPECT_TRUE(help.contains(QStringLiteral("省略すると、実行ファイルのフォルダに Veltrio.mdb があればそのフォルダ、\n"
                                             "      なければ利用者のデータフォルダ /home/u/.local/share/Veltrio2002 を使います。\n"
                                             "      このコピーでは /opt/v です。\n")))
        << help.toStdString();
    for (const char *option : {"  --folder DIR\n", "  --snapshot DIR\n", "  -h, --help\n", "  -v, --version\n"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(option))) << option;
    EXPECT_EQ(versionText(), QStringLiteral("Veltrio2002 " VELTRIO_VERSION));
}
