// Orders, request–reply readers and the drain against the box simulator,
// through the real serial link.
#include "CommandesTelvo.h"
#include "SimTelvo.h"

#include "AttenteTache.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "PuitsGraphe.h"
#include "Voie.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

struct BancSim
{
    explicit BancSim(const QStringList &options) : boite(options)
    {
        graphe = std::make_unique<Tgraphe>(etat);
        puits = std::make_unique<TpuitsGraphe>(*graphe);
        decodeur = std::make_unique<TdecodeurTelvo>(*puits, etat.acq);
        commandes = std::make_unique<TcommandesTelvo>(lien, *decodeur, *graphe);
        ouvert = boite.pret() && lien.ouvre(1, 115200);
        lien.TelvoPresent = ouvert;
        lien.setTriggerAvail([this](const QByteArray &o) { decodeur->TriggerAvail(o); });
    }
    ~BancSim()
    {
        lien.setTriggerAvail(nullptr);
        lien.ferme();
    }

    Tvoie &voie(int i) { return *graphe->voieTelvo[size_t(i)]; }

    // Lets the port's events in until the condition holds or the time is up.
    bool attend(const std::function<bool()> &condition, int ms)
    {
        return attendJusqua(condition, ms);
    }

    // Launches the prepared timed acquisition as the engine does.
    QCoro::Task<bool> lance()
    {
        etat.acq.etatAcq = eaAttenteResul;
        if (const auto suite = co_await commandes->VideInBuffer(); !suite)
            co_return false;
        etat.acq.AcqEnCours = true;
        etat.acq.etatAcq = eaAttenteResul;
        decodeur->etatAvail = eaResul;
        decodeur->premierOctet = true;
        decodeur->VoieCourante = decodeur->VoieDebut;
        graphe->NbreCourant = 0;
        co_await lien.ecrit(commandes->ordreSynchro);
        co_await lien.ecrit(commandes->OrdreProgramme);
        co_await lien.ecrit(commandes->ordreLance);
        co_return true;
    }

    TsimTelvo boite;
    TportsTelvo ports{boite.lien()}; // the program finds it as port 1
    TlienTelvo lien;
    TetatTelvo etat;
    std::unique_ptr<Tgraphe> graphe;
    std::unique_ptr<TpuitsGraphe> puits;
    std::unique_ptr<TdecodeurTelvo> decodeur;
    std::unique_ptr<TcommandesTelvo> commandes;
    bool ouvert = false;
};

QCoro::Task<bool> fait()
{
    co_return true;
}

const QStringList deuxNiveaux = {"--signal", "0:dc:0:1000c", "--signal", "2:dc:0:3000c"};

TEST(CommandesSim, AcquisitionDeDeuxVoies)
{
    EXIGE_SIM();
    BancSim b(deuxNiveaux);
    ASSERT_TRUE(b.ouvert);
    b.etat.acq.estTelvoNex = true;
    b.etat.acq.modeSynchro = msRelaxe;
    b.etat.acq.deltat = 0.001;
    b.graphe->VoieAnaMax = 10;
    b.graphe->NbreInter = 50;
    b.graphe->valeurSynchro = 2048;
    b.voie(0).active = b.voie(2).active = true;
    ASSERT_EQ(fini(b.commandes->PrepareOrdres()), true);
    EXPECT_EQ(b.etat.acq.NbreVoie, 2);
    EXPECT_DOUBLE_EQ(b.etat.acq.duree, 0.05);
    EXPECT_EQ(b.commandes->textes.duree, "50 ms");
    EXPECT_EQ(b.commandes->textes.frequence, "1 kHz");
    EXPECT_EQ(b.commandes->textes.nombre, "50");
    ASSERT_TRUE(fini(b.lance()));
    ASSERT_TRUE(b.attend([&] { return b.etat.acq.etatAcq == eaMajResul; }, 5000));
    EXPECT_EQ(b.graphe->NbreCourant, 50);
    EXPECT_FALSE(b.etat.acq.AcqEnCours);
    EXPECT_EQ(b.decodeur->etatAvail, eaNone);
    for (int k : {0, 1, 25, 49}) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(b.voie(0).vecteurCourant[size_t(k)], b.voie(0).ValeurReal(1000));
        EXPECT_DOUBLE_EQ(b.voie(2).vecteurCourant[size_t(k)], b.voie(2).ValeurReal(3000));
    }
    const QStringList ordres = b.boite.ordres();
    ASSERT_GE(ordres.size(), 4);
    EXPECT_EQ(ordres.mid(ordres.size() - 3),
              (QStringList{"6C 00 00 01 00 00 08", "69 02 32 00 E8 03 01 00 00 01 00 02", "6E"}));
}

