#pragma once

// Sections of keys as the configuration file holds them. The channels read and
// write their settings through this interface; the configuration code backs it
// with its INI document. Typed values follow the file's rules: Booleans "1"/"0"
// (any non-zero integer is true), integers in decimal or "0x" hexadecimal,
// reals in general format with 15 digits and the locale's decimal separator.
// A missing key or a value that does not convert gives the default.

#include <QMap>
#include <QString>

class TconfigCles
{
public:
    virtual ~TconfigCles() = default;

    virtual bool ValueExists(const QString &section, const QString &cle) const = 0;
    virtual QString ReadString(const QString &section, const QString &cle,
                               const QString &defaut) const = 0;
    virtual void WriteString(const QString &section, const QString &cle, const QString &valeur) = 0;

    virtual int ReadInteger(const QString &section, const QString &cle, int defaut) const;
    virtual bool ReadBool(const QString &section, const QString &cle, bool defaut) const;
    virtual double ReadFloat(const QString &section, const QString &cle, double defaut) const;
    virtual void WriteInteger(const QString &section, const QString &cle, int valeur);
    virtual void WriteBool(const QString &section, const QString &cle, bool valeur);
    virtual void WriteFloat(const QString &section, const QString &cle, double valeur);

    // The conversions on their own, for readers that hold the text already.
    static bool texteVersEntier(const QString &texte, int &valeur);
    static bool texteVersReel(const QString &texte, double &valeur);
    static QString reelVersTexte(double valeur);
};

// Keys kept in memory, names without regard to letter case (tests, copies).
class TconfigMemoire : public TconfigCles
{
public:
    bool ValueExists(const QString &section, const QString &cle) const override;
    QString ReadString(const QString &section, const QString &cle,
                       const QString &defaut) const override;
    void WriteString(const QString &section, const QString &cle, const QString &valeur) override;

    QMap<QString, QString> cles; // "section/cle" in lower case -> value

private:
    static QString chemin(const QString &section, const QString &cle);
};
