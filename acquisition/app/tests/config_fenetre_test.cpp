/*
 * Exercises reading and writing of configuration files through the whole program, started either
 * against a port path that does not exist or against the box simulator. Each test's SetUp clears
 * the QSettings store and moves the user's default file (fichierConfigDefaut with ".mt2") out of
 * the way; TearDown deletes whatever the test left there and writes the saved bytes back. Tests
 * capture messages by replacing messageConfig and answer file dialogs through choixFichierConfig,
 * so no dialog is shown. They cover: the default file written at exit, oversized files, a damaged
 * catalogue, a save-then-restart round trip, the menu commands and the server's macros.
 */
#include "Attente.h"
#include "AttenteFenetre.h"
#include "BarreBananes.h"
#include "BarreOutils.h"
#include "Catalogue.h"
#include "ConfigTelvo.h"
#include "EtatTelvo.h"
#include "FichierIni.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "PanneauBalayage.h"
#include "ProgrammeTelvo.h"
#include "ServeurDDE.h"
#include "SimTelvo.h"
#include "VoieCalculee.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct ConfigFenetre : ::testing::Test
{
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MicroTelvo2");
        QCoreApplication::setApplicationName("TelvoNex");
        QSettings().clear();
        // The default configuration of the user running the tests is kept aside.
        defaut = TcheminsTelvo::calcule().fichierConfigDefaut + ".mt2";
        QFile f(defaut);
        if (f.open(QIODevice::ReadOnly)) {
            sauve = f.readAll();
            avait = true;
            f.close();
            f.remove();
        }
    }
    void TearDown() override
    {
        QSettings().clear();
        // Whatever a test wrote is deleted first, and the saved bytes are restored only when a
        // file existed before.
        QFile::remove(defaut);
        QFile f(defaut);
        if (avait && f.open(QIODevice::WriteOnly))
            f.write(sauve);
    }

    // Returns an empty array when the file cannot be opened, so a missing file compares as empty.
    static QByteArray contenu(const QString &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QSignalBlocker silences the button for this scope, so only its checked state changes and no
    // toggled handler runs. The state is read later, when the configuration is saved.
    static void coche(QAbstractButton *c, bool etat)
    {
        const QSignalBlocker b(c);
        c->setChecked(etat);
    }

    QString defaut;
    QByteArray sauve;
    bool avait = false;
    QTemporaryDir dir;
};

} // namespace

// The default file is written at exit after a start-up that read it, or when
// there is none yet; a run without a box leaves an existing one alone.
TEST_F(ConfigFenetre, FichierParDefautALaSortie)
{
    // A port path that cannot exist gives a run without a box.
    TportsTelvo ports("/nonexistent/a");
    {
        TprogrammeTelvo p;
        ASSERT_TRUE(detecte(p));
        ASSERT_TRUE(ferme(p));
    }
    const QByteArray premier = contenu(defaut);
    // The first run, with no default file present, must create one at exit.
    EXPECT_TRUE(premier.contains("[Acquisition]\r\nMode="));

    const QByteArray perso = "[Acquisition]\r\nMode=2\r\n[Perso]\r\nA=1\r\n";
    {
        QFile f(defaut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(perso);
    }
    {
        TprogrammeTelvo p;
        ASSERT_TRUE(detecte(p));
        ASSERT_TRUE(ferme(p));
    }
    // The second run, again without a box, must leave the hand-written file byte for byte.
    EXPECT_EQ(contenu(defaut), perso);
}

// A configuration that exists but cannot be read, named on the command line
// or the default one, is reported once, not at every detection, and neither
// is rewritten.
TEST_F(ConfigFenetre, FichiersIllisiblesSignalesUneFoisEtGardes)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    // The header plus tailleMaxi semicolons makes each file strictly larger than
    // TFichierIni::tailleMaxi.
    const QByteArray gros = QByteArray("[Acquisition]\r\nMode=2\r\n[Perso]\r\nA=1\r\n") +
                            QByteArray(TFichierIni::tailleMaxi, ';');
    const QString demande = dir.filePath("demande.mt2");
    for (const QString &chemin : {defaut, demande}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gros);
    }
    {
        TprogrammeTelvo p({demande});
        TTelvoNexMain &w = p.fenetre;
        QStringList messages;
        w.messageConfig = [&](const QString &m) { messages << m; };
        ASSERT_TRUE(detecte(p));
        ASSERT_TRUE(p.etat.acq.estTelvoNex);
        // One message per file: first the file named on the command line, then the default file.
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0], "Impossible de lire le fichier de configuration " + demande +
                                   "\nfichier de plus de 1 Mo");
        EXPECT_EQ(messages[1], "Impossible de lire le fichier de configuration " + defaut +
                                   QStringLiteral("\nfichier de plus de 1 Mo\nIl ne sera pas "
                                                  "remplacé à la fermeture du programme."));
        EXPECT_EQ(p.etat.acq.modeAcq, maTemps); // the defaults, not the file's
        ASSERT_TRUE(sequencesFinies(p));
        // A second detection must not repeat either message.
        ASSERT_TRUE(detecte(p));
        EXPECT_EQ(messages.size(), 2);
        ASSERT_TRUE(ferme(p));
    }
    EXPECT_EQ(contenu(defaut), gros);
    EXPECT_EQ(contenu(demande), gros);
}

