/*
 * Runs acquisitions from the command line with no window. lisOptionsConsole turns the arguments
 * into a ToptionsConsole. TacquisitionConsole then checks the configuration, the output tables and
 * the port, and drives the shared engine through coroutine steps queued with aSonTour: prepare
 * detects the box and reads the configuration, two identification frames lead to lance, and arme
 * starts each acquisition. suivi spots the end of each acquisition from the engine's state
 * changes, and acquisitionFinie writes the table and re-arms. Every outcome goes through termine,
 * which runs once, and sortie restores the box and closes the port before fin receives the exit
 * code.
 */
#include "AcquisitionConsole.h"

#include "ConfigMoteur.h"
#include "EtatBoutons.h"
#include "FichierIni.h"
#include "Voie.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A bus that is never connected: the windowless run hands nothing to
// Graduvex, and must not look for it.
QDBusConnection sansBus()
{
    // Built from a name alone, which opens no connection to any bus.
    return QDBusConnection(QStringLiteral("telvonex-sans-fenetre"));
}

// Seconds the engine gives a sweep before it thinks the points will not
// come.
// The two identification frames, a tick apart at the most.
constexpr int delaiReconnaissance = 10000; // ms

// Upper estimate in seconds: 0.5 ms per point and channel, plus the configured duration, plus 2 s.
// For 64 points on 3 channels over 1 s: 0.096 + 1 + 2 = 3.096 s.
double dureeResulMax(const Tgraphe &g, const TetatAcquisition &a)
{
    return g.NbreInter * a.NbreVoie * 0.0005 + a.duree + 2;
}

} // namespace

// Example: sortie "run.csv" and numero 2 give "./run-2.csv", cleaned to "run-2.csv".
// completeBaseName keeps every dot but the last, so "a.b.csv" becomes "a.b-2.csv", and a name
// without an extension just gets "-2".
QString ToptionsConsole::fichier(int numero) const
{
    if (acquisitions <= 1)
        return sortie;
    const QFileInfo f(sortie);
    const QString suffixe = f.suffix().isEmpty() ? QString() : '.' + f.suffix();
    return QDir::cleanPath(f.dir().filePath(
        QStringLiteral("%1-%2%3").arg(f.completeBaseName()).arg(numero).arg(suffixe)));
}

// Accepts both "--name=value" and "--name value". A repeated option keeps its last value, and the
// first unusable argument ends parsing with its French reason.
std::variant<ToptionsConsole, QString> lisOptionsConsole(const QStringList &arguments)
{
    ToptionsConsole o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString nom = arguments[i];
        QString valeur;
        bool avecValeur = false;
        // Split only for a "--" argument whose '=' is after its first character. "--port=" yields
        // an empty value, which is rejected below.
        if (const qsizetype egal = nom.indexOf('='); nom.startsWith("--") && egal > 0) {
            valeur = nom.mid(egal + 1);
            nom.truncate(egal);
            avecValeur = true;
        }
        // Takes the inline value, or consumes the next argument and advances i so the loop skips
        // it. Whatever follows is taken as the value, even another option.
        const auto suivant = [&]() -> bool {
            if (avecValeur)
                return true;
            if (i + 1 >= arguments.size())
                return false;
            valeur = arguments[++i];
            return true;
        };
        // The switch that selected this mode may appear among the arguments and is skipped.
        if (nom == "--sans-fenetre") {
            continue;
        } else if (nom == "--utf8") {
            o.utf8 = true;
        } else if (nom == "--config" || nom == "--port" || nom == "--sortie" ||
                   nom == "--acquisitions" || nom == "--duree") {
            if (!suivant() || valeur.isEmpty())
                return QStringLiteral("L'option %1 demande une valeur.").arg(nom);
            if (nom == "--config") {
                o.config = valeur;
            } else if (nom == "--port") {
                o.port = valeur;
            } else if (nom == "--sortie") {
                o.sortie = valeur;
            } else if (nom == "--duree") {
                // Seconds, with a point or a comma; nothing else (no unit
                // letter: "10m" would be read as milliseconds).
                bool ok = false;
                // The C locale with ',' turned into '.' reads "2,5" and "2.5" both as 2.5,
                // whatever the system locale.
                o.duree = QLocale::c().toDouble(QString(valeur).replace(',', '.'), &ok);
                if (!ok || !std::isfinite(o.duree) || o.duree <= 0)
                    return QStringLiteral("--duree attend une durée positive en secondes, "
                                          "pas « %1 ».")
                        .arg(valeur);
            } else {
                bool ok = false;
                // toInt refuses anything that is not a whole number, so "3.0" or "2x" fails here.
                o.acquisitions = valeur.toInt(&ok);
                if (!ok || o.acquisitions < 1)
                    return QStringLiteral("--acquisitions attend un nombre entier positif, "
                                          "pas « %1 ».")
                        .arg(valeur);
            }
        } else {
            // Shows the whole argument, "=value" included.
            return QStringLiteral("Option inconnue : %1").arg(arguments[i]);
        }
    }
    // Required options are checked only after the loop, so their order on the line does not
    // matter.
    if (o.config.isEmpty())
        return QStringLiteral("Il manque le fichier de configuration (--config).");
    if (o.port.isEmpty())
        return QStringLiteral("Il manque le port du boîtier (--port).");
    if (o.sortie.isEmpty())
        return QStringLiteral("Il manque le fichier du tableau (--sortie).");
    return o;
}

