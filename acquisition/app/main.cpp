#include "GrecTelvo.h"
#include "InstanceUnique.h"
#include "ProgrammeTelvo.h"
#include "ServeurDDE.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM (logout, shutdown) and SIGINT close the program as "Quitter" does,
// saving the settings and the default configuration. The handler only writes
// a byte, which the event loop reads once the window exists; a second signal
// ends the program at once.
int tubeSignaux[2] = {-1, -1};

void signalFin(int)
{
    const char octet = 1;
    [[maybe_unused]] const ssize_t n = ::write(tubeSignaux[0], &octet, 1);
}

void attrapeSignauxDeFin()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tubeSignaux) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = signalFin;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void fermeSurSignal(QWidget &fenetre)
{
    if (tubeSignaux[1] < 0)
        return;
    auto *finDemandee = new QSocketNotifier(tubeSignaux[1], QSocketNotifier::Read, &fenetre);
    QObject::connect(finDemandee, &QSocketNotifier::activated, &fenetre, [finDemandee, &fenetre] {
        char octet;
        [[maybe_unused]] const ssize_t n = ::read(tubeSignaux[1], &octet, 1);
        finDemandee->setEnabled(false);
        // Dialogs first, so that none keeps the program waiting; the window
        // then ends as at every exit (its last orders to the box awaited) and
        // the program with it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &fenetre && w->isVisible())
                w->close();
        fenetre.close();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    attrapeSignauxDeFin();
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
    fermeSurSignal(fenetre);
    fenetre.show();
    return app.exec();
}
