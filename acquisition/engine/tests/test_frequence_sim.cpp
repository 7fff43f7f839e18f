// The frequency meter against the box simulator: the orders of each range,
// the value the channel takes, and a point that carries it.
#include "BancBoite.h"

#include "Catalogue.h"
#include "EnregistrementPoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TbancFrequence : TbancBoite
{
    // A synchro capsule on input 0 fed with a square wave of `hz`.
    explicit TbancFrequence(int hz)
        : TbancBoite({"--capsule", "0:30", "--signal", QStringLiteral("0:square:%1:1").arg(hz)},
                     false)
    {
    }

    // The capsule recognised (seen twice), then `mode` set up.
    void regle(TmodeAcq mode, bool frequence)
    {
        for (int i = 0; i < 2; ++i) {
            b.moteur.LanceReco();
            ASSERT_TRUE(b.sequencesFinies());
        }
        ASSERT_TRUE(b.voie(0).isSynchro());
        b.etat.acq.modeAcq = mode;
        if (frequence) {
            // As "Mesure de fréquence" of the capsule's dialog leaves it.
            b.voie(0).utilisationEF = fFrequence;
            b.voie(0).setNomUnite(QStringLiteral("Hz"));
            b.graphe.avecFrequence = true;
            b.etat.acq.modeSynchro = msManuel;
        }
        b.moteur.AfficheReglage();
        ASSERT_TRUE(b.sequencesFinies());
    }

    // The orders received from index `debut` on.
    QStringList depuis(qsizetype debut) const { return boite.ordres().mid(debut); }
    // The first order of a frequency measurement after `debut`.
    QString mesureApres(qsizetype debut) const
    {
        for (const QString &o : depuis(debut))
            if (o.startsWith("D4") || o.startsWith("D7"))
                return o;
        return {};
    }
};


// The slow time base with the frequency display: 50 Hz counted over 0.2 s
// sends the next measure to the period; 2 Hz stays there; 200 Hz goes to the
// count over 1 s.
TEST(FrequenceSim, LaGammeSuitLaFrequenceMesuree)
{
    TbancFrequence s(50);
    OUVRE(s);
    s.regle(maTemps, true);
    TbancMoteur &b = s.b;
    ASSERT_EQ(b.timer.interval(), 1000); // the slow time base
    ASSERT_TRUE(b.attend([&] { return s.boite.ordres().contains("D4 00 00"); }, 5000));
    ASSERT_TRUE(b.attend([&] { return b.decodeur.ValeurFrequence == 50; }, 5000));
    const qsizetype apres50 = s.boite.ordres().lastIndexOf("D4 00 00");
    ASSERT_TRUE(b.attend([&] { return !s.mesureApres(apres50 + 1).isEmpty(); }, 5000));
    EXPECT_EQ(s.mesureApres(apres50 + 1), "D7 64 00 F8 2A 01 00");
    EXPECT_EQ(b.etat.acq.gammeFrequence, 2);
    EXPECT_EQ(b.decodeur.oldFreqCardiaque, 50);
    // The channel shows it (the refresh after each identification).
    ASSERT_TRUE(b.attend([&] { return b.voie(0).valeurAff == 50; }, 5000));
    EXPECT_FALSE(b.voie(0).AffVoltmetre(b.etat.acq.gammeFrequence).isEmpty());
    // Recorded on the slow time base, a point carries the frequency.
    b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(b.attend([&] { return b.graphe.NbreCourant >= 1; }, 5000));
    EXPECT_EQ(b.voie(0).vecteurCourant[0], 50);

    EXPECT_EQ(s.boite.commande("signal 0 square 2 1").left(2), "ok");
    ASSERT_TRUE(b.attend([&] { return b.decodeur.ValeurFrequence == 2; }, 10000));
    EXPECT_EQ(b.etat.acq.gammeFrequence, 2);

    EXPECT_EQ(s.boite.commande("signal 0 square 200 1").left(2), "ok");
    ASSERT_TRUE(b.attend([&] { return b.decodeur.ValeurFrequence == 200; }, 10000));
    EXPECT_EQ(b.etat.acq.gammeFrequence, 1);
    const qsizetype apres200 = s.boite.ordres().size();
    ASSERT_TRUE(b.attend([&] { return !s.mesureApres(apres200).isEmpty(); }, 5000));
    EXPECT_EQ(s.mesureApres(apres200), "D4 00 01");
    // No byte of a count reached the decoder as data.
    EXPECT_TRUE(b.vue.erreurs.isEmpty()) << b.vue.erreurs.join('|').toStdString();
}

// Point mode makes the synchro capsule a frequency meter: a point carries the
// measured frequency; a signal without edges gives no value, and the point
// is refused.
TEST(FrequenceSim, UnPointPorteLaFrequenceOuEstRefuse)
{
    TbancFrequence s(50);
    OUVRE(s);
    s.regle(maPoint, false);
    TbancMoteur &b = s.b;
    ASSERT_TRUE(b.voie(0).isFrequence());
    EXPECT_EQ(b.voie(0).nomUnite(), "Hz");
    ASSERT_TRUE(b.graphe.avecFrequence);
    ASSERT_TRUE(b.attend([&] { return b.voie(0).ValeurCourante == 50; }, 5000));
    b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    ASSERT_EQ(b.graphe.NbreAff, 1);
    EXPECT_EQ(b.voie(0).vecteurAff[0], 50);

    EXPECT_EQ(s.boite.commande("signal 0 dc 0 1").left(2), "ok");
    ASSERT_TRUE(b.attend([&] { return std::isnan(b.voie(0).ValeurCourante); }, 10000));
    b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(b.sequencesFinies());
    EXPECT_EQ(b.graphe.NbreAff, 1);
    EXPECT_EQ(b.vue.textesVoies[0], texteErreurVoie);
}

} // namespace