TacquisitionConsole::TacquisitionConsole(const ToptionsConsole &o, QObject *parent)
    : QObject(parent), options(o), client(avis, sansBus(), TprogrammeGraduvex{}),
      moteur(etat, graphe, lien, decodeur, commandes, vue, &Timer)
{
    // The user's settings (speed, numbering column …) as the window reads
    // them; this run never writes them.
    {
        // Scoped so the QSettings object is gone once the settings are copied.
        QSettings s;
        etat.reglages.lit(s);
    }
    etat.catalogue.charge();
    // Defaults set before appliqueReglagesGraphe, so the user's settings can override them.
    graphe.NbreInter = 64;
    graphe.VoieAnaMax = 3;
    appliqueReglagesGraphe(etat.reglages, graphe);
    etat.acq.gammeFrequence = 0;
    Timer.setInterval(intervalleSansVoie);

    // The lambda holds a pointer into this object's own member, valid for as long as the object
    // lives.
    const TreglagesTelvo *r = &etat.reglages;
    donnees.optionSauveNum = [r] { return r->sauveNum; };
    avis.message = [this](const QString &t) { dit(t); };
    vue.message = [this](const QString &t) { dit(t); };
    vue.etatChange = [this] { suivi(); };
    vue.pasDeDeclenchement = [this] {
        termine(csAcquisition,
                QStringLiteral("Pas de déclenchement : vérifier les branchements et changer "
                               "éventuellement la fréquence d'échantillonnage"));
    };
    // One single-shot timer serves every wait; its timeout ends the run with whatever message
    // attends last stored.
    delai.setSingleShot(true);
    connect(&delai, &QTimer::timeout, this, [this] { termine(csAcquisition, messageDelai); });
    delaiPoints.setSingleShot(true);
    // A precise timer keeps a point recording's end close to the requested duration. Its timeout
    // is queued as an engine step rather than run directly.
    delaiPoints.setTimerType(Qt::PreciseTimer);
    connect(&delaiPoints, &QTimer::timeout, this,
            [this] { moteur.aSonTour([this] { return finPoints(); }); });
}

TacquisitionConsole::~TacquisitionConsole()
{
    // Cleared so no callback reaches suivi or termine while the members are being destroyed.
    vue.etatChange = nullptr;
    vue.pasDeDeclenchement = nullptr;
}

void TacquisitionConsole::attends(int ms, const QString &message)
{
    // A new wait replaces the previous one and its message.
    messageDelai = message;
    delai.start(ms);
}

void TacquisitionConsole::dit(const QString &texte)
{
    if (journal)
        journal(texte);
    else
        std::fprintf(stderr, "%s\n", qPrintable(texte));
}

