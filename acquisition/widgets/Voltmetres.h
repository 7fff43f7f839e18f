#pragma once

// What the live value displays show, worked out from the graph and the
// acquisition state without any widget: the value texts of the channel
// panels and of the vumeter cells, which channel gets which vumeter cell, and
// the height of the channel boxes.

#include "EtatTelvo.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Tgraphe;

// Slots with a value box: the box's hardware channels 0 … 10 and the
// calculated channel 12.
constexpr int NbreAfficheurs = 13;

// One refresh of the values: a text for the slots it changes (an empty one
// clears the label), nothing for the others.
struct TvaleursVoltmetres
{
    std::array<std::optional<QString>, NbreAfficheurs> LabelVoie;
    std::array<std::optional<QString>, NbreAfficheurs> LabelVumetre;
    std::vector<int> reticules; // slots whose reticle is drawn again

    bool rien() const;
};

struct TcontexteVoltmetres
{
    bool oxymetreVisible = false; // the oxymeter panel shows its own values
    bool filtrage50Hz = false;    // a channel is filtered at 50 Hz
    std::uint8_t gammeFrequence = 0;
};

// MajVoltmetres: the values the acquisition mode lets change.
TvaleursVoltmetres MajVoltmetres(const Tgraphe &g, const TetatAcquisition &acq,
                                 const TcontexteVoltmetres &c);
// MajVoltmetresTous: every active channel, the abscissa's reticle included.
TvaleursVoltmetres MajVoltmetresTous(const Tgraphe &g, std::uint8_t gammeFrequence);

// Vumeter cells: 1 top left, 2 top right, 3 bottom left, 4 bottom right.
struct TcellulesVumetre
{
    std::array<int, NbreAfficheurs> cellule{}; // per slot; 0: no cell
    int nbreActives = 0;                       // active channels, with or without a cell

    // The cells shown: one, two stacked in the left column, or all four.
    static std::array<bool, 5> visibles(int nbreActives);
};

// The first four active slots in slot order, then the calculated channel
// when a cell is left. With two channels the second goes below the first,
// the only other cell of the column shown.
TcellulesVumetre cellulesVumetre(const Tgraphe &g);

// Height of an active channel box on a panel of `largeur` x `hauteur`
// pixels (the analog-output box already taken off) for `NbreVoie` acquired
// channels; 0 when no channel is acquired.
int hauteurVoies(const Tgraphe &g, int largeur, int hauteur, int NbreVoie);
