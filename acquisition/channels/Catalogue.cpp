/*
 * Loads the capsule table and the sensor list from an INI-style catalogue, falling back to a text
 * built into the program, and writes the sensor list back. TcatalogueTelvo::charge picks a path
 * with cheminCatalogue. chargeCatalogue and lisCatalogue then fill the table through
 * Tcapsule::Load and place, and the list through TCapteur::Load. Saving runs the other way:
 * sauveCapteurs reopens the file (or starts from the built-in text), and ecritCapteurs rewrites
 * the sensor sections with TCapteur::Save. The capsule sections stay as read. The built-in
 * document is parsed once and shared by loading and saving.
 */
#include "Catalogue.h"

#include "FichierIni.h"
#include "Unite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// More decimals than this is not a display setting but a damaged file.
constexpr int decimalesMaxi = 15;
// Beyond this a sensor count is a damaged file, not a list.
constexpr int capteursMaxi = 1000;

// Texts as the system's INI reader gives them: without surrounding blanks
// (a name cut to its field's size is trimmed again, or it would not read
// back as saved).
QString lit(const TFichierIni &f, const QString &section, const QString &cle,
            const QString &defaut = QString())
{
    return f.litChaine(section, cle, defaut).trimmed();
}

int litDecimales(const TFichierIni &f, const QString &section)
{
    // A missing key and a bad value both give -1: NbreDecimale=20 and NbreDecimale=-3 both give
    // -1, while NbreDecimale=2 gives 2.
    const int n = f.litEntier(section, QStringLiteral("NbreDecimale"), -1);
    return (n < -1 || n > decimalesMaxi) ? -1 : n;
}

// Sensor symbols are written with their ASCII names, so the file stays Windows-1252.
QString grecVersNom(QString s)
{
    // Inverse of the sensor case of substitueGrec, so a name read as "sigma" and shown as σ is
    // saved as "sigma" again.
    s.replace(QStringLiteral("σ"), QStringLiteral("sigma"));
    s.replace(QStringLiteral("θ"), QStringLiteral("theta"));
    return s;
}

} // namespace

// Only generations 0 and 1 are mapped, and a code depends on its generation: reco 80 with gamme 1
// gives cStimul, but with gamme 0 it gives cNone.
TcasParticulier casParticulier(int reco, int gamme)
{
    if (gamme == 0) {
        switch (reco) {
        case 30:
            return cSynchro;
        case 85:
            return cRadar;
        case 127:
        case 229:
            return cCardiaque;
        case 220:
            return cVortan;
        default:
            return cNone;
        }
    }
    if (gamme == 1) {
        if (reco == 80)
            return cStimul;
        if (reco == 96)
            return cOxymetre;
    }
    return cNone;
}

// Matching is exact and case-sensitive. "sigma" and "theta" change for both uses, while "Sigma",
// "Theta", "alpha" and "Œ" change only for capsules. Anything else, such as "SIGMA", comes back as
// given.
QString substitueGrec(const QString &symbole, bool pourCapteur)
{
    if (symbole == QLatin1String("sigma"))
        return QStringLiteral("σ");
    if (symbole == QLatin1String("theta"))
        return QStringLiteral("θ");
    if (pourCapteur)
        return symbole;
    if (symbole == QLatin1String("Sigma"))
        return QStringLiteral("Σ");
    if (symbole == QLatin1String("Theta"))
        return QStringLiteral("Θ");
    if (symbole == QLatin1String("alpha"))
        return QStringLiteral("α");
    if (symbole == QStringLiteral("Œ"))
        return QStringLiteral("θ");
    return symbole;
}

