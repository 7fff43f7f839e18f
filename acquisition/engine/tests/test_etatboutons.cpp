/*
 * Tests MajBoutons, which turns one TentreeBoutons snapshot (mode, trigger, state, point counts,
 * box presence and flags) into a TetatBoutons of button enables, visibilities, advice and a status
 * text. An exhaustive sweep first checks rules that hold for every combination. Tables then pin
 * the radar and the timed acquisition state by state, and single scenarios cover the other modes,
 * "Traitements", data and sweep quality. Each check starts from a default or reset TentreeBoutons
 * and calls MajBoutons afresh, so no state carries between calls. nomMode and
 * statusBarSynchroReglage are checked along the way.
 */
#include "EtatBoutons.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace statuts;

// Together with the two booleans and the two counts, these arrays give 6 × 4 × 4 × 2 × 2 × 2 = 768
// combinations in the sweep below.
const TmodeAcq modes[] = {maClavier, maTemps, maPoint, maVortan, maRadar, maCardiaque};
const TmodeSynchro synchros[] = {msRelaxe, msSeuil, msManuel, msFront};
const TetatAcq etats[] = {eaAttenteSynchro, eaAttenteResul, eaMajResul, eaTerminee};

// Builds the trace text so that a failure in the sweep names its combination; the box is mentioned
// only when it is absent.
std::string decrit(const TentreeBoutons &e)
{
    std::ostringstream s;
    s << "mode " << e.mode << ", synchro " << e.modeSynchro << ", état " << e.etat
      << (e.monocoup ? ", monocoup" : "") << (e.boitePresente ? "" : ", sans boîtier") << ", reçus "
      << e.NbreCourant;
    return s.str();
}

// Every combination of mode, trigger, state, single shot and box, with or
// without points received: what the status invites to do can be done, and
// nothing starts without a box.
TEST(EtatBoutons, ToutesLesCombinaisons)
{
    for (const TmodeAcq mode : modes)
        for (const TmodeSynchro synchro : synchros)
            for (const TetatAcq etat : etats)
                for (const bool monocoup : {false, true})
                    for (const bool boite : {true, false})
                        for (const int recus : {0, 30}) {
                            // A fresh default snapshot for each combination, so nothing from the
                            // previous pass leaks in.
                            TentreeBoutons e;
                            e.mode = mode;
                            e.modeSynchro = synchro;
                            e.etat = etat;
                            e.monocoup = monocoup;
                            e.boitePresente = boite;
                            e.NbreCourant = recus;
                            // Displayed and received counts are kept equal, so only the count
                            // itself varies.
                            e.NbreAff = recus;
                            // A short duration: AcquisitionTemporelle shows that a duration of 3
                            // removes the single-shot choice, so this keeps that choice depending
                            // only on mode and trigger.
                            e.duree = 0.02;
                            e.LectureReco = synchro == msManuel;
                            const TetatBoutons b = MajBoutons(e);
                            // Declared after the call, but it still labels every expectation that
                            // follows in this pass.
                            SCOPED_TRACE(decrit(e));

                            // These are the statuses that ask the user to act. "Acquisition" must
                            // be enabled exactly when one of them is shown.
                            const bool invite = b.statut == cliquerOuBarre ||
                                                b.statut == cliquerBouton || b.statut == point;
                            EXPECT_EQ(invite, b.acquisition) << b.statut.toStdString();
                            // Starting and stopping are never offered together.
                            EXPECT_FALSE(b.acquisition && b.arret);
                            if (!boite) {
                                EXPECT_FALSE(b.acquisition || b.arret || b.raz || b.reco);
                                EXPECT_FALSE(b.monocoup);
                                EXPECT_FALSE(b.clavierVisible || b.defaireVisible);
                                // Without a box the mode rules below do not apply, so the pass
                                // ends here.
                                continue;
                            }
                            const bool temporel = mode == maTemps || mode == maRadar;
                            // Keyboard and point modes are left out: in point mode "Arrêt" follows
                            // pointAutoEnCours rather than the state.
                            if (temporel || mode == maVortan || mode == maCardiaque) {
                                EXPECT_EQ(b.arret, etat == eaAttenteResul);
                            }
                            // With 0 points received the status waits for the trigger; with 30 it
                            // says recording.
                            if (temporel && etat == eaAttenteResul) {
                                // The trigger comes before the first point.
                                EXPECT_EQ(b.statut,
                                          recus == 0 ? attenteDeclenchement : enregistrement);
                            }
                            // Single shot is a choice only with a threshold or an edge.
                            EXPECT_EQ(b.monocoup, mode == maTemps &&
                                                      (synchro == msSeuil || synchro == msFront));
                            // The keyboard is shown only in keyboard mode, box present.
                            EXPECT_EQ(b.clavierVisible, mode == maClavier);
                        }
}