TEST(CommandesSim, LecturesParRequete)
{
    EXIGE_SIM();
    BancSim b(deuxNiveaux);
    ASSERT_TRUE(b.ouvert);
    TcommandesTelvo &c = *b.commandes;
    EXPECT_EQ(fini(c.GetWord(ordre::zea(0x42))), 3000);

    // No conversion while a stream comes in, nor in the streaming modes.
    const int avant = b.boite.ordres().size();
    b.etat.acq.modeAcq = maTemps;
    b.decodeur->etatAvail = eaResul;
    EXPECT_EQ(fini(c.GetZEA(ordre::zea(0x40)), 0), 2048);
    b.etat.acq.modeAcq = maRadar;
    b.decodeur->etatAvail = eaNone;
    EXPECT_EQ(fini(c.GetZEA(ordre::zea(0x40)), 0), 2048);
    EXPECT_EQ(b.boite.ordres().size(), avant);
    for (TmodeAcq m : {maPoint, maTemps}) {
        b.etat.acq.modeAcq = m;
        EXPECT_EQ(fini(c.GetZEA(ordre::zea(0x40))), 1000);
    }
    EXPECT_EQ(c.compteurZEA, 2);
    EXPECT_EQ(b.boite.ordres().size(), avant + 2);
    b.etat.acq.modeAcq = maPoint;

    // One byte lost on the way: the high byte alone is the result.
    b.boite.commande("drop 1");
    EXPECT_EQ(fini(c.GetWord(ordre::zea(0x42))), 3000 >> 8);
    // A mute box: 0 and mid-scale.
    b.boite.commande("mute on");
    EXPECT_EQ(fini(c.GetWord(ordre::zea(0x42))), 0);
    EXPECT_EQ(fini(c.GetZEA(ordre::zea(0x40))), 2048);
}

TEST(CommandesSim, LectureRadar)
{
    EXIGE_SIM();
    BancSim b({"--signal", "0:dc:0:1"}); // an echo at 1 m
    ASSERT_TRUE(b.ouvert);
    b.etat.reglages.radarPosition = true;
    b.decodeur->premierOctet = false;
    ASSERT_EQ(fini(b.commandes->LitRadar()), true);
    EXPECT_EQ(b.voie(0).ValeurHard, 220);
    EXPECT_NEAR(b.voie(0).valeurAff, 1.0, 0.005);
    EXPECT_TRUE(b.decodeur->premierOctet);
    // Without a reply the previous value stays.
    b.boite.commande("mute on");
    EXPECT_EQ(fini(b.commandes->LitRadar()), false);
    EXPECT_EQ(b.voie(0).ValeurHard, 220);
    EXPECT_NEAR(b.voie(0).valeurAff, 1.0, 0.005);
}

TEST(CommandesSim, LesAttentesDeGetZEA)
{
    EXPECT_EQ(TcommandesTelvo::attenteZEA(0), 72);
    EXPECT_EQ(TcommandesTelvo::attenteZEA(1), 36);
    EXPECT_EQ(TcommandesTelvo::attenteZEA(2), 18);
    EXPECT_EQ(TcommandesTelvo::attenteZEA(50), 18);
}

TEST(CommandesSim, VidageArreteEtDraine)
{
    EXIGE_SIM();
    BancSim b({"--signal", "0:sine:5:1"});
    ASSERT_TRUE(b.ouvert);
    b.etat.acq.estTelvoNex = true;
    b.etat.acq.modeSynchro = msRelaxe;
    b.etat.acq.modeAcq = maTemps;
    b.etat.acq.deltat = 0.0002;
    b.graphe->VoieAnaMax = 3;
    b.graphe->NbreInter = 2000;
    for (int i = 0; i < 4; ++i)
        b.voie(i).active = true;
    ASSERT_EQ(fini(b.commandes->PrepareOrdres()), true);
    ASSERT_TRUE(fini(b.lance()));
    // Mid-stream (1.6 s in all at this speed).
    ASSERT_TRUE(b.attend([&] { return b.graphe->NbreCourant > 20; }, 5000));
    b.decodeur->etatAvail = eaNone;
    EXPECT_TRUE(fini(b.commandes->VideInBuffer()));
    EXPECT_EQ(b.etat.acq.etatAcq, eaTerminee);
    EXPECT_FALSE(b.etat.acq.AcqEnCours);
    EXPECT_TRUE(b.lien.triggerAvail() != nullptr);
    // Stopped at the launch and now.
    EXPECT_EQ(b.boite.ordres().filter(QRegularExpression("^6D( |$)")).size(), 2);
    // The box is quiet and the input clean: nothing comes within 100 ms (that
    // wait is what is checked), and a reading gets its own bytes.
    EXPECT_FALSE(b.attend([&] { return b.lien.OctetPresent(); }, 100));
    EXPECT_EQ(fini(b.commandes->GetWord(ordre::zea(0x41))), 2048);
}

