// The optical fork in the window against the simulator: the fork capsule
// brings its mode, a click on the panel opens "Vortan" with the live
// position, and a recording becomes points.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "Graphe.h"
#include "PanneauVoies.h"
#include "ProgrammeTelvo.h"
#include "ReglagesTelvo.h"
#include "SimTelvo.h"
#include "TestFenetre.h"
#include "Voie.h"
#include "VortanCfg.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Built on TtestFenetreFr; the dialog fields here show decimals with a comma.
struct FourcheFenetre : TtestFenetreFr
{
    // Orders recorded from index debut on, so only those sent after a given step are seen; an
    // index past the end gives an empty list.
    static QStringList depuis(const TsimTelvo &sim, qsizetype debut)
    {
        return sim.ordres().mid(debut);
    }
    // The window in the fork mode, armed.
    static void enModeFourche(TprogrammeTelvo &p)
    {
        // Waits up to 5 s for the Vortan acquisition mode and an enabled record button.
        prepareSurBoite(p);
        ASSERT_TRUE(attendJusqua(
            [&] {
                return p.etat.acq.modeAcq == maVortan &&
                       p.fenetre.ToolBar->EnregistreBtn->isEnabled();
            },
            5000));
    }
};

} // namespace

TEST(PositionVortan, TexteDuCompte)
{
    // C locale, so the texts use a dot.
    QLocale::setDefault(QLocale::c());
    // The text is symbol=(count − 30000) × step, then the unit: 30002 gives 2 × 0.0018 = 0.0036,
    // and 17 gives −29983 × 0.0018 = −53.9694.
    EXPECT_EQ(textePositionVortan(30000, 0.0018, "z", "m"), "z=0 m");
    EXPECT_EQ(textePositionVortan(30002, 0.0018, "z", "m"), "z=0.0036 m");
    EXPECT_EQ(textePositionVortan(29990, 0.001, "h", "mm"), "h=-0.01 mm");
    EXPECT_EQ(textePositionVortan(17, 0.0018, "z", "m"), "z=-53.9694 m");
    // These counts give an empty text, although 17, just above 16, still gives a position.
    for (int sans : {0, 16, 60000, 65535})
        EXPECT_EQ(textePositionVortan(sans, 0.0018, "z", "m"), "") << sans;
}

