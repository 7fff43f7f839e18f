// "Capsule synchro" on a synchro capsule's channel, without a box.
#include "FrequenceDlg.h"

#include "BoiteCouleur.h"
#include "Catalogue.h"
#include "EtatProgramme.h"
#include "Graphe.h"
#include "SynchroDlg.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// Loads the catalogue and puts a synchro capsule on channel 2 as an active "U2" in volts. Error
// messages go into messages instead of a box.
class FrequenceDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chargeCatalogue(QString(), etat.catalogue.tableCapsules, etat.catalogue.listeCapteurs);
        Tcourbe &v = graphe.voie(2);
        v.Capsule = etat.catalogue.tableCapsules.get(0, 30);
        // If entry (0, 30) is missing or is not a cSynchro capsule, the fixture stops and every
        // test in it fails.
        ASSERT_TRUE(v.Capsule && v.Capsule->casParticulier == cSynchro);
        v.active = true;
        v.nom = "U2";
        v.signif = "Déclenchement";
        v.setNomUnite("V");
        d.signaleErreur = [this](const QString &m) { messages << m; };
    }

    Tcourbe &voie() { return graphe.voie(2); }

    // Members are initialised in declaration order, graphe takes etat and d takes graphe, so this
    // order must be kept.
    TetatTelvo etat;
    Tgraphe graphe{etat};
    TTelvoFrequenceDlg d{graphe};
    QStringList messages;
};

TEST_F(FrequenceDlg, LegendesEtOuverture)
{
    EXPECT_EQ(d.windowTitle(), "Capsule synchro");
    EXPECT_EQ(d.ModeRG->titre(), "Mode de fonctionnement");
    EXPECT_EQ(d.ModeRG->items(),
              QStringList({"Synchro pour acquisition temporelle", "Mesure de fréquence"}));
    EXPECT_EQ(d.SensRG->titre(), "Sens");
    EXPECT_EQ(d.SensRG->items(), QStringList({"&Descendant", "&Montant"}));
    EXPECT_EQ(d.UniteRG->titre(), "Unité");
    EXPECT_EQ(d.UniteRG->items(), QStringList({"Hz", "tours/minute"}));
    EXPECT_EQ(d.PageTemps->title(), "Acquisition temporelle");
    EXPECT_EQ(d.PageFrequence->title(), "Mesure de fréquence");
    EXPECT_EQ(d.MaxiEdit->toolTip(), "Affichage");
    EXPECT_EQ(d.MaxiEdit->statusTip(), "Maximum de l'affichage");
    EXPECT_EQ(d.MiniEdit->toolTip(), "Acquisition");
    EXPECT_EQ(d.MiniEdit->statusTip(), "Minimum de la mesure");
    EXPECT_EQ(d.OkBtn->text(), "OK");
    EXPECT_EQ(d.FermerBtn->text(), "&Fermer");

    // Timed mode, the capsule as a trigger on the falling edge.
    etat.acq.modeAcq = maTemps;
    graphe.montant = false;
    // modif is set beforehand to show that charge resets it.
    d.modif = true;
    // These settings come back as mini 2, maxi 250 and turns per minute; the name "f2" is built
    // from channel index 2, and the falling edge follows graphe.montant being false.
    d.charge(2, {2, 250, true});
    EXPECT_EQ(d.NomEdit->text(), "f2");
    EXPECT_EQ(d.SignifEdit->text(), "Déclenchement");
    EXPECT_EQ(d.MaxiEdit->text(), "250");
    EXPECT_EQ(d.MiniEdit->text(), "2");
    EXPECT_EQ(d.UniteRG->itemIndex(), 1);
    EXPECT_EQ(d.SensRG->itemIndex(), 0);
    EXPECT_EQ(d.ModeRG->itemIndex(), 0);
    EXPECT_EQ(d.Pages->currentWidget(), d.PageTemps);
    EXPECT_FALSE(d.modif);

    // The other mode shows its page.
    d.ModeRG->bouton(1)->click();
    EXPECT_EQ(d.Pages->currentWidget(), d.PageFrequence);
    d.ModeRG->bouton(0)->click();
    EXPECT_EQ(d.Pages->currentWidget(), d.PageTemps);

    // Outside the timed mode it can only measure a frequency.
    etat.acq.modeAcq = maPoint;
    // Outside the timed mode the frequency mode is forced, and default settings give Hz.
    d.charge(2, {});
    EXPECT_EQ(d.ModeRG->itemIndex(), 1);
    EXPECT_EQ(d.Pages->currentWidget(), d.PageFrequence);
    EXPECT_EQ(d.UniteRG->itemIndex(), 0);
}

