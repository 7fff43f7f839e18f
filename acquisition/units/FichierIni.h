#pragma once

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// An INI document as the Windows programs of the suite read and write it:
// "[Section]" lines and "key=value" lines, no quoting and no escaping, CR LF
// line ends, Windows-1252 text. Section and key names match without regard to
// letter case. Rewriting a document keeps every line it does not touch
// (unknown sections and keys, comments) in place; new keys go at the end of
// their section, new sections at the end of the document.
//
// Reading is tolerant: LF or CR line ends, a UTF-8 file (with a BOM, or valid
// UTF-8 holding non-ASCII bytes) is decoded as such, binary garbage gives
// garbage lines but never a failure. Typed reads return the default for a
// missing key or a value that does not read.
//
// Look-ups go through an index of the sections and of each section's keys,
// so that reading a whole file stays linear in its size.
class TFichierIni
{
public:
    // Files larger than this are not read (see charge()).
    static constexpr qint64 tailleMaxi = 1024 * 1024;

    TFichierIni() = default;

    // Reads a file. False (and an empty document) when the file is missing,
    // unreadable or larger than tailleMaxi; erreur() then says why, in French.
    bool charge(const QString &chemin);
    // Reads a document held in memory (the same decoding as charge()).
    void chargeOctets(const QByteArray &octets);
    void chargeTexte(const QString &texte);
    void vide();

    // Writes the document atomically: either the whole new file is in place
    // or the previous one is left as it was. False on failure (erreur() says
    // why).
    bool enregistre(const QString &chemin);
    QString erreur() const { return erreur_; }

    // The file contents: Windows-1252, every line ended by CR LF. A document
    // holding characters that Windows-1252 lacks (Greek letters, for
    // instance), or whose Windows-1252 bytes would read as UTF-8, is written
    // in UTF-8 instead: what is written always reads back the same.
    QByteArray octets() const;
    QString texte() const;

    bool contientSection(const QString &section) const;
    bool contientCle(const QString &section, const QString &cle) const;
    QStringList sections() const;
    QStringList cles(const QString &section) const;

    // The text after '=' up to the end of the line, unchanged.
    QString litChaine(const QString &section, const QString &cle,
                      const QString &defaut = QString()) const;
    // Decimal, or hexadecimal with "0x" or "$"; outside the 32-bit range or
    // not an integer: the default.
    int litEntier(const QString &section, const QString &cle, int defaut) const;
    // "." or "," as decimal separator, whatever the locale; infinities, NaN
    // and texts that do not read give the default.
    double litReel(const QString &section, const QString &cle, double defaut) const;
    // An integer, true when not zero; not an integer: the default.
    bool litBooleen(const QString &section, const QString &cle, bool defaut) const;

    // Line breaks inside a value become blanks: a value can never add lines
    // (or sections) to the file.
    void ecritChaine(const QString &section, const QString &cle, const QString &valeur);
    void ecritEntier(const QString &section, const QString &cle, int valeur);
    // General format, up to 15 significant digits, with separateurDecimal().
    void ecritReel(const QString &section, const QString &cle, double valeur);
    void ecritBooleen(const QString &section, const QString &cle, bool valeur);

    void supprimeCle(const QString &section, const QString &cle);
    void supprimeSection(const QString &section);

    // Separator used by ecritReel; the one of the default locale unless set.
    QChar separateurDecimal() const;
    void setSeparateurDecimal(QChar separateur) { separateur_ = separateur; }

    // The text of ecritReel, usable on its own.
    static QString formatReel(double valeur, QChar separateur);
    static bool lireEntier(const QString &texte, int &valeur);
    static bool lireReel(const QString &texte, double &valeur);

    // A section or key name as the index holds it: equal to another without
    // regard to case or surrounding blanks, and looked up without a copy.
    struct Nom
    {
        QString texte;
        friend bool operator==(const Nom &a, const Nom &b);
        friend size_t qHash(const Nom &n, size_t graine);
    };

private:
    struct Ligne
    {
        bool estEntree = false;
        QString cle;   // entries: the text before '=', as written
        QString texte; // entries: the value; other lines: the whole line
    };
    struct Section
    {
        QString nom; // null for the lines before the first section
        QString entete;
        std::vector<Ligne> lignes;
        // Key name -> its first entry among `lignes`; built on first use.
        mutable QHash<Nom, qsizetype> indexCles = {};
        mutable bool indexe = false;
    };

    qsizetype indexSection(const QString &nom) const;
    const Section *trouveSection(const QString &nom) const;
    Section &sectionPourEcrire(const QString &nom);
    const Ligne *trouveEntree(const QString &section, const QString &cle) const;
    // Index in s.lignes of the first entry named `cle`, or -1.
    static qsizetype indexEntree(const Section &s, const QString &cle);

    // Section name -> the first section of that name; built on first use.
    mutable QHash<Nom, qsizetype> indexSections_;
    mutable bool sectionsIndexees_ = false;
    std::vector<Section> sections_;
    QChar separateur_;
    QString erreur_;
};
