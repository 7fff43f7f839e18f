// The engine end to end against the box simulator, through the real serial
// link, with its own timer driving the loop.
#include "BancBoite.h"

#include "Catalogue.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TbancSim : TbancBoite
{
    explicit TbancSim(const QStringList &options) : TbancBoite(options)
    {
        b.commandes.hauteFreqPermis = true;
    }

    // The capsules of the box are recognised (two frames: a capsule must be
    // seen twice), then the timed set-up is armed with this trigger.
    void regle(TmodeSynchro synchro, bool monocoup)
    {
        b.etat.acq.modeAcq = maTemps;
        // A threshold is set after the recognition: set before, the
        // recognition would arm it already, and the set-up below launch again.
        b.etat.acq.modeSynchro = synchro == msSeuil ? msManuel : synchro;
        b.moteur.setMonocoup(monocoup);
        for (int i = 0; i < 2; ++i) {
            b.moteur.LanceReco();
            EXPECT_TRUE(b.sequencesFinies());
        }
        b.etat.acq.modeSynchro = b.etat.acq.modeSynchro == msFront ? msFront : synchro;
        b.moteur.setMonocoup(monocoup);
        b.moteur.AfficheReglage();
        EXPECT_TRUE(b.sequencesFinies());
    }
};


// Free-running sweeps follow one another; "Arrêt" stops the box and the
// relaunch until "RàZ". Paced: a sweep lasts long enough to be stopped.
TEST(MoteurSim, RelaxeRepetitifPuisArret)
{
    TbancSim s({"--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    OUVRE(s);
    TmoteurAcq &m = s.b.moteur;
    s.regle(msRelaxe, false);
    ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.nbrePages >= 3; }, 10000));
    EXPECT_FALSE(m.premiereAcquisition());
    EXPECT_EQ(s.b.graphe.NbreAff, 64);
    // Each launch: stop, trigger, program, start.
    const QStringList o = s.ordres();
    const qsizetype n = o.lastIndexOf("6E");
    ASSERT_GE(n, 3);
    EXPECT_EQ(o[n - 3], "6D");
    EXPECT_EQ(o[n - 2], "6C 00 00 01 00 00 08");
    EXPECT_EQ(o[n - 1], "69 01 40 00 09 3D 01 00 00 01 00");

    // In the middle of a sweep, its launch done.
    ASSERT_TRUE(s.b.attend(
        [&] { return s.b.etat.acq.etatAcq == eaAttenteResul && s.b.graphe.NbreCourant > 5; },
        3000));
    const int arrets = s.compte("^6D$");
    m.StopBtnClick();
    ASSERT_TRUE(s.b.sequencesFinies());
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaTerminee);
    EXPECT_EQ(s.compte("^6D$"), arrets + 1);
    EXPECT_TRUE(s.b.vue.boutons.raz);
    const int lancements = s.compte("^6E$");
    s.b.attend([] { return false; }, 600);
    EXPECT_EQ(s.compte("^6E$"), lancements);
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaTerminee);

    m.FormKeyPress(' ');
    EXPECT_TRUE(s.b.attend([&] { return s.compte("^6E$") > lancements; }, 3000));
}

// A threshold set before the capsules are recognised (a configuration read
// at start): kept on the input whose capsule is being confirmed, and the
// sweep starts at the crossing; on an input without a capsule it falls back
// to the manual start.
TEST(MoteurSim, SeuilLuAvantLaReconnaissance)
{
    TbancSim s({"--fast", "--capsule", "0:80", "--signal", "0:sine:0.5:1500c"});
    OUVRE(s);
    for (const int voie : {0, 1}) {
        s.b.etat.acq.modeAcq = maTemps;
        s.b.etat.acq.modeSynchro = msSeuil;
        s.b.graphe.VoieSynchro = voie;
        s.b.graphe.valeurSynchro = 2500;
        s.b.graphe.montant = true;
        s.b.moteur.setMonocoup(true);
        for (int i = 0; i < 2; ++i) {
            s.b.moteur.LanceReco();
            ASSERT_TRUE(s.b.sequencesFinies());
        }
        if (voie == 1) {
            EXPECT_EQ(s.b.etat.acq.modeSynchro, msManuel);
            continue;
        }
        EXPECT_EQ(s.b.etat.acq.modeSynchro, msSeuil);
        ASSERT_TRUE(s.b.attend(
            [&] { return s.b.etat.acq.etatAcq == eaTerminee && s.b.graphe.NbreAff == 64; }, 5000));
        EXPECT_TRUE(s.ordres().contains("6C 01 00 01 00 C4 09"));
        const Tcourbe &u = s.b.voie(0);
        EXPECT_GE(u.vecteurAff[0], u.ValeurReal(2500));
        EXPECT_LT(u.vecteurAff[0], u.ValeurReal(2600));
    }
}

