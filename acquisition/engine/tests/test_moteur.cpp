// The engine's transitions without a box: the tests call what the timer, the
// posted launches, the bytes and the commands call.
#include "BancMoteur.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace statuts;

struct Moteur : public ::testing::Test
{
    TbancMoteur b;
    TmoteurAcq &m = b.moteur;

    // A timed set-up with channels 0 (and more) and the given trigger.
    void regle(TmodeSynchro synchro, bool monocoup, std::initializer_list<int> voies = {0})
    {
        b.actives(voies);
        b.etat.acq.modeAcq = maTemps;
        b.etat.acq.modeSynchro = synchro;
        m.setMonocoup(monocoup);
        m.AfficheReglage();
    }
    void recoit(int echantillons, uint16_t valeur = 2048)
    {
        b.decodeur.TriggerAvail(TbancMoteur::echantillons(echantillons, valeur));
    }
};

TEST_F(Moteur, RelaxeRepetitifPuisArret)
{
    regle(msRelaxe, false);
    EXPECT_EQ(b.etat.acq.NbreVoie, 1);
    EXPECT_EQ(b.vue.barre.LabelSynchro, QStringLiteral("Relaxé"));
    EXPECT_FALSE(b.vue.boutons.monocoup);
    // The launch is posted, never run inside the set-up.
    EXPECT_NE(b.etat.acq.etatAcq, eaAttenteResul);
    b.evenements();
    ASSERT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    EXPECT_EQ(b.decodeur.etatAvail, eaResul);
    EXPECT_TRUE(b.vue.boutons.arret);
    EXPECT_FALSE(b.vue.boutons.acquisition);
    EXPECT_FALSE(b.vue.boutons.reco);
    EXPECT_EQ(b.vue.boutons.statut, attenteDeclenchement); // no point yet
    EXPECT_DOUBLE_EQ(m.dureeResulMax(), 64 * 1 * 0.0005 + 1 + 2);

    recoit(30);
    m.TimerTemps(); // points published as they come on the first sweep
    EXPECT_EQ(b.graphe.NbreAff, 30);
    EXPECT_EQ(b.vue.boutons.statut, enregistrement);
    recoit(34);
    EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);
    m.TimerTemps();
    EXPECT_EQ(b.etat.acq.etatAcq, eaTerminee);
    EXPECT_EQ(b.graphe.NbreAff, 64);
    EXPECT_FALSE(m.premiereAcquisition());
    EXPECT_TRUE(b.vue.boutons.traitements);
    EXPECT_EQ(b.vue.progression, 63);

    // The next idle tick relaunches; the finished sweep becomes a page.
    m.TimerTemps();
    b.evenements();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    EXPECT_EQ(b.graphe.nbrePages, 1);
    recoit(10);
    m.TimerTemps(); // later sweeps are shown only when complete
    EXPECT_EQ(b.graphe.NbreAff, 64);

    // "Arrêt" mid-sweep: paused until "RàZ".
    m.StopBtnClick();
    EXPECT_EQ(b.etat.acq.etatAcq, eaTerminee);
    EXPECT_TRUE(m.monocoupForce());
    EXPECT_TRUE(b.vue.boutons.raz);
    EXPECT_TRUE(b.vue.boutons.reco);
    EXPECT_FALSE(b.vue.boutons.arret);
    EXPECT_EQ(b.vue.boutons.statut, terminee);
    m.TimerTemps();
    b.evenements();
    EXPECT_EQ(b.etat.acq.etatAcq, eaTerminee);

    // The space bar erases without asking and starts again.
    EXPECT_TRUE(m.FormKeyPress(' '));
    EXPECT_TRUE(b.vue.questions.isEmpty());
    EXPECT_EQ(b.graphe.nbrePages, 0);
    EXPECT_FALSE(m.monocoupForce());
    b.evenements();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
}

