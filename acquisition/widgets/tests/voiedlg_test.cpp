// The channel dialogs without a box: a fake link answers their readings with
// a count the test sets and keeps the orders they send.
#include "BoiteCouleur.h"
#include "Catalogue.h"
#include "Etalonnage.h"
#include "EtalonnageDlg.h"
#include "EtatProgramme.h"
#include "Graphe.h"
#include "ListeCapteursVoltDlg.h"
#include "Voie.h"
#include "VoieDlg.h"

#include "Jauge.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

class VoieDlg : public ::testing::Test
{
protected:
    // Every test starts from a freshly loaded catalogue and a fake link: each reading order is
    // kept in demandes and answered at once with compte, and each order sent without a reply is
    // kept in envois.
    void SetUp() override
    {
        chargeCatalogue(QString(), etat.catalogue.tableCapsules, etat.catalogue.listeCapteurs);
        // The reply is given inside demande itself, so a reading started by a dialog has ended
        // before the call that started it returns; setting compte to std::nullopt passes an empty
        // reading on.
        acces.demande = [this](const QByteArray &o, TreponseMot r) {
            demandes << o;
            r(compte);
        };
        acces.envoie = [this](const QByteArray &o) { envois << o; };
    }

    // An active channel 0..3 carrying a capsule of the catalogue.
    Tcourbe &avecCapsule(int voie, int gamme, int code)
    {
        // graphe.voie hands back the graph's own channel, so what the tests set here is what the
        // dialogs load, and what the dialogs change is read back through the returned reference.
        Tcourbe &v = graphe.voie(voie);
        v.Capsule = etat.catalogue.tableCapsules.get(gamme, code);
        EXPECT_TRUE(v.Capsule);
        v.active = true;
        v.setNomUnite(v.Capsule->nomUniteC);
        // The capsule's value at count 1024 goes first and its value at 0 second; for the pH
        // capsule, the 14 at 1024 is what later reads back as MaxiCapteur.
        v.setMinMax(v.Capsule->valeur1024, v.Capsule->Valeur0);
        return v;
    }

    // Turns a dialog's error reports and questions into entries of messages, so the tests check
    // which texts would have been shown; every question is answered yes.
    template <class D> void capte(D &d)
    {
        d.signaleErreur = [this](const QString &m) { messages << m; };
        // The comma operator appends the text, then yields true as the answer.
        d.demandeConfirmation = [this](const QString &m) { return messages << m, true; };
    }

    TetatTelvo etat;
    Tgraphe graphe{etat};
    TaccesBoitier acces;
    // The count every fake reading answers with unless a test changes it.
    std::optional<int> compte = 2048;
    // demandes holds orders that expect a reply, envois those sent alone.
    QList<QByteArray> demandes, envois;
    QStringList messages;
};

} // namespace