// Threshold with pre-acquisition: the orders as the settings give them, and
// the sine starting at the threshold with time 0 at the crossing.
TEST(MoteurSim, SeuilAvecPreDeclenchement)
{
    TbancSim s({"--fast", "--capsule", "0:80", "--signal", "0:sine:5:1500c"});
    OUVRE(s);
    s.b.graphe.valeurSynchro = 2500;
    s.b.graphe.montant = true;
    s.b.graphe.preTrig = true;
    s.regle(msSeuil, true);
    ASSERT_TRUE(s.b.attend(
        [&] { return s.b.etat.acq.etatAcq == eaTerminee && s.b.graphe.NbreAff == 64; }, 5000));
    EXPECT_TRUE(s.b.vue.boutons.raz);
    EXPECT_EQ(s.b.vue.boutons.statut, statuts::cliquerOuBarre);
    const QStringList o = s.ordres();
    const qsizetype n = o.indexOf("6E");
    ASSERT_GE(n, 3);
    EXPECT_EQ(o[n - 3], "6D");
    EXPECT_EQ(o[n - 2], "6C 01 00 01 01 C4 09"); // threshold 2500, rising, pre-trigger
    EXPECT_EQ(o[n - 1], "69 01 40 00 09 3D 01 00 00 01 00");
    EXPECT_EQ(s.compte("^6E$"), 1); // single shot

    // The crossing is time 0, earlier points have negative times.
    const Tcourbe &u = s.b.voie(0);
    const Tcourbe &t = s.b.voie(13);
    EXPECT_LT(t.vecteurAff[0], 0);
    int zero = -1;
    for (int i = 0; i < 64; ++i)
        if (std::abs(t.vecteurAff[size_t(i)]) < 1e-9)
            zero = i;
    ASSERT_GT(zero, 0);
    const double seuil = u.ValeurReal(2500);
    EXPECT_GE(u.vecteurAff[size_t(zero)], seuil);
    EXPECT_LT(u.vecteurAff[size_t(zero - 1)], seuil);

    // The space bar erases and re-arms.
    s.b.moteur.FormKeyPress(' ');
    EXPECT_TRUE(s.b.attend([&] { return s.compte("^6E$") == 2; }, 3000));
}

TEST(MoteurSim, DemarrageManuel)
{
    TbancSim s({"--fast", "--capsule", "0:80", "--signal", "0:dc:0:1000c"});
    OUVRE(s);
    s.regle(msManuel, true);
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaAttenteSynchro);
    s.b.attend([] { return false; }, 400);
    EXPECT_EQ(s.compte("^6E$"), 0);
    EXPECT_GT(s.compte("^72$"), 0); // identification at idle ticks
    s.b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.NbreAff == 64; }, 5000));
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaAttenteSynchro);
    EXPECT_TRUE(s.b.vue.boutons.acquisition);
    EXPECT_NEAR(s.b.voie(0).vecteurAff[10], s.b.voie(0).ValeurReal(1000), 1e-9);
    EXPECT_TRUE(s.ordres().contains("6C 00 00 01 00 00 08"));
}