// One expected row: the name used in the trace, the inputs, then the raz, acquisition and arret
// enables and the status.
struct Cas
{
    const char *nom;
    TetatAcq etat;
    TmodeSynchro synchro;
    bool monocoup;
    int recus;
    bool raz, acquisition, arret;
    QString statut;
};

// The radar, state by state: the status invites to click only when armed,
// and a finished recording waits for "RàZ", single shot or not.
TEST(EtatBoutons, Radar)
{
    // A finished radar recording offers only "RàZ", single shot or not. The timed table instead
    // lets a finished threshold single shot invite a new acquisition.
    const Cas cas[] = {
        {"armé", eaAttenteSynchro, msManuel, false, 0, false, true, false, cliquerOuBarre},
        {"flux lancé", eaAttenteResul, msManuel, false, 0, false, false, true,
         attenteDeclenchement},
        {"points reçus", eaAttenteResul, msManuel, true, 12, false, false, true, enregistrement},
        {"dernier point reçu", eaMajResul, msManuel, true, 31, false, false, false, attenteLecture},
        {"terminé", eaTerminee, msManuel, false, 31, true, false, false, terminee},
        {"terminé en monocoup", eaTerminee, msManuel, true, 31, true, false, false, terminee},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Every row uses the manual trigger with the radar mode set here. All other fields keep
        // their defaults.
        TentreeBoutons e;
        e.mode = maRadar;
        e.etat = c.etat;
        e.modeSynchro = c.synchro;
        e.monocoup = c.monocoup;
        e.NbreCourant = e.NbreAff = c.recus;
        const TetatBoutons b = MajBoutons(e);
        EXPECT_EQ(b.raz, c.raz);
        EXPECT_EQ(b.acquisition, c.acquisition);
        EXPECT_EQ(b.arret, c.arret);
        EXPECT_EQ(b.statut, c.statut);
    }
}

// The timed acquisition, state by state.
TEST(EtatBoutons, AcquisitionTemporelle)
{
    // Mode is not set, so these rows run with TentreeBoutons' default mode.
    const Cas cas[] = {
        {"manuel armé", eaAttenteSynchro, msManuel, true, 0, false, true, false, cliquerOuBarre},
        {"manuel lancé, rien reçu", eaAttenteResul, msManuel, true, 0, false, false, true,
         attenteDeclenchement},
        {"seuil jamais atteint", eaAttenteResul, msSeuil, true, 0, false, false, true,
         attenteDeclenchement},
        {"relaxé, points reçus", eaAttenteResul, msRelaxe, false, 30, false, false, true,
         enregistrement},
        {"fin lue au prochain tic", eaMajResul, msSeuil, false, 64, false, false, false,
         attenteLecture},
        {"répétitif terminé", eaTerminee, msRelaxe, false, 64, false, false, false, terminee},
        {"monocoup au seuil terminé", eaTerminee, msSeuil, true, 64, true, true, false,
         cliquerOuBarre},
        {"seuil armé", eaAttenteSynchro, msSeuil, false, 0, false, false, false,
         attenteDeclenchement},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TentreeBoutons e;
        e.etat = c.etat;
        e.modeSynchro = c.synchro;
        e.monocoup = c.monocoup;
        e.NbreCourant = e.NbreAff = c.recus;
        const TetatBoutons b = MajBoutons(e);
        EXPECT_EQ(b.raz, c.raz);
        EXPECT_EQ(b.acquisition, c.acquisition);
        EXPECT_EQ(b.arret, c.arret);
        EXPECT_EQ(b.statut, c.statut);
        // Every row here expects the launch advice, whatever the state.
        EXPECT_EQ(b.conseilAcquisition, conseilLance);
    }

    TentreeBoutons e;
    e.etat = eaAttenteSynchro;
    // With boutonSeul the arming status becomes cliquerBouton instead of cliquerOuBarre.
    e.boutonSeul = true;
    EXPECT_EQ(MajBoutons(e).statut, cliquerBouton); // the space bar does nothing then

    // "Arrêt": "RàZ" offered, nothing to click "Acquisition" for.
    e = {};
    e.modeSynchro = msRelaxe;
    e.monocoup = false;
    e.arrete = true;
    TetatBoutons b = MajBoutons(e);
    EXPECT_TRUE(b.raz && !b.acquisition);
    EXPECT_EQ(b.statut, terminee);

    // Stored pages can be erased while it records; a long sweep is a single shot.
    e = {};
    e.etat = eaAttenteResul;
    e.modeSynchro = msSeuil;
    // Two stored pages and a 3 s duration: "RàZ" is offered even while recording, and the
    // single-shot choice is gone.
    e.nbrePages = 2;
    e.duree = 3;
    b = MajBoutons(e);
    EXPECT_TRUE(b.raz);
    EXPECT_FALSE(b.monocoup);
    // Suspended settings hide the time base control.
    e.reglagesSuspendus = true;
    EXPECT_FALSE(MajBoutons(e).baseTemps);
}

