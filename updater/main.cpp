/*
 * Starts the updater window with the first command-line argument as the update file, or an empty
 * path when none is given, after installing Qt's French base translations when they can be loaded.
 */
#include "FrmMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MajTelvoNEX"));
    QApplication::setApplicationVersion(QStringLiteral("1.01"));

    // Message box buttons in French.
    QTranslator traductionQt;
    if (traductionQt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    const QStringList arguments = QApplication::arguments();
    majtelvonex::FrmMain fenetre(arguments.size() > 1 ? arguments[1] : QString());
    fenetre.show();
    return QApplication::exec();
}
