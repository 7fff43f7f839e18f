#include "AcquisitionConsole.h"
#include "Francais.h"
#include "GrecTelvo.h"
#include "InstanceUnique.h"
#include "LigneCommande.h"
#include "ProgrammeTelvo.h"
#include "ServeurDDE.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>
#include <variant>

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

void fermeSurSignal(TTelvoNexMain &fenetre)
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
        // A logout or a shutdown does not wait for the question about
        // unsaved data.
        fenetre.confirmeSortie = [](const QString &) { return true; };
        fenetre.close();
    });
}

void nomsProgramme()
{
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNex");
}

void ecrit(std::FILE *f, const QString &texte)
{
    std::fputs(texte.toUtf8().constData(), f);
}

// Timed acquisitions written as tables, with no window and no display.
int sansFenetre(int argc, char **argv, const QStringList &arguments)
{
    const std::variant<ToptionsConsole, QString> lu = lisOptionsConsole(arguments);
    if (const QString *erreur = std::get_if<QString>(&lu)) {
        ecrit(stderr, *erreur + QStringLiteral("\n« telvonex --help » décrit les options.\n"));
        return csOptions;
    }
    const ToptionsConsole options = std::get<ToptionsConsole>(lu);
    // Nothing is shown: the graph and the tables only need Qt's painting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The port given is the only one of the table.
    qputenv("TELVONEX_PORTS", QFile::encodeName(options.port));
    QGuiApplication app(argc, argv);
    attrapeSignauxDeFin();
    nomsProgramme();
    TacquisitionConsole acquisition(options);
    acquisition.fin = [](int code) { QCoreApplication::exit(code); };
    // Interrupted, it stops the box and closes the port all the same.
    if (tubeSignaux[1] >= 0) {
        auto *finDemandee =
            new QSocketNotifier(tubeSignaux[1], QSocketNotifier::Read, &acquisition);
        QObject::connect(finDemandee, &QSocketNotifier::activated, &acquisition,
                         [finDemandee, &acquisition] {
                             char octet;
                             [[maybe_unused]] const ssize_t n = ::read(tubeSignaux[1], &octet, 1);
                             finDemandee->setEnabled(false);
                             acquisition.interrompt();
                         });
    }
    QTimer::singleShot(0, &acquisition, &TacquisitionConsole::demarre);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList options;
    for (int i = 1; i < argc; ++i)
        options << QString::fromLocal8Bit(argv[i]);
    const QString option = optionPrincipale(options);
    if (option == "--version") {
        ecrit(stdout, texteVersion());
        return 0;
    }
    if (option == "--help") {
        QCoreApplication app(argc, argv);
        nomsProgramme();
        ecrit(stdout, texteAide());
        return 0;
    }
    if (option == "--sans-fenetre")
        return sansFenetre(argc, argv, options);

    QApplication app(argc, argv);
    attrapeSignauxDeFin();
    nomsProgramme();
    // The desktop entry and the icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("telvonex"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("telvonex"),
                         QIcon(TcheminsTelvo::donnee(QStringLiteral("icons/telvonex.svg")))));

    if (!installeFrancais(app))
        qWarning("Traductions françaises de Qt absentes (paquet qt6-translations-l10n) : "
                 "les dialogues standard seront en anglais.");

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
    programme.activeReprise(TrepriseAcquisition::cheminDefaut());
    fermeSurSignal(fenetre);
    fenetre.show();
    return app.exec();
}
