#pragma once

#include "CheminGraduvex.h"
#include "Vie.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>

class TavisEchange;

// What a transfer asks Graduvex to do with what it was just handed.
enum TgenreTransfert {
    gtAjoutePage = 0,     // "CLIP|ADD": the clipboard table as a new page
    gtNouveauFichier = 1, // "CLIP|LOAD": the clipboard table as a new file
    gtAjouteLignes = 2,   // "CLIP|PLUS": rows appended to the current page
    gtFichier = 3,        // "FILE|LOAD(path)": the data file
};

QString macroTransfert(TgenreTransfert genre, const QString &chemin = {});

// Whether the name has an owner on the bus; the bus is asked without blocking.
QCoro::Task<bool> aUnProprietaire(QDBusConnection bus, QString nom);
// True as soon as the name has an owner, false when it still has none after
// delaiMs.
QCoro::Task<bool> attendProprietaire(QDBusConnection bus, QString nom, int delaiMs);

// The client side of the link with Graduvex: one call of ExecuteMacro on
// org.graduvex.Graduvex /ServeurDDE per transfer. Graduvex is started when
// its name has no owner on the bus. Every wait is awaited, so the event loop
// of the program keeps running while Graduvex starts: the window is drawn,
// the acquisition goes on and the clipboard is served. A transfer still
// waiting when the client is destroyed ends as a failure, telling no one.
class TclientGraduvex
{
public:
    static constexpr const char *service = "org.graduvex.Graduvex";
    static constexpr const char *objet = "/ServeurDDE";
    static constexpr const char *interface = "org.graduvex.ServeurItem";

    // The program is looked for once, here. When the desktop has to be asked,
    // the look-up ends in the background and a transfer waits for it.
    explicit TclientGraduvex(TavisEchange &avis,
                             const QDBusConnection &bus = QDBusConnection::sessionBus());
    TclientGraduvex(TavisEchange &avis, const QDBusConnection &bus, TprogrammeGraduvex programme);
    TclientGraduvex(const TclientGraduvex &) = delete;
    TclientGraduvex &operator=(const TclientGraduvex &) = delete;

    // Empty until the look-up has ended.
    const TprogrammeGraduvex &programme() const { return programme_; }
    bool programmeConnu() const { return programmeConnu_; }

    // Graduvex runs when its name has an owner.
    QCoro::Task<bool> GraduvexLance() const;
    // Starts Graduvex when it does not run, then leaves it up to
    // delaiLancement ms to take its name. True when this call started it.
    QCoro::Task<bool> LanceGraduvex();
    // Starts Graduvex if needed, connects (a second time after
    // delaiNouvelEssai ms) and sends the macro of the kind. Failures are
    // told through the avis: "Impossible de lancer Graduvex", "Transfert non
    // exécuté". True only when Graduvex accepted the macro.
    QCoro::Task<bool> EnvoieMacro(TgenreTransfert genre, QString chemin = {});
    // The same with any macro text.
    QCoro::Task<bool> EnvoieMacroTexte(QString macro);

    // Connection attempts of the last transfer (1 or 2).
    int tentatives() const { return tentatives_; }

    int delaiLancement = 2000;   // ms left to a freshly started Graduvex
    int delaiNouvelEssai = 1000; // ms before the second connection attempt
    int delaiReponse = 20000;    // ms for Graduvex's answer

private:
    QCoro::Task<> cherche();
    bool demarre();
    QCoro::Task<bool> ouvre(bool *demarreParCeTransfert);

    TavisEchange &avis_;
    QDBusConnection bus_;
    TprogrammeGraduvex programme_;
    bool programmeConnu_ = false;
    int tentatives_ = 0;
    Tvie vie_;
};
