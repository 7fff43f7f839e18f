/*
 * Drives a box update over the serial link in two button steps, reporting everything through the
 * TVueMaj view and the button state `etat`. Connection scans the ports for a reply holding the
 * searched word, asks for the BIOS line, then reads and checks the hex file and shows its version
 * before enabling Lancer. Lancer reads and checks the file again, sends the programming order,
 * erases the box memory, then walks the decoded line table, sending each record with one retry and
 * counting failures. Quitter only sets the link's abandon flag, and the steps test it after their
 * waits and return at once.
 */
#include "ProcedureMaj.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace majtelvonex {

namespace {

constexpr quint8 ordreIdentification = 0xFD;
constexpr quint8 ordreBios = 0xC9;
constexpr quint8 ordreProgrammation = 0xC8;
constexpr quint8 ordreEffacement = 0xD7;
// Time allowed after a sending for a CR-ended reply, used by the port search and the BIOS query.
constexpr int delaiLigneMs = 500;
// Erase wait in seconds; it is also the progress maximum, the bar moving one step per whole second
// since the erase order.
constexpr int delaiEffacementS = 10;
// Wait for the one-byte code of each record.
constexpr int delaiEnregistrementMs = 2000;
// Only ChercheInterface sets a speed; Lancer opens the port without choosing one, so it relies on
// an earlier search having set this one.
constexpr int vitesseMaj = 115200;

// Shown by Connection when the file has no marker and no "zorvane.dbg" exists in the program
// directory.
const char *const texteMauvaisCode =
    "Vous essayez de charger un MAUVAIS CODE\n votre fichier mTelvo2.hex est corrompu";

// Port 3, for example, gives "Impossible d'ouvrir le port COM3".
QString texteOuverturePort(int n)
{
    return QStringLiteral("Impossible d'ouvrir le port COM%1").arg(n);
}

} // namespace

// The view is held by reference, so it must outlive the procedure.
TProcedureMaj::TProcedureMaj(TVueMaj &vue, const QString &fichierMaj,
                             const QString &repertoireProgramme, QObject *parent)
    : QObject(parent), vue(vue), fichier(fichierMaj), repertoire(repertoireProgramme)
{
}

// A file inside the program directory is named alone; elsewhere the path is shown as it was given.
QString TProcedureMaj::ligneNonTrouve() const
{
    const QFileInfo info(fichier);
    if (QDir(info.absolutePath()) == QDir(repertoire))
        return QStringLiteral("Ficher : ") + info.fileName() +
               QStringLiteral(" non trouvé dans le répertoire du programme !");
    return QStringLiteral("Ficher : ") + fichier + QStringLiteral(" non trouvé !");
}

// Only a regular file counts: a directory with that name is reported as absent.
bool TProcedureMaj::fichierPresent() const
{
    return QFileInfo(fichier).isFile();
}

QString TProcedureMaj::LitFichierHex(QByteArray &contenu) const
{
    contenu.clear();
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("le fichier n'a pas pu être lu");
    // One byte more than allowed: the size a file reports is not always the
    // size it has.
    if (f.size() > tailleFichierMax ||
        (contenu = f.read(tailleFichierMax + 1)).size() > tailleFichierMax) {
        // The oversized read may already have filled `contenu`; clearing it keeps the rule that
        // every refusal leaves it empty.
        contenu.clear();
        // Integer division, so the limit is shown rounded down to whole megabytes.
        return QStringLiteral("fichier de plus de %1 Mo").arg(tailleFichierMax / (1024 * 1024));
    }
    // Once the size fits, the content checks decide; an empty result means the file is accepted.
    return VerifieFichier(contenu);
}

// Seven lines, blank except the two instructions; lignesConsignes appends consigneFin to make
// eight.
QStringList TProcedureMaj::consignesDepart()
{
    return {QString(),
            QString(),
            QStringLiteral("        Assurez vous que le systeme est débranché"),
            QStringLiteral("    Ensuite Branchez le systeme et lancer là Mise à jour"),
            QString(),
            QString(),
            QString()};
}

QString TProcedureMaj::consigneFin()
{
    return QStringLiteral("Vous devez debrancher et rebrancher l'appareil");
}

QStringList TProcedureMaj::lignesConsignes()
{
    return consignesDepart() << consigneFin();
}

