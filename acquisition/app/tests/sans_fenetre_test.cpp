/*
 * Tests the program's run without a display in two ways: the option parser `lisOptionsConsole` is
 * called directly, and the built executable is run as a child process against the simulated box.
 * For each child run, the tests check the exit code, the French messages on standard error and the
 * tables it writes. `telvonex` starts the child with the display variables removed, waits for it
 * to end and collects its code and both outputs. `contenu` and `ecrit` read and write the test
 * files. The `SansFenetre` fixture gives each test a temporary folder holding a manual-start
 * configuration, `essai.mt2`. One test records a table through the window first, clears the
 * settings, then requires the console run to write the same bytes.
 */
#include "AcquisitionConsole.h"
#include "Attente.h"
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "ProgrammeTelvo.h"
#include "PseudoTerminal.h"
#include "SimTelvo.h"
#include "TestFenetre.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <variant>

#include <unistd.h>

namespace {

// The program itself, with no display, to its end.
struct Tresultat
{
    // Stays -1 when the child fails to start, is killed after the 60 s wait or crashes, so any
    // check against 0 or an exit code constant fails.
    int code = -1;
    QString sortie, erreurs;
};

// `avant`: a command that runs the program (setpriv …).
Tresultat telvonex(const QStringList &arguments, const QStringList &avant = {})
{
    // Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM the child has no display to fall back
    // on. TELVONEX_PORTS from the test's environment does not reach it either.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TELVONEX_PORTS"})
        env.remove(v);
    p.setProcessEnvironment(env);
    // With `avant` such as {"setpriv", "--reuid=65534", …, "env", "HOME=…"}, setpriv is the
    // process started. Its own options come first, then the executable path, then the program's
    // arguments.
    if (avant.isEmpty())
        p.start(TELVONEX_EXE, arguments);
    else
        p.start(avant[0], avant.mid(1) + QStringList{TELVONEX_EXE} + arguments);
    Tresultat r;
    // A start that fails within 10 s returns the result with code -1 and empty outputs.
    if (!p.waitForStarted(10000))
        return r;
    // Polls for the end for up to 60000 ms. On timeout the child is killed and reaped within 5 s
    // so it is not left running, and its outputs are discarded.
    if (!attendJusqua([&] { return p.state() == QProcess::NotRunning; }, 60000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    // A crash gives CrashExit, whose exit code is meaningless, so it is reported as -1.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Decoded as UTF-8 because the checks look for accented French text such as "boîtier" and
    // "terminée".
    r.sortie = QString::fromUtf8(p.readAllStandardOutput());
    r.erreurs = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Returns an empty array when the file cannot be opened, so a missing table reads the same as an
// empty one.
QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrit(const QString &chemin, const QByteArray &texte)
{
    QFile f(chemin);
    // A failing ASSERT here returns from `ecrit` alone; the calling test goes on and meets the
    // missing file later.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The QFile destructor closes the file at the end of the scope, so the bytes are on disk
    // before a child reads them.
    f.write(texte);
}

// Manual start, 200 points in 0.2 s; "Durée" in Windows-1252 as the
// program's own files.
const QByteArray configManuelle = "[Acquisition]\r\nMode=1\r\n[Balayage]\r\nDur\xe9"
                                  "e=0.2\r\nNombre=200\r\n[Synchro]\r\nClavier=1\r\n"
                                  "Monocoup=1\r\n";

// Point by point, with or without the automatic recording (1 % of the
// sensor ranges).
QByteArray configPoint(bool automatique)
{
    // For example, configPoint(true) gives
    // "[Auto]\r\nEcart=1\r\nActif=1\r\n[Acquisition]\r\nMode=2\r\n", with the same CRLF line ends
    // as configManuelle.
    return QByteArray("[Auto]\r\nEcart=1\r\nActif=") + (automatique ? "1" : "0") +
           "\r\n[Acquisition]\r\nMode=2\r\n";
}

// Two voltmeters at steady levels, so that two runs measure the same.
const QStringList deuxVoltmetres = {"--capsule", "0:80", "--signal", "0:dc:0:1.5",
                                    "--capsule", "1:80", "--signal", "1:dc:0:-2"};

struct SansFenetre : TtestFenetre
{
    // Removed with everything in it when the fixture ends, so tables from one test never reach
    // another.
    QTemporaryDir dossier;
    QString config;

    void SetUp() override
    {
        // The base setup runs first. A fatal failure in SetUp stops the test before its body.
        TtestFenetre::SetUp();
        ASSERT_TRUE(dossier.isValid());
        config = dossier.filePath("essai.mt2");
        // Rewritten for every test, so a test that changes `essai.mt2` cannot affect the next one.
        ecrit(config, configManuelle);
    }

    QString chemin(const QString &nom) const { return dossier.filePath(nom); }
};

} // namespace

TEST(LigneCommande, VersionEtAideSansAffichage)
{
    // The version and help requests must exit with code 0 even though no display is available.
    const Tresultat v = telvonex({"--version"});
    EXPECT_EQ(v.code, 0) << v.erreurs.toStdString();
    EXPECT_TRUE(v.sortie.startsWith("TelvoNex 1.0")) << v.sortie.toStdString();

    const Tresultat a = telvonex({"--help"});
    EXPECT_EQ(a.code, 0) << a.erreurs.toStdString();
    for (const char *t :
         {"--sans-fenetre", "--config", "--port", "--sortie", "--acquisitions", "--duree S",
          "mode « Point »", "--utf8", "Codes de sortie", "« dialout »"})
        EXPECT_TRUE(a.sortie.contains(QString::fromUtf8(t))) << t;

    // Both --port and --sortie are missing here. The port is the one the message names, and the
    // code is csOptions.
    const Tresultat e = telvonex({"--sans-fenetre", "--config", "a.mt2"});
    EXPECT_EQ(e.code, csOptions);
    EXPECT_TRUE(e.erreurs.contains("Il manque le port du boîtier")) << e.erreurs.toStdString();
}

TEST(LigneCommande, OptionsSansFenetre)
{
    // The parser returns a std::variant: ToptionsConsole when the options are accepted, a QString
    // holding the refusal otherwise.
    const auto lu =
        lisOptionsConsole({"--sans-fenetre", "--config", "a.mt2", "--port=/dev/ttyUSB0", "--sortie",
                           "/tmp/mesures.txt", "--acquisitions", "3", "--utf8"});
    ASSERT_TRUE(std::holds_alternative<ToptionsConsole>(lu));
    const ToptionsConsole o = std::get<ToptionsConsole>(lu);
    EXPECT_EQ(o.config, "a.mt2");
    EXPECT_EQ(o.port, "/dev/ttyUSB0");
    EXPECT_EQ(o.acquisitions, 3);
    // Without --duree the duration stays 0.
    EXPECT_EQ(o.duree, 0);
    EXPECT_TRUE(o.utf8);
    // One table per acquisition when there are several.
    EXPECT_EQ(o.fichier(2), "/tmp/mesures-2.txt");
    ToptionsConsole seule = o;
    seule.acquisitions = 1;
    EXPECT_EQ(seule.fichier(1), "/tmp/mesures.txt");
    seule.acquisitions = 2;
    seule.sortie = "tableau";
    EXPECT_EQ(seule.fichier(1), "tableau-1");

    // Each refusal is matched by prefix, so a message may continue after the expected text, such
    // as the rejected value.
    const struct
    {
        QStringList arguments;
        const char *raison;
    } refus[] = {
        {{"--port", "p", "--sortie", "s"}, "Il manque le fichier de configuration"},
        {{"--config", "c", "--sortie", "s"}, "Il manque le port"},
        {{"--config", "c", "--port", "p"}, "Il manque le fichier du tableau"},
        {{"--config", "c", "--port", "p", "--sortie"}, "L'option --sortie demande une valeur"},
        {{"--config", "c", "--port", "p", "--sortie", "s", "--acquisitions", "0"},
         "--acquisitions attend un nombre entier positif"},
        {{"--config", "c", "--port", "p", "--sortie", "s", "--duree", "10m"},
         "--duree attend une durée positive en secondes, pas « 10m »"},
        {{"--config", "c", "--port", "p", "--sortie", "s", "--duree", "0"},
         "--duree attend une durée positive"},
        {{"--config", "c", "--port", "p", "--sortie", "s", "--duree=-3"},
         "--duree attend une durée positive"},
        {{"--config", "c", "--port", "p", "--sortie", "s", "--duree", "inf"},
         "--duree attend une durée positive"},
        {{"--config", "c", "--port", "p", "--sortie", "s", "--duree"},
         "L'option --duree demande une valeur"},
        {{"--config", "c", "--port", "p", "--sortie", "s", "--pause", "5"},
         "Option inconnue : --pause"},
    };
    // A comma is accepted as the decimal mark, "2,5" giving 2.5, as is the point in "0.3".
    for (const auto &[texte, duree] : {std::pair{"2,5", 2.5}, {"120", 120.0}, {"0.3", 0.3}}) {
        const auto l = lisOptionsConsole(
            {"--config", "c", "--port", "p", "--sortie", "s", "--duree", QString::fromUtf8(texte)});
        ASSERT_TRUE(std::holds_alternative<ToptionsConsole>(l)) << texte;
        EXPECT_DOUBLE_EQ(std::get<ToptionsConsole>(l).duree, duree) << texte;
    }
    for (const auto &r : refus) {
        const auto l = lisOptionsConsole(r.arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(l)) << r.raison;
        EXPECT_TRUE(std::get<QString>(l).startsWith(QString::fromUtf8(r.raison)))
            << std::get<QString>(l).toStdString();
    }
}

TEST_F(SansFenetre, LeTableauEstCeluiQuEnregistreLaFenetre)
{
    EXIGE_SIM();
    const QString tableFenetre = chemin("fenetre.txt");
    {
        // Two inputs at steady levels, so the window's run and the console's run measure the same
        // values.
        TsimTelvo sim(deuxVoltmetres);
        ASSERT_TRUE(sim.pret());
        TportsTelvo ports(sim.lien());
        TprogrammeTelvo p({config});
        // The window's configuration writes are replaced by one that writes nothing and returns
        // true.
        p.fenetre.EcritConfig = [](const QString &) { return true; };
        p.fenetre.show();
        ASSERT_TRUE(detecte(p));
        // Two detected inputs; the table header below depends on it.
        ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.NbreVoie == 2; }, 5000));
        ASSERT_TRUE(attendJusqua([&] { return p.fenetre.ToolBar->EnregistreBtn->isEnabled(); }));
        p.fenetre.ToolBar->EnregistreBtn->trigger();
        // One sweep of the 200 points is drawn, and the single shot is waiting for the next start.
        ASSERT_TRUE(attendJusqua(
            [&] { return p.etat.acq.etatAcq == eaAttenteSynchro && p.graphe.NbreAff == 200; },
            10000));
        // The file dialog is replaced so the save writes `fenetre.txt` without asking.
        p.echange.commandes.choisitFichier = [&] { return tableFenetre; };
        p.echange.commandes.FileSaveBtnClick();
        ASSERT_TRUE(ferme(p));
    }
    // Both runs start from the default settings; the window stored its own at exit.
    QSettings().clear();