bool TacquisitionConsole::verifieSorties()
{
    // Each table must be writable before the box is asked for anything.
    for (int i = 1; i <= options.acquisitions; ++i) {
        // QSaveFile writes to a temporary file; cancelWriting discards it, so an existing table is
        // left as it was.
        QSaveFile f(options.fichier(i));
        if (!f.open(QIODevice::WriteOnly)) {
            termine(csSortie, QStringLiteral("Impossible d'écrire le tableau %1 : %2")
                                  .arg(options.fichier(i), f.errorString()));
            return false;
        }
        f.cancelWriting();
    }
    return true;
}

void TacquisitionConsole::demarre()
{
    const QString chemin = TconfigTelvo::nomConfig(options.config);
    // Loaded only to check that the configuration can be read; the real reading happens in
    // prepare.
    TFichierIni essai;
    if (!QFileInfo(chemin).isFile()) {
        termine(csConfig, QStringLiteral("Fichier de configuration introuvable : %1").arg(chemin));
        return;
    }
    if (!essai.charge(chemin)) {
        termine(csConfig,
                QStringLiteral("Impossible de lire le fichier de configuration %1").arg(chemin));
        return;
    }
    if (!verifieSorties())
        return;
    // The port must exist as a path before any detection is tried.
    if (!QFileInfo::exists(options.port)) {
        termine(csBoitier, QStringLiteral("Le port %1 n'existe pas.").arg(options.port));
        return;
    }
    // Everything after this runs as engine steps, never alongside the engine's own work.
    moteur.aSonTour([this] { return prepare(); });
}

QCoro::Task<bool> TacquisitionConsole::prepare()
{
    // The engine's tick stays stopped while the single port is probed.
    Timer.stop();
    TdetectionTelvo d(lien);
    d.seulementCePort = true;
    // Ports are numbered from 1 in the port table. A port not in the table gives indexOf -1, so 0
    // becomes 1, its first entry.
    const int port = std::max<int>(1, TlienTelvo::tablePorts().indexOf(options.port) + 1);
    const std::optional<TresultatDetection> r =
        co_await d.DetecteTelvo(port, etat.reglages.indexBaud);
    // The coroutines return false only when an awaited step says not to go on. A run ended through
    // termine still returns true.
    if (!r)
        co_return false;
    if (!r->trouve) {
        termine(csBoitier, !r->refusAcces.isEmpty()
                               ? r->refusAcces
                               : QStringLiteral("Aucun boîtier TelvoNex ou Micro Telvo II ne "
                                                "répond sur %1.")
                                     .arg(options.port));
        co_return true;
    }
    dit(QStringLiteral("%1 sur %2").arg(QString::fromLatin1(r->chaineVersion), options.port));
    moteur.setBoitePresente(true);
    // Disconnected again in sortie, so only a loss during the run is reported.
    connect(&lien, &TlienTelvo::lienPerdu, this, [this] {
        termine(csAcquisition,
                QStringLiteral("Liaison perdue avec le boîtier sur %1.").arg(options.port));
    });
    TetatAcquisition &acq = etat.acq;
    acq.estTelvoNex = r->estTelvoNex;
    commandes.hauteFreqPermis = r->hauteFreqPermis;
    lien.setTriggerAvail([&d = decodeur](const QByteArray &b) { d.TriggerAvail(b); });
    // Reset so that only the configuration and the recognition set the channel count that lance
    // checks.
    acq.NbreVoie = 0;
    graphe.VoieAnaMax = indiceVoie(r->VoieAnaMax);

    // Read as the window reads a configuration.
    config.finLecture = [this] {
        appliqueConfigLue(moteur, etat, graphe, commandes, reglFenetre, Timer.interval());
    };
    // The configuration is read with the engine flagged as updating and the flag is cleared right
    // after, whatever the outcome.
    moteur.setMajEnCours(true);
    const bool lu = config.LitConfig(options.config);
    moteur.setMajEnCours(false);
    // Fails on either a false return or a recorded error; the recorded text is preferred as the
    // message.
    if (!lu || !config.erreur().isEmpty()) {
        termine(csConfig, config.erreur().isEmpty()
                              ? QStringLiteral("Impossible de lire le fichier de configuration %1")
                                    .arg(TconfigTelvo::nomConfig(options.config))
                              : config.erreur());
        co_return true;
    }
    if (const auto suite = co_await moteur.AfficheReglageAsync(); !suite)
        co_return false;
    // The capsules are recognised before the first launch: a capsule counts
    // once two frames in a row have shown it, the second one asked for by
    // the engine's next tick.
    moteur.finReconnaissance = [this](const TresultatReco &r) {
        // The first frame is not used; the second starts lance. Later frames feed
        // pointsRafraichis, which acts only while a point recording runs.
        if (++trames == 2)
            moteur.aSonTour([this] { return lance(); });
        else if (trames > 2)
            pointsRafraichis(r);
    };
    // If the two frames have not come within 10 s, the run ends with this message; lance stops the
    // wait.
    attends(delaiReconnaissance,
            QStringLiteral("Le boîtier ne répond plus sur %1.").arg(options.port));
    moteur.RecoApresDetection();
    co_return true;
}

