#include "Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

static void initSchemaResources()
{
    // Resources of a static library are registered by hand.
    Q_INIT_RESOURCE(schema);
}

namespace {

QString readResource(const QString &name)
{
    static const bool registered = (initSchemaResources(), true);
    Q_UNUSED(registered);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError({}, QStringLiteral("missing schema resource %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

struct UserTableStatements {
    const char *name;
    const char *create;
    const char *index;
};

// The table definitions keep the vendor's column types; the key index is unique so
// that a keyed write keeps one row per key.
const UserTableStatements kUserTables[] = {
    {"U_SET", "CREATE TABLE U_SET (SEQ int ,P1 TEXT, P2 TEXT, P3 TEXT, P4 TEXT,HaitoFR long,HaitoTO long);",
     "CREATE UNIQUE INDEX U_SET_PrimaryKey ON U_SET (SEQ);"},
    {"U_Print", "CREATE TABLE U_Print (識別 int ,横 single, 縦 single);",
     "CREATE UNIQUE INDEX U_Print_PrimaryKey ON U_Print (識別);"},
    {"U_Sisu", "CREATE TABLE U_Sisu (回 int , totoNo int,HomeSisu int, AwaySisu int);",
     "CREATE UNIQUE INDEX U_Sisu_PrimaryKey ON U_Sisu (回,totoNo);"},
    // Each printer's own print corrections, by the printer's name: offsets in millimetres and
    // scales in percent.
    {"U_Printer", "CREATE TABLE U_Printer (プリンタ TEXT, 横 single, 縦 single, 横倍率 single, 縦倍率 single);",
     "CREATE UNIQUE INDEX U_Printer_PrimaryKey ON U_Printer (プリンタ);"},
    // The reduced system kept for a round: its guarantee (1 to 3), whether it covers only the
    // bets passing the purchase conditions, the prediction it was made from (each match's
    // outcome flags, "101,010,…") and its bets (13 digits each, separated by commas).
    {"U_Reduce", "CREATE TABLE U_Reduce (開催回 int, 保証 int, 条件付き int, 予想 TEXT, 買い目 TEXT);",
     "CREATE UNIQUE INDEX U_Reduce_PrimaryKey ON U_Reduce (開催回);"},
};

} // namespace

void createDataStoreSchema(const Database &db)
{
    Transaction transaction(db);
    db.execScript(readResource(QStringLiteral(":/schema/DataStore.sql")));
    transaction.commit();
}

Database createUserStore(const QString &path, bool replaceEmpty)
{
    if (!replaceEmpty && (QFileInfo::exists(path) || QFileInfo(path).isSymLink()))
        throw StoreError({}, QStringLiteral("%1 already exists").arg(path), path);
    // A temporary file is created readable and writable by its owner only, so the store
    // never exists with wider permissions.
    QTemporaryFile building(path + QStringLiteral(".new-XXXXXX"));
    if (!building.open())
        throw StoreError({}, QStringLiteral("%1: %2").arg(building.fileName(), building.errorString()), path);
    building.close();
    {
        Database db = Database::open(building.fileName(), Database::Mode::ExistingOnly);
        Transaction transaction(db);
        db.execScript(readResource(QStringLiteral(":/schema/UserStore.sql")));
        transaction.commit();
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(building.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), ec);
    if (ec)
        throw StoreError({}, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(ec.message())), path);
    building.setAutoRemove(false);
    return Database::open(path, Database::Mode::ExistingOnly);
}

Database openUserStore(const QString &path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return createUserStore(path);
    Database db = Database::open(path, Database::Mode::ExistingOnly);
    if (!db.tableNames().isEmpty())
        return db;
    db.close();
    return createUserStore(path, true);
}

bool EnsureUserTable(const QString &tableName, const Database &db)
{
    for (const UserTableStatements &table : kUserTables) {
        if (tableName != QLatin1String(table.name))
            continue;
        if (db.hasTable(tableName))
            return false;
        Transaction transaction(db);
        db.run(QString::fromUtf8(table.create));
        db.run(QString::fromUtf8(table.index));
        transaction.commit();
        return true;
    }
    return false;
}