void TProcedureMaj::Demarre()
{
    for (const QString &ligne : consignesDepart())
        vue.ajouteLigne(ligne);
    if (fichierPresent()) {
        vue.ajouteLigne(QStringLiteral("Ficher de Mise à jour trouvé ..."));
    } else {
        vue.ajouteLigne(ligneNonTrouve());
        // Without a file Lancer is disabled, but Connection stays usable so versions can still be
        // read.
        etat.lancerActif = false;
    }
    montreBoutons();
}

QString TProcedureMaj::ChercheInterface(const QString &motCherche)
{
    // The speed must be set before any opening below.
    com.choisitVitesse(vitesseMaj);
    vue.progressionMax(portsCherches);
    // Both the word and each reply are uppercased, so a reply "TelvoNEX V2.10" matches "TELVONEX".
    const QByteArray mot = motCherche.toUpper().toLatin1();
    for (int n = 1; n <= portsCherches; ++n) {
        if (com.abandonnee())
            return {};
        vue.progression(n);
        com.choisitPort(n);
        QByteArray recu;
        // Short-circuit: if the opening fails, nothing is sent and the port counts as failed.
        bool echec = !com.ouvre() || !com.envoieOctet(ordreIdentification);
        if (!echec) {
            recu = com.litJusquaCR(delaiLigneMs);
            // A port that failed during the wait counts as failed even if some bytes arrived.
            echec = com.enEchec();
        }
        if (!echec && recu.toUpper().contains(mot)) {
            // `numero` stays at n, so the next ouvre() in Connection reopens this port.
            com.ferme();
            vue.progression(0);
            return QString::fromLatin1(recu);
        }
        com.ferme();
        // A failure at port n stops the search once n + 1 > 16, that is from port 16 on; failures
        // on ports 1 to 15 let it go on. Ports 17 to 24 are reached only if port 16 opened and
        // answered without the word.
        if (echec && n + 1 > dernierPortApresEchec) {
            vue.progression(0);
            return {};
        }
    }
    // Reached when every port up to 24 was tried without a match and without a stopping failure.
    return {};
}

QByteArray TProcedureMaj::LitReponseLigne()
{
    return com.litJusquaCR(delaiLigneMs);
}

void TProcedureMaj::Connection()
{
    // Disabling Connection during the search keeps it from being started again while the waits
    // process window events.
    etat.connectionActif = false;
    montreBoutons();
    vue.effaceListe();
    vue.ajouteLigne(QString());
    vue.ajouteLigne(QStringLiteral("Recherche de l'interface"));

    const QString r = ChercheInterface(QStringLiteral("TELVONEX"));
    // After Quitter the step ends without touching the view or the buttons.
    if (com.abandonnee())
        return;
    if (r.isEmpty()) {
        vue.ajouteLigne(QStringLiteral("Système non connecté"));
        etat.connectionActif = true;
        etat.lancerVisible = false;
        montreBoutons();
        return;
    }

    vue.effaceListe();
    vue.ajouteLigne(QStringLiteral("Système connecté"));
    if (!com.ouvre()) {
        // The box went away since the search: let the user search again.
        vue.ajouteLigne(QString());
        vue.ajouteLigne(texteOuverturePort(com.port()));
        etat.connectionActif = true;
        etat.lancerVisible = false;
        montreBoutons();
        return;
    }
    // The BIOS reply is not checked: whatever arrived before the CR or the delay, possibly
    // nothing, is shown.
    com.envoieOctet(ordreBios);
    const QString b = QString::fromLatin1(LitReponseLigne());
    // Closed again here; Lancer opens it again.
    com.ferme();
    if (com.abandonnee())
        return;
    vue.ajouteLigne(QString());
    vue.ajouteLigne(QStringLiteral("version de BIOS: ") + b);
    vue.ajouteLigne(QString());
    vue.ajouteLigne(QStringLiteral("version de votre systeme: ") + r);

    if (!fichierPresent()) {
        vue.ajouteLigne(ligneNonTrouve());
        return; // only "QUITTER" remains
    }
    QByteArray contenu;
    // The whole file is read and checked before its version is shown.
    const QString defaut = LitFichierHex(contenu);
    if (!defaut.isEmpty()) {
        vue.erreurFichier(QStringLiteral("Le fichier de mise à jour est refusé :\n") + defaut);
        vue.ajouteLigne(QString());
        vue.ajouteLigne(QStringLiteral("Erreur : Fichier incorrect"));
        vue.ajouteLigne(defaut);
        return;
    }
    bool marqueur = false;
    const QByteArray queue = QueueMarqueur(DecoupeFichier(contenu), marqueur);
    // A file without the marker is accepted only when "zorvane.dbg" exists in the program
    // directory.
    if (!marqueur && !QFileInfo::exists(QDir(repertoire).filePath(QStringLiteral("zorvane.dbg")))) {
        vue.erreurFichier(QString::fromUtf8(texteMauvaisCode));
        vue.ajouteLigne(QString());
        vue.ajouteLigne(QStringLiteral("Erreur : Fichier incorrect"));
        return;
    }
    vue.ajouteLigne(QString());
    vue.ajouteLigne(QStringLiteral("La version à votre disposition est la : V") +
                    VersionDepuisQueue(queue));
    // Lancer is shown and enabled, and Connection is hidden.
    etat.lancerVisible = true;
    etat.lancerActif = true;
    etat.connectionVisible = false;
    montreBoutons();
}

