/*
 * Checks the orders that PrepareOrdres and PrepareOrdres50Hz build from a TreglageOrdres on both
 * box models: the program order with its channel count, period fields and channel codes, the
 * trigger order, the start order and the high-frequency state. Every test starts from the settings
 * of reglage, changes a few fields and makes one call. The sweep from calculeBalayage, the
 * four-channel reduction, the input test sequences and the single orders of the ordre namespace
 * are checked on their own. Expected bytes are compared as spaced hex text, so a failure prints
 * readable bytes rather than raw ones.
 */
#include "OrdresTelvo.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *texte)
{
    // Spaces are stripped before fromHex, so expected orders can be written as spaced byte pairs
    // that match the toHex(' ') output they are compared with.
    return QByteArray::fromHex(QByteArray(texte).replace(' ', ""));
}

// Channels 0..3 carry codes 0..3 as the analog inputs do.
TreglageOrdres reglage(std::initializer_list<int> voiesActives, bool telvoNex)
{
    TreglageOrdres r;
    r.estTelvoNex = telvoNex;
    // On the Nex model channels up to 10 are acquired, otherwise only up to 3; channel 12 in
    // RienSansVoieActive lies past both limits.
    r.VoieAnaMax = telvoNex ? 10 : 3;
    // The index is the channel and the value is its code. Channel 7 carries 8 and channel 8
    // carries 9, which is why the expected program orders list 08 and 09 for them.
    const uint8_t numeros[] = {0, 1, 2, 3, 12, 13, 14, 8, 9, 10, 11, 11, 12, 13};
    for (int i = 0; i < nbreVoiesTelvo; ++i) {
        r.voies[i].CodeVoie = numeros[i];
        // The edge code starts equal to the channel code; DeclenchementEtLancement changes only
        // CodeVoie to show that the two can differ.
        r.voies[i].CodeFront = numeros[i];
    }
    for (int v : voiesActives)
        r.voies[v].active = true;
    // 64 intervals of 1/64 s give a 1 s run. CodageDeLaPeriode checks the duration as 64 times the
    // period actually obtained.
    r.NbreInter = 64;
    r.deltat = 1.0 / 64;
    r.modeSynchro = msRelaxe;
    r.montant = true;
    r.valeurSynchro = 2048;
    return r;
}

TEST(Ordres, DeuxVoiesSurChaqueModele)
{
    const TordresAcquisition nex = PrepareOrdres(reglage({0, 2}, true));
    ASSERT_TRUE(nex.construit);
    EXPECT_EQ(nex.OrdreProgramme.toHex(' '), hex("69 02 40 00 09 3D 01 00 00 01 00 02").toHex(' '));
    EXPECT_EQ(nex.ordreSynchro.toHex(' '), hex("6C 00 00 01 00 00 08").toHex(' '));
    EXPECT_EQ(nex.ordreLance, QByteArray("n"));
    EXPECT_EQ(nex.hauteFreq, ThauteFreq::desactive);

    const TordresAcquisition micro = PrepareOrdres(reglage({0, 2}, false));
    // Without the Nex flag the program order is one byte shorter: the byte that index 9 holds on
    // Nex is missing, so the two codes come one byte earlier. The high-frequency state is left
    // unchanged here rather than turned off.
    EXPECT_EQ(micro.OrdreProgramme.toHex(' '), hex("69 02 40 00 09 3D 01 00 00 00 02").toHex(' '));
    EXPECT_EQ(micro.ordreSynchro, nex.ordreSynchro);
    EXPECT_EQ(micro.hauteFreq, ThauteFreq::inchange);
}