    // A fresh simulator, so the console run starts from a box that has received no orders.
    TsimTelvo sim(deuxVoltmetres);
    ASSERT_TRUE(sim.pret());
    const QString table = chemin("console.txt");
    const Tresultat r =
        telvonex({"--sans-fenetre", "--config", config, "--port", sim.lien(), "--sortie", table});
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    EXPECT_TRUE(r.erreurs.contains("TELVONEX V1.90 sur " + sim.lien())) << r.erreurs.toStdString();
    EXPECT_TRUE(r.erreurs.contains("Acquisition 1/1 terminée : 200 points"));

    const QByteArray attendu = contenu(tableFenetre);
    const QByteArray obtenu = contenu(table);
    // Guards the equality below: two missing files would both read as empty and compare equal.
    ASSERT_FALSE(attendu.isEmpty());
    EXPECT_EQ(obtenu, attendu);
    const QList<QByteArray> lignes = obtenu.split('\n');
    // Three header lines (names, units, quantities) and 200 point lines. Splitting on '\n' leaves
    // one empty element after the final line end: 3 + 200 + 1 = 204.
    ASSERT_EQ(lignes.size(), 3 + 200 + 1); // and the last line's end
    // Lines end in CRLF, so each piece keeps its '\r'.
    EXPECT_EQ(lignes[0], "t\tU0\tU1\r");
    // Without --utf8 the quantity "Durée" is written in Windows-1252, with the single byte 0xE9.
    EXPECT_EQ(lignes[2], "Dur\xe9"
                         "e\tTension\tTension\r");
    // The first point at t = 0 reads the simulator's steady levels, 1.5 on input 0 and -2 on input
    // 1.
    EXPECT_TRUE(lignes[3].startsWith("0\t1.5\t-2")) << lignes[3].toStdString();
}