// A damaged catalogue is named at start, with what is used instead.
TEST_F(ConfigFenetre, CatalogueEndommageSignale)
{
    // The catalogue is written with "Nombre=0", so it describes no capsule.
    const QString catalogue = catalogueUtilisateur();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(catalogue).absolutePath()));
    {
        QFile f(catalogue);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Capteurs]\r\nNombre=0\r\n");
    }
    TportsTelvo ports("/nonexistent/a");
    TprogrammeTelvo p;
    // The file is removed as soon as p is built, yet the message naming it is still awaited. The
    // test therefore expects the contents to have been taken during construction.
    QFile::remove(catalogue);
    QStringList messages;
    p.fenetre.messageConfig = [&](const QString &m) { messages << m; };
    ASSERT_TRUE(attendJusqua([&] { return !messages.isEmpty(); }, 10000));
    EXPECT_TRUE(messages[0].contains(catalogue));
    EXPECT_TRUE(messages[0].contains("ne décrit aucune capsule"));
    // The replacement catalogue still holds capsules.
    EXPECT_GT(p.etat.catalogue.tableCapsules.nombre(), 0);
    p.fenetre.close();
}

// A set-up saved with "Enregistrer config." comes back whole when the
// program starts again with that file.
TEST_F(ConfigFenetre, EnregistreepuisRelueAuDemarrage)
{
    EXIGE_SIM();
    TsimTelvo sim;
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    const QString fichier = dir.filePath("pendule.mt2");
    {
        TprogrammeTelvo p;
        TTelvoNexMain &w = p.fenetre;
        ASSERT_TRUE(detecte(p));
        ASSERT_TRUE(p.etat.acq.estTelvoNex);
        // Set and saved between two of the engine's sequences.
        ASSERT_TRUE(lienLibre(p));
        Tgraphe &g = p.graphe;
        p.etat.acq.modeAcq = maPoint;
        p.etat.acq.duree = 2;
        g.NbreInter = 400;
        p.etat.acq.modeSynchro = msSeuil;
        g.VoieSynchro = 5; // an active channel, or the trigger falls back to manual
        g.valeurSynchro = 3000;
        g.montant = false;
        g.preTrig = true;
        g.voie(5).active = true;
        g.voie(8).active = true;
        coche(w.UIToolBar->I2Btn, true);
        coche(w.UIToolBar->U2Btn, true);
        coche(w.UIToolBar->u3_6v_cb, true);
        coche(w.BalayagePanel->MonocoupCB, false);
        g.voieCalculee().nom = "P";
        g.voieCalculee().Setexpression("U2*I2");
        g.voieCalculee().Mini = -3;
        g.voieCalculee().Maxi = 7;
        w.choixFichierConfig = [&](bool enregistrer) {
            EXPECT_TRUE(enregistrer);
            return dir.filePath("pendule");
        };
        QStringList messages;
        w.messageConfig = [&](const QString &m) { messages << m; };
        const bool actif = p.Timer.isActive();
        w.MainMenu->SaveConfigItem->trigger();
        EXPECT_TRUE(messages.isEmpty());
        // Saving must not stop or start the live-display timer.
        EXPECT_EQ(p.Timer.isActive(), actif); // the live display goes on
        ASSERT_TRUE(QFile::exists(fichier));
        ASSERT_TRUE(ferme(p));
    }

    // Another start: the engine's settings start afresh.
    TprogrammeTelvo p({fichier});
    TTelvoNexMain &w = p.fenetre;
    // Before detection the mode is still the default, so the file's values are applied only during
    // detection.
    ASSERT_EQ(p.etat.acq.modeAcq, maTemps);
    ASSERT_TRUE(detecte(p));
    // The capsule recognition that follows keeps what was read.
    ASSERT_TRUE(sequencesFinies(p));
    const Tgraphe &g = p.graphe;
    EXPECT_EQ(p.etat.acq.modeAcq, maPoint);
    EXPECT_DOUBLE_EQ(p.etat.acq.duree, 2);
    EXPECT_EQ(g.NbreInter, 400);
    EXPECT_EQ(p.etat.acq.modeSynchro, msSeuil);
    EXPECT_EQ(g.VoieSynchro, 5);
    EXPECT_EQ(g.valeurSynchro, 3000);
    EXPECT_FALSE(g.montant);
    EXPECT_TRUE(g.preTrig);
    EXPECT_FALSE(w.BalayagePanel->MonocoupCB->isChecked());
    // Of inputs 4 to 9, only 5 and 8 must come back active, both in the graph and on their
    // buttons.
    for (int i = 4; i <= 9; ++i) {
        EXPECT_EQ(g.voie(i).active, i == 5 || i == 8) << i;
        EXPECT_EQ(w.widgetsVoie(i).BtnUI->isChecked(), i == 5 || i == 8) << i;
    }
    EXPECT_TRUE(w.UIToolBar->u3_6v_cb->isChecked());
    EXPECT_EQ(g.voie(9).NumeroTelvo, 11);
    const auto &calc = static_cast<const TvoieCalculee &>(g.voie(VoieCalcIndex));
    EXPECT_EQ(calc.nom, "P");
    EXPECT_EQ(calc.Getexpression(), "U2*I2");
    EXPECT_DOUBLE_EQ(calc.Mini, -3);
    EXPECT_DOUBLE_EQ(calc.Maxi, 7);
    w.close();
}