// A synchro capsule on input 1 triggers on its edge: the edge order at the
// set-up and the launch 'o' with its input.
TEST(MoteurSim, FrontSurCapsuleSynchro)
{
    TbancSim s({"--fast", "--capsule", "0:80", "--capsule", "1:30", "--signal", "0:sine:5:1500c",
                "--signal", "1:square:20:2000c"});
    OUVRE(s);
    // The synchro capsule takes the trigger by itself.
    s.regle(msManuel, true);
    EXPECT_EQ(s.b.etat.acq.modeSynchro, msFront);
    EXPECT_EQ(s.b.graphe.VoieSynchro, 1);
    EXPECT_EQ(s.b.etat.acq.NbreVoie, 2);
    EXPECT_EQ(s.b.vue.barre.LabelSynchro, "Front 1");
    ASSERT_TRUE(s.b.attend(
        [&] { return s.b.etat.acq.etatAcq == eaTerminee && s.b.graphe.NbreAff == 64; }, 5000));
    const QStringList o = s.ordres();
    EXPECT_TRUE(o.contains("CE 01 01"));
    EXPECT_TRUE(o.contains("6F 01"));
    EXPECT_EQ(s.b.voie(1).signif, QStringLiteral("Déclenchement"));

    // Unplugged: the edge trigger falls back to the manual start.
    EXPECT_EQ(s.boite.commande("unplug 1").left(2), "ok");
    EXPECT_TRUE(s.b.attend([&] { return !s.b.voie(1).active; }, 5000));
    ASSERT_TRUE(s.b.sequencesFinies()); // the set-up that follows
    EXPECT_EQ(s.b.etat.acq.modeSynchro, msManuel);
    EXPECT_EQ(s.b.etat.acq.NbreVoie, 1);
}

// "Arrêt" during a paced sweep of a few seconds: 'm', finished, usable.
TEST(MoteurSim, ArretPendantLeBalayage)
{
    TbancSim s({"--capsule", "0:80", "--signal", "0:sine:1:1500c"});
    OUVRE(s);
    s.regle(msManuel, true);
    s.b.moteur.DureeEditValide("1");
    s.b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.NbreCourant > 5; }, 3000));
    s.b.moteur.StopBtnClick();
    ASSERT_TRUE(s.b.sequencesFinies());
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaTerminee);
    EXPECT_EQ(s.ordres().last(), "6D");
    EXPECT_LT(s.b.graphe.NbreCourant, 64);
    // The next start works.
    s.b.moteur.FormKeyPress(' ');
    s.b.moteur.EnregistreBtnClick();
    EXPECT_TRUE(s.b.attend([&] { return s.b.graphe.NbreAff == 64; }, 5000));
}

// A mute box: the fast sweep is abandoned after DureeResulMax, and the
// identification at idle ticks gives up without freezing the loop.
TEST(MoteurSim, BalayageQuiNeVientPas)
{
    TbancSim s({"--fast", "--capsule", "0:80"});
    OUVRE(s);
    s.regle(msManuel, true);
    s.b.moteur.DureeEditValide("0.05");
    ASSERT_LT(s.b.etat.acq.deltat, 0.011);
    EXPECT_EQ(s.boite.commande("mute on").left(2), "ok");
    s.b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return s.b.etat.acq.etatAcq == eaAttenteResul; }, 2000));
    const double max = s.b.moteur.dureeResulMax();
    EXPECT_TRUE(
        s.b.attend([&] { return s.b.etat.acq.etatAcq == eaTerminee; }, int(max * 1000) + 2000));
    EXPECT_EQ(s.b.decodeur.etatAvail, eaNone);

    // Armed again with the box still mute: each idle identification gives up
    // after its wait and the loop goes on.
    s.b.moteur.AfficheReglage();
    const int recos = s.compte("^72$");
    EXPECT_TRUE(s.b.attend([&] { return s.compte("^72$") >= recos + 3; }, 8000));
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaAttenteSynchro);
}

