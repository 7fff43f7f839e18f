#pragma once

// The program's state, created once by the program and handed by reference
// to whoever needs a part of it: the user's settings, the acquisition's run
// state and the catalogue in use.

#include "Catalogue.h"
#include "EtatTelvo.h"
#include "ReglagesTelvo.h"

struct TetatTelvo
{
    TreglagesTelvo reglages;
    TetatAcquisition acq;
    TcatalogueTelvo catalogue;
};