void Tcapsule::Load(const TFichierIni &f, int index)
{
    const QString s = QStringLiteral("Capsule%1").arg(index);
    ValeurRecon = f.litEntier(s, QStringLiteral("Reco"), 0);
    // Clamped so the slot index Gamme x 256 + code stays inside the table: Gene=3 gives 1 and
    // Gene=-2 gives 0.
    Gamme = qBound(0, f.litEntier(s, QStringLiteral("Gene"), 0), 1);
    SignifC = lit(f, s, QStringLiteral("Signif"));
    SignifCBis = lit(f, s, QStringLiteral("SignifBis"));
    capteurC = lit(f, s, QStringLiteral("Capteur"));
    capteurCBis = lit(f, s, QStringLiteral("CapteurBis"));
    titreC = lit(f, s, QStringLiteral("Titre"));
    titreCBis = lit(f, s, QStringLiteral("TitreBis"));
    nomAutre = lit(f, s, QStringLiteral("SymbAutre")).left(longueurSymboleMaxi).trimmed();
    nomUniteAutre = lit(f, s, QStringLiteral("UniteAutre")).left(longueurUniteMaxi).trimmed();
    nbreDecimaleC = litDecimales(f, s);
    nomUniteC = lit(f, s, QStringLiteral("Unite")).left(longueurUniteMaxi).trimmed();
    // The Greek substitution comes before the cut, so "sigma" takes one character of the symbol's
    // length, not five.
    nomC = substitueGrec(lit(f, s, QStringLiteral("Symb"))).left(longueurSymboleMaxi).trimmed();
    UseEF0 = f.litBooleen(s, QStringLiteral("UseEF0"), false);
    DoubleCalibre = f.litBooleen(s, QStringLiteral("UseEA4"), false);
    doubleCalibreCapteur = f.litBooleen(s, QStringLiteral("DeuxCalibres"), false);
    Etalonnage = f.litBooleen(s, QStringLiteral("Etalonnage"), false);
    Valeur0 = f.litReel(s, QStringLiteral("Min0"), 0);
    valeur1024 = f.litReel(s, QStringLiteral("Max0"), 1);
    valeur0Bis = f.litReel(s, QStringLiteral("Min4"), 0);
    valeur1024Bis = f.litReel(s, QStringLiteral("Max4"), 1);
    NumeroDravinor = lit(f, s, QStringLiteral("Dravinor"), QStringLiteral("0"));
    // Any ± in the title marks the capsule as signed.
    capteurPosNeg = titreC.contains(QStringLiteral("±"));
    // Computed last, since it depends on ValeurRecon and Gamme as just read.
    casParticulier = ::casParticulier(ValeurRecon, Gamme);
}

// Missing keys take the defaults given here, which differ in part from the class's own (Nom "X",
// Maxi 1). A section absent from the file therefore yields a sensor unlike a default-built
// TCapteur.
void TCapteur::Load(const TFichierIni &f, int index)
{
    const QString s = QStringLiteral("Capteur%1").arg(index);
    ZeroVoltC = f.litReel(s, QStringLiteral("0V"), 0);
    UnVoltC = f.litReel(s, QStringLiteral("1V"), 10);
    // For sensors only sigma and theta become symbols, which is exactly what grecVersNom turns
    // back on saving.
    nomC = substitueGrec(lit(f, s, QStringLiteral("Nom"), QStringLiteral("X")), true)
               .left(longueurSymboleMaxi)
               .trimmed();
    nomUniteC =
        lit(f, s, QStringLiteral("Unite"), QStringLiteral("°C")).left(longueurUniteMaxi).trimmed();
    signifC = lit(f, s, QStringLiteral("Signif"), QStringLiteral("Température"));
    aideC = lit(f, s, QStringLiteral("Aide"));
    titreC = lit(f, s, QStringLiteral("Titre"));
    MiniC = f.litReel(s, QStringLiteral("Mini"), 0);
    MaxiC = f.litReel(s, QStringLiteral("Maxi"), 1);
    isSpectrineC = f.litBooleen(s, QStringLiteral("Spectrine"), false);
    isChromaviewC = f.litBooleen(s, QStringLiteral("Chromaview"), false);
    nbreDecimaleC = litDecimales(f, s);
}

// Writes under the same keys Load reads, so a save followed by a load gives back the same sensor,
// apart from the trims and cuts Load applies.
void TCapteur::Save(TFichierIni &f, int index) const
{
    const QString s = QStringLiteral("Capteur%1").arg(index);
    f.ecritReel(s, QStringLiteral("0V"), ZeroVoltC);
    f.ecritReel(s, QStringLiteral("1V"), UnVoltC);
    f.ecritChaine(s, QStringLiteral("Nom"), grecVersNom(nomC));
    f.ecritChaine(s, QStringLiteral("Unite"), nomUniteC);
    f.ecritChaine(s, QStringLiteral("Signif"), signifC);
    f.ecritChaine(s, QStringLiteral("Aide"), aideC);
    f.ecritChaine(s, QStringLiteral("Titre"), titreC);
    f.ecritReel(s, QStringLiteral("Mini"), MiniC);
    f.ecritReel(s, QStringLiteral("Maxi"), MaxiC);
    f.ecritBooleen(s, QStringLiteral("Spectrine"), isSpectrineC);
    f.ecritBooleen(s, QStringLiteral("Chromaview"), isChromaviewC);
    // A decimal count of -1 is written as is and reads back as -1.
    f.ecritEntier(s, QStringLiteral("NbreDecimale"), nbreDecimaleC);
}

// Takes ownership and returns the new item's index, which is Count() - 1 after the push.
int TlisteCapteur::Add(std::unique_ptr<TCapteur> item)
{
    items_.push_back(std::move(item));
    return Count() - 1;
}

// The list keeps ownership of the sensor. The pointer dangles once Put, Remove or Clear destroys
// that sensor.
TCapteur *TlisteCapteur::Get(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[size_t(index)].get();
}