TEST(Ordres, CodageDeLaPeriode)
{
    struct Cas
    {
        double deltat;
        bool telvoNex, permis;
        uint16_t a;
        uint32_t m;
        uint8_t f;
        double obtenu;
        ThauteFreq hauteFreq;
    };
    // In every row the period obtained is a × m / f microseconds, for example 10 × 1 / 4 = 2.5 µs
    // for a 3 µs request. Below about 5 µs only a Nex box with permission gets the divisor: 1 µs
    // is raised to 2 µs, and 4 µs gives 10/3 µs. Otherwise the floor is 5 µs. The rows for
    // 0.020000 and 0.020001 both give 0.02 s, but one as 20000 × 1 and the other as 1000 × 20.
    const Cas cas[] = {
        {1.0 / 64, true, true, 15625, 1, 1, 0.015625, ThauteFreq::desactive},
        {0.1, true, true, 1000, 100, 1, 0.1, ThauteFreq::desactive},
        {30, false, false, 1000, 30000, 1, 30, ThauteFreq::inchange},
        {0.020000, true, true, 20000, 1, 1, 0.02, ThauteFreq::desactive},
        {0.020001, true, true, 1000, 20, 1, 0.02, ThauteFreq::desactive},
        {3e-6, true, true, 10, 1, 4, 2.5e-6, ThauteFreq::active},
        {2e-6, true, true, 10, 1, 5, 2e-6, ThauteFreq::active},
        {4e-6, true, true, 10, 1, 3, 10e-6 / 3, ThauteFreq::active},
        {1e-6, true, true, 10, 1, 5, 2e-6, ThauteFreq::active},
        {3e-6, true, false, 5, 1, 1, 5e-6, ThauteFreq::inchange},
        {3e-6, false, true, 5, 1, 1, 5e-6, ThauteFreq::inchange},
        {12e-6, true, true, 12, 1, 1, 12e-6, ThauteFreq::inchange},
        {21e-6, true, true, 21, 1, 1, 21e-6, ThauteFreq::desactive},
        // Halves to even: 12.5 µs gives 12, 13.5 µs gives 14.
        {12.5e-6, true, true, 12, 1, 1, 12e-6, ThauteFreq::inchange},
        {13.5e-6, true, true, 14, 1, 1, 14e-6, ThauteFreq::inchange},
    };
    for (const Cas &c : cas) {
        // The loop runs many cases, so each failure is labelled with the requested period.
        SCOPED_TRACE(c.deltat);
        TreglageOrdres r = reglage({0}, c.telvoNex);
        r.hauteFreqPermis = c.permis;
        r.deltat = c.deltat;
        const TordresAcquisition o = PrepareOrdres(r);
        EXPECT_EQ(o.periode.a, c.a);
        EXPECT_EQ(o.periode.m, c.m);
        EXPECT_EQ(o.periode.f, c.f);
        EXPECT_DOUBLE_EQ(o.deltat, c.obtenu);
        // NbreInter is 64 from reglage, so the duration follows the rounded period, not the
        // requested one.
        EXPECT_DOUBLE_EQ(o.duree, 64 * c.obtenu);
        EXPECT_EQ(o.hauteFreq, c.hauteFreq);
        // Base, multiplier and divisor as they stand in the program order.
        EXPECT_EQ(uint8_t(o.OrdreProgramme[4]) + 256 * uint8_t(o.OrdreProgramme[5]), c.a);
        EXPECT_EQ(uint8_t(o.OrdreProgramme[6]) + 256 * uint8_t(o.OrdreProgramme[7]) +
                      65536 * uint8_t(o.OrdreProgramme[8]),
                  c.m);
        // Only the Nex order carries the divisor byte.
        if (c.telvoNex) {
            EXPECT_EQ(uint8_t(o.OrdreProgramme[9]), c.f);
        }
    }
}

TEST(Ordres, TrenteSecondes)
{
    TreglageOrdres r = reglage({0}, true);
    r.deltat = 30;
    // Bytes 4 to 8 hold a = 1000 on two bytes and m = 30000 on three, low byte first, as in the 30
    // s row of CodageDeLaPeriode, but this time on the Nex model.
    EXPECT_EQ(PrepareOrdres(r).OrdreProgramme.mid(4, 5).toHex(' '),
              hex("E8 03 30 75 00").toHex(' '));
}

TEST(Ordres, PreDeclenchementSeulementAuDelaDeDixMicrosecondes)
{
    struct Cas
    {
        double deltat;
        bool permis;
        char attendu;
    };
    // Pre-triggering is set only when the period is strictly above 10 µs: 10 µs and 3 µs give 0,
    // while 11 µs, 0.1 s and 30 s give 1.
    const Cas cas[] = {
        {10e-6, true, 0}, {11e-6, true, 1}, {3e-6, true, 0}, {0.1, true, 1}, {30, true, 1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.deltat);
        TreglageOrdres r = reglage({0}, true);
        r.hauteFreqPermis = c.permis;
        r.preTrig = true;
        r.deltat = c.deltat;
        // Index 4 of the trigger order is the pre-trigger byte.
        EXPECT_EQ(PrepareOrdres(r).ordreSynchro[4], c.attendu);
    }
    TreglageOrdres r = reglage({0}, true);
    r.deltat = 0.1;
    r.preTrig = false;
    // With preTrig off the byte stays 0 even at a slow period.
    EXPECT_EQ(PrepareOrdres(r).ordreSynchro[4], 0);
}