TEST_F(FrequenceDlg, MesureDeFrequenceEnToursParMinute)
{
    etat.acq.modeAcq = maVortan;
    etat.acq.modeSynchro = msFront;
    d.charge(2, {});
    d.NomEdit->setText("n");
    d.UniteRG->setItemIndex(1);
    d.MaxiEdit->setText("3000");
    // The comma is accepted, so 0.5 ends up in FreqMin, while the channel's own display minimum is
    // set to 0.
    d.MiniEdit->setText("0,5");
    d.MotifBox->setCurrentIndex(int(mCarre));
    d.Couleur->setCouleur(Qt::darkGreen);
    QSignalSpy fin(&d, &QDialog::accepted);
    d.OkBtn->click();
    EXPECT_EQ(fin.size(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(d.modif);
    EXPECT_EQ(voie().utilisationEF, fFrequence);
    EXPECT_EQ(voie().nom, "n");
    EXPECT_EQ(voie().nomUnite(), "tr/min");
    EXPECT_EQ(voie().Motif, mCarre);
    EXPECT_EQ(voie().couleur, QColor(Qt::darkGreen));
    EXPECT_DOUBLE_EQ(voie().Maxi, 3000);
    EXPECT_DOUBLE_EQ(voie().Mini, 0);
    // Confirming frequency mode moves acquisition from maVortan to maPoint and synchro to
    // msManuel, and unit index 1 names the channel unit "tr/min".
    EXPECT_EQ(etat.acq.modeAcq, maPoint);
    EXPECT_EQ(etat.acq.modeSynchro, msManuel);
    EXPECT_TRUE(d.reglage.FreqTourMin);
    EXPECT_DOUBLE_EQ(d.reglage.FreqMax, 3000);
    EXPECT_DOUBLE_EQ(d.reglage.FreqMin, 0.5);

    // Opened again: nothing changed is no change.
    d.charge(2, d.reglage);
    EXPECT_EQ(d.UniteRG->itemIndex(), 1);
    ASSERT_TRUE(d.valide());
    EXPECT_FALSE(d.modif);
}

TEST_F(FrequenceDlg, SynchroPourAcquisitionTemporelle)
{
    voie().utilisationEF = fFrequence;
    etat.acq.modeAcq = maPoint;
    etat.acq.modeSynchro = msManuel;
    graphe.montant = false;
    d.charge(2, {});
    d.ModeRG->bouton(0)->click();
    d.SensRG->setItemIndex(1);
    // The frequency bounds are not read in this mode.
    d.MaxiEdit->setText("x");
    ASSERT_TRUE(d.valide());
    EXPECT_TRUE(d.modif);
    // Choosing the synchro mode on the rising edge turns the channel back to fSynchro, switches to
    // timed acquisition with edge synchro and sets graphe.montant.
    EXPECT_EQ(voie().utilisationEF, fSynchro);
    EXPECT_EQ(etat.acq.modeAcq, maTemps);
    EXPECT_EQ(etat.acq.modeSynchro, msFront);
    EXPECT_TRUE(graphe.montant);
    // 100 is the default maximum, kept because "x" was never read.
    EXPECT_DOUBLE_EQ(d.reglage.FreqMax, 100);
}

// A bound that is no positive number is refused: the message, nothing
// stored, the dialog stays open.
TEST_F(FrequenceDlg, BornesRefusees)
{
    struct Cas
    {
        const char *maxi, *mini, *message;
    };
    // The maximum is checked first; empty, zero, negative, NaN and infinite inputs are all
    // refused.
    const Cas cas[] = {
        {"abc", "1", "Maxi doit être un nombre positif"},
        {"", "1", "Maxi doit être un nombre positif"},
        {"0", "1", "Maxi doit être un nombre positif"},
        {"-100", "1", "Maxi doit être un nombre positif"},
        {"100", "nan", "Mini doit être un nombre positif"},
        {"100", "inf", "Mini doit être un nombre positif"},
        {"100", "0", "Mini doit être un nombre positif"},
    };
    // The timed mode keeps the frequency-mode button selectable; in point mode that mode is
    // forced.
    etat.acq.modeAcq = maTemps;
    for (const Cas &c : cas) {
        messages.clear();
        // Each case starts from default settings (max 100, min 1) and changes the name, so a
        // refused OK must not emit finished, must leave the name and use untouched and must keep
        // those defaults.
        d.charge(2, {});
        d.ModeRG->bouton(1)->click();
        d.NomEdit->setText("autre");
        d.MaxiEdit->setText(c.maxi);
        d.MiniEdit->setText(c.mini);
        QSignalSpy fin(&d, &QDialog::finished);
        d.OkBtn->click();
        EXPECT_TRUE(fin.isEmpty()) << c.maxi << " " << c.mini;
        EXPECT_EQ(messages, QStringList{c.message}) << c.maxi << " " << c.mini;
        EXPECT_EQ(voie().nom, "U2");
        EXPECT_EQ(voie().utilisationEF, fSynchro);
        EXPECT_DOUBLE_EQ(d.reglage.FreqMax, 100);
        EXPECT_DOUBLE_EQ(d.reglage.FreqMin, 1);
    }
    // "&Fermer" stores nothing either.
    QSignalSpy rejet(&d, &QDialog::rejected);
    // Closing emits rejected once and drops the name "autre" typed in the last case.
    d.FermerBtn->click();
    EXPECT_EQ(rejet.size(), 1);
    EXPECT_EQ(voie().nom, "U2");
}

} // namespace
