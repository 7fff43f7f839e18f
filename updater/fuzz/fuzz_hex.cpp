// Any file into the updater's checks: no crash, and a file they accept is
// sent exactly as its records say. Read here independently of the updater:
// each data record before the end record, in order, once, at its full
// address (upper address of the last type-04 record × 65536 + its own), with
// its bytes; nothing else. Full address 0 and the protected area from
// adresseLimite on are never written, by design.
#include "FichierHex.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace majtelvonex;

namespace {

struct Enregistrement
{
    quint32 adresse;
    QByteArray donnees;
    bool operator==(const Enregistrement &) const = default;
};

std::vector<Enregistrement> attendus(const QByteArray &contenu)
{
    std::vector<Enregistrement> r;
    QList<QByteArray> lignes = contenu.split('\r');
    lignes.removeLast(); // never used: no line end
    quint32 haute = 0;
    for (const QByteArray &ligne : lignes) {
        const QByteArray texte = ligne.trimmed();
        if (texte.isEmpty())
            continue;
        const QByteArray octets = QByteArray::fromHex(texte.mid(1));
        const auto octet = [&](int i) { return quint32(std::uint8_t(octets[i])); };
        const int n = int(octet(0));
        const quint32 adresse = octet(1) << 8 | octet(2);
        switch (octet(3)) {
        case 0:
            if (const quint32 a = haute << 16 | adresse; a != 0 && a < adresseLimite)
                r.push_back({a, octets.mid(4, n)});
            break;
        case 1:
            return r;
        case 4:
            haute = octet(4) << 8 | octet(5);
            break;
        default:
            std::abort(); // an accepted file holds no other record
        }
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray contenu(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> pieces = DecoupeFichier(contenu);
    bool marqueur = false;
    VersionDepuisQueue(QueueMarqueur(pieces, marqueur));
    if (!VerifieFichier(contenu).isEmpty())
        return 0;

    // What "Lancer" sends, element by element.
    qint32 haute = 0;
    const QList<TLigneHex> table = ConstruitTable(pieces, haute);
    std::vector<Enregistrement> envoyes;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        if (ActionLigne(pieces[i], table[i]) != alEnvoi)
            continue;
        const QByteArray w = MiseEnForme(table[i]);
        if (w.isEmpty())
            continue;
        const auto octet = [&](int k) { return quint32(std::uint8_t(w[k])); };
        if (w[0] != ':' || w.size() != 6 + qsizetype(octet(1)) ||
            CalcCheksumIntel(w.chopped(1)) != std::uint8_t(w.back()))
            std::abort();
        envoyes.push_back({octet(2) << 16 | octet(3) << 8 | octet(4), w.mid(5, octet(1))});
    }
    if (envoyes != attendus(contenu))
        std::abort();
    return 0;
}