// Every finished free-running sweep is drawn whole, before it becomes a
// remanence page, whether the next sweep follows or "Arrêt" came first.
TEST_F(Moteur, ChaqueBalayageTermineEstDessine)
{
    regle(msRelaxe, false);
    std::vector<std::pair<int, int>> dessins; // NbreAff, nbrePages
    b.vue.surRepeint = [&] { dessins.emplace_back(b.graphe.NbreAff, b.graphe.nbrePages); };
    b.evenements();
    ASSERT_EQ(b.etat.acq.etatAcq, eaAttenteResul);

    recoit(64);
    dessins.clear();
    m.TimerTimer(); // end of the sweep: the next one follows
    m.TimerTemps();
    b.evenements();
    ASSERT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    ASSERT_FALSE(dessins.empty());
    EXPECT_EQ(dessins.back(), std::make_pair(64, 0));
    EXPECT_EQ(b.graphe.nbrePages, 1);

    recoit(64);
    dessins.clear();
    m.TimerTemps();
    m.StopBtnClick(); // before the relaunch: none follows
    b.evenements();
    m.TimerTimer();
    b.evenements();
    EXPECT_EQ(b.etat.acq.etatAcq, eaTerminee);
    ASSERT_FALSE(dessins.empty());
    EXPECT_EQ(dessins.back(), std::make_pair(64, 1));
}

TEST_F(Moteur, DemarrageManuel)
{
    regle(msManuel, true);
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteSynchro);
    EXPECT_TRUE(b.vue.barre.monocoup);
    EXPECT_FALSE(b.vue.boutons.monocoup);
    EXPECT_EQ(b.vue.barre.LabelSynchro, "Barre d'espace ou bouton Acquisition");
    EXPECT_TRUE(b.vue.boutons.acquisition);
    EXPECT_EQ(b.vue.boutons.statut, cliquerOuBarre);
    EXPECT_TRUE(m.lectureReco());
    b.evenements();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteSynchro); // nothing launched by itself

    EXPECT_TRUE(m.FormKeyPress(' '));
    b.evenements();
    ASSERT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    recoit(64);
    m.TimerTemps();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteSynchro);
    EXPECT_TRUE(b.vue.boutons.acquisition);
    EXPECT_TRUE(m.lectureReco());

    // Button only: the space bar is refused.
    b.etat.acq.boutonSeul = true;
    m.AfficheReglage();
    EXPECT_EQ(b.vue.boutons.statut, cliquerBouton);
    EXPECT_EQ(b.vue.barre.LabelSynchro, "Bouton Acquisition");
    m.FormKeyPress(' ');
    b.evenements();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteSynchro);
    m.EnregistreBtnClick();
    b.evenements();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
}

// A fast sweep whose points never come is abandoned after DureeResulMax; a
// threshold never crossed only shows the red panel after ten times that.
TEST_F(Moteur, AttentesSansDonnees)
{
    regle(msRelaxe, false, {0, 1, 2, 3});
    m.DureeEditValide("0.1");
    b.evenements();
    ASSERT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    ASSERT_LT(b.etat.acq.deltat, 0.011);
    const double attente = m.dureeResulMax();
    EXPECT_NEAR(attente, b.graphe.NbreInter * 4 * 0.0005 + b.etat.acq.duree + 2, 1e-9);
    m.debutIlYa(qint64(attente * 1000) - 500);
    m.TimerTemps();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    m.debutIlYa(qint64(attente * 1000) + 100);
    m.TimerTemps();
    EXPECT_EQ(b.etat.acq.etatAcq, eaTerminee);
    EXPECT_EQ(b.decodeur.etatAvail, eaNone);

    regle(msSeuil, false);
    b.evenements();
    ASSERT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    m.debutIlYa(qint64(m.dureeResulMax() * 1000) + 100);
    m.TimerTemps();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul); // no limit with a threshold
    EXPECT_FALSE(b.vue.pbSynchro);
    m.debutIlYa(qint64(10 * m.dureeResulMax() * 1000) + 100);
    m.TimerTemps();
    EXPECT_TRUE(b.vue.pbSynchro);
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    // Any new set-up hides it.
    m.AfficheReglage();
    EXPECT_FALSE(b.vue.pbSynchro);
}

