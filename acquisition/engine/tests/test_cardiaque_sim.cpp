// Heart-rate mode end to end against the box simulator: the capsule found,
// the stream armed, the rate filtered live, a recording, the restart of the
// box's beat clock and the stop when the capsule goes.
#include "BancBoite.h"

#include "Catalogue.h"
#include "EtapesCardiaque.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct TbancCardiaque : TbancBoite
{
    TbancCardiaque() : TbancBoite({"--capsule", "0:127"}, false) {}

    // Two frames: a capsule counts when seen twice.
    void reconnait()
    {
        for (int i = 0; i < 2; ++i) {
            b.moteur.LanceReco();
            EXPECT_TRUE(b.sequencesFinies());
        }
    }
};


// A record of the stream: the beat's date in 125 ns units.
QByteArray battement(double secondes)
{
    const auto d = uint32_t(secondes / 125e-9);
    QByteArray o;
    for (int k = 0; k < 4; ++k)
        o.append(char((d >> (8 * k)) & 0xFF));
    return o;
}

TEST(CardiaqueSim, RythmeEnDirectPuisEnregistrement)
{
    TbancCardiaque s;
    OUVRE(s);
    ASSERT_EQ(s.boite.commande("pulse 0 75"), "ok");
    TmoteurAcq &m = s.b.moteur;
    TetatAcquisition &acq = s.b.etat.acq;
    s.reconnait();

    // The capsule sets the mode up and arms the stream on its input.
    EXPECT_EQ(acq.modeAcq, maCardiaque);
    EXPECT_TRUE(s.b.graphe.CapsuleCardiaque);
    EXPECT_EQ(s.b.graphe.VoieSynchro, 0);
    EXPECT_EQ(acq.modeSynchro, msManuel);
    EXPECT_GE(acq.duree, 15);
    EXPECT_EQ(s.b.timer.interval(), TetapesCardiaque::intervalle);
    EXPECT_TRUE(s.b.vue.panneaux.cardiaque);
    EXPECT_FALSE(s.b.vue.panneaux.boutonsMode);
    EXPECT_TRUE(m.lectureReco() == false && s.b.vue.boutons.reco);
    EXPECT_GE(s.compte("^D5 00$"), 1);
    EXPECT_EQ(s.boite.ordres().filter(QRegularExpression("^D5")).last(), "D5 00");
    EXPECT_TRUE(s.b.commandes.CardiaqueEnCours);
    EXPECT_TRUE(s.b.vue.boutons.acquisition);
    EXPECT_EQ(s.b.vue.boutons.statut, statuts::cliquerOuBarre);

    // Live: 0.8 s apart is 75 a minute; from the third beat the shown rate
    // moves from 60 by a thirtieth of the way.
    TdecodeurTelvo &d = s.b.decodeur;
    ASSERT_TRUE(s.b.attend([&] { return d.oldFreqCardiaque > 0; }, 5000));
    EXPECT_NEAR(d.oldFreqCardiaque, 75, 0.2);
    EXPECT_EQ(d.ValeurFrequence, 60);
    ASSERT_TRUE(s.b.attend([&] { return d.ValeurFrequence != 60; }, 3000));
    EXPECT_NEAR(d.ValeurFrequence, 60.5, 0.01);
    EXPECT_NEAR(s.b.voie(0).valeurAff, 60.5, 0.01);

    // "Acquisition": the recording starts.
    m.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return acq.etatAcq == eaAttenteResul; }, 3000));
    EXPECT_TRUE(s.b.vue.dureeVisible);
    EXPECT_EQ(s.b.vue.texteDuree, "00:00:00");
    EXPECT_EQ(s.b.vue.boutons.statut, statuts::enregistrement);
    EXPECT_TRUE(s.b.vue.boutons.arret && !s.b.vue.boutons.acquisition);
    ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.NbreAff >= 3; }, 6000));
    const Tcourbe &t = s.b.voie(VoieTemps);
    EXPECT_EQ(t.vecteurAff[0], 0);
    EXPECT_NEAR(t.vecteurAff[2] - t.vecteurAff[1], 0.8, 0.1);
    EXPECT_NEAR(s.b.voie(0).vecteurAff[1], 61, 1);
    EXPECT_EQ(s.b.graphe.VecteurCardiaque[1], t.vecteurAff[1]);

    // The duration passed (the clock moved on): the next beat ends it, the
    // next tick shows it.
    auto horloge = d.crochets.secondes;
    d.crochets.secondes = [horloge] { return horloge() + 60; };
    ASSERT_TRUE(s.b.attend([&] { return acq.etatAcq == eaTerminee; }, 5000));
    EXPECT_FALSE(s.b.vue.dureeVisible);
    EXPECT_TRUE(s.b.vue.boutons.acquisition);
    EXPECT_FALSE(s.b.vue.boutons.arret);
    const int n = s.b.graphe.NbreAff;
    EXPECT_GE(n, 4);
    // The rate stays live; nothing more is recorded.
    const int lances = s.compte("^D5 00$");
    s.b.attend([] { return false; }, 1000);
    EXPECT_EQ(s.b.graphe.NbreAff, n);
    EXPECT_EQ(s.compte("^D5 00$"), lances);
}

