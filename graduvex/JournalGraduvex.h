#pragma once

#include <QString>
#include <QStringList>

struct PageGraduvex;

// The journal asked for with --journal: one event per line, UTF-8, LF line
// ends, fields separated by TAB, the first field naming the kind of line.
// Every block is appended and flushed at once, so a reader never sees half
// of one. The layout is printed by --help (texteAide()).
class TJournalGraduvex
{
public:
    // An empty path keeps no journal.
    explicit TJournalGraduvex(const QString &chemin = QString()) : chemin_(chemin) {}

    bool actif() const { return !chemin_.isEmpty(); }
    QString chemin() const { return chemin_; }

    void macro(const QString &texte, bool accepte);
    void tableau(const QString &mode, int numeroPage, const PageGraduvex &page);
    void erreur(const QString &mode, const QString &message);
    void fichier(const QString &chemin, const QString &etat);

    // Shortest text that reads back to the same double ("nan" for NaN).
    static QString nombre(double v);
    // TABs and line breaks inside a field would break the layout.
    static QString champ(QString texte);

    static QString texteAide();

private:
    void ajoute(const QStringList &lignes);

    QString chemin_;
};
