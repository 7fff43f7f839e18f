/*
 * Turns the displayed acquisition into one text and sends it to a file, to the clipboard, or to
 * Graduvex, where it goes on the clipboard and a macro from the client asks Graduvex to read it.
 * prepare() builds the text from the table helpers and only then changes the shared choixGraduvex,
 * so a failed build leaves the user's choice as it was. Every path that builds a table catches the
 * exception of an incomplete one, tells the user through avis_ and sends nothing. The full data
 * file goes to fichierGraduvex instead and Graduvex is asked to load that path. The coroutines
 * take their hourglass before the first co_await and keep it until the transfer ends.
 */
#include "TelvoNexDDE.h"

#include "AvisEchange.h"
#include "ClientGraduvex.h"
#include "DonneesEchange.h"
#include "FichierGraduvex.h"
#include "TableauEchange.h"
#include "Textes.h"
#include "Windows1252.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Hourglass while a transfer works.
class TsablierEchange
{
public:
    // Copying is deleted so that each setOverrideCursor has exactly one restore, made when the
    // hourglass leaves scope, including on an early return or a co_return.
    TsablierEchange() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TsablierEchange() { QGuiApplication::restoreOverrideCursor(); }
    TsablierEchange(const TsablierEchange &) = delete;
    TsablierEchange &operator=(const TsablierEchange &) = delete;
};

} // namespace

// fichierGraduvex ends as "<generic data folder>/Graduvex/telvonex.gx3"; the folder itself is
// created only when the file is written.
TTelvoNexDDE::TTelvoNexDDE(TdonneesEchange &donnees, TconstantesPage &constantes,
                           TclientGraduvex &client, TavisEchange &avis)
    : programme(QCoreApplication::applicationFilePath()),
      fichierGraduvex(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                          .filePath(QStringLiteral("Graduvex/telvonex.gx3"))),
      donnees_(donnees), constantes_(constantes), client_(client), avis_(avis)
{
}

QString TTelvoNexDDE::messageTableau()
{
    return QStringLiteral("Les données n'ont pas pu être mises en tableau : rien n'a été "
                          "transmis.");
}

bool TTelvoNexDDE::ecritFichier(const QString &nomFichier, const QByteArray &octets)
{
    // Written aside, then put in place: a failed write leaves the file as it was.
    QSaveFile f(nomFichier);
    // A short write counts as a failure, and commit() runs only after the whole array is written,
    // so the target file is replaced only by complete contents.
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size() || !f.commit()) {
        avis_.erreur(QStringLiteral("Impossible d'enregistrer le fichier %1 : %2")
                         .arg(nomFichier, raisonFrancaise(f.errorString())));
        return false;
    }
    return true;
}

bool TTelvoNexDDE::prepare(bool DDE, const QString &nomFichier, QString &texte)
{
    // Read before the build; when it is 0 ("Nouveau fichier"), a transfer to Graduvex also gets
    // the graph records.
    const bool nouveauFichier = constantes_.choixGraduvex == 0;
    try {
        if (DDE)
            texte += texteCRLF(enteteGraduvex(constantes_, programme));
        repareNomsTableau(donnees_);
        texte += texteTableau(donnees_, donnees_.modeAcq());
        QStringList lignes = blocConstante(constantes_);
        if (DDE && nouveauFichier)
            lignes << blocGraphe(donnees_);
        // Markers go only to the clipboard, whether for a plain copy or for Graduvex; a text file
        // gets none.
        if (nomFichier.isEmpty())
            lignes << blocReperes(donnees_);
        texte += texteCRLF(lignes);
    } catch (const std::exception &) {
        // A part of a table would pass for the whole acquisition.
        avis_.erreur(messageTableau());
        return false;
    }
    // The next transfer adds a page unless the user chooses otherwise.
    constantes_.choixGraduvex = 1;
    return true;
}

bool TTelvoNexDDE::EcritDonnees(const QString &nomFichier, bool utf8)
{
    TsablierEchange sablier;
    QString texte;
    if (!prepare(false, nomFichier, texte))
        return false;
    if (!nomFichier.isEmpty())
        return ecritFichier(nomFichier, utf8 ? texte.toUtf8() : versWindows1252(texte));
    QGuiApplication::clipboard()->setText(texte);
    return true;
}

// Once the client is awaited, nothing of this object is touched any more:
// the window may close before Graduvex answers.
QCoro::Task<bool> TTelvoNexDDE::EnvoieDonnees(bool DDE, QString nomFichier)
{
    if (!DDE)
        co_return EcritDonnees(nomFichier);
    TsablierEchange sablier;
    // Taken before prepare(), which sets choixGraduvex to 1: otherwise "Nouveau fichier" would be
    // sent as a page to add.
    const TgenreTransfert genre = constantes_.choixGraduvex == 0 ? gtNouveauFichier : gtAjoutePage;
    QString texte;
    if (!prepare(true, nomFichier, texte))
        co_return false;
    if (!nomFichier.isEmpty())
        co_return ecritFichier(nomFichier, versWindows1252(texte));
    QGuiApplication::clipboard()->setText(texte);
    co_return co_await client_.EnvoieMacro(genre);
}

bool TTelvoNexDDE::EcritFichierGraduvex()
{
    QByteArray octets;
    try {
        repareNomsFichier(donnees_);
        octets = contenuFichierGraduvex(donnees_, constantes_.commentaire, programme);
    } catch (const std::exception &) {
        avis_.erreur(messageTableau());
        return false;
    }
    // The mkpath result is not checked; a folder that cannot be made shows up as a failed write
    // reported by ecritFichier.
    QDir().mkpath(QFileInfo(fichierGraduvex).absolutePath());
    return ecritFichier(fichierGraduvex, octets);
}

QCoro::Task<bool> TTelvoNexDDE::EnvoieFichier()
{
    TsablierEchange sablier;
    if (!EcritFichierGraduvex())
        co_return false;
    co_return co_await client_.EnvoieMacro(gtFichier, fichierGraduvex);
}

QCoro::Task<bool> TTelvoNexDDE::AjouteDonnees(int debut, int fin)
{
    // Nothing sent yet: the whole table goes with its header, as a new file or page, instead of
    // the appended rows.
    if (debut == 0)
        co_return co_await EnvoieDonnees(true, QString());
    TsablierEchange sablier;
    QStringList lignes;
    try {
        // These rows get no header from enteteGraduvex and no name repair; the text is built
        // completely before the clipboard is touched.
        lignes = lignesAjout(donnees_, debut, fin);
    } catch (const std::exception &) {
        avis_.erreur(messageTableau());
        co_return false;
    }
    QGuiApplication::clipboard()->setText(texteCRLF(lignes));
    co_return co_await client_.EnvoieMacro(gtAjouteLignes);
}