// An out-of-range index leaves the list unchanged, and the passed sensor is destroyed when the
// parameter goes out of scope.
void TlisteCapteur::Put(int index, std::unique_ptr<TCapteur> item)
{
    if (index >= 0 && index < Count())
        items_[size_t(index)] = std::move(item);
}

// Compares addresses, not contents, so only a pointer obtained from this list is found.
int TlisteCapteur::IndexOf(const TCapteur *item) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[size_t(i)].get() == item)
            return i;
    return -1;
}

// A pointer not in the list does nothing. Items after the removed one move down one index.
void TlisteCapteur::Remove(const TCapteur *item)
{
    const int i = IndexOf(item);
    if (i >= 0)
        items_.erase(items_.begin() + i);
}

const Tcapsule *TtableCapsules::get(int index) const
{
    if (index < 0 || index >= nbreCases)
        return nullptr;
    return cases_[size_t(index)].get();
}

// For example, gamme 1 with code 96 reads slot 352. Code 0 passes this check, but place never
// fills a code-0 slot, so it yields nullptr.
const Tcapsule *TtableCapsules::get(int gamme, int code) const
{
    if (gamme < 0 || gamme > 1 || code < 0 || code > 255)
        return nullptr;
    return get(gamme * 256 + code);
}

// Looks the capsule up by address among the slots, so only a pointer handed out by get() becomes a
// writable one. A null pointer gives nullptr.
Tcapsule *TtableCapsules::modifiable(const Tcapsule *capsule)
{
    for (auto &c : cases_)
        if (capsule && c.get() == capsule)
            return c.get();
    return nullptr;
}

void TtableCapsules::place(std::unique_ptr<Tcapsule> capsule)
{
    // A code outside 1..255 would index another generation's slots (or outside).
    if (!capsule || capsule->ValeurRecon < 1 || capsule->ValeurRecon > 255 || capsule->Gamme < 0 ||
        capsule->Gamme > 1)
        return;
    // A second capsule with the same generation and code replaces the first and destroys it. A
    // rejected capsule is destroyed on return.
    cases_[size_t(capsule->Gamme * 256 + capsule->ValeurRecon)] = std::move(capsule);
}

void TtableCapsules::Clear()
{
    for (auto &c : cases_)
        c.reset();
}

// Counts the filled slots by scanning all 512.
int TtableCapsules::nombre() const
{
    int n = 0;
    for (const auto &c : cases_)
        n += c ? 1 : 0;
    return n;
}

QString catalogueUtilisateur()
{
    // Empty when the platform gives no writable data location; cheminCatalogue and the save then
    // skip the user's copy.
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return donnees.isEmpty() ? QString()
                             : QDir(donnees).filePath(QStringLiteral("telvonex/telvonex.cap"));
}

QString cheminCatalogue()
{
    const QString nom = QStringLiteral("telvonex.cap");
    const QString dossier = QCoreApplication::applicationDirPath();
    const QString aCote = QDir(dossier).filePath(nom);
    // The copy beside the executable wins, even over the user's own copy.
    if (QFileInfo::exists(aCote))
        return aCote;
    const QString perso = catalogueUtilisateur();
    if (!perso.isEmpty() && QFileInfo::exists(perso))
        return perso;
    // This is the share/telvonex folder one level above the executable's folder; cleanPath removes
    // the "..".
    const QString installe = QDir(dossier).filePath(QStringLiteral("../share/telvonex/") + nom);
    if (QFileInfo::exists(installe))
        return QDir::cleanPath(installe);
    const QString donnees = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   QStringLiteral("telvonex/") + nom);
    if (!donnees.isEmpty())
        return donnees;
    // This path may not exist. chargeCatalogue then reads the built-in text, and a later save
    // creates the file here.
    return aCote;
}

namespace {

// Reads sections Capsule1 to Capsule62. A missing section yields Reco 0, which place rejects, so
// that section fills no slot.
void chargeCapsules(const TFichierIni &f, TtableCapsules &table)
{
    table.Clear();
    for (int i = 1; i <= 62; ++i) {
        auto c = std::make_unique<Tcapsule>();
        c->Load(f, i);
        table.place(std::move(c));
    }
}

// The built-in catalogue, read once.
const TFichierIni &documentInterne()
{
    // A function-local static, built on the first call only (initialisation is thread-safe in
    // C++11) and kept for the program's lifetime.
    static const TFichierIni doc = [] {
        TFichierIni d;
        d.chargeTexte(texteCatalogueInterne());
        return d;
    }();
    return doc;
}

} // namespace

