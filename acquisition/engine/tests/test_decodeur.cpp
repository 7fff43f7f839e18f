/*
 * Checks how TdecodeurTelvo turns incoming bytes into channel values in each of its listening
 * states: timed sweeps, 50 Hz readings, optical fork, heart beats, radar, input test and
 * identification frame. Banc builds the graph, the sink and the decoder, and swaps every decoder
 * hook for a counter, a byte collector or a settable clock, so a test sees what the decoder asked
 * for with no box. A test sets etatAvail and the counters, feeds bytes through TriggerAvail and
 * reads back vectors, counts and hooks. chaqueDecoupage repeats a case under every way of
 * splitting the stream, each time on a new Banc.
 */
#include "DecodeurTelvo.h"

#include "Graphe.h"
#include "PuitsGraphe.h"
#include "Voie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Each value becomes two bytes, low byte first: 4095 gives FF 0F and 0x1234 gives 34 12.
QByteArray u16(std::initializer_list<int> valeurs)
{
    QByteArray o;
    for (int v : valeurs) {
        o.append(char(v & 0xFF));
        o.append(char(v >> 8));
    }
    return o;
}

// Four bytes, low byte first: 8000000 (0x7A1200) gives 00 12 7A 00.
QByteArray u32(uint32_t v)
{
    QByteArray o;
    for (int i = 0; i < 4; ++i)
        o.append(char(v >> (8 * i)));
    return o;
}

// A graph, a decoder with counting hooks, and the globals at their start.
struct Banc
{
    Banc()
    {
        graphe = std::make_unique<Tgraphe>(etat);
        puits = std::make_unique<TpuitsGraphe>(*graphe);
        decodeur = std::make_unique<TdecodeurTelvo>(*puits, etat.acq);
        // Every hook is replaced: calls are counted, sent bytes are collected, and secondes
        // returns horloge so tests set the clock by hand.
        TcrochetsDecodeur &c = decodeur->crochets;
        c.majVoltmetres = [this] { ++majVoltmetres; };
        c.majVoltmetresTous = [this] { ++majVoltmetresTous; };
        c.calculeVoieCalculee = [this] { ++calcules; };
        c.envoie = [this](const QByteArray &o) { envoyes.append(o); };
        c.finReco = [this] { ++finsReco; };
        c.finTest = [this](TetatAvail e) { finsTest.push_back(e); };
        c.relanceCardiaque = [this] { ++relances; };
        c.secondes = [this] { return horloge; };
    }

    Tvoie &voie(int i) { return *graphe->voieTelvo[i]; }

    // Marks the channels both in the array that calculeBalayage reads and on the channels
    // themselves, empties the point count and sets premierOctet back to true, as at the start of a
    // stream.
    void programme(std::initializer_list<int> actives, int NbreInter)
    {
        std::array<bool, nbreVoiesTelvo> a{};
        for (int v : actives) {
            a[v] = true;
            voie(v).active = true;
        }
        graphe->VoieAnaMax = 10;
        graphe->NbreInter = NbreInter;
        graphe->NbreCourant = 0;
        decodeur->setBalayage(calculeBalayage(a, 10));
        decodeur->premierOctet = true;
    }

    TetatTelvo etat;
    std::unique_ptr<Tgraphe> graphe;
    std::unique_ptr<TpuitsGraphe> puits;
    std::unique_ptr<TdecodeurTelvo> decodeur;
    int majVoltmetres = 0, majVoltmetresTous = 0, calcules = 0, finsReco = 0, relances = 0;
    QList<QByteArray> envoyes;
    std::vector<TetatAvail> finsTest;
    double horloge = 0;
};

