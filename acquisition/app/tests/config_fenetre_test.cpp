#include "ConfigTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "ServeurDDE.h"
#include "SimTelvo.h"
#include "TelvoNexMain.h"
#include "VoieCalculee.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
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
        QFile::remove(defaut);
        QFile f(defaut);
        if (avait && f.open(QIODevice::WriteOnly))
            f.write(sauve);
    }

    static QByteArray contenu(const QString &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void coche(QWidget &w, const char *nom, bool etat)
    {
        auto *c = w.findChild<QAbstractButton *>(nom);
        const QSignalBlocker b(c);
        c->setChecked(etat);
    }
    static bool coche(QWidget &w, const char *nom)
    {
        return w.findChild<QAbstractButton *>(nom)->isChecked();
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
    TportsTelvo ports("/nonexistent/a");
    {
        TTelvoNexMain w;
        w.DetecteTelvo();
        w.close();
    }
    const QByteArray premier = contenu(defaut);
    EXPECT_TRUE(premier.contains("[Acquisition]\r\nMode="));

    const QByteArray perso = "[Acquisition]\r\nMode=2\r\n[Perso]\r\nA=1\r\n";
    {
        QFile f(defaut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(perso);
    }
    {
        TTelvoNexMain w;
        w.DetecteTelvo();
        w.close();
    }
    EXPECT_EQ(contenu(defaut), perso);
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
        TTelvoNexMain w;
        w.DetecteTelvo();
        ASSERT_TRUE(w.etat().acq.estTelvoNex);
        Tgraphe &g = w.graphe();
        w.etat().acq.modeAcq = maPoint;
        w.etat().acq.duree = 2;
        g.NbreInter = 400;
        w.etat().acq.modeSynchro = msSeuil;
        g.VoieSynchro = 5; // an active channel, or the trigger falls back to manual
        g.valeurSynchro = 3000;
        g.montant = false;
        g.preTrig = true;
        g.voie(5).active = true;
        g.voie(8).active = true;
        coche(w, "I2Btn", true);
        coche(w, "U2Btn", true);
        coche(w, "u3_6v_cb", true);
        coche(w, "MonocoupCB", false);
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
        const bool actif = w.Timer->isActive();
        w.findChild<QAction *>("SaveConfigItem")->trigger();
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(w.Timer->isActive(), actif); // the live display goes on
        ASSERT_TRUE(QFile::exists(fichier));
        w.close();
    }

    // Another start: the engine's settings start afresh.
    TTelvoNexMain w({fichier});
    ASSERT_EQ(w.etat().acq.modeAcq, maTemps);
    w.DetecteTelvo();
    // The capsule recognition that follows keeps what was read.
    QTest::qWait(1500);
    const Tgraphe &g = w.graphe();
    EXPECT_EQ(w.etat().acq.modeAcq, maPoint);
    EXPECT_DOUBLE_EQ(w.etat().acq.duree, 2);
    EXPECT_EQ(g.NbreInter, 400);
    EXPECT_EQ(w.etat().acq.modeSynchro, msSeuil);
    EXPECT_EQ(g.VoieSynchro, 5);
    EXPECT_EQ(g.valeurSynchro, 3000);
    EXPECT_FALSE(g.montant);
    EXPECT_TRUE(g.preTrig);
    EXPECT_FALSE(coche(w, "MonocoupCB"));
    for (int i = 4; i <= 9; ++i) {
        EXPECT_EQ(g.voie(i).active, i == 5 || i == 8) << i;
        EXPECT_EQ(w.widgetsVoie(i).BtnUI->isChecked(), i == 5 || i == 8) << i;
    }
    EXPECT_TRUE(coche(w, "u3_6v_cb"));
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
    TTelvoNexMain w;
    QStringList messages;
    w.messageConfig = [&](const QString &m) { messages << m; };
    QString choix = dir.filePath("absent/essai");
    w.choixFichierConfig = [&](bool) { return choix; };

    w.findChild<QAction *>("SaveConfigItem")->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(dir.filePath("absent/essai.mt2")));

    choix = dir.filePath("mauvais.mt2");
    {
        QFile f(choix);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Acquisition]\r\nMode=2\r\n[SA]\r\nSignal=9\r\n");
    }
    w.etat().acq.estTelvoNex = true;
    w.findChild<QAction *>("OpenConfigItem")->trigger();
    w.etat().acq.estTelvoNex = false;
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains("[SA] Signal"));
    EXPECT_EQ(w.etat().acq.modeAcq, maPoint);
    EXPECT_FALSE(w.majEnCours());
    for (const char *nom : {"FileSaveItem", "EditionItem", "PrintItem", "UndoBtn", "RegSaveBtn"})
        EXPECT_FALSE(w.findChild<QAction *>(nom)->isEnabled()) << nom;

    // Cancelled dialogs do nothing.
    choix.clear();
    w.findChild<QAction *>("OpenConfigItem")->trigger();
    w.findChild<QAction *>("SaveConfigItem")->trigger();
    EXPECT_EQ(messages.size(), 2);
    w.close();
}

// Graduvex's macros save and load configurations without a word to the
// user; message 0x402 loads the file named on the clipboard.
TEST_F(ConfigFenetre, MacrosDuServeur)
{
    TportsTelvo ports("/nonexistent/a");
    TTelvoNexMain w;
    TserveurDDE serveur;
    lieServeurConfig(serveur, w);
    QStringList messages;
    w.messageConfig = [&](const QString &m) { messages << m; };

    w.etat().acq.modeAcq = maPoint;
    w.graphe().NbreInter = 321;
    EXPECT_TRUE(serveur.ExecuteMacro("CONFIG|SAVE(" + dir.filePath("macro.txt") + ")"));
    ASSERT_TRUE(QFile::exists(dir.filePath("macro.mt2")));
    w.etat().acq.modeAcq = maTemps;
    w.graphe().NbreInter = 64;
    EXPECT_TRUE(serveur.ExecuteMacro("config|load(" + dir.filePath("macro") + ")"));
    EXPECT_EQ(w.etat().acq.modeAcq, maPoint);
    EXPECT_EQ(w.graphe().NbreInter, 321);

    {
        QFile f(dir.filePath("mauvais.mt2"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Acquisition]\r\nMode=0\r\n[SA]\r\nSignal=9\r\n");
    }
    w.etat().acq.estTelvoNex = true;
    EXPECT_TRUE(serveur.ExecuteMacro("FILE|LOAD(" + dir.filePath("mauvais") + ")"));
    w.etat().acq.estTelvoNex = false;
    EXPECT_EQ(w.etat().acq.modeAcq, maClavier);
    EXPECT_TRUE(messages.isEmpty());

    // Unwritable: silent as well.
    EXPECT_TRUE(serveur.ExecuteMacro("CONFIG|SAVE(" + dir.filePath("absent/x") + ")"));
    EXPECT_TRUE(messages.isEmpty());

    ASSERT_TRUE(w.ChargeConfigPressePapier);
    w.ChargeConfigPressePapier(dir.filePath("macro.mt2"));
    EXPECT_EQ(w.etat().acq.modeAcq, maPoint);
    w.close();
}