TEST_F(SansFenetre, PlusieursAcquisitionsEnUtf8)
{
    EXIGE_SIM();
    TsimTelvo sim(deuxVoltmetres);
    ASSERT_TRUE(sim.pret());
    const Tresultat r =
        telvonex({"--sans-fenetre", "--config", config, "--port", sim.lien(), "--sortie",
                  chemin("mesures.txt"), "--acquisitions", "3", "--utf8"});
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    // With several acquisitions only the numbered tables are written; the plain name stays absent.
    EXPECT_FALSE(QFile::exists(chemin("mesures.txt")));
    for (int i = 1; i <= 3; ++i) {
        const QString t =
            QString::fromUtf8(contenu(chemin(QStringLiteral("mesures-%1.txt").arg(i))));
        // With --utf8 the same header text reads correctly as UTF-8.
        EXPECT_TRUE(t.startsWith("t\tU0\tU1\r\ns\tV\tV\r\nDurée\tTension\tTension\r\n")) << i;
        // Each of the 3 header lines and 200 points ends in CRLF: 203.
        EXPECT_EQ(t.count("\r\n"), 3 + 200) << i;
        EXPECT_TRUE(r.erreurs.contains(QStringLiteral("Acquisition %1/3 terminée").arg(i)));
    }
}

TEST_F(SansFenetre, ErreursEnFrancaisEtCodeDeSortie)
{
    EXIGE_SIM();
    TsimTelvo sim(deuxVoltmetres);
    ASSERT_TRUE(sim.pret());
    // A second box used only by the case whose table cannot be written, so its order list shows
    // whether that run sent it anything.
    TsimTelvo intacte(deuxVoltmetres);
    ASSERT_TRUE(intacte.pret());
    // A terminal on which nothing answers.
    TpseudoTerminal muet;
    const QString mauvaise = chemin("mauvaise.mt2");
    // A valid manual configuration with one invalid value appended.
    ecrit(mauvaise, configManuelle + "[SA]\r\nSignal=9\r\n");
    const QString point = chemin("point.mt2");
    // Point mode without --duree, which the console run refuses.
    ecrit(point, configPoint(false));
    const QString clavier = chemin("clavier.mt2");
    // Mode 0, the keyboard mode named in that case's message.
    ecrit(clavier, "[Acquisition]\r\nMode=0\r\n");

    const struct
    {
        const char *cas;
        QString config, port, sortie;
        int code;
        QString message;
        // Extra arguments; only the case with a time-based configuration adds --duree 5.
        QStringList plus = {};
    } cas[] = {
        {"pas de boîtier", config, muet.chemin(), chemin("t1.txt"), csBoitier,
         "Aucun boîtier TelvoNex ou Micro Telvo II ne répond sur " + muet.chemin()},
        {"port absent", config, chemin("ttyUSB9"), chemin("t2.txt"), csBoitier,
         QStringLiteral("Le port %1 n'existe pas.").arg(chemin("ttyUSB9"))},
        {"configuration absente", chemin("absente.mt2"), sim.lien(), chemin("t3.txt"), csConfig,
         "Fichier de configuration introuvable : " + chemin("absente.mt2")},
        {"configuration erronée", mauvaise, sim.lien(), chemin("t4.txt"), csConfig,
         "la valeur 9 de [SA] Signal ne désigne aucune forme de signal"},
        {"tableau impossible à écrire", config, intacte.lien(), chemin("absent/t5.txt"), csSortie,
         "Impossible d'écrire le tableau " + chemin("absent/t5.txt")},
        {"point sans durée", point, sim.lien(), chemin("t6.txt"), csOptions,
         "La configuration est en mode « Point » : --duree doit donner le temps "
         "d'enregistrement en secondes."},
        {"durée d'une configuration temporelle",
         config,
         sim.lien(),
         chemin("t7.txt"),
         csOptions,
         "--duree ne sert qu'au mode « Point » : la configuration est en fonction du temps, "
         "sur 0.2 s.",
         {"--duree", "5"}},
        {"clavier", clavier, sim.lien(), chemin("t8.txt"), csConfig,
         "Le mode « Clavier » ne se fait pas sans fenêtre : chaque point y attend une valeur "
         "tapée au clavier."},
    };
    // Every failing run must give its code, contain its message and leave no table behind.
    for (const auto &c : cas) {
        const Tresultat r = telvonex(QStringList{"--sans-fenetre", "--config", c.config, "--port",
                                                 c.port, "--sortie", c.sortie} +
                                     c.plus);
        EXPECT_EQ(r.code, c.code) << c.cas << ": " << r.erreurs.toStdString();
        EXPECT_TRUE(r.erreurs.contains(c.message)) << c.cas << ": " << r.erreurs.toStdString();
        EXPECT_FALSE(QFile::exists(c.sortie)) << c.cas;
    }
    // An output that cannot be written is known before the box is asked
    // for anything.
    EXPECT_TRUE(intacte.ordres().isEmpty()) << intacte.ordres().join(' ').toStdString();
}