TEST(Ordres, CinqVoiesReduitesAQuatre)
{
    const TordresAcquisition o = PrepareOrdres(reglage({0, 1, 3, 7, 9}, true));
    ASSERT_TRUE(o.construit);
    // Channel 9, the highest active one, is the one dropped.
    EXPECT_EQ(o.voiesDesactivees, QList<int>{9});
    // The channel count is the reduced one: 4 announced, 4 codes follow.
    EXPECT_EQ(o.NbreVoie, 4);
    EXPECT_EQ(o.OrdreProgramme.size(), 10 + 4);
    EXPECT_EQ(o.OrdreProgramme[1], 4);
    EXPECT_EQ(o.OrdreProgramme.mid(10).toHex(' '), hex("00 01 03 08").toHex(' '));
    // Once channel 9 is removed, the sweep wraps from channel 7 back to channel 0.
    EXPECT_EQ(o.balayage.VoieSuivante[7], 0);

    TreglageOrdres r = reglage({0, 1, 2, 3, 4, 5, 6}, true);
    // The reduction changes r in place and returns the dropped channels from the highest down. A
    // second call finds four channels already and returns nothing.
    EXPECT_EQ(reduitQuatreVoies(r), (QList<int>{6, 5, 4}));
    EXPECT_EQ(compteVoies(r), 4);
    EXPECT_TRUE(reduitQuatreVoies(r).isEmpty());
}

TEST(Ordres, OrdreDeBalayage)
{
    std::array<bool, nbreVoiesTelvo> actives{};
    actives[1] = actives[3] = true;
    // VoieSuivante links the active channels into a ring in increasing order, and the last one
    // points back to the first.
    const TordreBalayage b = calculeBalayage(actives, 3);
    EXPECT_EQ(b.VoieDebut, 1);
    EXPECT_EQ(b.VoieCourante, 1);
    EXPECT_EQ(b.VoieSuivante[1], 3);
    EXPECT_EQ(b.VoieSuivante[3], 1);

    actives = {};
    actives[2] = true;
    const TordreBalayage seule = calculeBalayage(actives, 10);
    EXPECT_EQ(seule.VoieDebut, 2);
    // A single active channel is its own successor.
    EXPECT_EQ(seule.VoieSuivante[2], 2);

    actives = {};
    actives[0] = actives[4] = actives[9] = true;
    const TordreBalayage banane = calculeBalayage(actives, 10);
    EXPECT_EQ(banane.VoieSuivante[0], 4);
    EXPECT_EQ(banane.VoieSuivante[4], 9);
    EXPECT_EQ(banane.VoieSuivante[9], 0);
}

TEST(Ordres, DeclenchementEtLancement)
{
    TreglageOrdres r = reglage({1, 2, 3}, true);
    r.modeSynchro = msSeuil;
    r.VoieSynchro = 3;
    r.montant = false;
    r.valeurSynchro = 0x0123;
    TordresAcquisition o = PrepareOrdres(r);
    // Trigger channel 3 is the third of the sweep 1, 2, 3.
    EXPECT_EQ(o.ordreSynchro.toHex(' '), hex("6C 01 02 00 00 23 01").toHex(' '));
    EXPECT_EQ(o.ordreLance, QByteArray("n"));

    r.modeSynchro = msFront;
    r.voies[3].CodeVoie = 7; // second calibre: the edge still uses the input number
    o = PrepareOrdres(r);
    EXPECT_EQ(o.ordreSynchro[1], 0);
    // In edge mode the start order carries the input number 3 even though the channel now reports
    // code 7.
    EXPECT_EQ(o.ordreLance.toHex(' '), hex("6F 03").toHex(' '));
    EXPECT_EQ(o.OrdreProgramme.mid(10).toHex(' '), hex("01 02 07").toHex(' '));

    r.modeSynchro = msManuel;
    r.CapsuleStimul = true;
    r.ordreStimul = hex("53 01 02");
    // In manual mode with a stimulus capsule, the start order is ordreStimul as it stands.
    EXPECT_EQ(PrepareOrdres(r).ordreLance, hex("53 01 02"));
}