// The box's beat clock past 300 s: the stream is restarted (stopped, then
// started again) in its turn.
TEST(CardiaqueSim, RelanceApres300Secondes)
{
    TbancCardiaque s;
    OUVRE(s);
    ASSERT_EQ(s.boite.commande("pulse 0 60"), "ok");
    s.reconnait();
    ASSERT_TRUE(s.b.sequencesFinies());
    const int lances = s.compte("^D5 00$");
    ASSERT_GE(lances, 1);
    s.b.decodeur.TriggerAvail(battement(300.5));
    s.b.decodeur.TriggerAvail(battement(301.5)); // one restart only
    ASSERT_TRUE(s.b.attend(
        [&] { return s.compte("^D5 00$") == lances + 1 && s.b.commandes.CardiaqueEnCours; }, 3000));
    const QStringList o = s.boite.ordres();
    EXPECT_EQ(o[o.lastIndexOf("D5 00") - 1], "D6");
    s.b.attend([] { return false; }, 500);
    EXPECT_EQ(s.compte("^D5 00$"), lances + 1);
}

// "Arrêt" ends a recording with the beats it has; a recording whose beats
// stopped coming ends on its own after its duration.
TEST(CardiaqueSim, ArretEtBattementsPerdus)
{
    TbancCardiaque s;
    OUVRE(s);
    ASSERT_EQ(s.boite.commande("pulse 0 100"), "ok");
    TmoteurAcq &m = s.b.moteur;
    TetatAcquisition &acq = s.b.etat.acq;
    s.reconnait();
    m.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.NbreCourant >= 2; }, 5000));
    m.StopBtnClick();
    ASSERT_TRUE(s.b.sequencesFinies());
    EXPECT_EQ(acq.etatAcq, eaTerminee);
    EXPECT_EQ(s.b.graphe.NbreAff, s.b.graphe.NbreCourant);
    EXPECT_FALSE(s.b.vue.dureeVisible);
    EXPECT_TRUE(s.b.vue.boutons.acquisition);
    EXPECT_TRUE(s.b.commandes.CardiaqueEnCours);

    ASSERT_EQ(s.boite.commande("pulse 0 0"), "ok");
    m.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return acq.etatAcq == eaAttenteResul; }, 3000));
    ASSERT_NE(m.cardiaque(), nullptr);
    m.cardiaque()->debutIlYa(qint64(acq.duree * 1000) + 6000);
    EXPECT_TRUE(s.b.attend([&] { return acq.etatAcq == eaTerminee; }, 3000));
    EXPECT_FALSE(s.b.vue.dureeVisible);
}

// The capsule replaced: the heart-rate mode is left for the timed one and
// the stream stopped before anything else is asked of the box.
TEST(CardiaqueSim, CapsuleRetireeArreteLeFlux)
{
    TbancCardiaque s;
    OUVRE(s);
    ASSERT_EQ(s.boite.commande("pulse 0 75"), "ok");
    s.reconnait();
    ASSERT_EQ(s.b.etat.acq.modeAcq, maCardiaque);
    ASSERT_EQ(s.boite.commande("unplug 0").left(2), "ok");
    ASSERT_EQ(s.boite.commande("plug 0 80").left(2), "ok");
    s.b.moteur.RecoBtnClick();
    ASSERT_TRUE(s.b.sequencesFinies());
    ASSERT_TRUE(s.b.attend([&] { return s.b.etat.acq.modeAcq == maTemps; }, 3000));
    EXPECT_FALSE(s.b.graphe.CapsuleCardiaque);
    EXPECT_FALSE(s.b.commandes.CardiaqueEnCours);
    EXPECT_TRUE(s.b.vue.panneaux.boutonsMode);
    EXPECT_FALSE(s.b.vue.panneaux.cardiaque);
    const QStringList o = s.boite.ordres();
    const qsizetype arret = o.lastIndexOf("D6");
    ASSERT_GT(arret, o.lastIndexOf("D5 00"));
    // Nothing of the box was ignored because a stream still ran.
    for (qsizetype i = arret; i < o.size(); ++i)
        EXPECT_FALSE(o[i].contains('#')) << o[i].toStdString();
    EXPECT_NE(s.b.decodeur.etatAvail, eaCardiaque);
}

} // namespace
