// The box's outputs from the window, against the simulator: the function
// generator loaded at the launch, the level following f(t) during a
// recording, the stimulation capsule's pulse train, the generator's settings
// in a configuration file.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "Graphe.h"
#include "GroupeSortie.h"
#include "MoteurAcq.h"
#include "PanneauGBF.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SortieBinDlg.h"
#include "SortieBinaire.h"
#include "TestFenetre.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct SortiesFenetre : TtestFenetre
{
    void SetUp() override
    {
        TtestFenetre::SetUp();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        TtestFenetre::TearDown();
    }

    // The orders the box received since `depuis`.
    static QStringList depuis(const TsimTelvo &sim, qsizetype depuis)
    {
        return sim.ordres().mid(depuis);
    }
    // Index of the first order from `debut` that starts with `tete`, -1 none.
    static qsizetype cherche(const QStringList &o, const QString &tete, qsizetype debut = 0)
    {
        for (qsizetype i = debut; i < o.size(); ++i)
            if (o[i].startsWith(tete))
                return i;
        return -1;
    }
    // Sample i of a load order's log line.
    static QString echantillon(const QString &ligne, int i)
    {
        return ligne.mid(3 * (6 + 2 * i), 5);
    }
    // "Acquisition", then until its launch order reached the box.
    static void acquiert(TprogrammeTelvo &p, TsimTelvo &sim, const QString &lancement)
    {
        // The previous sweep has ended: "Acquisition" is enabled again.
        ASSERT_TRUE(
            attendJusqua([&] { return p.fenetre.ToolBar->EnregistreBtn->isEnabled(); }, 10000));
        const qsizetype avant = sim.ordres().size();
        p.fenetre.ToolBar->EnregistreBtn->trigger();
        ASSERT_TRUE(
            attendJusqua([&] { return cherche(sim.ordres(), lancement, avant) >= 0; }, 10000));
        ASSERT_TRUE(sequencesFinies(p));
    }
};

} // namespace

TEST_F(SortiesFenetre, LeGenerateurEstChargeAuLancement)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    prepareSurBoite(p);
    TpanneauGBF &g = *w.PanelGBF;

    // "S.A." down: the panel shows and the box plays what it shows.
    w.ToolBar->SABtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_FALSE(g.isHidden());
    EXPECT_EQ(g.ledGBF(), lGreen);
    EXPECT_TRUE(attendJusqua([&] { return sim.commande("status").contains("generator=1"); }, 5000));

    // A 2 kHz sine of 2 V is loaded at the launch, before its orders.
    g.AmplitudeEdit->setText("2");
    g.AmplitudeEditExit();
    g.FreqEdit->setText("2000");
    g.FreqEditExit();
    EXPECT_TRUE(p.moteur.generateurAFaire());
    qsizetype avant = sim.ordres().size();
    acquiert(p, sim, "6E");
    QStringList o = depuis(sim, avant);
    qsizetype i = cherche(o, "79");
    ASSERT_GE(i, 0) << o.join(" | ").toStdString();
    ASSERT_LT(i + 2, o.size());
    EXPECT_TRUE(o[i + 1].startsWith("76 00 0A 00 32 00 "));
    EXPECT_EQ(o[i + 1].size(), 3 * (6 + 100) - 1);
    EXPECT_EQ(echantillon(o[i + 1], 12), "31 0B");
    EXPECT_EQ(echantillon(o[i + 1], 25), "00 08");
    EXPECT_EQ(o[i + 2], "77");
    EXPECT_LT(i + 2, cherche(o, "6E"));
    EXPECT_FALSE(p.moteur.generateurAFaire());
    EXPECT_EQ(g.ledGBF(), lGreen);

    // DC of 1 V, then of -5 V: the level alone, never started.
    g.SignalBtn[sContinu]->click();
    g.OffsetEdit->setText("1");
    g.OffsetEditExit();
    avant = sim.ordres().size();
    acquiert(p, sim, "6E");
    o = depuis(sim, avant);
    i = cherche(o, "79");
    ASSERT_GE(i, 0);
    ASSERT_LT(i + 1, o.size());
    EXPECT_EQ(o[i + 1], "78 9A 09");
    EXPECT_EQ(cherche(o, "77"), -1);
    g.OffsetEdit->setText("-5");
    g.OffsetEditExit();
    avant = sim.ordres().size();
    acquiert(p, sim, "6E");
    o = depuis(sim, avant);
    EXPECT_GE(cherche(o, "78 00 00"), 0);
    EXPECT_EQ(cherche(o, "77"), -1);

    // 0.02 Hz: 1999 samples of 25001 µs.
    g.chargementFait();
    g.SignalBtn[sSinus]->click();
    g.FreqEdit->setText("20m");
    g.FreqEditExit();
    EXPECT_EQ(g.unite(), umHz);
    avant = sim.ordres().size();
    acquiert(p, sim, "6E");
    o = depuis(sim, avant);
    i = cherche(o, "76 ");
    ASSERT_GE(i, 0);
    EXPECT_TRUE(o[i].startsWith("76 00 A9 61 CF 07 "));
    EXPECT_EQ(o[i].size(), 3 * (6 + 3998) - 1);
    EXPECT_TRUE(sim.commande("status").contains("reload=25001 samples=1999"));

    // Released: the output stops and the panel goes.
    avant = sim.ordres().size();
    w.ToolBar->SABtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(g.isHidden());
    ASSERT_TRUE(attendJusqua([&] { return sim.commande("status").contains("generator=0"); }, 5000));
    EXPECT_EQ(depuis(sim, avant).filter(QRegularExpression("^79$")).size(), 1);
}

