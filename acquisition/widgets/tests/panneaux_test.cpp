// The main window's panels on their own: what the user types and clicks
// becomes one signal per command, and what the engine sets shows silently.
#include "BarreMode.h"
#include "PanneauBalayage.h"
#include "PanneauxMode.h"
#include "VueMoteur.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(PanneauBalayage, SaisiesFiltreesEtValideesUneFois)
{
    TpanneauBalayage b;
    QSignalSpy duree(&b, &TpanneauBalayage::dureeSaisie);
    QSignalSpy nombre(&b, &TpanneauBalayage::nombreSaisi);

    QTest::keyClicks(b.DureeEdit, "2x,5 ms");
    EXPECT_EQ(b.DureeEdit->text(), "25 ms");
    QTest::keyClick(b.DureeEdit, Qt::Key_Return);
    QTest::keyClick(b.DureeEdit, Qt::Key_Return); // nothing new typed
    ASSERT_EQ(duree.count(), 1);
    EXPECT_EQ(duree[0][0].toString(), "25 ms");

    QTest::keyClicks(b.NbreEdit, "1a0.0");
    EXPECT_EQ(b.NbreEdit->text(), "100");
    QTest::keyClick(b.NbreEdit, Qt::Key_Enter);
    ASSERT_EQ(nombre.count(), 1);
    EXPECT_EQ(nombre[0][0].toString(), "100");
}

TEST(PanneauBalayage, FlechesUnPasParCommande)
{
    TpanneauBalayage b;
    QSignalSpy haut(&b, &TpanneauBalayage::deltatHaut);
    QSignalSpy bas(&b, &TpanneauBalayage::deltatBas);
    b.DeltatSpin->stepUp();
    b.DeltatSpin->stepUp();
    b.DeltatSpin->stepDown();
    EXPECT_EQ(haut.count(), 2);
    EXPECT_EQ(bas.count(), 1);
    EXPECT_EQ(b.DeltatSpin->value(), 0);
}

TEST(PanneauBalayage, LaBarreDuMoteurSAfficheSansCommande)
{
    TpanneauBalayage b;
    QSignalSpy monocoup(b.MonocoupCB, &QCheckBox::toggled);
    QSignalSpy duree(&b, &TpanneauBalayage::dureeSaisie);
    TbarreBase barre;
    barre.duree = "2 s";
    barre.nombre = "400";
    barre.frequence = "200 Hz";
    barre.monocoup = false;
    barre.declenchementActif = false;
    barre.LabelSynchro = "Seuil";
    b.applique(barre);
    EXPECT_EQ(b.DureeEdit->text(), "2 s");
    EXPECT_EQ(b.NbreEdit->text(), "400");
    EXPECT_EQ(b.FechEdit->text(), "200 Hz");
    EXPECT_FALSE(b.MonocoupCB->isChecked());
    EXPECT_FALSE(b.TriggerBtn->isEnabled());
    EXPECT_EQ(b.LabelSynchro->text(), "Seuil");
    EXPECT_EQ(monocoup.count(), 0);
    b.DureeEdit->setFocus();
    QTest::keyClick(b.DureeEdit, Qt::Key_Return);
    EXPECT_EQ(duree.count(), 0);
}

TEST(PanneauCardiaque, MemeDureeQueLaBarre)
{
    TpanneauCardiaque c;
    QSignalSpy duree(&c, &TpanneauCardiaque::dureeSaisie);
    QSignalSpy haut(&c, &TpanneauCardiaque::dureeHaut);
    QTest::keyClicks(c.DureeCardiaqueEdit, "3ax0 s");
    QTest::keyClick(c.DureeCardiaqueEdit, Qt::Key_Return);
    ASSERT_EQ(duree.count(), 1);
    EXPECT_EQ(duree[0][0].toString(), "30 s");
    c.DureeCardiaqueSpin->stepUp();
    EXPECT_EQ(haut.count(), 1);
}

TEST(BarreMode, ModesCliquesEtModeEnGras)
{
    TbarreMode m;
    QSignalSpy choisi(&m, &TbarreMode::modeChoisi);
    for (QToolButton *b : {m.AcqPointBtn, m.AcqTempsBtn, m.AcqClavierBtn})
        b->click();
    ASSERT_EQ(choisi.count(), 3);
    EXPECT_EQ(choisi[0][0].value<TmodeAcq>(), maPoint);
    EXPECT_EQ(choisi[1][0].value<TmodeAcq>(), maTemps);
    EXPECT_EQ(choisi[2][0].value<TmodeAcq>(), maClavier);

    m.appliqueModes(true, maClavier);
    EXPECT_TRUE(m.AcqClavierBtn->styleSheet().contains("red"));
    EXPECT_TRUE(m.AcqTempsBtn->styleSheet().isEmpty());
    m.appliqueModes(false, maTestU);
    EXPECT_TRUE(m.AcqClavierBtn->styleSheet().isEmpty());
    EXPECT_TRUE(m.AcqTempsBtn->isHidden());
}
