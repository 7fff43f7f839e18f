#pragma once

// Time markers ("Repère"): a dashed vertical line at a time value with an
// editable label, written with the exported data.

#include <QString>

#include <memory>
#include <vector>

struct Trepere
{
    double Valeur = 0; // abscissa, in the units of the time slot
    QString texte;     // the label as the user left it
    // Label box as TraceRepere last placed it, in pixels of the surface drawn
    // on; the screen's label box follows it.
    int gaucheLabel = 0, hautLabel = 0;
    bool labelAuto = false; // as wide as its text
    int largeurLabel = 0;   // otherwise its width (0: left as it is)
};

// Owning list: removing or clearing frees the markers.
using TlisteRepere = std::vector<std::unique_ptr<Trepere>>;
