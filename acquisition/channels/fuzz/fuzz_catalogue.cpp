// Any bytes as the catalogue file. Checked: every capsule in its slot, names
// and units within their field sizes, a damaged catalogue never leaves the
// box without capsules, the sensor list never empty; the sensors saved into
// the file read back the same, and the capsules stay as they were.
#include "Catalogue.h"
#include "FichierIni.h"
#include "Unite.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken promise: said, then the fuzzer keeps the input.
#define EXIGE(condition)                                                                           \
    ((condition)                                                                                   \
         ? void()                                                                                  \
         : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition), std::abort()))

namespace {

bool memeReel(double a, double b)
{
    return a == b || std::fabs(a - b) <= 1e-14 * std::max(std::fabs(a), std::fabs(b));
}

void verifieTable(const TtableCapsules &table)
{
    EXIGE(table.nombre() > 0);
    for (int i = 0; i < TtableCapsules::nbreCases; ++i)
        if (const Tcapsule *c = table.get(i)) {
            EXIGE(c->Gamme * 256 + c->ValeurRecon == i);
            EXIGE(c->nomC.size() <= longueurSymboleMaxi &&
                  c->nomAutre.size() <= longueurSymboleMaxi);
            EXIGE(c->nomUniteC.size() <= longueurUniteMaxi &&
                  c->nomUniteAutre.size() <= longueurUniteMaxi);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The file as read from disk (the reading of the file itself is the INI
    // document's, fuzzed with the configuration).
    TFichierIni doc;
    doc.chargeOctets(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TtableCapsules table;
    TlisteCapteur liste;
    lisCatalogue(doc, QStringLiteral("telvonex.cap"), table, liste);
    verifieTable(table);
    EXIGE(liste.Count() >= 1);
    for (int i = 0; i < liste.Count(); ++i) {
        EXIGE(liste.Get(i)->nomC.size() <= longueurSymboleMaxi);
        EXIGE(liste.Get(i)->nomUniteC.size() <= longueurUniteMaxi);
    }

    // Saved as the sensor dialog saves, then read again as at the next start.
    ecritCapteurs(doc, liste);
    TFichierIni ecrit;
    ecrit.chargeOctets(doc.octets());
    TtableCapsules tableRelue;
    TlisteCapteur relue;
    lisCatalogue(ecrit, QStringLiteral("telvonex.cap"), tableRelue, relue);
    for (int i = 0; i < TtableCapsules::nbreCases; ++i) {
        const Tcapsule *a = table.get(i);
        const Tcapsule *b = tableRelue.get(i);
        EXIGE((a == nullptr) == (b == nullptr));
        if (a)
            EXIGE(a->nomC == b->nomC && a->nomUniteC == b->nomUniteC &&
                  memeReel(a->Valeur0, b->Valeur0) && memeReel(a->valeur1024, b->valeur1024));
    }
    EXIGE(relue.Count() == liste.Count());
    for (int i = 0; i < liste.Count(); ++i) {
        const TCapteur &a = *liste.Get(i);
        const TCapteur &b = *relue.Get(i);
        EXIGE(a.nomC == b.nomC && a.nomUniteC == b.nomUniteC && a.signifC == b.signifC &&
              a.aideC == b.aideC && a.titreC == b.titreC);
        EXIGE(memeReel(a.ZeroVoltC, b.ZeroVoltC) && memeReel(a.UnVoltC, b.UnVoltC) &&
              memeReel(a.MiniC, b.MiniC) && memeReel(a.MaxiC, b.MaxiC));
        EXIGE(a.isSpectrineC == b.isSpectrineC && a.isChromaviewC == b.isChromaviewC &&
              a.nbreDecimaleC == b.nbreDecimaleC);
    }
    return 0;
}
