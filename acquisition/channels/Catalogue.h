#pragma once
// Sensor and capsule catalogues: the capsules the box identifies on inputs
// 0-3 (read-only table indexed by generation x 256 + code) and the sensors
// the user picks for the sensor and banana inputs (editable list).
#include <QString>
#include <array>
#include <memory>
#include <vector>

class TFichierIni;

enum TcasParticulier { cNone, cRadar, cSynchro, cStimul, cCardiaque, cVortan, cECG, cOxymetre };

class Tcapsule
{
public:
    bool DoubleCalibre = false; // second calibre on the input numbered 4 higher
    bool UseEF0 = false;
    QString nomUniteC, nomUniteAutre;
    QString nomC, nomAutre;
    bool Etalonnage = false;
    QString SignifC, SignifCBis;
    QString capteurC, capteurCBis;
    QString titreC, titreCBis;
    double Valeur0 = 0, valeur1024 = 1;
    double valeur0Bis = 0, valeur1024Bis = 1;
    QString NumeroDravinor = QStringLiteral("0");
    int ValeurRecon = 0;
    int Gamme = 0;
    bool doubleCalibreCapteur = false;
    TcasParticulier casParticulier = cNone;
    bool capteurPosNeg = false;
    int nbreDecimaleC = -1;

    // Reads section "Capsule" + index; missing or unreadable keys keep their default.
    void Load(const TFichierIni &fichier, int index);
};

class TCapteur
{
public:
    double ZeroVoltC = 0;
    double UnVoltC = 10;
    QString nomC = QStringLiteral("T");
    QString nomUniteC = QStringLiteral("°C");
    QString signifC = QStringLiteral("Température");
    QString aideC;
    QString titreC;
    double MiniC = 0, MaxiC = 50;
    bool isSpectrineC = false, isChromaviewC = false;
    int nbreDecimaleC = 0;

    void Load(const TFichierIni &fichier, int index);
    void Save(TFichierIni &fichier, int index) const;
};

// Ordered list owning its sensors.
class TlisteCapteur
{
public:
    int Count() const { return int(items_.size()); }
    int Add(std::unique_ptr<TCapteur> item);
    TCapteur *Get(int index) const;
    // Replaces (and destroys) the sensor at index.
    void Put(int index, std::unique_ptr<TCapteur> item);
    int IndexOf(const TCapteur *item) const;
    // Removes the item from the list and destroys it.
    void Remove(const TCapteur *item);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TCapteur>> items_;
};

// 512 slots indexed generation x 256 + code; empty slots hold no capsule.
class TtableCapsules
{
public:
    static constexpr int nbreCases = 512;
    // nullptr for an empty slot or an index outside the table.
    const Tcapsule *get(int index) const;
    const Tcapsule *get(int gamme, int code) const;
    // The table's own capsule, to edit it in memory (the capsule editor);
    // nullptr when the table does not hold it.
    Tcapsule *modifiable(const Tcapsule *capsule);
    // Stores the capsule at Gamme x 256 + ValeurRecon, replacing what was there.
    void place(std::unique_ptr<Tcapsule> capsule);
    void Clear();
    int nombre() const;

private:
    std::array<std::unique_ptr<Tcapsule>, nbreCases> cases_;
};

// Special behaviour derived from code and generation.
TcasParticulier casParticulier(int reco, int gamme);
// Greek names of symbols: all of them for capsules, sigma and theta for sensors.
QString substitueGrec(const QString &symbole, bool pourCapteur = false);

// The catalogue text built into the program (8 sensors, 62 capsules).
const QString &texteCatalogueInterne();

// "telvonex.cap" beside the executable, else the user's own copy, else the
// one in the installed data folder; when none exists, the path beside the
// executable (where a save creates it).
QString cheminCatalogue();
// The user's own copy, written when the catalogue in use is not writable.
QString catalogueUtilisateur();

// Fills the table and the list from the file, or from the built-in text when
// the file does not exist or cannot be read; a file that describes no capsule
// (damaged) takes the built-in capsules. The list is never left empty.
// Returns what the user must be told about the catalogue in use (empty when
// the file was used, or when there is none).
QString chargeCatalogue(const QString &fichier, TtableCapsules &table, TlisteCapteur &liste);
// Writes the sensor list into the file (starting from the built-in text when
// the file does not exist yet); capsule sections stay as they are. Atomic:
// false and the previous file whole when writing fails.
bool sauveCapteurs(const QString &fichier, const TlisteCapteur &liste);

// The same two on a document already read: `fichier` names it in the notice
// (empty: the built-in text, which needs none).
QString lisCatalogue(const TFichierIni &doc, const QString &fichier, TtableCapsules &table,
                     TlisteCapteur &liste);
void ecritCapteurs(TFichierIni &doc, const TlisteCapteur &liste);

// The catalogue in use: the file it came from, its capsules and sensors.
// The program loads it once at start-up; recognition and the sensor dialogs
// read and edit it.
struct TcatalogueTelvo
{
    QString fichierCapteurs;
    TtableCapsules tableCapsules;
    TlisteCapteur listeCapteurs;
    // Which catalogue is in use and why, when it is not the file (chargeCatalogue).
    QString avis;

    // From `cheminCatalogue()`, or the built-in text.
    void charge();
    // Saves the sensor list into `fichierCapteurs`, or into the user's copy
    // when that place is not writable (an installed program);
    // `fichierCapteurs` then follows.
    bool sauveCapteurs();
};
