#include "EtatBoutons.h"

#include <gtest/gtest.h>

namespace {

struct Cas
{
    const char *nom;
    TentreeBoutons e;
    bool raz, acquisition, arret, reco;
    QString statut;
};

TentreeBoutons temps(TetatAcq etat, TmodeSynchro synchro, bool monocoup, int NbreAff = 0,
                     int NbreCourant = 0, int pages = 0, bool LectureReco = true,
                     TqualiteBalayage qualite = TqualiteBalayage::complet)
{
    TentreeBoutons e;
    e.qualite = qualite;
    e.mode = maTemps;
    e.etat = etat;
    e.modeSynchro = synchro;
    e.monocoup = monocoup;
    e.NbreAff = NbreAff;
    e.NbreCourant = NbreCourant;
    e.nbrePages = pages;
    e.LectureReco = LectureReco;
    return e;
}

TEST(EtatBoutons, AcquisitionTemporelle)
{
    using namespace statuts;
    const Cas cas[] = {
        {"manuel arme", temps(eaAttenteSynchro, msManuel, true, 0, 0, 0, true), false, true, false,
         false, cliquerOuBarre},
        {"manuel enregistre, rien recu", temps(eaAttenteResul, msManuel, true, 0, 0, 0, false),
         false, false, true, true, attenteDeclenchement},
        {"enregistre, points recus", temps(eaAttenteResul, msRelaxe, false, 12, 30, 0, false),
         false, false, true, true, enregistrement},
        {"fin lue au prochain tic", temps(eaMajResul, msSeuil, false, 0, 64, 0, false), false,
         false, false, true, attenteLecture},
        {"relaxe repetitif termine", temps(eaTerminee, msRelaxe, false, 64, 64, 0, false), false,
         false, false, true, terminee},
        {"monocoup termine", temps(eaTerminee, msSeuil, true, 64, 64, 0, true), true, false, false,
         false, cliquerOuBarre},
        // Pages can be erased whatever the state, the status does not change.
        {"pages en cours", temps(eaAttenteResul, msRelaxe, false, 64, 3, 2, false), true, false,
         true, true, enregistrement},
        {"seuil arme", temps(eaAttenteSynchro, msSeuil, false, 0, 0, 0, false), false, false, false,
         true, attenteDeclenchement},
        // A sweep not whole says so, over the arming text, until the next.
        {"manuel perturbe",
         temps(eaAttenteSynchro, msManuel, true, 30, 30, 0, true, TqualiteBalayage::perturbe),
         false, true, false, false, perturbee},
        {"relaxe incomplet",
         temps(eaTerminee, msRelaxe, false, 20, 20, 0, false, TqualiteBalayage::incomplet), false,
         false, false, true, incomplete},
        {"suivant en cours",
         temps(eaAttenteResul, msRelaxe, false, 20, 5, 0, false, TqualiteBalayage::perturbe), false,
         false, true, true, enregistrement},
    };
    for (const Cas &c : cas) {
        const TetatBoutons b = MajBoutons(c.e);
        EXPECT_EQ(b.raz, c.raz) << c.nom;
        EXPECT_EQ(b.acquisition, c.acquisition) << c.nom;
        EXPECT_EQ(b.arret, c.arret) << c.nom;
        EXPECT_EQ(b.reco, c.reco) << c.nom;
        EXPECT_EQ(b.statut, c.statut) << c.nom;
        EXPECT_EQ(b.conseilAcquisition, conseilLance) << c.nom;
        EXPECT_FALSE(b.defaireVisible) << c.nom;
        EXPECT_TRUE(b.baseTemps) << c.nom;
    }
}

TEST(EtatBoutons, AutresModes)
{
    using namespace statuts;
    TentreeBoutons e;
    e.NbreAff = 3;

    e.mode = maClavier;
    TetatBoutons b = MajBoutons(e);
    EXPECT_FALSE(b.acquisition);
    EXPECT_TRUE(b.clavierVisible);
    EXPECT_TRUE(b.raz);
    EXPECT_TRUE(b.defaireVisible && b.defaire);
    EXPECT_FALSE(b.donnees); // 3 points are not enough to hand over
    EXPECT_EQ(b.statut, clavier);

    e.mode = maPoint;
    e.NbreAff = 5;
    b = MajBoutons(e);
    EXPECT_TRUE(b.acquisition && !b.arret);
    EXPECT_TRUE(b.donnees && b.traitements);
    EXPECT_EQ(b.conseilAcquisition, conseilPoint);
    e.pointAutoEnCours = true;
    b = MajBoutons(e);
    EXPECT_TRUE(!b.acquisition && b.arret);

    e = {};
    e.mode = maVortan;
    e.etat = eaAttenteSynchro;
    b = MajBoutons(e);
    EXPECT_TRUE(b.acquisition && !b.raz && b.reco);
    e.etat = eaTerminee;
    b = MajBoutons(e);
    EXPECT_TRUE(!b.acquisition && b.raz);
    EXPECT_EQ(b.statut, cliquerOuBarre);

    e = {};
    e.mode = maCardiaque;
    e.etat = eaAttenteResul;
    b = MajBoutons(e);
    EXPECT_TRUE(!b.acquisition && b.arret);
    EXPECT_TRUE(b.statut.isEmpty());
}

TEST(EtatBoutons, Transitions)
{
    TetatBoutons b = MajBoutons(temps(eaTerminee, msRelaxe, false, 64, 64));
    boutonsLancement(b);
    EXPECT_TRUE(!b.acquisition && b.arret && !b.reco);
    EXPECT_EQ(b.statut, statuts::enregistrement);
    boutonsArret(b, true);
    EXPECT_TRUE(b.raz && b.reco);
    boutonsEfface(b);
    EXPECT_FALSE(b.donnees || b.traitements || b.defaire);
}

TEST(EtatBoutons, StatutDePreparation)
{
    EXPECT_EQ(statutPreparation(maTemps, msManuel, true, false, false), statuts::cliquerBouton);
    EXPECT_EQ(statutPreparation(maTemps, msManuel, false, false, false), statuts::cliquerOuBarre);
    EXPECT_TRUE(statutPreparation(maTemps, msSeuil, false, false, false).isEmpty());
    EXPECT_EQ(statutPreparation(maPoint, msManuel, false, true, true), statuts::pointAuto);
    EXPECT_EQ(statutPreparation(maPoint, msManuel, false, true, false), statuts::point);
    EXPECT_EQ(nomMode(maTemps), "Acquisition temporelle");
    EXPECT_TRUE(nomMode(maCardiaque).isEmpty());
}

} // namespace