int TProcedureMaj::EffaceMemoire()
{
    // Discards stale bytes so that the first byte read afterwards is the erase reply.
    com.litTout();
    com.envoieOctet(ordreProgrammation);
    com.envoieOctet(ordreEffacement);
    vue.progressionMax(delaiEffacementS);
    // Each wake-up shows whole seconds since the last sending; 3400 ms shows 3.
    const bool recu = com.attendOctet(delaiEffacementS * 1000, [this] {
        vue.progression(static_cast<int>(com.depuisEnvoi() / 1000));
    });
    const QByteArray reponse = com.litTout();
    vue.progression(0);
    // The first reply byte as 0 to 255, or 255 when nothing came; Lancer treats any value other
    // than 0 as an erase error.
    return recu && !reponse.isEmpty() ? static_cast<quint8>(reponse[0]) : 255;
}

int TProcedureMaj::EnvoieEnregistrement(const QByteArray &enregistrement)
{
    // The sending result is not used; a code of 255 stands for both an empty reply and a reply
    // byte of 255.
    com.envoie(enregistrement);
    com.attendOctet(delaiEnregistrementMs);
    const QByteArray reponse = com.litTout();
    return reponse.isEmpty() ? 255 : static_cast<quint8>(reponse[0]);
}

void TProcedureMaj::Lancer()
{
    // Lancer stays disabled while the run lasts, and also after a refused file.
    etat.lancerActif = false;
    montreBoutons();
    // Reset so that enregistrementsEnErreur reports this run only.
    echecs = 0;
    // A spoiled file is refused before anything is sent: the box keeps its
    // firmware and stays out of its boot program.
    const bool present = fichierPresent();
    QByteArray contenu;
    // An absent file leaves `defaut` empty; its absence is reported further down, once the port is
    // open.
    const QString defaut = present ? LitFichierHex(contenu) : QString();
    if (!defaut.isEmpty()) {
        vue.effaceListe();
        vue.ajouteLigne(QStringLiteral("Erreur : Fichier incorrect"));
        vue.ajouteLigne(defaut);
        vue.erreurFichier(QStringLiteral("Le fichier de mise à jour est refusé :\n") + defaut);
        return;
    }
    // On a failed opening Lancer is enabled again so the user can retry.
    if (!com.ouvre()) {
        vue.effaceListe();
        vue.ajouteLigne(texteOuverturePort(com.port()));
        etat.lancerActif = true;
        montreBoutons();
        return;
    }
    com.envoieOctet(ordreProgrammation);
    // Half a second of event processing follows the programming order; abandoning during it ends
    // the step.
    com.Attendre(0.5);
    if (com.abandonnee())
        return;

    if (!present) {
        vue.effaceListe();
        vue.ajouteLigne(ligneNonTrouve());
        com.ferme();
        return;
    }
    const QList<QByteArray> pieces = DecoupeFichier(contenu);
    // Each run decodes from upper address 0: a run after a failed erase must
    // place the lines before the first type-4 line where the first run would.
    adresseHauteCourante = 0;
    LigneHex = ConstruitTable(pieces, adresseHauteCourante);
    // The last piece is left out of the loop; with no pieces n is −1 and the loop does not run.
    const int n = static_cast<int>(pieces.size()) - 1;

    vue.effaceListe();
    vue.ajouteLigne(QStringLiteral("Ficher de Mise en cours de traitement"));
    vue.ajouteLigne(QString());
    vue.ajouteLigne(QStringLiteral("Effacement de la mémoire Système"));

    const int codeEffacement = EffaceMemoire();
    if (com.abandonnee())
        return;
    if (codeEffacement != 0) {
        vue.ajouteLigne(QStringLiteral("Erreur lors de l'effacement de la mémoire"));
        com.ferme();
        etat.lancerActif = true;
        montreBoutons();
        return;
    }

    for (const char *ligne : {"Mémoire effacée", "", "", "", "Envoi de la mise a jour"})
        vue.ajouteLigne(QString::fromUtf8(ligne));
    // The last index n − 1 fills the bar: 10 pieces give n = 9, a maximum of 8 and a last i of 8.
    // qMax keeps 0 when n ≤ 1.
    vue.progressionMax(qMax(n - 1, 0));

    // The last line is a moving status line, except after an error line,
    // which stays in the list.
    bool derniereRemplacable = true;
    // Set when a record fails together with a port failure; it ends the loop.
    bool liaisonPerdue = false;
    for (int i = 0; i < n && !liaisonPerdue; ++i) {
        vue.progression(i);
        // alRien skips the line, alPause waits briefly, and alEnvoi sends the formatted record.
        const TactionLigne action = ActionLigne(pieces[i], LigneHex[i]);
        if (action == alRien)
            continue;
        const quint32 a = LigneHex[i].adresseComplete();
        const QString statut = QStringLiteral("Adresse en ecriture : ") + TexteAdresse(a);
        // The status line replaces the previous status, but an error line just written is kept and
        // the status is added below it.
        if (derniereRemplacable)
            vue.remplaceDerniereLigne(statut);
        else
            vue.ajouteLigne(statut);
        derniereRemplacable = true;
        // A pause line sends nothing; it only waits 10 ms with events processed.
        if (action == alPause) {
            com.Attendre(0.01);
            if (com.abandonnee())
                return;
            continue;
        }
        // Any action other than alEnvoi, or a record that formats to nothing, sends nothing.
        const QByteArray w = action == alEnvoi ? MiseEnForme(LigneHex[i]) : QByteArray();
        if (w.isEmpty())
            continue;
        int c = EnvoieEnregistrement(w);
        // One retry unless the port failed: a first code of 255 followed by 0 counts as success
        // and is not added to `echecs`.
        if (c != 0 && !com.enEchec())
            c = EnvoieEnregistrement(w);
        if (com.abandonnee())
            return;
        if (c == 0)
            continue;
        vue.ajouteLigne(QStringLiteral("erreur l'adresse : ") + TexteAdresse(a) + TexteErreur(c));
        derniereRemplacable = false;
        ++echecs;
        // A port failure ends the loop; other refusals are counted and writing goes on.
        liaisonPerdue = com.enEchec();
    }

    if (derniereRemplacable)
        vue.retireDerniereLigne();
    if (liaisonPerdue)
        vue.ajouteLigne(QStringLiteral("Liaison perdue : mise à jour interrompue"));
    else if (echecs == 0)
        vue.ajouteLigne(QStringLiteral("Mise à jour Effectuée"));
    else
        vue.ajouteLigne(QStringLiteral("Mise à jour incomplète : %1 enregistrement%2 en erreur")
                            .arg(echecs)
                            .arg(echecs > 1 ? "s" : ""));
    vue.ajouteLigne(consigneFin());
    com.ferme();
    // After a run Lancer is hidden and Connection is shown disabled, leaving the user to unplug
    // and replug the box as consigneFin says.
    etat.lancerVisible = false;
    etat.connectionVisible = true;
    etat.connectionActif = false;
    montreBoutons();
}

void TProcedureMaj::Quitter()
{
    // Only raises the abandon flag; the running step sees abandonnee() after its current wait and
    // returns.
    com.abandonne();
}

} // namespace majtelvonex
