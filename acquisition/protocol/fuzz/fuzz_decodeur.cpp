// Any byte sequence into any decoder: no crash, and nothing handed to the
// sink outside the channels 0..13 and the points 0..8000 (the sink aborts).
#include "DecodeurTelvo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A sink whose every index check ends in std::abort, so a decoder that hands out a channel or
// point outside its range becomes a crash the fuzzer reports; the public fields hold what the
// decoder reads back through the getters.
class TpuitsStrict : public TpuitsDecodeur
{
public:
    int nbreCourant = 0, nbreInter = 0, voieAnaMax = 3, voieSynchro = 0;
    // One row of IndiceVecteurMax+1 points for each of the 14 channels 0..13; row 13 also receives
    // the cardiac instants.
    std::vector<double> valeurs = std::vector<double>(14 * (IndiceVecteurMax + 1));

    int NbreCourant() const override { return nbreCourant; }
    void setNbreCourant(int n) override
    {
        // A count may reach IndiceVecteurMax+1, one past the last index, but no more.
        if (n < 0 || n > IndiceVecteurMax + 1)
            std::abort();
        nbreCourant = n;
    }
    int NbreInter() const override { return nbreInter; }
    int VoieAnaMax() const override { return voieAnaMax; }
    int VoieSynchro() const override { return voieSynchro; }
    void echantillon(int v, int n, std::uint16_t code) override { point(v, n) = code; }
    void valeur(int v, int n, double x) override { point(v, n) = x; }
    void echantillon50Hz(int v, int k, std::uint16_t) override
    {
        voie(v);
        // A 50 Hz sample index must lie in 0..19.
        if (k < 0 || k >= 20)
            std::abort();
    }
    void finFiltre50Hz() override {}
    void valeurCourante(int v, double) override { voie(v); }
    void valeurAffichee(int v, double) override { voie(v); }
    void valeurHard(int v, int) override { voie(v); }
    void instantCardiaque(int n, double t) override { point(13, n) = t; }
    double pasVortan() const override { return 0.0018; }
    bool radarPosition() const override { return true; }

private:
    static void voie(int v)
    {
        if (v < 0 || v > 13)
            std::abort();
    }
    double &point(int v, int n)
    {
        voie(v);
        if (n < 0 || n > IndiceVecteurMax)
            std::abort();
        // Row-major layout: channel v starts at v*(IndiceVecteurMax+1).
        return valeurs[std::size_t(v * (IndiceVecteurMax + 1) + n)];
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Created on the first call and kept for every later input, so valeurs is not cleared between
    // inputs.
    static TpuitsStrict *puits = new TpuitsStrict; // for the whole run: its vectors are large
    if (size < 6)
        return 0;
    TpuitsStrict &g = *puits;
    TetatAcquisition acq;
    TdecodeurTelvo d(g, acq);

    // Header: state, active channels, counters, trigger channel, chunk size.
    d.etatAvail = TetatAvail(data[0] % 10);
    acq.etatAcq = TetatAcq(data[1] % 4);
    std::array<bool, nbreVoiesTelvo> actives{};
    for (int i = 0; i < nbreVoiesTelvo; ++i) {
        // Bytes 2 and 3 form a 16-bit little-endian mask where bit i marks channel i active:
        // data[2] = 0x05 turns on channels 0 and 2.
        actives[i] = (data[2] | data[3] << 8) >> i & 1;
    }
    g.voieAnaMax = data[4] % nbreVoiesTelvo;
    // Byte 4 gives two values: its remainder picks the highest analog channel, and its quotient,
    // reduced again, picks the trigger channel.
    g.voieSynchro = data[4] / nbreVoiesTelvo % nbreVoiesTelvo;
    const int mode = data[5];
    // When bit 7 is clear, the low seven bits times 64 give 0..8128; bit 6 starts the current
    // count near the end, and bit 5 makes the duration effectively endless.
    g.nbreInter = (mode & 0x80) ? 9000 : (mode & 0x7F) * 64;
    g.nbreCourant = (mode & 0x40) ? 7995 : 0;
    acq.duree = (mode & 0x20) ? 1e9 : 0.5;
    d.setBalayage(calculeBalayage(actives, g.voieAnaMax));
    d.premierOctet = true;
    d.Nbre50Hz = d.index = d.IndexReco = d.voieTest = d.nbreTest = 0;
    d.oldDateCardiaque = 0;
    double horloge = 0;
    // Hooks that move to another stream, as the program does, so that state
    // changes between two bytes are exercised too.
    d.crochets.finReco = [&] { d.etatAvail = TetatAvail(d.IndexReco % 10); };
    d.crochets.finTest = [&](TetatAvail e) {
        d.etatAvail = e == eaTestU ? eaTestI : eaNone;
        d.nbreTest = d.voieTest = 0;
    };
    d.crochets.relanceCardiaque = [&] { d.index = 0; };
    // Each call advances a fake clock by 0.1 s, so time-based code sees time pass without waiting.
    d.crochets.secondes = [&] { return horloge += 0.1; };

    // A chunk size of 1..7 cuts the same stream at different places; std::min shortens the last
    // chunk.
    const size_t morceau = 1 + mode % 7;
    for (size_t i = 6; i < size; i += morceau)
        d.TriggerAvail(data + i, std::min(morceau, size - i));
    return 0;
}