TEST_F(FourcheFenetre, ReglageDepuisLePanneauAvecLaPositionEnDirect)
{
    EXIGE_SIM();
    TsimTelvo sim({"--fast", "--capsule", "0:220", "--signal", "0:dc:0:0"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    enModeFourche(p);
    ASSERT_TRUE(sequencesFinies(p));
    // The fork capsule on channel 0 gives that channel the unit m.
    EXPECT_EQ(p.graphe.voie(0).nomUnite(), "m");

    // Orders sent before the click are kept out of the checks that follow.
    qsizetype debut = sim.ordres().size();
    QTest::mouseClick(w.widgetsVoie(0).LabelVoie, Qt::LeftButton);
    TVortanCfg *d = w.vortanCfg();
    QStringList erreurs;
    // Error messages are collected so that the refusals below can be counted.
    d->signaleErreur = [&](const QString &m) { erreurs << m; };
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    EXPECT_EQ(d->windowTitle(), "Vortan");
    EXPECT_EQ(d->PasEdit->text(), "0,0018");
    ASSERT_TRUE(attendJusqua([&] { return depuis(sim, debut).count("11") >= 3; }, 5000));
    QStringList o = depuis(sim, debut);
    // Opening the dialog sends 0F, then 10, before the 11 readings start.
    const qsizetype entree = o.indexOf("0F");
    ASSERT_GE(entree, 0) << o.join(' ').toStdString();
    EXPECT_EQ(o.value(entree + 1), "10");
    EXPECT_GT(o.indexOf("11"), entree + 1);
    EXPECT_FALSE(o.contains("72")); // no identification meanwhile
    // The box answers 30 75: the rule at its start.
    ASSERT_TRUE(attendJusqua([&] { return d->PositionLabel->text() == "z=0 m"; }, 3000))
        << d->PositionLabel->text().toStdString();
    // Changing the symbol updates the live label at once, with the same count.
    d->SymboleEdit->setText("h");
    ASSERT_TRUE(attendJusqua([&] { return d->PositionLabel->text() == "h=0 m"; }, 3000));

    // A step that is not a positive number is refused, the stored one kept.
    for (const char *faux : {"-0,002", "0", "abc"}) {
        d->PasEdit->setText(faux);
        EXPECT_FALSE(d->stockePas()) << faux;
    }
    // Three refusals give three messages, the first being messagePas, and the stored step is
    // unchanged.
    EXPECT_EQ(erreurs.size(), 3);
    EXPECT_EQ(erreurs.value(0), TVortanCfg::messagePas);
    EXPECT_EQ(p.etat.reglages.pasVortan, 0.0018);
    // Accepting runs the same check on the field, which still holds abc, so the dialog stays open.
    d->accept();
    EXPECT_TRUE(d->isVisible()); // refused: the dialog stays

    d->PasEdit->setText("0,002");
    d->ActifCB->setChecked(true);
    EXPECT_TRUE(d->DureeSpin->isVisibleTo(d));
    d->DureeSpin->setValue(10);
    // Reset so the checks below see only the orders sent after accepting.
    debut = sim.ordres().size();
    d->accept();
    EXPECT_FALSE(d->isVisible());
    // Accepting stores the step, the symbol and the stop duration in the settings, and marks the
    // dialog as modified.
    EXPECT_TRUE(d->modif);
    EXPECT_EQ(p.etat.reglages.pasVortan, 0.002);
    EXPECT_EQ(p.etat.reglages.nomVortan, "h");
    EXPECT_EQ(p.etat.reglages.dureeArretVortan, 10);
    // Closed: the live mode ends, then the fork mode again; no more readings.
    ASSERT_TRUE(attendJusqua(
        [&] {
            const QStringList l = depuis(sim, debut);
            // 12 ends the live readings, and a later 0F goes back into the fork mode.
            return l.contains("12") && l.indexOf("0F", l.indexOf("12")) > 0;
        },
        5000))
        << depuis(sim, debut).join(' ').toStdString();
    ASSERT_TRUE(sequencesFinies(p));
    o = depuis(sim, debut);
    EXPECT_FALSE(o.mid(o.indexOf("12")).contains("11")) << o.join(' ').toStdString();

    // Opened again: the automatic stop as stored.
    w.VoieAnaClick(0);
    ASSERT_TRUE(attendJusqua([&] { return d->isVisible(); }, 5000));
    EXPECT_TRUE(d->ActifCB->isChecked());
    EXPECT_EQ(d->DureeSpin->value(), 10);
    EXPECT_EQ(d->PasEdit->text(), "0,002");
    // The default button refills the step and the symbol with 0,0018 and z.
    d->DefautBtn->click();
    EXPECT_EQ(d->PasEdit->text(), "0,0018");
    EXPECT_EQ(d->SymboleEdit->text(), "z");
    d->reject();
    EXPECT_TRUE(ferme(p));
    // After closing, the setting Vortan/Pas holds 0.0018.
    EXPECT_EQ(QSettings().value("Vortan/Pas").toDouble(), 0.0018);
}

// "Acquisition", the rule falls, the records become points; while it
// records, a click on the panel opens nothing.
TEST_F(FourcheFenetre, ChuteEnregistreeDepuisLaFenetre)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:220", "--signal", "0:dc:0:0"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    TprogrammeTelvo p;
    TTelvoNexMain &w = p.fenetre;
    enModeFourche(p);
    // Starting a recording sends 13 and enables the stop button.
    w.ToolBar->EnregistreBtn->trigger();
    ASSERT_TRUE(attendJusqua([&] { return sim.ordres().contains("13"); }, 5000));
    ASSERT_TRUE(attendJusqua([&] { return w.ToolBar->StopBtn->isEnabled(); }, 5000));
    // During the recording, a click on channel 0 must not open the dialog.
    w.VoieAnaClick(0);
    ASSERT_TRUE(sequencesFinies(p));
    EXPECT_FALSE(w.vortanCfg()->isVisible());

    // The signal on channel 0 falls; the recording is over once the state is back to
    // eaAttenteSynchro with more than 50 points shown.
    ASSERT_TRUE(sim.commande("signal 0 fall 0 0.2").startsWith("ok"));
    ASSERT_TRUE(attendJusqua(
        [&] { return p.etat.acq.etatAcq == eaAttenteSynchro && p.graphe.NbreAff > 50; }, 15000));
    const QStringList o = sim.ordres();
    // After the last 14 the window sends 0F, going back into the fork mode.
    EXPECT_EQ(o.value(o.lastIndexOf("14") + 1), "0F");
    EXPECT_TRUE(w.ToolBar->EnregistreBtn->isEnabled());
    EXPECT_TRUE(w.ToolBar->RegSaveBtn->isEnabled());
    // The points start at 0 both for the fork channel and for the time channel.
    EXPECT_EQ(p.graphe.voie(0).vecteurAff[0], 0);
    EXPECT_EQ(p.graphe.voie(VoieTemps).vecteurAff[0], 0);
    EXPECT_TRUE(ferme(p));
}
