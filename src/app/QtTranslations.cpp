/*
 * Loads two Qt catalogues independently, so that one missing file lowers the result to false but
 * does not keep the other from being installed.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication& app)
{
    // The program speaks Russian whatever the system's locale says.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool all = true;
    for (const char* catalogue : {"qtbase", "qtserialport"}) {
        // The application owns an installed translator, which must outlive this function; one that
        // failed to load is deleted at once.
        auto* translator = new QTranslator(&app);
        if (translator->load(russian, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
            all = false;
        }
    }
    return all;
}