// Runs a case with the stream whole, byte by byte, and cut in two at every
// byte boundary: the outcome must not depend on how the port chunked it.
void chaqueDecoupage(const std::function<void(Banc &)> &prepare, const QByteArray &flux,
                     const std::function<void(Banc &)> &verifie)
{
    // coupe −1 feeds one byte per call. Values 0 to size give two calls, so 0 and size also cover
    // the whole stream in one call next to an empty one. A 10-byte stream thus runs 12 times.
    for (int coupe = -1; coupe <= flux.size(); ++coupe) {
        SCOPED_TRACE(coupe < 0 ? std::string("octet par octet") : "coupe " + std::to_string(coupe));
        Banc b;
        prepare(b);
        if (coupe < 0) {
            for (char c : flux)
                b.decodeur->TriggerAvail(QByteArray(1, c));
        } else {
            b.decodeur->TriggerAvail(flux.left(coupe));
            b.decodeur->TriggerAvail(flux.mid(coupe));
        }
        verifie(b);
    }
}

TEST(Decodeur, DeuxVoiesAppariees)
{
    // Two sweeps of channels 0 and 2, then two bytes too many.
    const QByteArray flux = u16({100, 200, 4095, 0}) + u16({7});
    chaqueDecoupage(
        [](Banc &b) {
            b.programme({0, 2}, 2);
            b.etat.acq.etatAcq = eaAttenteResul;
            b.etat.acq.AcqEnCours = true;
            b.decodeur->etatAvail = eaResul;
        },
        flux,
        [](Banc &b) {
            EXPECT_EQ(b.graphe->NbreCourant, 2);
            EXPECT_DOUBLE_EQ(b.voie(0).vecteurCourant[0], b.voie(0).ValeurReal(100));
            EXPECT_DOUBLE_EQ(b.voie(2).vecteurCourant[0], b.voie(2).ValeurReal(200));
            EXPECT_DOUBLE_EQ(b.voie(0).vecteurCourant[1], b.voie(0).ValeurReal(4095));
            EXPECT_DOUBLE_EQ(b.voie(2).vecteurCourant[1], b.voie(2).ValeurReal(0));
            EXPECT_EQ(b.voie(0).vecteurCourant[2], 0); // the extra sample is dropped
            EXPECT_EQ(b.decodeur->octetsEnTrop, 2);
            EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);
            EXPECT_FALSE(b.etat.acq.AcqEnCours);
            EXPECT_EQ(b.decodeur->etatAvail, eaNone);
        });

    // The point count grows after each sample of the last channel only.
    Banc b;
    b.programme({0, 2}, 10);
    b.decodeur->etatAvail = eaResul;
    const QByteArray deux = u16({1, 2, 3});
    std::vector<int> comptes;
    for (char c : deux) {
        b.decodeur->TriggerAvail(QByteArray(1, c));
        comptes.push_back(b.graphe->NbreCourant);
    }
    // Bytes 1–2 are channel 0 and bytes 3–4 channel 2, which completes point 1; bytes 5–6 begin
    // the next point on channel 0 without counting it.
    EXPECT_EQ(comptes, (std::vector<int>{0, 0, 0, 1, 1, 1}));
}