TEST_F(SansFenetre, UnPortInterditNommeLeGroupeDialout)
{
    EXIGE_SIM();
    // The box's terminal belongs to the one running the tests: another user
    // may not open it. Only root can run the program as someone else.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the program as another user";
    TsimTelvo sim(deuxVoltmetres);
    ASSERT_TRUE(sim.pret());
    // The temporary folder is opened to other users so user 65534 can read the configuration and
    // would be able to write the table.
    QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::WriteOther |
                                              QFile::ExeOther);
    // Read-only for others.
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // The terminal itself: the simulator's folder is private too.
    const QString terminal = QFileInfo(sim.lien()).symLinkTarget();
    // Empty when the simulator's link is not a symbolic link, which would leave nothing to refuse.
    ASSERT_FALSE(terminal.isEmpty());
    const QString table = chemin("table.txt");
    // Runs as uid and gid 65534 with no supplementary groups, so the terminal cannot be opened.
    // HOME is set to the temporary folder, which that user can write.
    const Tresultat r =
        telvonex({"--sans-fenetre", "--config", config, "--port", terminal, "--sortie", table},
                 {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env",
                  "HOME=" + dossier.path()});
    // A refused port gives the same exit code as a missing box.
    EXPECT_EQ(r.code, csBoitier) << r.erreurs.toStdString();
    EXPECT_TRUE(r.erreurs.contains(QStringLiteral("Accès refusé au port %1 : l'utilisateur doit "
                                                  "faire partie du groupe « dialout »")
                                       .arg(terminal)))
        << r.erreurs.toStdString();
    EXPECT_FALSE(QFile::exists(table));
}