TEST_F(Moteur, MonocoupObligatoire)
{
    regle(msRelaxe, false);
    m.DureeEditValide("3");
    EXPECT_EQ(b.vue.avis, QStringList({"Monocoup obligatoire"}));
    EXPECT_TRUE(b.vue.barre.monocoup);
    EXPECT_FALSE(b.vue.boutons.monocoup);
    // Relaxed unchecks the box, the long duration checks it back: every refresh says so.
    m.AfficheReglage();
    EXPECT_EQ(b.vue.avis.size(), 2);
    EXPECT_TRUE(b.vue.barre.monocoup);

    b.vue.avis.clear();
    regle(msSeuil, true);
    EXPECT_TRUE(b.vue.avis.isEmpty());
    EXPECT_FALSE(b.vue.boutons.monocoup);
    b.vue.avis.clear();

    // Exactly 2 s: the box is disabled but not forced.
    b.etat.acq.duree = 1;
    b.etat.acq.deltat = 1.0 / 64;
    b.graphe.NbreInter = 64;
    m.setMonocoup(false);
    m.DureeSpinUp();
    EXPECT_DOUBLE_EQ(b.etat.acq.duree, 2);
    EXPECT_FALSE(b.vue.boutons.monocoup);
    EXPECT_FALSE(b.vue.barre.monocoup);
    EXPECT_TRUE(b.vue.avis.isEmpty());
    m.DureeSpinUp();
    EXPECT_DOUBLE_EQ(b.etat.acq.duree, 5);
    EXPECT_TRUE(b.vue.barre.monocoup);
    EXPECT_EQ(b.vue.avis, QStringList({"Monocoup obligatoire"}));
}

TEST_F(Moteur, BaseDeTempsDepuisLaBarre)
{
    regle(msManuel, true, {0, 1});
    b.graphe.NbreAff = 64;
    b.graphe.nbrePages = 3;
    m.DureeSpinUp();
    EXPECT_DOUBLE_EQ(b.etat.acq.duree, 2);
    EXPECT_EQ(b.graphe.NbreInter, 128);
    EXPECT_DOUBLE_EQ(b.etat.acq.deltat, 1.0 / 64);
    EXPECT_EQ(b.vue.barre.nombre, "128");
    // A new time base forgets the data and re-arms.
    EXPECT_EQ(b.graphe.NbreAff, 0);
    EXPECT_EQ(b.graphe.nbrePages, 0);
    EXPECT_TRUE(b.vue.boutons.baseTemps);
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteSynchro);

    m.NbreEditValide("9999");
    EXPECT_EQ(b.graphe.NbreInter, 4000); // two channels
    EXPECT_NEAR(b.etat.acq.duree, b.graphe.NbreInter * b.etat.acq.deltat, 1e-9);

    // Unreadable: nothing changes, the controls and the loop go on.
    b.timer.start();
    m.NbreEditValide("12a");
    EXPECT_EQ(b.graphe.NbreInter, 4000);
    EXPECT_TRUE(b.vue.boutons.baseTemps);
    EXPECT_TRUE(b.timer.isActive());
    b.timer.stop();

    // More channels than the count allows: the count follows.
    b.actives({0, 1, 2});
    m.AfficheReglage();
    EXPECT_EQ(b.graphe.NbreInter, 2666);
}

TEST_F(Moteur, PagesEtRaZ)
{
    regle(msSeuil, true);
    b.graphe.nbrePages = 2;
    b.graphe.NbreAff = 64;
    m.MajBoutons();
    EXPECT_TRUE(b.vue.boutons.raz);
    // The button with pages only erases them.
    m.ResetBtnClick(TdemandeRaz::bouton);
    EXPECT_EQ(b.graphe.nbrePages, 0);
    EXPECT_EQ(b.graphe.NbreAff, 0);
    EXPECT_FALSE(b.vue.boutons.traitements);
    EXPECT_TRUE(b.vue.questions.isEmpty());

    // Elsewhere than in the timed mode, the button asks first.
    b.etat.acq.modeAcq = maVortan;
    b.vue.reponse = false;
    b.graphe.NbreAff = 7;
    m.ResetBtnClick(TdemandeRaz::bouton);
    EXPECT_EQ(b.vue.questions, QStringList({"Suppression de l'acquisition courante"}));
    EXPECT_EQ(b.graphe.NbreAff, 7);
}

TEST_F(Moteur, DefaireEtTouches)
{
    b.actives({0});
    b.etat.acq.modeAcq = maPoint;
    m.AfficheReglage();
    b.graphe.NbreAff = 3;
    m.MajBoutons();
    EXPECT_TRUE(b.vue.boutons.defaireVisible && b.vue.boutons.defaire);
    EXPECT_TRUE(m.FormKeyDown(46));
    EXPECT_EQ(b.graphe.NbreAff, 2);
    EXPECT_TRUE(m.FormKeyDown(3));
    EXPECT_EQ(b.graphe.NbreAff, 1);
    EXPECT_FALSE(m.FormKeyDown('A'));
}