TEST(EtatBoutons, AutresModes)
{
    TentreeBoutons e;
    // Three points are enough for "Défaire" in keyboard mode but not for data. Point mode below
    // raises the count to 5, and then data and "Traitements" are offered.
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
    // An automatic point run swaps "Acquisition" for "Arrêt" and changes the status to pointAuto.
    e.pointAutoEnCours = true;
    b = MajBoutons(e);
    EXPECT_TRUE(!b.acquisition && b.arret);
    EXPECT_EQ(b.statut, pointAuto);

    e = {};
    e.mode = maVortan;
    e.etat = eaAttenteSynchro;
    b = MajBoutons(e);
    EXPECT_TRUE(b.acquisition && !b.raz && b.reco);
    e.etat = eaTerminee;
    b = MajBoutons(e);
    EXPECT_TRUE(!b.acquisition && b.raz);
    EXPECT_EQ(b.statut, terminee);
    // Recording from the launch on, before the first record too.
    e.etat = eaAttenteResul;
    // Unlike the timed case, no points received still reads as recording here.
    e.NbreCourant = 0;
    b = MajBoutons(e);
    EXPECT_TRUE(!b.acquisition && b.arret && !b.raz);
    EXPECT_EQ(b.statut, enregistrement);

    e = {};
    e.mode = maCardiaque;
    e.etat = eaAttenteResul;
    b = MajBoutons(e);
    EXPECT_TRUE(!b.acquisition && b.arret);
    // Said for as long as the heart rate is recorded.
    EXPECT_EQ(b.statut, enregistrement);

    // nomMode gives a name for the timed mode and an empty string for the cardiac one.
    EXPECT_EQ(nomMode(maTemps), "Acquisition temporelle");
    EXPECT_TRUE(nomMode(maCardiaque).isEmpty());
}

// "Traitements": with the points, once a sweep ended, never again for rows
// Graduvex has; the data stay available once the box is gone.
TEST(EtatBoutons, TraitementsEtDonnees)
{
    TentreeBoutons e;
    e.NbreAff = 3;
    // With the default setting, 3 points are too few. permis enables "Traitements" anyway, envoye
    // blocks it even with 100 points, and selonPoints with 100 points allows it without a box.
    EXPECT_FALSE(MajBoutons(e).traitements);
    e.traitements = Ttraitements::permis;
    EXPECT_TRUE(MajBoutons(e).traitements);
    e.NbreAff = 100;
    e.traitements = Ttraitements::envoye;
    EXPECT_FALSE(MajBoutons(e).traitements);
    e.traitements = Ttraitements::selonPoints;
    e.boitePresente = false;
    const TetatBoutons b = MajBoutons(e);
    EXPECT_TRUE(b.donnees && b.traitements);
    EXPECT_EQ(b.statut, terminee);

    // No points and no channels: acquisition stays off while recognition is still offered.
    e.NbreAff = 0;
    e.boitePresente = true;
    e.NbreVoie = 0;
    EXPECT_FALSE(MajBoutons(e).acquisition);
    EXPECT_TRUE(MajBoutons(e).reco);
    // Only the first argument differs between these two calls, 0 against 1.
    EXPECT_TRUE(statusBarSynchroReglage(0, true, maTemps));
    EXPECT_FALSE(statusBarSynchroReglage(1, true, maTemps));
}

// A sweep that did not come whole says so over the arming text, until the
// next one starts.
TEST(EtatBoutons, BalayageIncompletOuPerturbe)
{
    // A local row type like Cas, adding the sweep quality and dropping the enables.
    struct
    {
        const char *nom;
        TetatAcq etat;
        TmodeSynchro synchro;
        bool monocoup;
        int recus;
        TqualiteBalayage qualite;
        QString statut;
    } const cas[] = {
        {"manuel perturbé", eaAttenteSynchro, msManuel, true, 30, TqualiteBalayage::perturbe,
         perturbee},
        {"relaxé incomplet", eaTerminee, msRelaxe, false, 20, TqualiteBalayage::incomplet,
         incomplete},
        {"le suivant en cours", eaAttenteResul, msRelaxe, false, 5, TqualiteBalayage::perturbe,
         enregistrement},
    };
    // The third row shows that a perturbed quality no longer shows once the next sweep is
    // recording.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TentreeBoutons e;
        e.etat = c.etat;
        e.modeSynchro = c.synchro;
        e.monocoup = c.monocoup;
        e.NbreCourant = e.NbreAff = c.recus;
        e.qualite = c.qualite;
        EXPECT_EQ(MajBoutons(e).statut, c.statut);
    }
}

} // namespace
