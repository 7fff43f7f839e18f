/*
 * Makes Qt's standard dialogs French by loading Qt's "qtbase" French translation from Qt's own
 * translations folder.
 */
#include "Francais.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installeFrancais(QCoreApplication &app)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto *qtFr = new QTranslator(&app);
    if (!qtFr->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator is kept, and owned by the application, only when it loaded.
        delete qtFr;
        return false;
    }
    app.installTranslator(qtFr);
    return true;
}
