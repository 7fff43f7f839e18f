#include "TelvoNexDDE.h"

#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "DonneesEchange.h"
#include "TableauEchange.h"
#include "Windows1252.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QSaveFile>

namespace {

// Hourglass while a transfer works.
class TsablierEchange
{
public:
    TsablierEchange() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TsablierEchange() { QGuiApplication::restoreOverrideCursor(); }
    TsablierEchange(const TsablierEchange &) = delete;
    TsablierEchange &operator=(const TsablierEchange &) = delete;
};

} // namespace

TTelvoNexDDE::TTelvoNexDDE(TdonneesEchange &donnees, TconstantesPage &constantes,
                           TclientGraduvex &client, TavisEchange &avis)
    : programme(QCoreApplication::applicationFilePath()), donnees_(donnees),
      constantes_(constantes), client_(client), avis_(avis)
{
}

QString TTelvoNexDDE::messageTableau()
{
    return QStringLiteral("Les données n'ont pas pu être mises en tableau : rien n'a été "
                          "transmis.");
}

bool TTelvoNexDDE::ecritFichier(const QString &nomFichier, const QStringList &lignes)
{
    QSaveFile f(nomFichier);
    if (!f.open(QIODevice::WriteOnly) || f.write(versWindows1252(texteCRLF(lignes))) < 0 ||
        !f.commit()) {
        avis_.erreur(QStringLiteral("Impossible d'enregistrer le fichier %1 : %2")
                         .arg(nomFichier, f.errorString()));
        return false;
    }
    return true;
}

bool TTelvoNexDDE::EnvoieDonnees(bool DDE, const QString &nomFichier)
{
    TsablierEchange sablier;
    QStringList lignes;
    const bool nouveauFichier = constantes_.choixGraduvex == 0;
    try {
        if (DDE)
            lignes << enteteGraduvex(constantes_, programme);
        repareNomsTableau(donnees_);
        lignes << lignesTableau(donnees_, donnees_.modeAcq());
        lignes << blocConstante(constantes_);
        if (DDE && nouveauFichier)
            lignes << blocGraphe(donnees_);
        if (nomFichier.isEmpty())
            lignes << blocReperes(donnees_);
    } catch (const std::exception &) {
        // A part of a table would pass for the whole acquisition.
        avis_.erreur(messageTableau());
        return false;
    }
    // The next transfer adds a page unless the user chooses otherwise.
    constantes_.choixGraduvex = 1;
    if (!nomFichier.isEmpty())
        return ecritFichier(nomFichier, lignes);
    QGuiApplication::clipboard()->setText(texteCRLF(lignes));
    if (!DDE)
        return true;
    return client_.EnvoieMacro(nouveauFichier ? gtNouveauFichier : gtAjoutePage);
}

bool TTelvoNexDDE::AjouteDonnees(int debut, int fin)
{
    if (debut == 0)
        return EnvoieDonnees(true, QString());
    TsablierEchange sablier;
    QStringList lignes;
    try {
        lignes = lignesAjout(donnees_, debut, fin);
    } catch (const std::exception &) {
        avis_.erreur(messageTableau());
        return false;
    }
    QGuiApplication::clipboard()->setText(texteCRLF(lignes));
    return client_.EnvoieMacro(gtAjouteLignes);
}
