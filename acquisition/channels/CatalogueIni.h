#pragma once
// Small INI document for the sensor and capsule catalogue: case-insensitive
// section and key names, "key=value" without quoting, CR LF on writing,
// Windows-1252 text (UTF-8 accepted on reading). Rewriting keeps unknown
// sections and keys where they were.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TiniCatalogue
{
public:
    // Replaces the content with the given text (already decoded).
    void setTexte(const QString &texte);
    // Decodes bytes (UTF-8 when they are valid UTF-8, else Windows-1252).
    void setOctets(const QByteArray &octets);
    // Reads a file; false when it cannot be opened (the document is then empty).
    bool charge(const QString &fichier);
    // Writes atomically; false (and the old file intact) on failure.
    bool sauve(const QString &fichier) const;

    QString texte() const;
    // Windows-1252 when every character fits, else UTF-8.
    QByteArray octets() const;

    bool sectionExiste(const QString &section) const;
    bool cleExiste(const QString &section, const QString &cle) const;
    QString lit(const QString &section, const QString &cle, const QString &defaut = {}) const;
    int litEntier(const QString &section, const QString &cle, int defaut) const;
    bool litBooleen(const QString &section, const QString &cle, bool defaut) const;
    // Accepts "." or "," as decimal separator; non-finite values give the default.
    double litReel(const QString &section, const QString &cle, double defaut) const;

    void ecrit(const QString &section, const QString &cle, const QString &valeur);
    void ecritEntier(const QString &section, const QString &cle, int valeur);
    void ecritBooleen(const QString &section, const QString &cle, bool valeur);
    // General format with 15 significant digits and the system's decimal separator.
    void ecritReel(const QString &section, const QString &cle, double valeur);

private:
    struct Ligne
    {
        QString cle; // empty for comments and blank lines
        QString valeur;
        QString brute; // line as read, kept for comments
    };
    struct Section
    {
        QString nom;
        std::vector<Ligne> lignes;
    };
    const Section *trouve(const QString &section) const;
    Section *trouve(const QString &section);
    std::vector<Ligne> entete_; // lines before the first section
    std::vector<Section> sections_;
};

// Windows-1252 codec (0x80-0x9F differ from Latin-1; the five unassigned
// bytes map to the C1 control of the same value, as the system does).
QString decodeWindows1252(const QByteArray &octets);
// ok is false when a character has no Windows-1252 byte ('?' is written).
QByteArray encodeWindows1252(const QString &texte, bool *ok = nullptr);
// Parses a real written with "." or ","; NaN when the text is not a finite number.
double lireReelCatalogue(const QString &texte);