TEST_F(Moteur, SansVoieLeTimerDemandeLaReconnaissance)
{
    b.actives({});
    m.AfficheReglage();
    EXPECT_EQ(b.etat.acq.NbreVoie, 0);
    EXPECT_EQ(b.timer.interval(), 700);
    EXPECT_TRUE(b.vue.boutons.reco);
    EXPECT_TRUE(b.vue.boutons.statusBarSynchro);
    m.TimerTimer();
    EXPECT_EQ(b.timer.interval(), 700);
    EXPECT_FALSE(b.timer.isActive()); // no box: the loop waits for a detection
}

TEST_F(Moteur, DialogueDeDeclenchement)
{
    regle(msRelaxe, false, {0, 2});
    b.evenements();
    b.graphe.NbreAff = 64;
    b.graphe.nbrePages = 1;
    b.vue.choixSynchro = [](TreglageSynchro &r) {
        EXPECT_EQ(r.modeSynchro, msRelaxe);
        r.modeSynchro = msSeuil;
        r.VoieSynchro = 2;
        return true;
    };
    m.TriggerBtnClick();
    ASSERT_EQ(b.vue.voiesSynchro.size(), 2);
    EXPECT_EQ(b.vue.voiesSynchro[1].index, 2);
    EXPECT_EQ(b.vue.voiesSynchro[1].nom, b.graphe.voie(2).nom);
    EXPECT_EQ(b.etat.acq.modeSynchro, msSeuil);
    EXPECT_EQ(b.graphe.VoieSynchro, 2);
    EXPECT_EQ(b.graphe.nbrePages, 0); // the mode changed: data erased
    EXPECT_EQ(b.vue.barre.LabelSynchro, QStringLiteral("Seuil ") + flecheSynchro[1]);
    EXPECT_TRUE(b.vue.boutons.monocoup);
    b.evenements();
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul); // re-armed and launched

    // Only the threshold: re-armed, data kept; held within the scale.
    recoit(128);
    m.TimerTemps();
    ASSERT_EQ(b.graphe.NbreAff, 64);
    for (const auto &[choisie, gardee] : {std::pair{3000, 3000}, {5000, seuilMaxi}}) {
        b.vue.choixSynchro = [choisie](TreglageSynchro &r) {
            r.valeurSynchro = choisie;
            return false;
        };
        m.TriggerBtnClick();
        EXPECT_EQ(b.graphe.valeurSynchro, gardee);
        EXPECT_EQ(b.graphe.NbreAff, 64);
    }
}

TEST_F(Moteur, RepriseApresTransfert)
{
    regle(msManuel, true);
    m.setReactiver(true);
    b.voie(13).ValeurCourante = 12;
    b.etat.acq.etatAcq = eaTerminee;
    m.Reprise();
    EXPECT_FALSE(m.reactiver());
    EXPECT_EQ(b.voie(13).ValeurCourante, 0);
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteSynchro);
}

} // namespace

// The steps of the other modes are called by the engine at the tick, at
// "Acquisition" and at "Arrêt", for the mode in effect only.
TEST_F(Moteur, EtapesDesAutresModes)
{
    struct Compte : TetapesMode
    {
        QStringList &journal;
        QString nom;
        Compte(QStringList &j, QString n) : journal(j), nom(std::move(n)) {}
        QCoro::Task<bool> tic() override { co_return note("tic"); }
        QCoro::Task<bool> lance() override { co_return note("lance"); }
        QCoro::Task<bool> arret() override { co_return note("arret"); }
        bool note(const QString &etape)
        {
            journal << nom + " " + etape;
            return true;
        }
    };
    QStringList journal;
    m.setEtapes(maVortan, std::make_unique<Compte>(journal, "fourche"));
    m.setEtapes(maRadar, std::make_unique<Compte>(journal, "radar"));
    b.actives({0});
    b.etat.acq.NbreVoie = 1;
    b.etat.acq.modeAcq = maVortan;
    m.TimerTimer();
    m.EnregistreBtnClick();
    m.StopBtnClick();
    EXPECT_EQ(journal, (QStringList{"fourche tic", "fourche lance", "fourche arret"}));

    // A mode given no steps does nothing, whatever is pressed.
    journal.clear();
    b.etat.acq.modeAcq = maPoint;
    m.TimerTimer();
    m.EnregistreBtnClick();
    m.StopBtnClick();
    EXPECT_TRUE(journal.isEmpty());
}