QCoro::Task<bool> TacquisitionConsole::lance()
{
    // Stops the recognition wait first. finie is then checked because termine may already have run
    // before this step's turn.
    delai.stop();
    if (finie)
        co_return true;
    const TetatAcquisition &acq = etat.acq;
    if (acq.modeAcq == maClavier) {
        termine(csConfig, QStringLiteral("Le mode « Clavier » ne se fait pas sans fenêtre : "
                                         "chaque point y attend une valeur tapée au clavier."));
        co_return true;
    }
    if (acq.modeAcq != maTemps && acq.modeAcq != maPoint) {
        termine(csConfig, QStringLiteral("Le mode « %1 » ne se fait pas sans fenêtre : "
                                         "seules les acquisitions en fonction du temps et "
                                         "point par point.")
                              .arg(nomMode(acq.modeAcq).trimmed()));
        co_return true;
    }
    // --duree is required in point mode and refused in timed mode, so a given option is never
    // ignored.
    if (acq.modeAcq == maPoint && options.duree <= 0) {
        termine(csOptions, QStringLiteral("La configuration est en mode « Point » : "
                                          "--duree doit donner le temps d'enregistrement "
                                          "en secondes."));
        co_return true;
    }
    if (acq.modeAcq == maTemps && options.duree > 0) {
        // Not silently ignored: the duration of a timed acquisition is the
        // configuration's.
        termine(csOptions, QStringLiteral("--duree ne sert qu'au mode « Point » : la "
                                          "configuration est en fonction du temps, sur %1 s.")
                               .arg(acq.duree));
        co_return true;
    }
    // Checked after the mode so a mode error is reported first.
    if (acq.NbreVoie == 0) {
        termine(csAcquisition, QStringLiteral("Aucune voie à acquérir : aucune capsule reconnue "
                                              "ni entrée active dans la configuration."));
        co_return true;
    }
    if (acq.modeAcq == maPoint)
        dit(QStringLiteral("%1 voie(s), point par point pendant %2 s, %3")
                .arg(acq.NbreVoie)
                .arg(options.duree)
                .arg(reglFenetre.pointAuto
                         ? QStringLiteral("enregistrement automatique (écart significatif %1 %)")
                               .arg(moteur.ecart())
                         : QStringLiteral("un point à chaque lecture des valeurs")));
    else
        dit(QStringLiteral("%1 voie(s), %2 points en %3 s")
                .arg(acq.NbreVoie)
                .arg(graphe.NbreInter)
                .arg(acq.duree));
    arme();
    co_return true;
}

// Asks the engine for the next acquisition, as the user would.
void TacquisitionConsole::arme()
{
    const TetatAcquisition &acq = etat.acq;
    if (acq.modeAcq == maPoint) {
        armePoints();
        return;
    }
    // vueEnCours starts true when the engine is already running, so an acquisition under way
    // counts as seen.
    attente = true;
    vueEnCours = acq.etatAcq == eaAttenteResul || acq.etatAcq == eaMajResul;
    const double d = dureeResulMax(graphe, acq);
    // A triggered sweep is given up by the engine itself (no trigger); this
    // is the last resort.
    const double facteur = acq.modeSynchro == msManuel || acq.modeSynchro == msRelaxe ? 2 : 11;
    attends(int(std::min(facteur * d + 5, 2e6)) * 1000,
            QStringLiteral("L'acquisition %1 ne s'est pas terminée : le boîtier n'envoie plus "
                           "ses mesures.")
                .arg(acquisitionsFaites + 1));
    if (acq.modeSynchro == msManuel) {
        moteur.EnregistreBtnClick();
    } else if (moteur.barreBase().monocoup || acquisitionsFaites == 0) {
        // Re-armed; a repeated sweep goes on by itself.
        moteur.PrepareAcquisition();
    }
}