TEST_F(SansFenetre, SeuilEnBalayagesRepetesOuMonocoup)
{
    EXIGE_SIM();
    // One input carrying a sine of 3 V at 20 Hz, so the threshold is crossed many times per
    // second.
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:20:3"});
    ASSERT_TRUE(sim.pret());
    // The same run with repeated sweeps ("0") and with a single shot ("1").
    for (const char *monocoup : {"0", "1"}) {
        // Rising through about 0.07 V on input 0: the engine relaunches
        // repeated sweeps itself, a single shot is re-armed for each
        // acquisition; either way a sweep starts at the crossing.
        const QString seuil = chemin(QStringLiteral("seuil%1.mt2").arg(monocoup));
        ecrit(seuil, QByteArray("[Acquisition]\r\nMode=1\r\n[Balayage]\r\nDur\xe9"
                                "e=0.1\r\nNombre=100\r\n[Synchro]\r\nSeuil=1\r\nVoie=0\r\n"
                                "Valeur=2062\r\nMonocoup=") +
                         monocoup + "\r\n");
        const QString sortie = chemin(QStringLiteral("seuil%1.txt").arg(monocoup));
        const Tresultat r = telvonex({"--sans-fenetre", "--config", seuil, "--port", sim.lien(),
                                      "--sortie", sortie, "--acquisitions", "3"});
        // Three acquisitions must finish in both modes.
        ASSERT_EQ(r.code, 0) << monocoup << ": " << r.erreurs.toStdString();
        for (int i = 1; i <= 3; ++i) {
            const QByteArray t =
                contenu(chemin(QStringLiteral("seuil%1-%2.txt").arg(monocoup).arg(i)));
            // One input gives a single column "U".
            EXPECT_TRUE(t.startsWith("t\tU\r\ns\tV\r\n")) << t.left(40).toStdString();
            // Three header lines and 100 points, each ending in CRLF: 103.
            EXPECT_EQ(t.count("\r\n"), 3 + 100) << monocoup << i;
            // 1 ms a sample on 3 V at 20 Hz: within 0.4 V after the threshold.
            const QList<QByteArray> premier = t.split('\n').value(3).trimmed().split('\t');
            ASSERT_EQ(premier.size(), 2) << monocoup << i;
            // 0.1 s over 100 points is 1 ms a sample. A 3 V sine at 20 Hz rises at most 2π·20·3 ≈
            // 377 V/s, about 0.38 V in 1 ms, so the first sample lies between 0 and 0.5.
            EXPECT_GT(premier[1].toDouble(), 0) << monocoup << i;
            EXPECT_LT(premier[1].toDouble(), 0.5) << monocoup << i;
        }
    }
}

