#include "QtJapanese.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QtDebug>

QString qtJapaneseFile()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_ja.qm"));
}

bool installQtJapanese()
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Owned by the application, so gone with it.
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(qtJapaneseFile()) || !QCoreApplication::installTranslator(translator)) {
        qWarning().noquote() << "Qt's Japanese texts not found:" << qtJapaneseFile()
                             << "(Debian package qt6-translations-l10n); Qt's own texts stay in English";
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}
