#include "TestFolder.h"

#include "Globals.h"
#include "Schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

TestFolder::TestFolder() = default;

QString TestFolder::path() const
{
    return m_dir.path();
}

QString TestFolder::file(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QString TestFolder::writeDataStore(int round, int year) const
{
    const QString path = file(g_DataStoreName);
    Database db = Database::open(path, Database::Mode::CreateIfMissing);
    createDataStoreSchema(db);
    db.run(QStringLiteral("INSERT INTO 開催回 (開催回, 年) VALUES (?, ?)"), {round, year});
    db.run(QStringLiteral("INSERT INTO totoマスタ (開催回, 販売期間, 結果発表) VALUES (?, ?, ?)"),
           {round, QStringLiteral("９月７日（土）～９月１３日（金）"), QStringLiteral("９月１６日（月）")});
    for (int y = year - 2; y <= year; ++y)
        db.run(QStringLiteral("INSERT INTO 保有年 (年, 回FR, 回to) VALUES (?, ?, ?)"),
               {QString::number(y), 1, 40});
    db.run(QStringLiteral("INSERT INTO 広告掲載 (Advertiser, Fname, Url, Caption) VALUES ('101', 'AD101.gif', "
                          "'https://ads.example.com/101', '見本広告')"));
    db.run(QStringLiteral("INSERT INTO 広告掲載000 (seqno, fname, Url, Caption) VALUES (1, 'AD001.gif', "
                          "'https://ads.example.com/1', '見本広告1'), (2, 'AD002.gif', "
                          "'https://ads.example.com/2', '見本広告2')"));
    // The round card: 7 visible columns of 12, 14 rows of 15.
    db.run(QStringLiteral("INSERT INTO spread25 (fname, sname, loopcol, Hcol, Hrow, Gtakasa, MaxRow, Col1, Col2, col3, "
                          "col4, col5, col6, col7) VALUES ('comyoso', 'Spread1', 7, 7, 14, 15, 14, 20, 45, 45, 18, "
                          "18, 18, 30)"));
    return path;
}

QString TestFolder::writeUserStore() const
{
    const QString path = file(g_UserStoreName);
    createUserStore(path);
    return path;
}

void TestFolder::writeFile(const QString &name, const QByteArray &content) const
{
    QFile out(file(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(out.fileName()));
}

void TestFolder::copyFixture(const QString &fixture, const QString &name) const
{
    const QString source = QStringLiteral(VELTRIO_TEST_DATA "/") + fixture;
    QFile::remove(file(name));
    if (!QFile::copy(source, file(name)))
        qFatal("cannot copy fixture %s", qPrintable(source));
    QFile::setPermissions(file(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QMap<QString, QByteArray> TestFolder::contents() const
{
    QMap<QString, QByteArray> files;
    const QDir root(m_dir.path());
    QDirIterator walk(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        QFile file(path);
        files.insert(root.relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return files;
}

void insertLayoutRow(const Database &db, const QString &window, const QString &grid, const QVariantList &head,
                     const QVariantList &widths)
{
    QStringList columns = {QStringLiteral("fname"), QStringLiteral("sname"), QStringLiteral("loopcol"),
                           QStringLiteral("Hcol"), QStringLiteral("Hrow"), QStringLiteral("Gtakasa"),
                           QStringLiteral("MaxRow")};
    for (int i = 1; i <= widths.size(); ++i)
        columns << QStringLiteral("col%1").arg(i);
    QVariantList values = {window, grid};
    values << head << widths;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    db.run(QStringLiteral("INSERT INTO spread25 (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')), values);
}

void openStoresIn(const TestFolder &folder)
{
    g_AppPath = folder.path() + QLatin1Char('/');
    g_DataDBPath = g_AppPath + g_DataStoreName;
    g_UserDBPath = g_AppPath + g_UserStoreName;
    g_DataDB = Database::open(g_DataDBPath);
    g_UserDB = Database::open(g_UserDBPath);
}

void resetProgramState()
{
    g_DataDB.close();
    g_UserDB.close();
    g_AppPath.clear();
    g_DataDBPath.clear();
    g_UserDBPath.clear();
    g_AdCode.clear();
    g_AdFile.clear();
    g_HelpFile.clear();
    g_PackageDataPath.clear();
    g_Kaisaikai = 0;
    g_KaisaiYear = 0;
    g_HomeTeam.clear();
    g_AwayTeam.clear();
}
