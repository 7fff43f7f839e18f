#pragma once

#include "Voie.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TexpressionTelvo;

// The calculated channel (slot 12): a quantity given by an expression of the
// other channels' symbols, e.g. V2*V1/15.2. Its variables are the active
// channels among the sources, named by their `nom`; the channel recomputes
// its value and its curve on demand and never shows anything itself: a
// refused expression deactivates it and the caller gets the message.
class TvoieCalculee : public Tcourbe
{
public:
    // Slots 0 .. 10 of the layout (inputs and sensor input) may be named.
    static constexpr int NbreSources = 11;
    // Slot j's channel, or nullptr when the connected box has none there
    // (slots above its last analog channel).
    using Sources = std::function<const Tvoie *(int j)>;

    TvoieCalculee();
    ~TvoieCalculee() override;

    // Given once by the owner of the channels; none means no variable.
    void setSources(Sources sources);

    // The three lines of a refused expression.
    static QString MessageErreur();

    // Blanks and control characters are removed, the active sources bound
    // and the expression parsed. Returns an empty text when it is in use,
    // otherwise MessageErreur() and the channel is inactive (the text is
    // kept, for the dialog and the configuration file). An empty text
    // deactivates the channel and returns nothing.
    QString Setexpression(const QString &texte);
    QString Getexpression() const { return Fexpression; }

    // Binds the expression again when the set of active sources or their
    // names changed since the last binding (an input switched off, a capsule
    // unplugged, a channel renamed, a configuration read). Returns the
    // message when the expression names a channel no longer there; the
    // channel is then inactive. Nothing to do for an inactive channel.
    QString Relie();

    // Display range and prefix from Mini/Maxi (ordered first). Bounds that
    // are both 0, not numbers or beyond +-1e30 give the range -5 .. 5.
    void setMinMax();

    // Live value from the sources' ValeurCourante, into ValeurCourante and
    // valeurAff (NaN when the evaluation fails). Binds again first when the
    // sources changed: a refusal is returned as by Relie.
    QString CalcValeur();
    // Curve of the displayed acquisition: point i of vecteurAff from point i
    // of the sources' vecteurAff, for i < N (NaN where the evaluation fails).
    // Binds again first as CalcValeur does.
    QString RecopieC(int N);

    // The expression is kept as read and bound at the next Relie, CalcValeur
    // or RecopieC: while a configuration is read, the sources are not all set.
    void load(const QString &section, const TFichierIni &fichier) override;
    void store(const QString &section, TFichierIni &fichier) const override;

private:
    // Which channel, under which name, fed each slot at the last binding.
    using EtatSources = std::array<std::pair<const Tvoie *, QString>, NbreSources>;
    EtatSources etatSources() const;
    QString lie();

    struct Liaison
    {
        const Tvoie *voie;
        double *cellule;
    };

    Sources Fsources;
    QString Fexpression;
    std::unique_ptr<TexpressionTelvo> Parser;
    std::vector<Liaison> valeurEA; // the sources the expression names
    EtatSources sourcesLiees{};
    bool estLiee = false;
};
