#include "RadarCfg.h"

#include "EtatProgramme.h"
#include "Graphe.h"
#include "ReglagesTelvo.h"
#include "SynchroDlg.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

// Opening shows the stored choice; OK stores the other one and sets channel
// 0 up for it; "Abandon" changes nothing.
TEST(RadarCfg, TypeDeMesure)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    Tvoie &v = g.voie(0);
    etat.reglages.radarPosition = true;
    TRadarCfg d(etat.reglages, v);
    EXPECT_EQ(d.windowTitle(), "Capsule radar");
    EXPECT_EQ(d.TypeMesureRG->titre(), "Type de mesure");
    EXPECT_EQ(d.TypeMesureRG->items(),
              (QStringList{"Mesure du temps écoulé entre émission et réception",
                           "Mesure de la distance de la cible"}));

    d.charge();
    EXPECT_EQ(d.TypeMesureRG->itemIndex(), 1);
    d.TypeMesureRG->bouton(0)->click();
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.modif);
    EXPECT_FALSE(etat.reglages.radarPosition);
    EXPECT_EQ(v.nom, "Δt");
    EXPECT_EQ(v.nomUnite(), "s");
    EXPECT_DOUBLE_EQ(v.Maxi, 0.00875);
    EXPECT_DOUBLE_EQ(v.Mini, 0);

    d.charge();
    EXPECT_FALSE(d.modif);
    EXPECT_EQ(d.TypeMesureRG->itemIndex(), 0);
    d.TypeMesureRG->bouton(1)->click();
    d.CancelBtn->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(etat.reglages.radarPosition);
    EXPECT_EQ(v.nom, "Δt");

    // The same choice again: nothing changed, the channel set up all the same.
    d.charge();
    d.OKBtn->click();
    EXPECT_FALSE(d.modif);
    EXPECT_EQ(v.nomUnite(), "s");
}