// Samples are 12-bit: a high byte above 0x0F shows the pairing is off. The
// points before the fault are kept, nothing after it is written, and the
// sweep still ends when its program's count of samples came.
TEST(Decodeur, FluxDecaleOuIncomplet)
{
    // Two channels, four points; every low byte is above 0x0F.
    const QByteArray juste = u16({0x0321, 0x0A54, 0x0765, 0x0F98, 0x0789, 0x0BCD, 0x0EF1, 0x0234});
    struct Cas
    {
        const char *nom;
        QByteArray flux;
        int points;   // NbreCourant at the end
        int perturbe; // pointPerturbe
        bool fini;    // the sweep ended
        int octetsEnTrop;
    };
    // Bytes 8–9 carry 0x0789, the first sample of point 2. A stray 0xAA at byte 8 is read as a low
    // byte with 0x89 as its high byte. At byte 9 it becomes the high byte after 0x89. Dropping
    // byte 11, the high byte 0x0B of 0x0BCD, pairs 0xCD with 0xF1. Each time a high byte above
    // 0x0F shows up at point 2. With a byte lost, only 15 of 16 bytes come, so the eighth sample
    // never completes.
    const Cas cas[] = {
        {"juste", juste, 4, -1, true, 0},
        {"parasite entre deux points", juste.left(8) + char(0xAA) + juste.mid(8), 2, 2, true, 0},
        {"parasite dans un échantillon", juste.left(9) + char(0xAA) + juste.mid(9), 2, 2, true, 0},
        {"octet perdu", juste.left(11) + juste.mid(12), 2, 2, false, 0},
        {"octet de trop après la fin", juste + char(0x05), 4, -1, true, 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        chaqueDecoupage(
            [](Banc &b) {
                b.programme({0, 2}, 4);
                b.etat.acq.etatAcq = eaAttenteResul;
                b.decodeur->etatAvail = eaResul;
                b.decodeur->debutBalayage();
            },
            c.flux,
            [&c](Banc &b) {
                EXPECT_EQ(b.graphe->NbreCourant, c.points);
                EXPECT_EQ(b.decodeur->pointPerturbe, c.perturbe);
                EXPECT_EQ(b.decodeur->octetsEnTrop, c.octetsEnTrop);
                // balayagePerturbe reports either a faulty point or bytes past the end.
                EXPECT_EQ(b.decodeur->balayagePerturbe(), c.perturbe >= 0 || c.octetsEnTrop > 0);
                EXPECT_EQ(b.etat.acq.etatAcq, c.fini ? eaMajResul : eaAttenteResul);
                // Point 1 lies before every fault, so it holds its values in all cases.
                EXPECT_DOUBLE_EQ(b.voie(0).vecteurCourant[1], b.voie(0).ValeurReal(0x0765));
                EXPECT_DOUBLE_EQ(b.voie(2).vecteurCourant[1], b.voie(2).ValeurReal(0x0F98));
                // Nothing after the fault reached the channels.
                if (c.perturbe >= 0)
                    EXPECT_EQ(b.voie(2).vecteurCourant[3], 0);
                else
                    EXPECT_DOUBLE_EQ(b.voie(2).vecteurCourant[3], b.voie(2).ValeurReal(0x0234));
            });
    }

    // The next sweep starts clean.
    Banc b;
    b.programme({0, 2}, 4);
    b.decodeur->etatAvail = eaResul;
    // Byte 5, the high byte 0x07 of 0x0765, is dropped, so 0x65 pairs with 0x98 and point 1 is
    // faulty.
    b.decodeur->TriggerAvail(juste.left(5) + juste.mid(6));
    EXPECT_TRUE(b.decodeur->balayagePerturbe());
    b.graphe->NbreCourant = 0;
    b.decodeur->etatAvail = eaResul;
    // Resetting the count and the state and then calling debutBalayage clears the fault, so a
    // clean stream writes all four points.
    b.decodeur->debutBalayage();
    b.decodeur->TriggerAvail(juste);
    EXPECT_FALSE(b.decodeur->balayagePerturbe());
    EXPECT_EQ(b.graphe->NbreCourant, 4);
    EXPECT_DOUBLE_EQ(b.voie(2).vecteurCourant[3], b.voie(2).ValeurReal(0x0234));
}

// A gap seen by the engine's clock: the points from the one under way on are
// not written, and the sweep ends on its count.
TEST(Decodeur, TrouDansLeFlux)
{
    Banc b;
    b.programme({0}, 4);
    b.decodeur->etatAvail = eaResul;
    b.decodeur->debutBalayage();
    b.decodeur->TriggerAvail(u16({0x0111, 0x0222}));
    // perturbe marks the point under way (here point 2) and every later point as not written. The
    // count still climbs to 4 and ends the sweep.
    b.decodeur->perturbe();
    b.decodeur->TriggerAvail(u16({0x0333, 0x0444}));
    EXPECT_EQ(b.decodeur->pointPerturbe, 2);
    EXPECT_EQ(b.graphe->NbreCourant, 2);
    EXPECT_EQ(b.voie(0).vecteurCourant[2], 0);
    EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);
}