TEST(Ordres, RienSansVoieActive)
{
    TreglageOrdres r = reglage({}, true);
    r.voies[12].active = true; // beyond VoieAnaMax: not acquired
    EXPECT_FALSE(PrepareOrdres(r).construit);
    // Neither preparation builds orders when no channel up to VoieAnaMax is active.
    EXPECT_FALSE(PrepareOrdres50Hz(r).construit);
}

TEST(Ordres, Lecture50Hz)
{
    TreglageOrdres r = reglage({0, 2, 8}, true);
    r.modeSynchro = msSeuil;
    r.VoieSynchro = 2;
    r.preTrig = true;
    r.deltat = 0.1;
    Tordres50Hz o = PrepareOrdres50Hz(r);
    ASSERT_TRUE(o.construit);
    EXPECT_EQ(o.OrdreProgramme50Hz.toHex(' '),
              hex("69 03 14 00 E8 03 01 00 00 01 00 02 09").toHex(' '));
    // The trigger byte 1 stays 0 although the mode is threshold, and the pre-trigger byte 4 stays
    // 0 although preTrig is set. Byte 2 is still the trigger channel's sweep position: channel 2
    // is second in the sweep 0, 2, 8.
    EXPECT_EQ(o.ordreSynchro50Hz.toHex(' '), hex("6C 00 01 01 00 00 08").toHex(' '));
    EXPECT_EQ(o.ordreLance50Hz, QByteArray("n"));
    EXPECT_EQ(o.balayage.VoieSuivante[8], 0);

    r = reglage({0, 1, 2, 3}, false);
    o = PrepareOrdres50Hz(r);
    // The other model with four channels: no divisor byte, and the codes come directly after the
    // period fields.
    EXPECT_EQ(o.OrdreProgramme50Hz.toHex(' '),
              hex("69 04 14 00 E8 03 01 00 00 00 01 02 03").toHex(' '));
}

TEST(Ordres, SequencesDeTestDesEntrees)
{
    const QList<QByteArray> u = sequenceTestU();
    ASSERT_EQ(u.size(), 4);
    EXPECT_EQ(u[0], QByteArray("m"));
    EXPECT_EQ(u[1].toHex(' '), hex("6C 00 00 00 00 00 08").toHex(' '));
    EXPECT_EQ(u[2].toHex(' '), hex("69 04 0A 00 64 00 0A 00 00 01 08 09 0A 0B").toHex(' '));
    EXPECT_EQ(u[3], QByteArray("n"));
    const QList<QByteArray> i = sequenceTestI();
    EXPECT_EQ(i[2].toHex(' '), hex("69 04 0A 00 64 00 0A 00 00 01 0C 0D 0E 0F").toHex(' '));
}

TEST(Ordres, OrdresSimples)
{
    EXPECT_EQ(ordre::vitesse(1).toHex(' '), hex("DF 01").toHex(' '));
    EXPECT_EQ(ordre::frontCapsule(2, true).toHex(' '), hex("CE 02 01").toHex(' '));
    EXPECT_EQ(ordre::lanceCardiaque(3).toHex(' '), hex("D5 03").toHex(' '));
    EXPECT_EQ(ordre::frequenceComptage(1, 1).toHex(' '), hex("D4 01 01").toHex(' '));
    // frequencePeriode writes more bytes than the two arguments it receives, so this expectation
    // fixes its derived encoding.
    EXPECT_EQ(ordre::frequencePeriode(11000, 2).toHex(' '), hex("D7 64 00 F8 2A 01 02").toHex(' '));
    EXPECT_EQ(ordre::activeHauteFreq().toHex(' '), hex("E0 78").toHex(' '));
    EXPECT_EQ(ordre::desactiveHauteFreq().toHex(' '), hex("E0 24").toHex(' '));
    EXPECT_EQ(ordre::calibre(6, 2).toHex(' '), hex("06 02").toHex(' '));
}

} // namespace