TEST_F(SortiesFenetre, LaSortieSuitLExpressionPendantLEnregistrement)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    prepareSurBoite(p);
    TgroupeSortie &s = *w.SAGroupBox;

    // A slow sweep of 12 s: the group and its "Variable" box show.
    TprogrammeTelvo *q = &p;
    p.moteur.aSonTour([q] {
        q->etat.acq.modeSynchro = msManuel;
        q->moteur.setMonocoup(true);
        q->graphe.NbreInter = 120;
        q->etat.acq.duree = 12;
        q->etat.acq.deltat = 0.1;
        return q->moteur.AfficheReglageAsync();
    });
    ASSERT_TRUE(sequencesFinies(p));
    ASSERT_FALSE(s.isHidden());
    ASSERT_FALSE(s.VariableCB->isHidden());

    // The track bar alone: its level at the next tick.
    s.SATrackBar->setValue(100);
    ASSERT_TRUE(attendJusqua([&] { return sim.commande("status").contains("level=100 "); }, 5000));
    EXPECT_TRUE(attendJusqua([&] { return s.SALabel->text() == "-4.76 V"; }, 5000))
        << s.SALabel->text().toStdString();

    s.VariableCB->setChecked(true);
    s.VariableEdit->setText("t*5");
    s.VariableBtn->click();
    const qsizetype avant = sim.ordres().size();
    w.ToolBar->EnregistreBtn->trigger();
    // About a second of recording: several levels on their way up.
    ASSERT_TRUE(attendJusqua(
        [&] { return depuis(sim, avant).filter(QRegularExpression("^78 ")).size() >= 6; }, 10000));
    const qsizetype arret = sim.ordres().size();
    w.ToolBar->StopBtn->trigger();
    // Stopped: the track bar has the output again.
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, arret).contains("78 64 00"); }, 5000));

    const QStringList niveaux =
        sim.ordres().mid(avant, arret - avant).filter(QRegularExpression("^78 "));
    ASSERT_GE(niveaux.size(), 6);
    EXPECT_EQ(niveaux.first(), "78 00 08"); // f(0) = 0 V at the launch
    int precedent = 2048;
    for (const QString &n : niveaux) {
        bool ok = false;
        const int code = (n.mid(6, 2) + n.mid(3, 2)).toInt(&ok, 16);
        ASSERT_TRUE(ok) << n.toStdString();
        // Rising with the time, never the track bar's 100.
        EXPECT_GE(code, precedent) << n.toStdString();
        precedent = code;
    }
    EXPECT_GT(precedent, TSA::valeurInt(2.5)); // more than half a second in
    EXPECT_TRUE(s.SALabel->text().endsWith(" V"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(SortiesFenetre, CapsuleDeStimulation)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80", "--capsule", "1:80:1"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    w.LitConfig = [](const QString &) { return false; };
    w.EcritConfig = [](const QString &) { return true; };
    w.show();
    ASSERT_TRUE(detecte(p));
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.CapsuleStimul; }, 5000));
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(p.graphe.sortieBinaire().active);
    EXPECT_EQ(p.graphe.sortieBinaire().NumeroSB(), 1);

    const qsizetype avant = sim.ordres().size();
    acquiert(p, sim, "51 ");
    const QStringList o = depuis(sim, avant);
    const qsizetype i = cherche(o, "01");
    ASSERT_GE(i, 0) << o.join(" | ").toStdString();
    ASSERT_LT(i + 4, o.size()) << o.join(" | ").toStdString();
    EXPECT_EQ(o[i + 1], "6D");
    EXPECT_TRUE(o[i + 2].startsWith("6C "));
    EXPECT_TRUE(o[i + 3].startsWith("69 "));
    EXPECT_EQ(o[i + 4], "51 01 02 00 01 00 14 00 01 00");
    EXPECT_EQ(cherche(o, "6E"), -1);

    // The dialog opens from the channel; with the output in use no 'P'.
    int ouvertures = 0;
    w.montreDialogueStimulation = [&](QDialog &d) {
        ++ouvertures;
        static_cast<TSortieBinDlg &>(d).NombreSE->setValue(3);
    };
    const qsizetype avantDlg = sim.ordres().size();
    QTest::mouseClick(w.PanelVoies->GBvoie[1], Qt::LeftButton);
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(p.graphe.sortieBinaire().NbrePulse, 3);
    EXPECT_EQ(depuis(sim, avantDlg).filter(QRegularExpression("^50$")).size(), 0);
    p.graphe.sortieBinaire().active = false;
    w.SortieBinaireClick();
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, avantDlg).contains("50"); }, 5000));
}