TEST(Decodeur, Lecture50HzDeTroisVoies)
{
    QByteArray flux;
    // Channel 0 runs 1000–1019 (mean 1009.5), channel 1 runs 2000–2038 (mean 2019) and channel 3
    // stays at 3000. The extra sample after twenty readings is ignored.
    for (int k = 0; k < 20; ++k)
        flux += u16({1000 + k, 2000 + 2 * k, 3000});
    chaqueDecoupage(
        [](Banc &b) {
            b.programme({0, 1, 3}, 64);
            b.decodeur->Nbre50Hz = 0;
            b.decodeur->etatAvail = eaResul50Hz;
        },
        flux + u16({5}),
        [](Banc &b) {
            EXPECT_EQ(b.decodeur->Nbre50Hz, 20);
            EXPECT_EQ(b.decodeur->etatAvail, eaNone);
            EXPECT_DOUBLE_EQ(b.voie(0).ValeurCourante, b.voie(0).ValeurReal(1010)); // 1009.5
            EXPECT_DOUBLE_EQ(b.voie(1).ValeurCourante, b.voie(1).ValeurReal(2019));
            EXPECT_DOUBLE_EQ(b.voie(3).valeurAff, b.voie(3).ValeurReal(3000));
            EXPECT_EQ(b.voie(2).ValeurCourante, 0); // inactive
            EXPECT_EQ(b.majVoltmetresTous, 2);
            EXPECT_EQ(b.calcules, 1);
            EXPECT_EQ(b.graphe->NbreCourant, 0); // no point is recorded
        });
}

TEST(Decodeur, FourchetteOptique)
{
    QByteArray flux = QByteArray::fromHex("0000AABBCCDD"); // ignored
    // Each record is a 4-byte date in ticks of 1/8000000 s and a 2-byte step count around 30000.
    // For example, 30010 gives +10 steps, × pasVortan 0.002 = 0.02.
    flux += u32(8000000) + u16({30010});                   // 1 s, 10 steps
    flux += u32(12000000) + u16({29990});                  // 1.5 s, -10 steps
    chaqueDecoupage(
        [](Banc &b) {
            b.etat.reglages.pasVortan = 0.002;
            b.decodeur->index = 0;
            b.decodeur->etatAvail = eaLitVortan;
        },
        flux,
        [](Banc &b) {
            EXPECT_EQ(b.graphe->NbreCourant, 2);
            EXPECT_DOUBLE_EQ(b.voie(13).vecteurCourant[0], 1.0);
            EXPECT_DOUBLE_EQ(b.voie(0).vecteurCourant[0], 10 * 0.002);
            EXPECT_DOUBLE_EQ(b.voie(13).vecteurCourant[1], 1.5);
            EXPECT_DOUBLE_EQ(b.voie(0).vecteurCourant[1], -10 * 0.002);
            // index is back at 0 once the last 6-byte record is complete.
            EXPECT_EQ(b.decodeur->index, 0);
        });
}