QString chargeCatalogue(const QString &fichier, TtableCapsules &table, TlisteCapteur &liste)
{
    TFichierIni lu;
    // A missing file is not an error: the built-in text is used and nothing is reported.
    if (fichier.isEmpty() || !QFileInfo::exists(fichier)) {
        lisCatalogue(documentInterne(), QString(), table, liste);
        return QString();
    }
    if (!lu.charge(fichier)) {
        lisCatalogue(documentInterne(), QString(), table, liste);
        return QStringLiteral("Le catalogue des capteurs %1 n'a pas pu être lu (%2) : le "
                              "catalogue intégré au programme est utilisé.")
            .arg(fichier, lu.erreur());
    }
    // The file name is passed on so that a file describing no capsule can be named in the notice.
    return lisCatalogue(lu, fichier, table, liste);
}

QString lisCatalogue(const TFichierIni &f, const QString &fichier, TtableCapsules &table,
                     TlisteCapteur &liste)
{
    QString avis;
    chargeCapsules(f, table);
    // Without a single capsule no box input would ever be recognised.
    if (table.nombre() == 0 && !fichier.isEmpty()) {
        // Only a named file falls back. With fichier empty, f already is the built-in text and has
        // nothing to fall back on.
        avis = QStringLiteral("Le catalogue des capteurs %1 ne décrit aucune capsule (fichier "
                              "endommagé ?) : les capsules du catalogue intégré au programme "
                              "sont utilisées.")
                   .arg(fichier);
        // Only the capsules are replaced; the sensors below are still read from f.
        chargeCapsules(documentInterne(), table);
    }

    liste.Clear();
    // Sections Capteur1 to CapteurN are read. A missing section yields a sensor with Load's
    // defaults.
    int n = f.litEntier(QStringLiteral("Capteurs"), QStringLiteral("Nombre"), 0);
    // A negative or huge count, such as 5000, is taken as 0, which leaves the list to the default
    // below.
    if (n < 0 || n > capteursMaxi)
        n = 0;
    for (int i = 1; i <= n; ++i) {
        auto c = std::make_unique<TCapteur>();
        c->Load(f, i);
        liste.Add(std::move(c));
    }
    // Keeps the list non-empty; the sensor added here has the class defaults ("T", °C, 0 to 50).
    if (liste.Count() == 0)
        liste.Add(std::make_unique<TCapteur>());
    return avis;
}

bool sauveCapteurs(const QString &fichier, const TlisteCapteur &liste)
{
    TFichierIni f;
    if (QFileInfo::exists(fichier)) {
        // Never rebuild an existing file we could not read: its capsules would be lost.
        if (!f.charge(fichier))
            return false;
    } else {
        // Copying the built-in text gives a new file its capsule sections as well as the sensors.
        f = documentInterne();
    }
    ecritCapteurs(f, liste);
    return f.enregistre(fichier);
}

void ecritCapteurs(TFichierIni &f, const TlisteCapteur &liste)
{
    // Nombre is written first, and sections are numbered from 1 to match the reading loop in
    // lisCatalogue. Only sections 1 to Count are written; Nombre keeps any higher-numbered ones
    // from being read.
    f.ecritEntier(QStringLiteral("Capteurs"), QStringLiteral("Nombre"), liste.Count());
    for (int i = 0; i < liste.Count(); ++i)
        liste.Get(i)->Save(f, i + 1);
}

void TcatalogueTelvo::charge()
{
    fichierCapteurs = cheminCatalogue();
    // avis is replaced on each load, so an old notice never outlives the catalogue it was about.
    avis = chargeCatalogue(fichierCapteurs, tableCapsules, listeCapteurs);
}

bool TcatalogueTelvo::sauveCapteurs()
{
    const QFileInfo info(fichierCapteurs);
    // The folder must accept files and, if the file exists, the file itself must be writable.
    const bool inscriptible =
        QFileInfo(info.absolutePath()).isWritable() && (!info.exists() || info.isWritable());
    const QString perso = catalogueUtilisateur();
    // The file in use is written directly when it is writable, when there is no user location to
    // go to, or when it already is the user's copy.
    if (inscriptible || perso.isEmpty() ||
        QFileInfo(perso).absoluteFilePath() == info.absoluteFilePath())
        return ::sauveCapteurs(fichierCapteurs, listeCapteurs);
    // An installed program's folder is not the user's: the list goes to the
    // user's own copy, which holds the capsules of the file in use as well.
    if (!QDir().mkpath(QFileInfo(perso).absolutePath()))
        return false;
    // The user's copy is seeded from the file in use only once. A copy already there keeps its own
    // capsules, and only its sensor sections are rewritten. When the file in use does not exist,
    // ::sauveCapteurs starts the copy from the built-in text.
    if (info.isFile() && !QFileInfo::exists(perso)) {
        TFichierIni source;
        if (!source.charge(fichierCapteurs) || !source.enregistre(perso))
            return false;
    }
    if (!::sauveCapteurs(perso, listeCapteurs))
        return false;
    // Later saves go straight to the user's copy.
    fichierCapteurs = perso;
    return true;
}