// A threshold the signal never reaches: the wait goes on and the red panel
// shows after ten times DureeResulMax; "Arrêt" ends the wait.
TEST(MoteurSim, SeuilJamaisFranchi)
{
    TbancSim s({"--fast", "--capsule", "0:80", "--signal", "0:dc:0:1000c"});
    OUVRE(s);
    s.b.graphe.valeurSynchro = 3000;
    s.regle(msSeuil, true);
    ASSERT_TRUE(s.b.attend([&] { return s.b.etat.acq.etatAcq == eaAttenteResul; }, 2000));
    s.b.attend([] { return false; }, 400);
    EXPECT_FALSE(s.b.vue.pbSynchro);
    // Ten times the wait is 30 s: the start is moved back instead of waiting.
    s.b.moteur.debutIlYa(qint64(10 * s.b.moteur.dureeResulMax() * 1000));
    EXPECT_TRUE(s.b.attend([&] { return s.b.vue.pbSynchro; }, 2000));
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaAttenteResul);
    s.b.moteur.StopBtnClick();
    ASSERT_TRUE(s.b.sequencesFinies());
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaTerminee);
    s.b.moteur.FormKeyPress(' '); // re-armed: the panel goes
    ASSERT_TRUE(s.b.sequencesFinies());
    EXPECT_FALSE(s.b.vue.pbSynchro);
}

// The cable pulled mid-sweep: the link is lost, nothing hangs, the
// acquisition ends at once with the points received, ready to be handed
// over, and a new opening after the box came back starts again.
TEST(MoteurSim, BoiteDebrancheePendantLeBalayage)
{
    TbancSim s({"--capsule", "0:80", "--signal", "0:sine:1:1500c"});
    OUVRE(s);
    bool perdu = false;
    QObject::connect(&s.b.lien, &TlienTelvo::lienPerdu, [&] { perdu = true; });
    s.regle(msManuel, true);
    s.b.moteur.DureeEditValide("2");
    s.b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.NbreCourant > 3; }, 3000));
    EXPECT_EQ(s.boite.commande("disconnect").left(2), "ok");
    EXPECT_TRUE(s.b.attend([&] { return !s.b.lien.TelvoPresent; }, 3000));
    EXPECT_TRUE(perdu);
    ASSERT_TRUE(s.b.attend([&] { return s.b.etat.acq.etatAcq == eaTerminee; }, 1000));
    EXPECT_GT(s.b.graphe.NbreAff, 3);
    EXPECT_EQ(s.b.graphe.NbreAff, s.b.graphe.NbreCourant);
    const TetatBoutons &b = s.b.vue.boutons;
    EXPECT_FALSE(b.arret || b.acquisition || b.raz);
    EXPECT_TRUE(b.traitements);
    EXPECT_EQ(b.donnees, s.b.graphe.NbreAff > 4);
    EXPECT_EQ(b.statut, statuts::terminee);
    // Nothing starts again without the box.
    s.b.moteur.EnregistreBtnClick();
    s.b.moteur.WMLanceAcquisition();
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaTerminee);
    // The loop stops without the box; the commands still answer.
    s.b.attend([] { return false; }, 400);
    EXPECT_FALSE(s.b.timer.isActive());
    s.b.moteur.StopBtnClick();
    s.b.moteur.AfficheReglage();

    EXPECT_EQ(s.boite.commande("reconnect").left(2), "ok");
    s.b.lien.ferme();
    ASSERT_TRUE(s.b.lien.ouvre(1, 115200));
    s.b.lien.TelvoPresent = true;
    s.b.moteur.setBoitePresente(true);
    s.b.moteur.AfficheReglage();
    s.b.moteur.EnregistreBtnClick();
    EXPECT_TRUE(s.b.attend([&] { return s.b.graphe.NbreAff == s.b.graphe.NbreInter; }, 8000));
    EXPECT_EQ(s.b.etat.acq.etatAcq, eaAttenteSynchro);
}