// "Enregistrer config." says when the file could not be written; "Ouvrir
// config." says when a value stopped the reading.
TEST_F(ConfigFenetre, MessagesDesCommandes)
{
    TportsTelvo ports("/nonexistent/a");
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    QStringList messages;
    w.messageConfig = [&](const QString &m) { messages << m; };
    // The "absent" directory does not exist, so the save fails and the message must name the path
    // with ".mt2" added.
    QString choix = dir.filePath("absent/essai");
    w.choixFichierConfig = [&](bool) { return choix; };

    w.MainMenu->SaveConfigItem->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(dir.filePath("absent/essai.mt2")));

    choix = dir.filePath("mauvais.mt2");
    {
        QFile f(choix);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Acquisition]\r\nMode=2\r\n[SA]\r\nSignal=9\r\n");
    }
    // estTelvoNex is forced true only for the duration of the command and reset right after.
    p.etat.acq.estTelvoNex = true;
    w.MainMenu->OpenConfigItem->trigger();
    p.etat.acq.estTelvoNex = false;
    ASSERT_EQ(messages.size(), 2);
    // The message names the key that stopped the reading. Mode=2, read before that key, is still
    // applied as maPoint.
    EXPECT_TRUE(messages[1].contains("[SA] Signal"));
    EXPECT_EQ(p.etat.acq.modeAcq, maPoint);
    EXPECT_FALSE(w.majEnCours());
    // After a failed read these actions must all be disabled.
    for (QAction *a : {w.MainMenu->FileSaveItem, w.MainMenu->EditionItem, w.MainMenu->PrintItem,
                       w.ToolBar->UndoBtn, w.ToolBar->RegSaveBtn})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // Cancelled dialogs do nothing.
    choix.clear();
    w.MainMenu->OpenConfigItem->trigger();
    w.MainMenu->SaveConfigItem->trigger();
    EXPECT_EQ(messages.size(), 2);
    w.close();
}

// Graduvex's macros save and load configurations without a word to the
// user; the configuration named on the clipboard is loaded the same way.
TEST_F(ConfigFenetre, MacrosDuServeur)
{
    TportsTelvo ports("/nonexistent/a");
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    TserveurDDE serveur;
    p.lieServeur(serveur);
    QStringList messages;
    w.messageConfig = [&](const QString &m) { messages << m; };

    p.etat.acq.modeAcq = maPoint;
    p.graphe.NbreInter = 321;
    // The ".txt" extension is replaced, so the file is written as "macro.mt2".
    EXPECT_TRUE(serveur.ExecuteMacro("CONFIG|SAVE(" + dir.filePath("macro.txt") + ")"));
    ASSERT_TRUE(QFile::exists(dir.filePath("macro.mt2")));
    p.etat.acq.modeAcq = maTemps;
    p.graphe.NbreInter = 64;
    // A lowercase macro name and a path without an extension are accepted as well.
    EXPECT_TRUE(serveur.ExecuteMacro("config|load(" + dir.filePath("macro") + ")"));
    // Delivers only the events posted to the server, which makes the deferred load happen before
    // the checks.
    QCoreApplication::sendPostedEvents(&serveur); // loads wait for the event loop
    EXPECT_EQ(p.etat.acq.modeAcq, maPoint);
    EXPECT_EQ(p.graphe.NbreInter, 321);

    {
        QFile f(dir.filePath("mauvais.mt2"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Acquisition]\r\nMode=0\r\n[SA]\r\nSignal=9\r\n");
    }
    p.etat.acq.estTelvoNex = true;
    EXPECT_TRUE(serveur.ExecuteMacro("FILE|LOAD(" + dir.filePath("mauvais") + ")"));
    QCoreApplication::sendPostedEvents(&serveur);
    p.etat.acq.estTelvoNex = false;
    // Mode=0 is applied as maClavier even though a later key stops the reading, and the macro
    // stays silent.
    EXPECT_EQ(p.etat.acq.modeAcq, maClavier);
    EXPECT_TRUE(messages.isEmpty());

    // Unwritable: silent as well.
    EXPECT_TRUE(serveur.ExecuteMacro("CONFIG|SAVE(" + dir.filePath("absent/x") + ")"));
    EXPECT_TRUE(messages.isEmpty());

    // The std::function must be set before it is called; an empty one would throw when invoked.
    ASSERT_TRUE(w.ChargeConfigPressePapier);
    w.ChargeConfigPressePapier(dir.filePath("macro.mt2"));
    EXPECT_EQ(p.etat.acq.modeAcq, maPoint);
    w.close();
}
