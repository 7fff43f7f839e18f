// The heart-rate capsule and the oxymeter through the whole program: the
// window, the engine, the real link and the box simulator.
#include "AttenteFenetre.h"
#include "BarreMode.h"
#include "BarreOutils.h"
#include "BarreStatut.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "PanneauBalayage.h"
#include "PanneauOxymetre.h"
#include "PanneauVoies.h"
#include "PanneauxMode.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Adds nothing to TtestFenetre; it only names the group for TEST_F.
struct FenetreCardiaque : TtestFenetre
{
};

TEST_F(FenetreCardiaque, RythmeEnregistrementPuisSortie)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:127"});
    ASSERT_TRUE(sim.pret());
    // The simulator must answer exactly "ok"; any other reply stops the test before the program
    // starts.
    ASSERT_EQ(sim.commande("pulse 0 75"), "ok");
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    // prepareSurBoite asserts inside a void helper, so a fatal failure there returns only from the
    // helper. The HasFatalFailure check stops the test as well.
    prepareSurBoite(p);
    if (HasFatalFailure())
        return;
    // Cardiac mode is entered only after the capsule is recognised; the wait for finished
    // sequences then lets the set-up that follows end before anything is checked.
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.modeAcq == maCardiaque; }, 5000));
    ASSERT_TRUE(sequencesFinies(p));

    // The cardiac bar instead of the time base and the mode bar.
    EXPECT_FALSE(w.CardiaquePanel->isHidden());
    EXPECT_TRUE(w.PanelMode->isHidden());
    EXPECT_TRUE(w.BalayagePanel->isHidden());
    EXPECT_TRUE(w.CardiaquePanel->DureeCardiaqueLabel->isHidden());
    EXPECT_FALSE(w.CardiaquePanel->DureeCardiaqueEdit->text().isEmpty());
    EXPECT_GE(p.etat.acq.duree, 15);
    EXPECT_EQ(w.StatusBar->statut(1),
              " Cliquer \"Acquisition\" ou frapper barre pour démarrer l'enregistrement");
    // The rate live on the channel's panel, before any recording.
    QLabel *valeur = w.PanelVoies->LabelVoie[0];
    ASSERT_TRUE(attendJusqua([&] { return p.decodeur.oldFreqCardiaque > 0; }, 5000));
    ASSERT_TRUE(attendJusqua([&] { return p.decodeur.ValeurFrequence > 60; }, 3000));
    // Accepts an optional plus sign followed by 60 or 61, so "+60,5" and "61" both match.
    const QRegularExpression soixante("^\\+?6[01]");
    EXPECT_TRUE(
        attendJusqua([&] { return soixante.match(valeur->text().trimmed()).hasMatch(); }, 2000))
        << valeur->text().toStdString();

    ASSERT_TRUE(w.ToolBar->EnregistreBtn->isEnabled());
    w.ToolBar->EnregistreBtn->trigger();
    // The trigger moves the acquisition into eaAttenteResul, and the recording's own controls are
    // then checked.
    ASSERT_TRUE(attendJusqua([&] { return p.etat.acq.etatAcq == eaAttenteResul; }, 3000));
    EXPECT_FALSE(w.CardiaquePanel->DureeCardiaqueLabel->isHidden());
    EXPECT_TRUE(w.CardiaquePanel->DureeCardiaqueLabel->text().startsWith("00:00:0"));
    EXPECT_EQ(w.StatusBar->statut(1), "Enregistrement en cours");
    EXPECT_TRUE(w.ToolBar->StopBtn->isEnabled());
    EXPECT_FALSE(w.ToolBar->EnregistreBtn->isEnabled());
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreAff >= 3; }, 6000));
    // A plain string comparison works here because the label is a fixed-width "hh:mm:ss" text,
    // which sorts in time order: "00:00:03" compares above "00:00:02".
    EXPECT_TRUE(attendJusqua(
        [&] { return w.CardiaquePanel->DureeCardiaqueLabel->text() >= "00:00:02"; }, 3000));

    // The exit stops the stream before the port closes.
    w.ToolBar->StopBtn->trigger();
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_TRUE(w.CardiaquePanel->DureeCardiaqueLabel->isHidden());
    EXPECT_TRUE(ferme(p));
    // The order log taken after the program has closed.
    const QStringList o = sim.ordres();
    // The last "D6" must come after the last "D5 00". If "D6" was never sent, lastIndexOf returns
    // -1 and the check fails.
    EXPECT_GT(o.lastIndexOf("D6"), o.lastIndexOf("D5 00"));
    EXPECT_FALSE(o.last().contains('#')) << o.last().toStdString();
}

TEST_F(FenetreCardiaque, EtalonnageDeLOxymetre)
{
    EXIGE_SIM();
    // The probe not in air yet: counts below 273.
    TsimTelvo sim({"--capsule", "0:96:1", "--signal", "0:dc:0:0c:100c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    prepareSurBoite(p);
    if (HasFatalFailure())
        return;
    TpanneauOxymetre *o = w.PanelOxymetre;
    ASSERT_TRUE(attendJusqua([&] { return !o->isHidden(); }, 5000));
    EXPECT_EQ(o->Titre->text(), "Etalonnage de l'oxymètre en cours : patientez");
    EXPECT_EQ(o->Memo->toPlainText(), "La sonde doit se trouver dans l'air à\n"
                                      "un centimètre au dessus de l'eau \n"
                                      "avec une température uniforme");
    EXPECT_EQ(o->GaugeOxym->maximum(), 120);
    EXPECT_TRUE(o->LabelO2->text().isEmpty());
    EXPECT_EQ(p.etat.acq.modeAcq, maTemps);
    EXPECT_GE(p.etat.acq.deltat, 1);
    EXPECT_GE(p.etat.acq.duree, 60);
    EXPECT_EQ(p.graphe.voie(0).nomUnite(), "%");
    // Each frame moves the gauge; nothing is taken yet.
    ASSERT_TRUE(attendJusqua([&] { return o->GaugeOxym->value() >= 2; }, 5000));
    EXPECT_TRUE(o->LabelO2->text().isEmpty());

    // In air: four frames later the scale makes count 4001 read 20.96 %.
    ASSERT_EQ(sim.commande("signal 0 dc 0 0c 4000c"), "ok");
    ASSERT_TRUE(attendJusqua([&] { return o->isHidden(); }, 8000));
    const Tcourbe &c = p.graphe.voie(0);
    EXPECT_NEAR(c.MaxiCapteur, 257556.48 / 12003, 1e-6);
    // The acquisition's oxymeter scale must equal the channel's sensor maximum.
    EXPECT_NEAR(p.etat.acq.echelleOxymetre, c.MaxiCapteur, 1e-9);
    EXPECT_NEAR(c.ValeurReal(4001), 20.96, 1e-6);
    EXPECT_TRUE(ferme(p));
}

} // namespace
