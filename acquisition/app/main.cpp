#include "GrecTelvo.h"
#include "InstanceUnique.h"
#include "ProgrammeTelvo.h"
#include "ServeurDDE.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNex");

    QTranslator qtFr;
    if (qtFr.load(QLocale(QLocale::French), "qtbase", "_",
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtFr);

    const QStringList arguments = app.arguments().mid(1);
    // The macro server is on the bus before the program's name is.
    TserveurDDE serveur;
    serveur.publie(QDBusConnection::sessionBus());
    TinstanceUnique instance;
    if (!instance.InstanceUnique(arguments))
        return 0;

    TgrecTelvo grec;
    app.installEventFilter(&grec);

    TprogrammeTelvo programme(arguments);
    TTelvoNexMain &fenetre = programme.fenetre;
    QObject::connect(&instance, &TinstanceUnique::restaurer, &fenetre, &TTelvoNexMain::Restaure);
    QObject::connect(&instance, &TinstanceUnique::configPressePapier, &fenetre,
                     &TTelvoNexMain::WMConfigPressePapier, Qt::QueuedConnection);
    programme.lieServeur(serveur);
    fenetre.show();
    return app.exec();
}