TEST(Decodeur, BattementsCardiaques)
{
    // Beats at 1 s; then 0.2 s and 5 s exactly (ignored); then 0.8 s twice.
    const uint32_t s = 8000000;
    const uint32_t dates[] = {s, 2 * s, 2 * s + s / 5, 7 * s + s / 5, 8 * s, 8 * s + 4 * s / 5};
    QByteArray flux;
    for (uint32_t d : dates)
        flux += u32(d);
    const double c = 1.0 / 4;
    chaqueDecoupage(
        [&](Banc &b) {
            b.graphe->VoieSynchro = 2;
            b.decodeur->coeffFiltreCardiaque = c;
            b.decodeur->ValeurFrequence = 60;
            b.decodeur->oldFreqCardiaque = 0;
            b.decodeur->etatAvail = eaCardiaque;
            b.etat.acq.etatAcq = eaAttenteSynchro;
        },
        flux,
        [&](Banc &b) {
            // 1 s gives 60 (no previous rate: kept as such); 75 differs by
            // exactly 20 %: taken as the new reference only; the second 75
            // is filtered.
            EXPECT_DOUBLE_EQ(b.decodeur->oldFreqCardiaque, 75);
            // With c = 0.25: 0.75 × 60 + 0.25 × 75 = 63.75.
            EXPECT_DOUBLE_EQ(b.decodeur->ValeurFrequence, (1 - c) * 60 + c * 75);
            EXPECT_DOUBLE_EQ(b.voie(2).ValeurCourante, b.decodeur->ValeurFrequence);
            EXPECT_DOUBLE_EQ(b.voie(2).valeurAff, b.decodeur->ValeurFrequence);
            EXPECT_EQ(b.decodeur->oldDateCardiaque, dates[5]);
            EXPECT_EQ(b.graphe->NbreCourant, 0); // not recording
            // Six updates, as many as the dates sent, the ignored ones included.
            EXPECT_EQ(b.majVoltmetres, 6);
        });

    // Exactly 0.2 s and 5 s after a known rate change nothing.
    for (uint32_t ecart : {s / 5, 5 * s}) {
        Banc b;
        b.decodeur->ValeurFrequence = 60;
        b.decodeur->oldFreqCardiaque = 60;
        b.decodeur->etatAvail = eaCardiaque;
        // 0.2 s would be 300 beats a minute and 5 s would be 12. Both bounds are rejected, so
        // neither the rate nor the reference moves.
        b.decodeur->TriggerAvail(u32(s) + u32(s + ecart));
        EXPECT_DOUBLE_EQ(b.decodeur->ValeurFrequence, 60);
        EXPECT_DOUBLE_EQ(b.decodeur->oldFreqCardiaque, 60);
    }
}

TEST(Decodeur, EnregistrementCardiaque)
{
    Banc b;
    b.graphe->VoieSynchro = 1;
    b.decodeur->ValeurFrequence = 70;
    b.etat.acq.duree = 2;
    b.decodeur->etatAvail = eaCardiaque;
    b.etat.acq.etatAcq = eaAttenteResul;
    const uint32_t s = 8000000;
    // The clock starts at 100 s. duree 2 s is reached only at 102.5 s (2.5 s elapsed), which ends
    // the recording after three beats.
    b.horloge = 100;
    b.decodeur->TriggerAvail(u32(s));
    b.horloge = 101;
    b.decodeur->TriggerAvail(u32(2 * s));
    EXPECT_EQ(b.etat.acq.etatAcq, eaAttenteResul);
    b.horloge = 102.5;
    b.decodeur->TriggerAvail(u32(3 * s));
    EXPECT_EQ(b.graphe->NbreCourant, 3);
    // Channel 13 holds the seconds elapsed since the first beat: 0, 1, 2.5.
    EXPECT_EQ(b.voie(13).vecteurCourant[1], 1);
    EXPECT_EQ(b.graphe->VecteurCardiaque[2], 2.5);
    EXPECT_EQ(b.voie(1).vecteurCourant[0], 70);
    EXPECT_EQ(b.voie(13).ValeurCourante, 2.5);
    EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);

    // The box's clock past 300 s: the stream is restarted.
    b.decodeur->TriggerAvail(u32(301 * s));
    EXPECT_EQ(b.relances, 1);
    EXPECT_EQ(b.decodeur->oldDateCardiaque, 0u);
}

