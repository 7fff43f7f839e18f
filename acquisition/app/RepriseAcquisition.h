#pragma once

// The acquisition under way, kept in a file of the user's state folder so
// that a crash or a power cut loses at most its last second: the set-up (as a
// configuration file holds it), the points shown, the remanence pages and the
// markers. Written atomically, at most once a second while points come and at
// once at each end of sweep or recorded point; removed at a normal exit and
// when the data are erased. The next start offers to restore it.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <functional>

class Tgraphe;
class TconfigTelvo;

class TrepriseAcquisition
{
public:
    TrepriseAcquisition(Tgraphe &graphe, TconfigTelvo &config);

    // $XDG_STATE_HOME/telvonex/ (~/.local/state/telvonex/) + the file's name.
    static QString cheminDefaut();
    // No path: nothing is kept (the program's tests, unless they ask).
    void setChemin(const QString &chemin) { chemin_ = chemin; }
    QString chemin() const { return chemin_; }

    // Points were added or changed: written when a second has passed since
    // the last write (otherwise when it has); when `fin` (a sweep or a
    // recorded point is complete), a quarter of a second.
    void donneesChangees(bool fin);
    // The data are gone: nothing to restore any more.
    void efface();
    bool existe() const;

    // The file as bytes, and back. `lit` applies the set-up through the
    // configuration first (its reading may re-derive the set-up and erase the
    // graph's data), then the data. False, and nothing changed, when the
    // bytes are not a whole recovery file.
    QByteArray octets() const;
    bool lit(const QByteArray &octets);
    // Only the data part (the set-up is left as it is).
    bool litDonnees(const QByteArray &octets);
    QByteArray litFichier() const; // empty when there is none or it cannot be read

    QString erreur() const { return erreur_; }
    std::function<void()> ecrite; // after each write that succeeded

private:
    bool ecrit();

    Tgraphe &graphe;
    TconfigTelvo &config;
    QString chemin_;
    QString erreur_;
    QElapsedTimer derniere;
    QTimer differe; // the write a change within the second waits for
};
