// Graduvex stand-in: owns org.graduvex.Graduvex on the session bus, accepts
// the tables and macros the acquisition program sends and shows them.
#include "FenetreGraduvex.h"
#include "ServeurGraduvex.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <cstdio>

int main(int argc, char **argv)
{
    // The application object must exist before the command line, the bus and the widgets are used.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("graduvex"));

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Substitut de Graduvex : reçoit sur le bus de session (nom "
                       "org.graduvex.Graduvex, objet /ServeurDDE, interface "
                       "org.graduvex.ServeurItem, méthode ExecuteMacro(s) -> b) les macros "
                       "CLIP|LOAD, CLIP|ADD, CLIP|PLUS (tableau lu dans le presse-papiers) et "
                       "FILE|LOAD(chemin), et affiche les pages reçues.\n\n") +
        TJournalGraduvex::texteAide());
    options.addHelpOption();
    // Given without --journal, the option value is an empty string, and that is what the server
    // receives.
    const QCommandLineOption journal(QStringLiteral("journal"),
                                     QStringLiteral("Ajoute chaque macro et chaque tableau reçus "
                                                    "au fichier indiqué (format ci-dessus)."),
                                     QStringLiteral("FICHIER"));
    options.addOption(journal);
    // Handles --help and rejects unknown options before any bus work.
    options.process(app);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "graduvex : pas de bus de session D-Bus\n");
        return 1;
    }
    // The server lives on main's stack, so it stays alive through app.exec() while the bus refers
    // to it.
    TServeurGraduvex serveur(options.value(journal));
    // The object first, then the name: whoever sees the name finds the object.
    if (!bus.registerObject(TServeurGraduvex::cheminObjet, &serveur,
                            QDBusConnection::ExportScriptableSlots)) {
        std::fprintf(stderr, "graduvex : impossible de publier l'objet %s\n",
                     TServeurGraduvex::cheminObjet);
        return 1;
    }
    // Fails when the name already has an owner; exit code 2 sets this case apart from the other
    // failures (1), and the bus test expects a non-zero code with "déjà lancé" on stderr.
    if (!bus.registerService(TServeurGraduvex::nomService)) {
        std::fprintf(stderr, "graduvex : Graduvex est déjà lancé (le nom %s a un propriétaire)\n",
                     TServeurGraduvex::nomService);
        return 2;
    }

    // Built only after both registrations have succeeded.
    TFenetreGraduvex fenetre(serveur, bus);
    fenetre.show();
    return app.exec();
}
