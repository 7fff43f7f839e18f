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

bool TTelvoNexDDE::prepare(bool DDE, const QString &nomFichier, QStringList &lignes)
{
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
    return true;
}

bool TTelvoNexDDE::EcritDonnees(const QString &nomFichier)
{
    TsablierEchange sablier;
    QStringList lignes;
    if (!prepare(false, nomFichier, lignes))
        return false;
    if (!nomFichier.isEmpty())
        return ecritFichier(nomFichier, lignes);
    QGuiApplication::clipboard()->setText(texteCRLF(lignes));
    return true;
}

// Once the client is awaited, nothing of this object is touched any more:
// the window may close before Graduvex answers.
QCoro::Task<bool> TTelvoNexDDE::EnvoieDonnees(bool DDE, QString nomFichier)
{
    if (!DDE)
        co_return EcritDonnees(nomFichier);
    TsablierEchange sablier;
    const TgenreTransfert genre = constantes_.choixGraduvex == 0 ? gtNouveauFichier : gtAjoutePage;
    QStringList lignes;
    if (!prepare(true, nomFichier, lignes))
        co_return false;
    if (!nomFichier.isEmpty())
        co_return ecritFichier(nomFichier, lignes);
    QGuiApplication::clipboard()->setText(texteCRLF(lignes));
    co_return co_await client_.EnvoieMacro(genre);
}

QCoro::Task<bool> TTelvoNexDDE::AjouteDonnees(int debut, int fin)
{
    if (debut == 0)
        co_return co_await EnvoieDonnees(true, QString());
    TsablierEchange sablier;
    QStringList lignes;
    try {
        lignes = lignesAjout(donnees_, debut, fin);
    } catch (const std::exception &) {
        avis_.erreur(messageTableau());
        co_return false;
    }
    QGuiApplication::clipboard()->setText(texteCRLF(lignes));
    co_return co_await client_.EnvoieMacro(gtAjouteLignes);
}