TEST_F(SortiesFenetre, LesReglagesDuGenerateurPassentParLaConfiguration)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:80"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    prepareSurBoite(p);
    TpanneauGBF &g = *w.PanelGBF;
    QTemporaryDir dir;
    const QString fichier = dir.filePath("gbf.mt2");

    w.ToolBar->SABtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    g.SignalBtn[sTriangle]->click();
    g.AmplitudeEdit->setText("1.5");
    g.AmplitudeEditExit();
    g.OffsetEdit->setText("0.5");
    g.OffsetEditExit();
    g.FreqEdit->setText("2.5k");
    g.FreqEditExit();
    ASSERT_TRUE(p.sortieAnalogique.setExpression("sin(2*pi*t)"));
    ASSERT_TRUE(w.EcritConfigFichier(fichier));

    // Everything else, then the file again.
    w.ToolBar->SABtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    g.chargementFait();
    g.SignalBtn[sCarre]->click();
    g.AmplitudeEdit->setText("3");
    g.AmplitudeEditExit();
    g.setUnite(uHz);
    g.setFrequence(10);
    ASSERT_TRUE(p.sortieAnalogique.setExpression("t"));
    ASSERT_TRUE(w.LitConfigFichier(fichier));
    ASSERT_TRUE(sequencesFinies(p));

    EXPECT_EQ(g.signalChoisi(), int(sTriangle));
    EXPECT_EQ(p.sortieAnalogique.signal, sTriangle);
    EXPECT_EQ(g.unite(), ukHz);
    EXPECT_EQ(g.texteFrequence(), "2.50");
    EXPECT_DOUBLE_EQ(p.sortieAnalogique.Amplitude, 1.5);
    EXPECT_DOUBLE_EQ(p.sortieAnalogique.Offset, 0.5);
    EXPECT_EQ(p.sortieAnalogique.expression(), "sin(2*pi*t)");
    EXPECT_EQ(w.SAGroupBox->VariableEdit->text(), "sin(2*pi*t)");
    EXPECT_TRUE(w.ToolBar->SABtn->isChecked());
    EXPECT_FALSE(g.isHidden());
    EXPECT_TRUE(attendJusqua(
        [&] { return sim.commande("status").contains("reload=10 samples=40"); }, 5000));
}