TEST(Decodeur, RadarAutomatique)
{
    // Counts 32 and 700 convert to (count + 13) × 1.25e-5. 31 is below range, so point 2 repeats
    // the previous value while ValeurHard keeps 31. After three points one stop byte 0x0D is sent,
    // and the count 100 that follows is dropped.
    chaqueDecoupage(
        [](Banc &b) {
            b.etat.reglages.radarPosition = false;
            b.graphe->NbreInter = 3;
            b.etat.acq.etatAcq = eaAttenteResul;
            b.decodeur->etatAvail = eaRadarAuto;
        },
        u16({32, 700, 31, 100}),
        [](Banc &b) {
            // The count that came after the stop is not stored.
            EXPECT_EQ(b.graphe->NbreCourant, 3);
            EXPECT_DOUBLE_EQ(b.voie(0).vecteurCourant[0], 45 * 1.25e-5);
            EXPECT_DOUBLE_EQ(b.voie(0).vecteurCourant[2], 713 * 1.25e-5); // repeated
            EXPECT_DOUBLE_EQ(b.voie(13).vecteurCourant[2], 2 * 0.03277);
            EXPECT_EQ(b.voie(0).ValeurHard, 31);
            EXPECT_EQ(b.voie(0).vecteurCourant[3], 0);
            EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);
            EXPECT_EQ(b.decodeur->etatAvail, eaNone);
            ASSERT_EQ(b.envoyes.size(), 1); // one stop order
            EXPECT_EQ(b.envoyes[0], QByteArray(1, 0x0D));
        });
}

TEST(Decodeur, RadarAutomatiqueBorneParLesVecteurs)
{
    // A count beyond the vectors: the stream stops at the last slot.
    chaqueDecoupage(
        [](Banc &b) {
            b.graphe->NbreInter = 20000;
            // Starting at the last index, one sample fills it and the stream stops: 100 is stored,
            // 101 and 102 are not.
            b.graphe->NbreCourant = IndiceVecteurMax;
            b.etat.acq.etatAcq = eaAttenteResul;
            b.decodeur->etatAvail = eaRadarAuto;
        },
        u16({100, 101, 102}),
        [](Banc &b) {
            EXPECT_EQ(b.graphe->NbreCourant, IndiceVecteurMax + 1);
            EXPECT_EQ(b.voie(0).ValeurHard, 100);
            EXPECT_EQ(b.etat.acq.etatAcq, eaMajResul);
            EXPECT_EQ(b.decodeur->etatAvail, eaNone);
            ASSERT_EQ(b.envoyes.size(), 1);
            EXPECT_EQ(b.envoyes[0], QByteArray(1, 0x0D));
        });
}

TEST(Decodeur, ConversionRadar)
{
    TconversionRadar r;
    // A count below 32 gives NaN. A count of 701 is out of range: the last good value is repeated
    // five times, and the sixth in a row gives NaN. The second argument selects whether the result
    // is multiplied by 344.
    EXPECT_TRUE(std::isnan(r.convertit(31, true)));
    EXPECT_DOUBLE_EQ(r.convertit(32, true), 45 * 1.25e-5 * 344);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(r.convertit(701, true), 45 * 1.25e-5 * 344);
    EXPECT_TRUE(std::isnan(r.convertit(701, true)));
    EXPECT_DOUBLE_EQ(r.convertit(700, true), 713 * 1.25e-5 * 344);
    EXPECT_DOUBLE_EQ(r.convertit(700, false), 713 * 1.25e-5);
}

TEST(Decodeur, TestDesEntrees)
{
    // Ten rounds of four inputs. valeurTest is indexed by input, then by round, so
    // valeurTest[2][4] is 200 + 4.
    QByteArray flux;
    for (int k = 0; k < 10; ++k)
        flux += u16({k, 100 + k, 200 + k, 300 + k});
    chaqueDecoupage(
        [](Banc &b) {
            b.decodeur->voieTest = 0;
            b.decodeur->nbreTest = 0;
            b.decodeur->etatAvail = eaTestI;
        },
        flux,
        [](Banc &b) {
            // finTest fires once, with the state that was running.
            ASSERT_EQ(b.finsTest.size(), 1u);
            EXPECT_EQ(b.finsTest[0], eaTestI);
            EXPECT_EQ(b.decodeur->valeurTest[0][9], 9);
            EXPECT_EQ(b.decodeur->valeurTest[2][4], 204);
            EXPECT_EQ(b.decodeur->valeurTest[3][0], 300);
        });
}