TEST(CommandesSim, TrameDIdentification)
{
    EXIGE_SIM();
    BancSim b({"--capsule", "0:80", "--capsule", "2:169:1", "--signal", "1:dc:0:1234c"});
    ASSERT_TRUE(b.ouvert);
    int fins = 0;
    b.decodeur->crochets.finReco = [&] { ++fins; };
    TcommandesTelvo &c = *b.commandes;
    const auto trame = [&] {
        fini(c.LanceReco());
        return fini(c.AttendReco());
    };
    EXPECT_EQ(trame(), true);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(b.decodeur->recoCapsule, (std::array<int, 4>{80, 0, 169, 0}));
    EXPECT_EQ(b.decodeur->gammeCapsule, (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(b.decodeur->MesureEA[1], 1234);

    // A frame cut short never completes: dropped after the bounded wait, and
    // the next frame is read from its start.
    b.boite.commande("drop 3");
    EXPECT_EQ(trame(), false);
    EXPECT_EQ(b.decodeur->etatAvail, eaNone);
    EXPECT_EQ(b.decodeur->IndexReco, 0);
    EXPECT_EQ(fins, 1);
    b.decodeur->recoCapsule = {};
    EXPECT_EQ(trame(), true);
    EXPECT_EQ(b.decodeur->recoCapsule, (std::array<int, 4>{80, 0, 169, 0}));

    // A mute box: the same bounded wait.
    b.boite.commande("mute on");
    EXPECT_EQ(trame(), false);
    EXPECT_EQ(b.decodeur->etatAvail, eaNone);
}

TEST(CommandesSim, HauteFrequenceEtCardiaque)
{
    EXIGE_SIM();
    BancSim b(deuxNiveaux);
    ASSERT_TRUE(b.ouvert);
    TcommandesTelvo &c = *b.commandes;
    QStringList evenements;
    const auto note = [&](const char *e) -> QCoro::Task<bool> {
        evenements << e;
        return fait();
    };
    c.crochetsHauteFreq.suspendReglages = [&] { return note("suspend"); };
    c.crochetsHauteFreq.restaureReglages = [&] { evenements << "restaure"; };
    c.crochetsHauteFreq.sortieAnalogiqueActive = [] { return true; };
    c.crochetsHauteFreq.arret = [&] { return note("arret"); };
    c.crochetsHauteFreq.hauteFreqChange = [&](bool a) { evenements << (a ? "hf" : "normal"); };

    // A stream decoder is listening meanwhile: the reply byte is not its own.
    b.decodeur->etatAvail = eaResul;
    b.graphe->NbreInter = 100;
    EXPECT_TRUE(fini(c.ActiveHauteFreq()));
    EXPECT_FALSE(c.hauteFreqActive); // not allowed by this box
    c.hauteFreqPermis = true;
    EXPECT_TRUE(fini(c.ActiveHauteFreq()));
    EXPECT_TRUE(c.hauteFreqActive);
    EXPECT_TRUE(fini(c.ActiveHauteFreq())); // already on: nothing sent
    EXPECT_TRUE(fini(c.DesactiveHauteFreq()));
    EXPECT_FALSE(c.hauteFreqActive);
    EXPECT_EQ(evenements,
              (QStringList{"suspend", "arret", "hf", "restaure", "suspend", "normal", "restaure"}));
    // Nothing stray may reach the decoder within 100 ms: the wait is what is checked.
    b.attend([] { return false; }, 100);
    EXPECT_TRUE(b.decodeur->premierOctet);
    EXPECT_EQ(b.graphe->NbreCourant, 0);
    const QStringList ordres = b.boite.ordres();
    EXPECT_EQ(ordres.filter("E0 78").size(), 1);
    EXPECT_EQ(ordres.filter("E0 24").size(), 1);
    EXPECT_EQ(ordres.filter(QRegularExpression("^79")).size(), 1);

    // Heart beats: the stop's two reply bytes stay out of the beat decoder.
    b.graphe->VoieSynchro = 0;
    EXPECT_TRUE(fini(c.LanceCardiaque()));
    EXPECT_TRUE(c.CardiaqueEnCours);
    EXPECT_EQ(b.decodeur->etatAvail, eaCardiaque);
    EXPECT_TRUE(fini(c.StopCardiaque()));
    EXPECT_FALSE(c.CardiaqueEnCours);
    b.attend([] { return false; }, 100); // as above: nothing may come in meanwhile
    EXPECT_EQ(b.decodeur->index, 0);
    EXPECT_TRUE(b.boite.ordres().contains("D5 00"));
    EXPECT_TRUE(b.boite.ordres().contains("D6"));
}

} // namespace