// Point by point for --duree seconds: without the automatic recording a
// point at every refresh of the values (about 0.3 s), steady or not; with
// it, only when the values moved, so that steady inputs give the first
// point alone and a moving one a point at each significant change.
TEST_F(SansFenetre, PointParPointPendantLaDuree)
{
    EXIGE_SIM();
    TsimTelvo sim(deuxVoltmetres);
    ASSERT_TRUE(sim.pret());
    const struct
    {
        const char *cas;
        bool automatique;
        const char *signal; // of input 0
        int lignesMin, lignesMax;
    } cas[] = {
        // Ten refreshes in 3 s, fewer on a loaded machine, never more.
        {"à chaque lecture", false, "signal 0 dc 0 1.5", 3, 11},
        {"automatique, entrées fixes", true, "signal 0 dc 0 1.5", 1, 1},
        {"automatique, entrée qui varie", true, "signal 0 triangle 0.5 8", 3, 11},
    };
    for (const auto &c : cas) {
        // Changes input 0 on the running simulator; the reply must begin with "ok".
        ASSERT_TRUE(sim.commande(c.signal).startsWith("ok")) << c.cas;
        // The configuration and the table are rewritten for each case under the same names.
        const QString config = chemin("point.mt2");
        ecrit(config, configPoint(c.automatique));
        const QString table = chemin("point.txt");
        const Tresultat r = telvonex({"--sans-fenetre", "--config", config, "--port", sim.lien(),
                                      "--sortie", table, "--duree", "3"});
        ASSERT_EQ(r.code, 0) << c.cas << ": " << r.erreurs.toStdString();
        EXPECT_TRUE(r.erreurs.contains("2 voie(s), point par point pendant 3 s"))
            << c.cas << ": " << r.erreurs.toStdString();

        const QList<QByteArray> lignes = contenu(table).split('\n');
        // At least the three header lines and the empty element after the last line end.
        ASSERT_GE(lignes.size(), 4) << c.cas;
        // The points numbered in the order they were taken.
        EXPECT_EQ(lignes[0], "num\tU0\tU1\r") << c.cas;
        EXPECT_EQ(lignes[1], "\tV\tV\r") << c.cas;
        // For example, 8 point lines give 3 + 8 + 1 = 12 elements, so 12 - 4 = 8 points.
        const qsizetype points = lignes.size() - 4;
        EXPECT_GE(points, c.lignesMin) << c.cas;
        EXPECT_LE(points, c.lignesMax) << c.cas;
        // The count reported on standard error must match the lines actually written.
        EXPECT_TRUE(r.erreurs.contains(
            QStringLiteral("Acquisition 1/1 terminée : %1 points dans %2").arg(points).arg(table)))
            << c.cas << ": " << r.erreurs.toStdString();
        for (qsizetype i = 3; i < 3 + points; ++i) {
            const QList<QByteArray> v = lignes[i].trimmed().split('\t');
            ASSERT_EQ(v.size(), 3) << c.cas << i;
            // Points are numbered from 0 in the order taken.
            EXPECT_EQ(v[0].toInt(), i - 3) << c.cas << i;
            // Input 1 stays at -2 in every case.
            EXPECT_NEAR(v[2].toDouble(), -2, 0.01) << c.cas << i;
            // With automatic recording, every point after the first must differ on input 0 from
            // the previous point's text.
            if (c.automatique && i > 3) {
                EXPECT_NE(v[1], lignes[i - 1].split('\t')[1]) << c.cas << i;
            }
        }
    }
}
