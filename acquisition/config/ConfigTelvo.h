#pragma once

#include "ReglageFenetre.h"

#include <QString>

#include <functional>

class TFichierIni;
class Tgraphe;

// The acquisition configuration files ".mt2": reading one applies a whole
// set-up (graph, channels, engine settings and the window's controls held in
// a TreglageFenetre), writing one saves it. No widget here: the window copies
// its controls to the TreglageFenetre before and back after.
class TconfigTelvo
{
public:
    TconfigTelvo(Tgraphe &graphe, TreglageFenetre &fenetre);

    // The name with its extension replaced by ".mt2" (added when it has none).
    static QString nomConfig(const QString &nomFichier);

    // Reads and applies the file. False, and nothing changed, when the file is
    // missing or cannot be read. True otherwise, also when a bad value stopped
    // the reading: erreur() then holds the message for the user and what was
    // read before stays applied.
    bool LitConfig(const QString &nomFichier);
    // Writes the set-up into the file, keeping what it holds besides. False
    // when the file could not be written, or exists but could not be read
    // (erreur() says why; the previous file is then left whole).
    bool EcritConfig(const QString &nomFichier);

    // The constants of the transfer ([Constante]) of a file, into `f`; they
    // are read from the default file only. False when the file is missing.
    static bool litConstantes(const QString &nomFichier, TreglageFenetre &f);

    // Applies or writes a document already in memory (same rules).
    void lit(const TFichierIni &doc);
    void ecrit(TFichierIni &doc) const;

    QString erreur() const { return erreur_; }
    // Set while a file is being applied: the handlers of the controls the
    // reading changes skip their refresh of the set-up.
    bool majEnCours() const { return majEnCours_; }

    // Called at the end of every reading, while majEnCours() is still set:
    // the window applies the set-up to its controls and to the engine.
    std::function<void()> finLecture;

private:
    bool litSignal(const TFichierIni &doc);

    Tgraphe &graphe;
    TreglageFenetre &fenetre;
    QString erreur_;
    bool majEnCours_ = false;
};