// Stray and lost bytes: the sweep ends early or times out, never hangs.
TEST(MoteurSim, OctetsEnTropOuPerdus)
{
    TbancSim s({"--fast", "--capsule", "0:80", "--capsule", "1:80", "--signal", "0:dc:0:1000c"});
    OUVRE(s);
    s.regle(msManuel, true);
    ASSERT_EQ(s.b.etat.acq.NbreVoie, 2);
    s.b.moteur.DureeEditValide("0.05");
    EXPECT_EQ(s.boite.commande("stray 3").left(2), "ok");
    s.b.moteur.EnregistreBtnClick();
    EXPECT_TRUE(s.b.attend(
        [&] {
            return s.b.etat.acq.etatAcq == eaAttenteSynchro && s.b.etat.acq.AcqEnCours == false;
        },
        5000));

    EXPECT_EQ(s.boite.commande("drop 5").left(2), "ok");
    s.b.moteur.EnregistreBtnClick();
    ASSERT_TRUE(s.b.attend([&] { return s.b.etat.acq.etatAcq == eaAttenteResul; }, 2000));
    const double max = s.b.moteur.dureeResulMax();
    EXPECT_TRUE(
        s.b.attend([&] { return s.b.etat.acq.etatAcq != eaAttenteResul; }, int(max * 1000) + 2000));
    EXPECT_NE(s.b.moteur.qualiteBalayage(), TqualiteBalayage::complet);
}

// A paced sweep whose stream breaks after some points: a lost byte puts the
// pairing out of step, a mute box stops it. The points before are kept and
// shown, none after; the status says what happened; the next sweep is whole.
TEST(MoteurSim, BalayageInterrompuGardeSesPremiersPoints)
{
    struct Cas
    {
        const char *commande;
        TqualiteBalayage qualite;
        QString statut;
    };
    const Cas cas[] = {{"drop 1", TqualiteBalayage::perturbe, statuts::perturbee},
                       {"mute on", TqualiteBalayage::incomplet, statuts::incomplete}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.commande);
        // Low bytes above 0x0F on both inputs: a byte out of step shows.
        TbancSim s({"--capsule", "0:80", "--capsule", "1:80", "--signal", "0:dc:0:1000c",
                    "--signal", "1:dc:0:1200c"});
        OUVRE(s);
        s.regle(msManuel, true);
        ASSERT_EQ(s.b.etat.acq.NbreVoie, 2);
        s.b.moteur.DureeEditValide("2");
        s.b.moteur.EnregistreBtnClick();
        ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.NbreCourant > 8; }, 5000));
        EXPECT_EQ(s.boite.commande(c.commande).left(2), "ok");
        ASSERT_TRUE(s.b.attend([&] { return s.b.etat.acq.etatAcq != eaAttenteResul; },
                               int(s.b.moteur.silenceMax() * 1000) + 8000));
        EXPECT_EQ(s.b.moteur.qualiteBalayage(), c.qualite);
        EXPECT_EQ(s.b.vue.boutons.statut, c.statut);
        const int n = s.b.graphe.NbreAff;
        EXPECT_GT(n, 8);
        EXPECT_LT(n, s.b.graphe.NbreInter);
        EXPECT_EQ(n, s.b.graphe.NbreCourant);
        for (int k = 0; k < n; ++k) {
            ASSERT_DOUBLE_EQ(s.b.voie(0).vecteurAff[size_t(k)], s.b.voie(0).ValeurReal(1000)) << k;
            ASSERT_DOUBLE_EQ(s.b.voie(1).vecteurAff[size_t(k)], s.b.voie(1).ValeurReal(1200)) << k;
        }

        if (std::string(c.commande) == "mute on") {
            EXPECT_EQ(s.boite.commande("mute off").left(2), "ok");
        }
        s.b.moteur.EnregistreBtnClick();
        ASSERT_TRUE(s.b.attend([&] { return s.b.etat.acq.etatAcq == eaAttenteResul; }, 3000));
        EXPECT_EQ(s.b.moteur.qualiteBalayage(), TqualiteBalayage::complet);
        ASSERT_TRUE(s.b.attend([&] { return s.b.graphe.NbreAff == s.b.graphe.NbreInter; }, 8000));
        EXPECT_EQ(s.b.moteur.qualiteBalayage(), TqualiteBalayage::complet);
        EXPECT_EQ(s.b.vue.boutons.statut, statuts::cliquerOuBarre);
    }
}

} // namespace
