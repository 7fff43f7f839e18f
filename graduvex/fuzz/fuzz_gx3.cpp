// Any bytes into the stand-in's readers of what the program hands over: the
// Graduvex data file, and the same bytes as a clipboard table. Checked: no
// crash; a page has as many units and significations as variables, and a
// page of a data file (strict) as many values in each row too; a table's
// rows may be ragged, its views take them so.
#include "LectureGx3.h"
#include "TableauGraduvex.h"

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

void verifiePage(const PageGraduvex &p, bool fichier)
{
    const qsizetype n = p.noms.size();
    EXIGE(p.unites.size() == n);
    EXIGE(p.signifs.size() == n);
    if (fichier)
        for (const std::vector<double> &ligne : p.lignes)
            EXIGE(qsizetype(ligne.size()) == n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char *>(data), qsizetype(size));
    FichierGx3 fichier;
    QString raison;
    if (lireFichierGx3(octets, fichier, &raison))
        for (const PageGraduvex &p : fichier.pages)
            verifiePage(p, true);
    if (const auto page = lireTableauGraduvex(QString::fromUtf8(octets)))
        verifiePage(*page, false);
    return 0;
}
