// Any bytes as a configuration file. The first byte picks the box (TelvoNex or
// Micro Telvo II), the rest is the file. Checked:
// - the INI document: changed through its own names, it reads the same as
//   the text it writes, and that text reads back to itself (the look-up
//   index follows every change);
// - the set-up read stays within the program's ranges, names and units
//   within their field sizes;
// - what the program writes reads back to the same set-up: written again,
//   the file is the same.
// A graph is costly to build: one per box serves every input, brought back
// to its first set-up before each by reading what it wrote then.
#include "BaseTemps.h"
#include "ConfigTelvo.h"
#include "EtatProgramme.h"
#include "FichierIni.h"
#include "Graphe.h"

#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// A broken promise: said, then the fuzzer keeps the input.
#define EXIGE(condition)                                                                           \
    ((condition)                                                                                   \
         ? void()                                                                                  \
         : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition), std::abort()))

namespace {

// Writes and removals named after what the file holds, then the document
// against a fresh reading of its own text.
void verifieDocument(TFichierIni doc)
{
    const QStringList sections = doc.sections();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QString &s = sections[i];
        const QStringList cles = doc.cles(s);
        switch (i % 4) {
        case 0:
            doc.ecritChaine(s, QStringLiteral("Ajout%1").arg(i), s);
            break;
        case 1:
            if (!cles.isEmpty())
                doc.supprimeCle(s, cles.first());
            break;
        case 2:
            doc.supprimeSection(s);
            break;
        default:
            for (const QString &c : cles)
                doc.ecritEntier(s, c, int(i));
            break;
        }
    }
    const QByteArray texte = doc.octets();
    TFichierIni relu;
    relu.chargeOctets(texte);
    EXIGE(relu.octets() == texte);
    EXIGE(relu.sections() == doc.sections());
    for (const QString &s : doc.sections()) {
        EXIGE(relu.cles(s) == doc.cles(s));
        for (const QString &c : doc.cles(s))
            EXIGE(relu.litChaine(s, c) == doc.litChaine(s, c));
    }
}

struct Programme
{
    explicit Programme(bool nex)
    {
        graphe->acq.estTelvoNex = nex;
        graphe->VoieAnaMax = nex ? 10 : 3;
        graphe->NbreInter = 64;
        graphe->acq.duree = 1;
        graphe->acq.deltat = 1.0 / 64;
        depart.chargeOctets(ecrit());
        synchroDepart = graphe->acq.modeSynchro;
    }
    void reprendDepart()
    {
        fenetre = TreglageFenetre{};
        graphe->acq.modeSynchro = synchroDepart; // written only when not free-running
        config.lit(depart);
    }
    QByteArray ecrit() const
    {
        TFichierIni doc;
        doc.setSeparateurDecimal(u'.');
        config.ecrit(doc);
        return doc.octets();
    }

    std::unique_ptr<TetatTelvo> etat = std::make_unique<TetatTelvo>();
    std::unique_ptr<Tgraphe> graphe = std::make_unique<Tgraphe>(*etat);
    TreglageFenetre fenetre;
    TconfigTelvo config{*graphe, fenetre};
    TFichierIni depart;
    TmodeSynchro synchroDepart;
};

void verifieReglages(const Programme &p)
{
    const Tgraphe &g = *p.graphe;
    EXIGE(g.acq.duree >= dureeMini && g.acq.duree <= dureeMaxi);
    EXIGE(g.NbreInter >= NbreInterMini && g.NbreInter <= NbreInterMaxi(1));
    EXIGE(std::isfinite(g.acq.deltat) && g.acq.deltat > 0);
    EXIGE(g.VoieSynchro <= g.VoieAnaMax);
    const Tcourbe &clavier = g.voie(VoieClavier);
    EXIGE(clavier.nom.size() <= longueurSymboleMaxi);
    EXIGE(clavier.nomUnite().size() <= longueurUniteMaxi);
    for (int i = 4; i <= 9; ++i)
        EXIGE(g.voie(i).nomUnite().size() <= longueurUniteMaxi);
    EXIGE(p.fenetre.nomConstante.size() <= longueurSymboleMaxi);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLocale::setDefault(QLocale::c());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool nex = data[0] & 1;
    TFichierIni doc;
    doc.chargeOctets(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    verifieDocument(doc);

    static Programme telvoNex(true), microTelvo(false);
    Programme &p = nex ? telvoNex : microTelvo;
    p.reprendDepart();
    p.config.lit(doc);
    verifieReglages(p);
    const QByteArray ecrit = p.ecrit();

    p.reprendDepart();
    TFichierIni relu;
    relu.chargeOctets(ecrit);
    p.config.lit(relu);
    EXIGE(p.config.erreur().isEmpty());
    verifieReglages(p);
    EXIGE(p.ecrit() == ecrit);
    return 0;
}