TEST(Decodeur, TrameDIdentification)
{
    QByteArray trame = QByteArray::fromHex("0102030405060708");
    trame += QByteArray::fromHex("00 01 02 FF");        // generations
    trame += QByteArray::fromHex("DC 00 17 80");        // codes
    trame += u16({1, 2, 3, 4095, 0x1234, 6, 7, 65535}); // raw counts
    // 8 + 4 + 4 + 16 bytes. The two bytes after the frame must not start another one, as finsReco
    // stays at 1.
    ASSERT_EQ(trame.size(), 32);
    chaqueDecoupage(
        [](Banc &b) {
            b.decodeur->etatAvail = eaReco;
            b.decodeur->IndexReco = 0;
        },
        trame + QByteArray("xx"),
        [](Banc &b) {
            EXPECT_EQ(b.finsReco, 1);
            EXPECT_EQ(b.decodeur->etatAvail, eaNone);
            // Generations index a table of two: 2 and 255 read as 1.
            EXPECT_EQ(b.decodeur->gammeCapsule, (std::array<int, 4>{0, 1, 1, 1}));
            // The code bytes read as 0xDC = 220, 0x00, 0x17 = 23 and 0x80 = 128.
            EXPECT_EQ(b.decodeur->recoCapsule, (std::array<int, 4>{220, 0, 23, 128}));
            EXPECT_EQ(b.decodeur->MesureEA,
                      (std::array<int, 8>{1, 2, 3, 4095, 0x1234, 6, 7, 65535}));
        });
}

TEST(Decodeur, OctetsIgnoresHorsFlux)
{
    // Outside a listening state bytes are dropped: no point is written, and premierOctet stays
    // true.
    for (TetatAvail e : {eaNone, eaMemo}) {
        Banc b;
        b.programme({0}, 10);
        b.decodeur->etatAvail = e;
        b.decodeur->TriggerAvail(u16({1, 2, 3}));
        EXPECT_EQ(b.graphe->NbreCourant, 0);
        EXPECT_TRUE(b.decodeur->premierOctet);
    }
}

// Streams that would run past the 8001-point vectors stop at index 8000.
TEST(Decodeur, JamaisAuDelaDe8000)
{
    struct Cas
    {
        TetatAvail etat;
        QByteArray flux;
    };
    QByteArray beaucoup;
    for (int i = 0; i < 10; ++i)
        beaucoup += u32(8000000 + i) + u16({30000 + i});
    // Each state starts one point before index 8000, with more bytes than those two points need.
    const Cas cas[] = {{eaResul, u16({1, 2, 3, 4, 5, 6})},
                       {eaRadarAuto, u16({40, 41, 42, 43})},
                       {eaLitVortan, beaucoup},
                       {eaCardiaque, beaucoup}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(int(c.etat));
        Banc b;
        b.programme({0}, 9000); // more than the vectors hold
        b.graphe->NbreCourant = 7999;
        b.etat.acq.etatAcq = eaAttenteResul;
        b.decodeur->etatAvail = c.etat;
        // A long duree keeps the heart recording from ending on time before index 8000.
        b.etat.acq.duree = 1e9;
        b.decodeur->ValeurFrequence = 50;
        b.decodeur->TriggerAvail(c.flux);
        // Points 7999 and 8000 are written, then nothing more.
        EXPECT_EQ(b.graphe->NbreCourant, 8001);
        EXPECT_NE(b.voie(0).vecteurCourant[8000], 0);
    }
}

} // namespace
