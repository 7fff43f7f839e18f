#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class TavisEchange;
class TclientGraduvex;
class TdonneesEchange;
struct TconstantesPage;

// Sends the displayed acquisition as a table: to a text file, to the
// clipboard, or to Graduvex through the clipboard followed by a macro; or
// every page as Graduvex's data file.
class TTelvoNexDDE
{
public:
    TTelvoNexDDE(TdonneesEchange &donnees, TconstantesPage &constantes, TclientGraduvex &client,
                 TavisEchange &avis);

    // DDE: to Graduvex, with its header and macro; otherwise to the file
    // nomFichier (Windows-1252, CR LF), or to the clipboard when it is empty.
    // True when the whole table went where asked (and Graduvex accepted it).
    // A table that cannot be built completely is not sent at all. Only the
    // transfer to Graduvex waits; the hourglass shows until it ends.
    QCoro::Task<bool> EnvoieDonnees(bool DDE, QString nomFichier);
    // EnvoieDonnees without DDE, done at once; the file in UTF-8 rather
    // than Windows-1252 on request.
    bool EcritDonnees(const QString &nomFichier, bool utf8 = false);
    // The data file (every page, fichierGraduvex) written, then Graduvex asked
    // to load it ("FILE|LOAD(path)"). The channels' names are repaired first.
    // A file that cannot be written stays as it was, and the user is told.
    QCoro::Task<bool> EnvoieFichier();
    // The data file alone.
    bool EcritFichierGraduvex();
    // Rows debut … fin appended to Graduvex's current page ("CLIP|PLUS"); the
    // whole table when debut is 0.
    QCoro::Task<bool> AjouteDonnees(int debut, int fin);

    // Shown to the user when the table cannot be built.
    static QString messageTableau();

    // The program named in Graduvex's header and in the data file.
    QString programme;
    // The data file: "telvonex.gx3" in the folder Graduvex of the user's data.
    QString fichierGraduvex;

private:
    // The lines of the table, or false (told to the user) when it cannot be
    // built completely.
    bool prepare(bool DDE, const QString &nomFichier, QString &texte);
    bool ecritFichier(const QString &nomFichier, const QByteArray &octets);

    TdonneesEchange &donnees_;
    TconstantesPage &constantes_;
    TclientGraduvex &client_;
    TavisEchange &avis_;
};