// Called whenever the engine shows its command states.
void TacquisitionConsole::suivi()
{
    // The end is a transition: a state seen in eaAttenteResul or eaMajResul, then any other state.
    if (!attente || finie)
        return;
    const TetatAcq e = etat.acq.etatAcq;
    if (e == eaAttenteResul || e == eaMajResul) {
        vueEnCours = true;
        return;
    }
    if (!vueEnCours)
        return;
    attente = vueEnCours = false;
    delai.stop();
    acquisitionFinie();
}

void TacquisitionConsole::acquisitionFinie()
{
    // Counted before any check, so messages and the table name use the 1-based number of this
    // acquisition.
    const int numero = ++acquisitionsFaites;
    if (graphe.NbreAff <= 0) {
        termine(csAcquisition,
                QStringLiteral("L'acquisition %1 n'a rapporté aucune mesure.").arg(numero));
        return;
    }
    // The table is written now, before a repeated sweep takes the data.
    const QString nom = options.fichier(numero);
    // The exchange has told why when it fails.
    if (!dde.EcritDonnees(nom, options.utf8)) {
        termine(csSortie);
        return;
    }
    dit(QStringLiteral("Acquisition %1/%2 terminée : %3 points dans %4")
            .arg(numero)
            .arg(options.acquisitions)
            .arg(graphe.NbreAff)
            .arg(nom));
    // The last acquisition ends the run with success.
    if (numero >= options.acquisitions) {
        termine(csReussi);
        return;
    }
    // The next one from the event loop, once the engine has ended this one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The queued call then waits for the engine's turn, and termine may have run in
            // between, hence the check.
            moteur.aSonTour([this] {
                if (!finie)
                    arme();
                return TmoteurAcq::fait();
            });
        },
        Qt::QueuedConnection);
}

void TacquisitionConsole::interrompt()
{
    termine(csAcquisition, QStringLiteral("Acquisition interrompue."));
}

void TacquisitionConsole::termine(int c, const QString &message)
{
    // Only the first call counts: its code is the exit code, and later calls return at once.
    if (finie)
        return;
    finie = true;
    code = c;
    attente = false;
    pointsEnCours = false;
    delai.stop();
    delaiPoints.stop();
    if (!message.isEmpty())
        dit(message);
    // The restoring of the box runs as an engine step, after any step under way.
    moteur.aSonTour([this] { return sortie(); });
}

// As the window's exit: whatever runs stopped, the box set back to the speed
// it starts at, the port closed.
QCoro::Task<bool> TacquisitionConsole::sortie()
{
    // Dropped first, so that closing the link below cannot report it as lost.
    disconnect(&lien, &TlienTelvo::lienPerdu, this, nullptr);
    Timer.stop();
    // The engine is stopped only when its stop command is available and the box still answers.
    if (moteur.etatBoutons().arret && lien.TelvoPresent) {
        if (const auto suite = co_await moteur.StopBtnClickAsync(); !suite)
            co_return false;
    }
    Timer.stop();
    decodeur.etatAvail = eaNone;
    if (const auto suite = co_await commandes.DesactiveHauteFreq(); !suite)
        co_return false;
    if (const auto suite =
            co_await TdetectionTelvo::rendVitesseInitiale(lien, etat.acq.estTelvoNex);
        !suite)
        co_return false;
    lien.setTriggerAvail(nullptr);
    lien.ferme();
    // Queued, so fin receives the code only after this step has returned to the engine.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (fin)
                fin(code);
        },
        Qt::QueuedConnection);
    co_return true;
}
