#pragma once

#include "CheminGraduvex.h"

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

// The client side of the link with Graduvex: one call of ExecuteMacro on
// org.graduvex.Graduvex /ServeurDDE per transfer. Graduvex is started when
// its name has no owner on the bus. The waits block, as the transfers do.
class TclientGraduvex
{
public:
    static constexpr const char *service = "org.graduvex.Graduvex";
    static constexpr const char *objet = "/ServeurDDE";
    static constexpr const char *interface = "org.graduvex.ServeurItem";

    // The program is looked for once, here.
    explicit TclientGraduvex(TavisEchange &avis,
                             const QDBusConnection &bus = QDBusConnection::sessionBus(),
                             const TprogrammeGraduvex &programme = chercheGraduvex());

    const TprogrammeGraduvex &programme() const { return programme_; }

    // Graduvex runs when its name has an owner.
    bool GraduvexLance() const;
    // Starts Graduvex when it does not run, then leaves it delaiLancement ms.
    void LanceGraduvex();
    // Starts Graduvex if needed, connects (a second time after
    // delaiNouvelEssai ms) and sends the macro of the kind. Failures are
    // told through the avis: "Impossible de lancer Graduvex", "Transfert non
    // exécuté". True only when Graduvex accepted the macro.
    bool EnvoieMacro(TgenreTransfert genre, const QString &chemin = {});
    // The same with any macro text.
    bool EnvoieMacroTexte(const QString &macro);

    // Connection attempts of the last transfer (1 or 2).
    int tentatives() const { return tentatives_; }

    int delaiLancement = 2000;   // ms left to a freshly started Graduvex
    int delaiNouvelEssai = 1000; // ms before the second connection attempt
    int delaiReponse = 20000;    // ms for Graduvex's answer

private:
    bool demarre();
    bool ouvre();
    void attend(int ms) const;

    TavisEchange &avis_;
    QDBusConnection bus_;
    TprogrammeGraduvex programme_;
    bool demarreCeTransfert_ = false;
    int tentatives_ = 0;
};
