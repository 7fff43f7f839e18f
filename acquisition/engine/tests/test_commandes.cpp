/*
 * Checks how TcommandesTelvo prepares acquisition orders and answers reads when no box is behind
 * the link. Banc builds the state, graph, sink, decoder and commands in dependency order. Each
 * test sets channels or timing, runs a coroutine through fini(…, 0) and reads back the graph, the
 * acquisition state and the order bytes.
 */
#include "CommandesTelvo.h"

#include "AttenteTache.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "PuitsGraphe.h"
#include "Voie.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Preparing the orders on the graph itself, with no box behind the link.
struct Banc
{
    Banc()
    {
        // Built in this order because each object takes a reference to the one before it; the
        // unique_ptrs are destroyed in reverse declaration order, commands first.
        graphe = std::make_unique<Tgraphe>(etat);
        puits = std::make_unique<TpuitsGraphe>(*graphe);
        decodeur = std::make_unique<TdecodeurTelvo>(*puits, etat.acq);
        commandes = std::make_unique<TcommandesTelvo>(lien, *decodeur, *graphe);
        graphe->VoieAnaMax = 10;
        graphe->NbreInter = 64;
        etat.acq.estTelvoNex = true;
    }
    Tvoie &voie(int i) { return *graphe->voieTelvo[size_t(i)]; }

    TetatTelvo etat;
    TlienTelvo lien;
    std::unique_ptr<Tgraphe> graphe;
    std::unique_ptr<TpuitsGraphe> puits;
    std::unique_ptr<TdecodeurTelvo> decodeur;
    std::unique_ptr<TcommandesTelvo> commandes;
};

TEST(Commandes, QuatreVoiesMaxiSurLeGraphe)
{
    Banc b;
    // Five inputs are on, but only the first four (0, 2, 4, 7) are kept and input 9 is switched
    // off.
    for (int i : {0, 2, 4, 7, 9})
        b.voie(i).active = true;
    // No box: nothing is awaited, the orders are ready on return.
    ASSERT_EQ(fini(b.commandes->PrepareOrdres(), 0), true);
    EXPECT_TRUE(b.commandes->quatreVoiesMaxi);
    EXPECT_FALSE(b.voie(9).active);
    EXPECT_TRUE(b.voie(7).active);
    EXPECT_EQ(b.etat.acq.NbreVoie, 4);
    // Entry 1 holds the count of kept channels, and the orders come to ten entries plus one per
    // kept channel.
    EXPECT_EQ(b.commandes->OrdreProgramme[1], 4);
    EXPECT_EQ(b.commandes->OrdreProgramme.size(), 10 + 4);
    // The decoder follows the new sweep: 0, 2, 4, 7.
    EXPECT_EQ(b.decodeur->VoieDebut, 0);
    // After channel 7 the sweep wraps back to channel 0.
    EXPECT_EQ(b.decodeur->VoieSuivante[7], 0);

    // Only four inputs are active now, so the limit no longer applies and the flag clears.
    fini(b.commandes->PrepareOrdres(), 0);
    EXPECT_FALSE(b.commandes->quatreVoiesMaxi);
}

TEST(Commandes, PeriodeObtenueEtHauteFrequence)
{
    Banc b;
    b.voie(1).active = true;
    b.voie(1).UseBis = true;
    b.commandes->hauteFreqPermis = true;
    int changements = 0;
    b.commandes->crochetsHauteFreq.hauteFreqChange = [&](bool) { ++changements; };
    b.etat.acq.deltat = 3e-6;
    ASSERT_EQ(fini(b.commandes->PrepareOrdres(), 0), true);
    // A 3 µs period is not kept as asked: it becomes 2.5 µs, so duree is 64 × 2.5 µs = 160 µs.
    EXPECT_DOUBLE_EQ(b.etat.acq.deltat, 2.5e-6);
    EXPECT_DOUBLE_EQ(b.etat.acq.duree, 64 * 2.5e-6);
    EXPECT_TRUE(b.commandes->hauteFreqActive);
    EXPECT_EQ(b.commandes->OrdreProgramme.back(), 5); // second calibre of input 1
    EXPECT_EQ(b.commandes->textes.nombre, "64");

    b.etat.acq.deltat = 12e-6; // between 5 and 20 µs the mode stays
    fini(b.commandes->PrepareOrdres(), 0);
    EXPECT_TRUE(b.commandes->hauteFreqActive);
    b.etat.acq.deltat = 0.001;
    fini(b.commandes->PrepareOrdres(), 0);
    EXPECT_FALSE(b.commandes->hauteFreqActive);
    // One change on entering high frequency and one on leaving it; the 12 µs step makes none.
    EXPECT_EQ(changements, 2);
}

TEST(Commandes, RienSansVoie)
{
    Banc b;
    b.etat.acq.NbreVoie = 3;
    b.etat.acq.deltat = 0.5;
    EXPECT_EQ(fini(b.commandes->PrepareOrdres(), 0), false);
    EXPECT_EQ(b.etat.acq.NbreVoie, 0);
    EXPECT_EQ(b.etat.acq.deltat, 0.5);
    EXPECT_TRUE(b.commandes->OrdreProgramme.isEmpty());
}

TEST(Commandes, SansLienLesLecteursRendentLeurDefaut)
{
    Banc b;
    b.etat.acq.modeAcq = maPoint;
    EXPECT_EQ(fini(b.commandes->GetWord(ordre::zea(0x40)), 0), 0);
    EXPECT_EQ(fini(b.commandes->GetZEA(ordre::zea(0x40)), 0), 2048);
    EXPECT_TRUE(fini(b.commandes->LanceReco(), 0));
    EXPECT_EQ(b.decodeur->etatAvail, eaNone); // nothing asked, nothing awaited
    b.etat.acq.etatAcq = eaAttenteResul;
    b.etat.acq.AcqEnCours = true;
    EXPECT_TRUE(fini(b.commandes->VideInBuffer(), 0));
    EXPECT_EQ(b.etat.acq.etatAcq, eaTerminee);
    EXPECT_FALSE(b.etat.acq.AcqEnCours);
}

} // namespace
