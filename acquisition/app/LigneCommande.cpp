/*
 * Builds the texts printed for "--version" and "--help", and picks out which of the options that
 * change how the program starts was given. The help text shows where the sensor catalogue and the
 * help folder were found.
 */
#include "LigneCommande.h"

#include "Catalogue.h"
#include "CheminsTelvo.h"

#include <QFileInfo>

QString texteVersion()
{
    // TELVONEX_VERSION is fixed at build time, while qVersion() gives the Qt library loaded at run
    // time, which can differ from the one built against.
    return QStringLiteral("TelvoNex %1 (Qt %2)\n")
        .arg(QStringLiteral(TELVONEX_VERSION), qVersion());
}

QString texteAide()
{
    // When no catalogue file exists, the help says the catalogue built into the program is used.
    const QString catalogue = cheminCatalogue();
    // The help folder is searched the same way as the help window searches it, so "(introuvable)"
    // here means the window will not find its pages either.
    const QString aide = TcheminsTelvo::donnee(QStringLiteral("help"));
    return QStringLiteral(
               "Usage : telvonex [CONFIGURATION.mt2]\n"
               "        telvonex --sans-fenetre --config CONFIGURATION.mt2 --port PORT\n"
               "                 --sortie TABLEAU.txt [--acquisitions N] [--duree S] [--utf8]\n"
               "\n"
               "Acquisition de mesures avec un boîtier TelvoNex ou Micro Telvo II relié à un "
               "port série.\n"
               "Sans option, la fenêtre s'ouvre et lit la configuration donnée, s'il y en a "
               "une.\n"
               "\n"
               "Options :\n"
               "  --help               affiche cette aide\n"
               "  --version            affiche la version\n"
               "  --sans-fenetre       acquisitions sans fenêtre, avec les réglages de la\n"
               "                       configuration (en fonction du temps ou point par\n"
               "                       point) ; l'avancement et les erreurs s'affichent sur\n"
               "                       la sortie d'erreur\n"
               "  --config FICHIER     fichier de configuration (.mt2) à appliquer\n"
               "  --port PORT          port série du boîtier (par exemple /dev/ttyUSB0) ;\n"
               "                       aucun autre port n'est essayé\n"
               "  --sortie FICHIER     tableau des mesures, tel que l'écrit « Enregistrer les\n"
               "                       données » (colonnes séparées par des tabulations,\n"
               "                       Windows-1252) ; avec plusieurs acquisitions, un tableau\n"
               "                       par acquisition : TABLEAU-1.txt, TABLEAU-2.txt …\n"
               "  --acquisitions N     nombre d'acquisitions (1 par défaut)\n"
               "  --duree S            mode « Point » (obligatoire) : chaque acquisition\n"
               "                       enregistre des points pendant S secondes (par exemple\n"
               "                       120 ou 2,5). Avec « Acquisition automatique » dans la\n"
               "                       configuration, un point est pris chaque fois que les\n"
               "                       valeurs ont assez changé (écart significatif) ; sinon\n"
               "                       un point à chaque lecture des valeurs (environ toutes\n"
               "                       les 0,3 s). Le mode « Clavier » demande la fenêtre.\n"
               "  --utf8               tableau en UTF-8 plutôt qu'en Windows-1252\n"
               "\n"
               "Codes de sortie sans fenêtre :\n"
               "  0  toutes les acquisitions sont faites et enregistrées\n"
               "  2  options incorrectes\n"
               "  3  configuration introuvable, illisible ou erronée\n"
               "  4  tableau impossible à écrire\n"
               "  5  aucun boîtier sur le port (ou accès au port refusé)\n"
               "  6  acquisition interrompue (pas de déclenchement, liaison perdue …)\n"
               "\n"
               "L'accès à un port série demande de faire partie du groupe « dialout ».\n"
               "\n"
               "Fichiers :\n"
               "  catalogue des capteurs  %1\n"
               "  aide                    %2\n")
        .arg(QFileInfo::exists(catalogue) ? catalogue : QStringLiteral("(intégré au programme)"),
             aide.isEmpty() ? QStringLiteral("(introuvable)") : aide);
}

QString optionPrincipale(const QStringList &arguments)
{
    // The first matching argument wins, whatever follows: with "--sans-fenetre --help" the result
    // is "--sans-fenetre". Other arguments, such as "--config" and its value, are skipped here.
    for (const QString &a : arguments)
        if (a == "--version" || a == "--help" || a == "-h" || a == "--sans-fenetre")
            return a == "-h" ? QStringLiteral("--help") : a;
    // An empty result means none of these options is present: the window opens as usual.
    return QString();
}