TEST_F(VoieDlg, LeSecondCalibreLitQuatreEntreesPlusHautEtOublieLEtalonnage)
{
    Tcourbe &v = avecCapsule(2, 1, 35); // two calibres, the second on input 6
    v.EtalonnageFait = true;
    TTelvoNexDlg d(graphe, etat.catalogue, acces);
    capte(d);
    // Loading and showing channel 2 sends exactly one order, checked just below, before any
    // calibre is touched.
    d.charge(2);
    d.show();
    EXPECT_EQ(envois, QList<QByteArray>{QByteArray("\x02\x02", 2)});
    ASSERT_TRUE(d.CalibreGB->isVisible());
    EXPECT_TRUE(d.Calibre1->isChecked());
    EXPECT_EQ(d.lecture->ordre(), QByteArray("B"));

    // The second calibre moves the channel to the Bis scale and to another reading order, and
    // drops the calibration flag set above.
    d.Calibre2->click();
    EXPECT_TRUE(v.UseBis);
    EXPECT_FALSE(v.EtalonnageFait);
    EXPECT_EQ(d.lecture->ordre(), QByteArray("F"));
    EXPECT_DOUBLE_EQ(v.MaxiCapteur, v.Capsule->valeur1024Bis);
    EXPECT_DOUBLE_EQ(v.MiniCapteur, v.Capsule->valeur0Bis);
    EXPECT_TRUE(d.modif);

    // The live value goes through the new scale.
    d.lecture->litUneFois([&](std::optional<int> c) { EXPECT_EQ(c, 2048); });
    EXPECT_EQ(demandes.last(), QByteArray("F"));
    // Dropping the calibration on a calibre change raises no error and asks nothing.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(VoieDlg, DecimalesFixesEffaceesEtEchelleDeLOxymetre)
{
    Tcourbe &v = avecCapsule(0, 1, 96); // oxymeter
    // With two fixed decimals stored, loading checks FixeCB and shows the spin box.
    v.NbreDecimaleFixe = 2;
    TTelvoNexDlg d(graphe, etat.catalogue, acces);
    d.charge(0);
    d.show();
    EXPECT_TRUE(d.FixeCB->isChecked());
    EXPECT_TRUE(d.DecimalesSpin->isVisible());
    EXPECT_EQ(d.Calibre2->text(), "Concentration en mg/L");
    d.Calibre2->click();
    EXPECT_EQ(v.nomUnite(), "mg/L");
    EXPECT_DOUBLE_EQ(v.Mini, 0);
    EXPECT_DOUBLE_EQ(v.Maxi, 15);

    // Unchecking hides the spin box; on OK the channel keeps -1 for no fixed decimals, and a
    // reload leaves the box unchecked.
    d.FixeCB->setChecked(false);
    EXPECT_FALSE(d.DecimalesSpin->isVisible());
    d.OkBtn->click();
    EXPECT_EQ(v.NbreDecimaleFixe, -1);
    EXPECT_EQ(v.nomUnite(), "mg/L");
    d.charge(0);
    EXPECT_FALSE(d.FixeCB->isChecked());
}

TEST_F(VoieDlg, LeChoixDuCapteurAgitSurLaVoieDuDialogue)
{
    // A voltmeter capsule on input 2: "Utilisation d'un capteur".
    Tcourbe &v2 = avecCapsule(2, 0, 80);
    // Channel 0 gets the same capsule and is loaded first, so a sensor choice written to the wrong
    // channel would show up as v0 renamed.
    Tcourbe &v0 = avecCapsule(0, 0, 80);
    const QString nom0 = v0.nom;
    TTelvoNexDlg d(graphe, etat.catalogue, acces);
    d.charge(0);
    d.show();
    d.FermerBtn->click();
    d.charge(2);
    d.show();
    EXPECT_EQ(d.EtalonnageBtn->text(), "Utilisation d'un capteur");
    d.EtalonnageBtn->click();
    ASSERT_TRUE(d.capteursDlg() && d.capteursDlg()->isVisible());
    const TCapteur &c = *etat.catalogue.listeCapteurs.Get(0);
    d.capteursDlg()->accept();
    EXPECT_EQ(v2.nom, c.nomC);
    EXPECT_EQ(v2.nomUnite(), c.nomUniteC);
    EXPECT_EQ(v0.nom, nom0);
    EXPECT_EQ(d.NomEdit->text(), c.nomC);
    EXPECT_TRUE(d.modif);

    // The same from the banana inputs: U2, after U1 was edited.
    TUIcfgDlg u(graphe, etat.catalogue, acces);
    u.charge(7);
    u.show();
    u.FermerBtn->click();
    u.charge(8);
    u.show();
    u.CapteursBtn->click();
    ASSERT_TRUE(u.capteursDlg());
    u.capteursDlg()->accept();
    EXPECT_EQ(graphe.voie(8).nom, c.nomC);
    EXPECT_EQ(graphe.voie(7).nom, "U1");
}

TEST_F(VoieDlg, CapsuleCalibrationRemovedAfterConfirmation)
{
    Tcourbe &v = avecCapsule(1, 0, 152); // pH, calibrated interactively
    TTelvoNexDlg d(graphe, etat.catalogue, acces);
    capte(d);
    d.charge(1);
    d.show();
    EXPECT_EQ(d.EtalonnageBtn->text(), "Etalonnage interactif");
    d.EtalonnageBtn->click();
    TEtalonneInterDlg *e = d.etalonneInterDlg();
    ASSERT_TRUE(e->isVisible());
    // Two points with the same value 4 give no extent: one pointsNonDefinis error, and the dialog
    // stays open.
    e->Jauge1->setValue(1000);
    e->Valeur1Edit->setText("4");
    e->Point1Btn->click();
    e->Jauge2->setValue(2000);
    e->Valeur2Edit->setText("4"); // same value: no extent
    e->Point2Btn->click();
    EXPECT_EQ(messages, QStringList{etalonnage::pointsNonDefinis});
    EXPECT_TRUE(e->isVisible());
    // With 7 as the second value, the points are accepted, the dialog closes and the meaning text
    // reaches the channel.
    e->Valeur2Edit->setText("7");
    e->SignifEdit->setText("acidité");
    e->Point2Btn->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(v.signif, "acidité");
    EXPECT_EQ(d.EtalonnageBtn->text(), "Mesure directe");

    // On a calibrated channel the button asks for confirmation, which capte answers yes; the
    // capsule's own scale comes back, with 14 as MaxiCapteur.
    d.EtalonnageBtn->click();
    EXPECT_EQ(messages.last(), etalonnage::suppression);
    EXPECT_FALSE(v.EtalonnageFait);
    EXPECT_DOUBLE_EQ(v.MaxiCapteur, 14);
    EXPECT_EQ(d.EtalonnageBtn->text(), "Etalonnage interactif");
}

TEST_F(VoieDlg, LesEchellesSansEtendueSontRefusees)
{
    // Capsule editor: the field keeps the focus, the capsule and the channel stay.
    Tcourbe &v = avecCapsule(0, 0, 152);
    TCapsuleCfgDlg c(graphe, etat.catalogue);
    c.signaleErreur = [this](const QString &m) { messages << m; };
    c.charge(0);
    c.show();
    c.activateWindow();
    // Equal bounds, a non-number maximum and a non-number minimum are each refused with one
    // message, three in all, leaving the capsule's 14 at count 1024.
    for (const auto &[mini, maxi] :
         {std::pair{"0", "0"}, std::pair{"0", "x"}, std::pair{"y", "1"}}) {
        c.MiniEdit->setText(mini);
        c.MaxiEdit->setText(maxi);
        EXPECT_FALSE(c.valide());
        EXPECT_TRUE(c.isVisible());
        EXPECT_DOUBLE_EQ(v.Capsule->valeur1024, 14);
    }
    EXPECT_EQ(messages.size(), 3);
    // 2 to 12 is accepted and written into the capsule held by the catalogue, so the same capsule
    // looked up again shows the new 2.
    c.MiniEdit->setText("2");
    c.MaxiEdit->setText("12");
    EXPECT_TRUE(c.valide());
    EXPECT_DOUBLE_EQ(v.Capsule->valeur1024, 12);
    EXPECT_DOUBLE_EQ(v.MiniCapteur, 2);
    // Every channel with this capsule sees it.
    EXPECT_DOUBLE_EQ(etat.catalogue.tableCapsules.get(0, 152)->Valeur0, 2);

    // Sensor input: minimum and maximum.
    messages.clear();
    TCapteurDlg s(graphe, etat.catalogue, acces);
    capte(s);
    s.charge();
    s.show();
    s.MiniEdit->setText("3");
    s.MaxiEdit->setText("3");
    // The sensor dialog refuses equal bounds and a NaN maximum, one message each, and the sensor
    // channel stays inactive until 3 to 8 is given.
    EXPECT_FALSE(s.active());
    s.MaxiEdit->setText("NaN");
    EXPECT_FALSE(s.active());
    EXPECT_EQ(messages.size(), 2);
    EXPECT_FALSE(graphe.voieCapteur().active);
    s.MaxiEdit->setText("8");
    EXPECT_TRUE(s.active());
    EXPECT_TRUE(graphe.voieCapteur().active);
    EXPECT_DOUBLE_EQ(graphe.voieCapteur().MaxiCapteur, 8);
}

TEST_F(VoieDlg, SpectrineReference)
{
    // A stored reference of 2.0 makes Ref2 the checked choice when the dialog opens.
    etat.reglages.tensionRefSpectrine = 2.0;
    TvoieCapteur &c = graphe.voieCapteur();
    c.isSpectrine = true;
    TCapteurDlg s(graphe, etat.catalogue, acces);
    capte(s);
    s.charge();
    s.show();
    s.ZeroBtn->click();
    TspectrineDlg *r = s.spectrineDlg();
    ASSERT_TRUE(r->isVisible());
    EXPECT_TRUE(r->Ref2->isChecked());
    r->Ref43->setChecked(true);
    // Emitting lu stands for a reading; under Ref43 this voltage is refused with tensionHorsPlage
    // and the dialog stays open.
    emit r->lecture->lu(3620); // 4.61 V
    EXPECT_EQ(r->TensionLabel->text().left(2), "V=");
    EXPECT_FALSE(r->valide());
    EXPECT_EQ(messages, QStringList{etalonnage::tensionHorsPlage});
    EXPECT_TRUE(r->isVisible());
    // At this gauge value the reference is accepted and written both to the channel and to the
    // settings.
    r->Jauge->setValue(3516); // 4.30 V
    EXPECT_TRUE(r->valide());
    EXPECT_NEAR(c.tensionRef, 4.3, 0.01);
    EXPECT_NEAR(etat.reglages.tensionRefSpectrine, 4.3, 0.01);
    // Back in the sensor dialog: the absorbance scale.
    EXPECT_TRUE(c.isSpectrine);
    EXPECT_DOUBLE_EQ(c.MaxiCapteur, 3);
    EXPECT_TRUE(c.nomUnite().isEmpty());
    EXPECT_TRUE(s.modif);
}

TEST_F(VoieDlg, LiveReadingOnlyWhileShown)
{
    TUIcfgDlg u(graphe, etat.catalogue, acces);
    u.charge(7);
    // Loading alone starts no reading; showing starts it.
    EXPECT_FALSE(u.lecture->enCours());
    u.show();
    EXPECT_TRUE(u.lecture->enCours());
    // A dialog over it: its own reading, the banana dialog's waits.
    u.EtalonnageBtn->click();
    ASSERT_TRUE(u.etalonne6VDlg()->isVisible());
    EXPECT_FALSE(u.lecture->enCours());
    EXPECT_TRUE(u.etalonne6VDlg()->lecture->enCours());
    u.etalonne6VDlg()->AbandonBtn->click();
    EXPECT_FALSE(u.etalonne6VDlg()->lecture->enCours());
    EXPECT_TRUE(u.lecture->enCours());
    u.hide();
    EXPECT_FALSE(u.lecture->enCours());
    u.show();
    u.FermerBtn->click();
    EXPECT_FALSE(u.lecture->enCours());

    // No reply: the gauge shows 0, the field the value at count 0.
    u.charge(7);
    u.show();
    emit u.lecture->lu(2048);
    EXPECT_EQ(u.Jauge->value(), 2048);
    // An empty reading sets the gauge to 0, and the field shows the value computed for count 0.
    emit u.lecture->lu(std::nullopt);
    EXPECT_EQ(u.Jauge->value(), 0);
    EXPECT_TRUE(u.ValeurEdit->text().contains("-25")) << u.ValeurEdit->text().toStdString();
}
