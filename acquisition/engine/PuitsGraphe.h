/*
 * Adapter from the decoder interface to one graph. It holds only a reference, so the graph must
 * outlive the sink, and every call reads or writes that graph's live state. Its one private helper
 * clamps channel indices for the accessors that use it.
 */
#pragma once

// The decoders' sink over the graph model: samples into the channels'
// current vectors, values into their current readings.

#include "PuitsDecodeur.h"

class Tgraphe;
class Tvoie;

class TpuitsGraphe final : public TpuitsDecodeur
{
public:
    explicit TpuitsGraphe(Tgraphe &graphe) : graphe(graphe) {}

    int NbreCourant() const override;
    void setNbreCourant(int n) override;
    int NbreInter() const override;
    int VoieAnaMax() const override;
    int VoieSynchro() const override;
    void echantillon(int voie, int n, std::uint16_t code) override;
    void valeur(int voie, int n, double v) override;
    void echantillon50Hz(int voie, int k, std::uint16_t code) override;
    void finFiltre50Hz() override;
    void valeurCourante(int voie, double v) override;
    void valeurAffichee(int voie, double v) override;
    void valeurHard(int voie, int code) override;
    void instantCardiaque(int n, double t) override;
    double pasVortan() const override;
    bool radarPosition() const override;

private:
    Tvoie &voie(int i) const;
    Tgraphe &graphe;
};
