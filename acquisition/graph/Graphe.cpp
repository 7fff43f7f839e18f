/*
 * Holds the graph's curves in voieTelvo, indexed by channel number, and prepares them for drawing.
 * CourantVersAff copies newly acquired values into the display vectors, reworks them for the
 * acquisition mode and the stimulus, recomputes the calculated channel, and asks for a redraw when
 * already drawn points changed. calculeEchelles then lays out the curve area and gives each shown
 * channel a linear mapping, pixel = a × value + b, which drawing and the mouse queries use.
 * changeEchelleY and changeZeroY edit a, b and the Mini/Maxi limits directly. sauvePage keeps
 * complete sweeps as pages, and setOrigineTemps moves the time origin to the trigger.
 */
#include "Graphe.h"

#include "Catalogue.h"
#include "EtatTelvo.h"
#include "SortieBinaire.h"
#include "VoieCalculee.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>

const QColor couleurGrille(128, 128, 128);
const QColor couleurCurseurs[4] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 0),
                                   QColor(0, 0, 255)};
const QChar flecheSynchro[2] = {QChar(0x2193), QChar(0x2191)};

namespace {

// Keeps a point count inside the vectors: −5 gives 0, and anything past IndiceVecteurMax + 1 gives
// that bound.
int bornePoints(int n)
{
    return std::clamp(n, 0, IndiceVecteurMax + 1);
}

// A range that can be mapped: ordered, finite and not empty.
void etendueSure(double &lmin, double &lmax)
{
    // Examples: (NaN, 5) becomes (5, 5) and then (4.5, 5.5); (3, 3) becomes (2.7, 3.3); (0, 0)
    // becomes (−1, 1). A reversed range is swapped. The width test is relative, 1e-12 of |lmax|.
    if (!std::isfinite(lmin) || !std::isfinite(lmax)) {
        if (std::isfinite(lmin))
            lmax = lmin;
        else if (std::isfinite(lmax))
            lmin = lmax;
        else
            lmin = lmax = 0;
    }
    if (lmax < lmin)
        std::swap(lmin, lmax);
    if (lmax - lmin <= std::fabs(lmax) * 1e-12 || !std::isfinite(lmax - lmin)) {
        const double m = (lmin + lmax) / 2;
        const double d = (m != 0 && std::isfinite(m)) ? std::fabs(m) / 10 : 1;
        lmin = m - d;
        lmax = m + d;
        if (!std::isfinite(lmax - lmin)) { // at the edge of the doubles
            lmin = -1e307;
            lmax = 1e307;
        }
    }
}

} // namespace

Tgraphe::Tgraphe(TetatTelvo &etat) : acq(etat.acq), reglages(etat.reglages)
{

    // The layout built here: 0 to 3 are U0–U3 in volts, 4 to 6 are currents I1–I3 of ±0.25 A, 7 to
    // 9 are voltages U1–U3 of ±25 V, 10 is the sensor channel, 11 is X, 12 is the calculated
    // channel and 13 is the time t.
    voieTelvo[13] = std::make_unique<Tcourbe>(13, QStringLiteral("t"), QStringLiteral("s"),
                                              QStringLiteral("Durée"), 13);
    voieTelvo[11] = std::make_unique<Tcourbe>(11, QStringLiteral("X"), QString(), QString(), 11);
    voieTelvo[12] = std::make_unique<TvoieCalculee>();
    // The calculated channel reads the box's channels up to the last input.
    voieCalculee().setSources([this](int j) -> const Tvoie * {
        return j >= 0 && j <= VoieAnaMax ? voieTelvo[std::size_t(j)].get() : nullptr;
    });
    voieTelvo[10] = std::make_unique<TvoieCapteur>();
    for (int i = 0; i <= 3; ++i)
        voieTelvo[std::size_t(i)] = std::make_unique<Tcourbe>(i, QStringLiteral("U%1").arg(i),
                                                              QStringLiteral("V"), QString(), i);
    for (int i = 4; i <= 6; ++i) {
        auto c = std::make_unique<Tcourbe>(i, QStringLiteral("I%1").arg(i - 3), QStringLiteral("A"),
                                           QString(), i + 8);
        c->setMinMax(-0.25, 0.25);
        c->capteur = QStringLiteral("Ampéremètre");
        voieTelvo[std::size_t(i)] = std::move(c);
    }
    for (int i = 7; i <= 9; ++i) {
        auto c = std::make_unique<Tcourbe>(i, QStringLiteral("U%1").arg(i - 6), QStringLiteral("V"),
                                           QString(), i + 1);
        c->setMinMax(-25, 25);
        c->capteur = QStringLiteral("Voltmètre");
        voieTelvo[std::size_t(i)] = std::move(c);
    }
    // Every box channel starts inactive.
    for (int i = 0; i <= 9; ++i)
        voie(i).active = false;

    SortieBinaire = std::make_unique<TsortieBinaire>();

    // A curve in the window colour would not show.
    const QPalette pal = QGuiApplication::palette();
    const QColor fond = pal.color(QPalette::Base);
    for (auto &c : voieTelvo)
        if (c->couleur == fond)
            c->couleur = pal.color(QPalette::Active, QPalette::Highlight);

    // The period label is large and opaque on yellow, without a frame.
    DessinPeriode.hauteur = 8;
    DessinPeriode.avecCadre = false;
    DessinPeriode.isIdentification = false;
    DessinPeriode.isOpaque = true;
    DessinPeriode.couleurFond = QColor(255, 255, 0);
    DessinPeriode.Texte = QStringList{QStringLiteral("période")};
}

Tgraphe::~Tgraphe() = default;

TvoieCapteur &Tgraphe::voieCapteur()
{
    // The cast relies on the constructor having stored a TvoieCapteur at this index; voieCalculee
    // relies in the same way on a TvoieCalculee.
    return static_cast<TvoieCapteur &>(voie(VoieCapteurIndex));
}

TvoieCalculee &Tgraphe::voieCalculee()
{
    return static_cast<TvoieCalculee &>(voie(VoieCalcIndex));
}

// ---------------------------------------------------------------- data

void Tgraphe::CourantVersAff()
{
    const int n = bornePoints(NbreCourant);
    // Points already drawn that change value must be drawn again in full.
    const int communs = std::min(n, bornePoints(NbreAff));
    bool change = n < NbreAff;
    for (int i = 0; i < NbreVoies && !change; ++i) {
        const Tcourbe &c = voie(i);
        if ((c.active || i == voieAbscisse) &&
            !std::equal(c.vecteurCourant.begin(), c.vecteurCourant.begin() + communs,
                        c.vecteurAff.begin()))
            change = true;
    }
    // Every channel is copied, inactive ones included.
    for (auto &c : voieTelvo)
        std::copy_n(c->vecteurCourant.begin(), n, c->vecteurAff.begin());
    NbreAff = n;

    // With a stimulus, the synchro channel is replaced by the output state at each time, scaled by
    // the channel's mean, and the mean is kept as its displayed value.
    if (CapsuleStimul) {
        change = true;
        Tcourbe &s = voie(VoieSynchro);
        if (NbreAff > 0) {
            double somme = 0;
            for (int k = 0; k < NbreAff; ++k)
                somme += s.vecteurAff[std::size_t(k)];
            const double moyenne = somme / NbreAff;
            s.valeurAff = moyenne;
            const Vecteur &t = voie(VoieTemps).vecteurAff;
            for (int k = 0; k < NbreAff; ++k)
                s.vecteurAff[std::size_t(k)] =
                    SortieBinaire->EtatSortie(t[std::size_t(k)]) * moyenne;
        }
    }
    if (acq.modeAcq == maVortan) {
        // Time is rebased on the first sample, and the axis end grows only once 9 points exist.
        // This mode returns early: it always redraws and skips radar smoothing and the calculated
        // channel.
        Tcourbe &t = voie(VoieTemps);
        for (int k = 0; k < NbreAff; ++k)
            t.vecteurAff[std::size_t(k)] = t.vecteurCourant[std::size_t(k)] - t.vecteurCourant[0];
        if (NbreAff >= 9 && t.vecteurAff[std::size_t(NbreAff - 1)] > t.Maxi) {
            t.Maxi = t.vecteurAff[std::size_t(NbreAff - 1)];
            t.MaxiCapteur = t.Maxi;
        }
        invalideTrace();
        return;
    }
    if (acq.modeAcq == maRadar) {
        // Smoothing rewrites channel 0's displayed values, so a redraw is always needed.
        lisseRadar();
        change = true;
    }
    if (voie(VoieCalcIndex).active)
        change = true;
    // RecopieC runs whether or not the channel is active. A non-empty text is a refusal, passed on
    // when a handler is set.
    if (const QString refus = voieCalculee().RecopieC(NbreAff); !refus.isEmpty() && refusCalcul)
        refusCalcul(refus);
    if (change)
        invalideTrace();
}

void Tgraphe::lisseRadar()
{
    const int n = bornePoints(NbreAff);
    if (n < 3) // the end corrections need two differences
        return;
    // Steps no larger than s are kept; the threshold is multiplied by 344 in position mode.
    double s = 0.000125;
    if (reglages.radarPosition)
        s *= 344;
    Vecteur &v = voie(0).vecteurAff;
    Vecteur &d = travail;
    // travail holds the n − 1 differences between neighbours.
    for (int k = 0; k <= n - 2; ++k)
        d[std::size_t(k)] = v[std::size_t(k + 1)] - v[std::size_t(k)];
    for (int k = 1; k <= n - 2; ++k) {
        const std::size_t u = std::size_t(k);
        // A point between two large steps of opposite sign is replaced by its neighbours' mean.
        // Both differences are then updated, so the next point sees the smoothed value: 1, 5, 1
        // becomes 1, 1, 1.
        if (d[u - 1] * d[u] < 0 && std::fabs(d[u - 1]) > s && std::fabs(d[u]) > s) {
            v[u] = (v[u - 1] + v[u + 1]) / 2;
            d[u - 1] = v[u] - v[u - 1];
            d[u] = v[u + 1] - v[u];
        }
    }
    // An end whose own step is large is extrapolated from the next difference inward.
    if (std::fabs(d[std::size_t(n - 2)]) > s)
        v[std::size_t(n - 1)] = v[std::size_t(n - 2)] + d[std::size_t(n - 3)];
    if (std::fabs(d[0]) > s)
        v[0] = v[1] - d[1];
}

void Tgraphe::sauvePage()
{
    // Only a complete sweep, holding as many points as NbreInter, is saved.
    if (NbreAff != NbreInter)
        return;
    const int n = bornePoints(NbreAff);
    // premierePage is the newest page. Past NbrePagesMax it wraps to 1, and nbrePages stops at
    // NbrePagesMax.
    premierePage = premierePage >= NbrePagesMax ? 1 : indicePage(premierePage + 1);
    for (auto &c : voieTelvo)
        std::copy_n(c->vecteurAff.begin(), n, c->oldVecteur[premierePage].begin());
    oldNbre[premierePage] = n;
    if (nbrePages < NbrePagesMax)
        ++nbrePages;
}

void Tgraphe::effaceDonnees()
{
    // Only the counts are reset; the pages' stored vectors stay until overwritten.
    NbreAff = 0;
    premierePage = 0;
    nbrePages = 0;
    invalideTrace();
}

void Tgraphe::setOrigineTemps()
{
    Tcourbe &sync = voie(VoieSynchro);
    Tcourbe &temps = voie(VoieTemps);
    // The low 16 bits of valeurSynchro hold the raw threshold, which is turned into the channel's
    // value.
    const double s = sync.ValeurReal(std::uint16_t(valeurSynchro & 0xFFFF));
    Vecteur &t = temps.vecteurAff;
    const Vecteur &v = sync.vecteurAff;
    const int nInter = std::clamp(NbreInter, 0, IndiceVecteurMax);
    if (preTrig) {
        // The trigger is searched for in the first quarter of the sweep. When rising, samples
        // above the threshold are skipped, then those below, landing on the first one back at or
        // above it. If none is found, the index is 0.
        const int q = nInter / 4;
        int i = 0;
        if (montant) {
            while (i < q && v[std::size_t(i)] > s)
                ++i;
            while (i < q && v[std::size_t(i)] < s)
                ++i;
        } else {
            while (i < q && v[std::size_t(i)] < s)
                ++i;
            while (i < q && v[std::size_t(i)] > s)
                ++i;
        }
        if (i >= q)
            i = 0;
        // Time becomes zero at the trigger: i of 25 and deltat of 0.001 give t[0] = −0.025. Mini
        // and Maxi span the sweep.
        for (int j = 0; j <= nInter; ++j)
            t[std::size_t(j)] = (j - i) * acq.deltat;
        temps.Mini = t[0];
        temps.Maxi = t[std::size_t(nInter)];
    } else {
        // Without pretrigger, the origin moves only when the threshold is below a fiftieth of the
        // sensor's range and the first two values differ.
        if (s >= (sync.MaxiCapteur - sync.MiniCapteur) / 50 || v[0] == v[1])
            return;
        // The first two samples are extrapolated linearly to zero. With t at 0 and 0.01 and values
        // 0.5 and 1.5, tz = −0.005, so every time, beyond the sweep too, gains 0.005. Shifts
        // forward or by more than 4 steps are ignored.
        const double tz = t[0] - v[0] * (t[1] - t[0]) / (v[1] - v[0]);
        if (!std::isfinite(tz))
            return;
        if (tz <= 0 && std::fabs(tz) <= 4 * acq.deltat)
            for (double &x : t)
                x -= tz;
    }
    invalideTrace();
}

void Tgraphe::setSeuilSynchro(double sync)
{
    // The threshold is stored as the channel's raw value, held between 96 and 4000.
    valeurSynchro = std::clamp(int(voie(VoieSynchro).ValeurInt(sync)), 96, 4000);
}

char Tgraphe::VoieSynchroChar() const
{
    // Counts the active channels before the synchro channel, which gives its rank among them: with
    // 0 and 2 active and synchro 3, the rank is 2.
    int n = 0;
    for (int i = 0; i < VoieSynchro && i < NbreVoies; ++i)
        if (voie(i).active)
            ++n;
    return char(n);
}

// ---------------------------------------------------------------- scales

void Tgraphe::mappingOrdonnee(Tcourbe &c, double lmin, double lmax)
{
    etendueSure(lmin, lmax);
    // The top pixel gets lmax and the bottom lmin: top 50, bottom 450 and range 0 to 10 give a =
    // −40 and b = 450.
    c.a = (c.courbeTop - c.courbeBottom) / (lmax - lmin);
    c.b = c.courbeBottom - lmin * c.a;
    c.setDelta(grandAxeY, lmin, lmax);
}

void Tgraphe::numeroteHomonymes()
{
    const int anaMax = std::clamp<int>(VoieAnaMax, 0, VoieCapteurIndex);
    std::array<bool, NbreVoies> renomme{};
    // Both members of each pair of equal active names are marked, then the 1-based channel number
    // is appended: two active U on channels 0 and 2 become U1 and U3.
    for (int i = 0; i <= anaMax; ++i)
        for (int j = i + 1; j <= anaMax; ++j)
            if (voie(i).active && voie(j).active && voie(i).nom == voie(j).nom)
                renomme[std::size_t(i)] = renomme[std::size_t(j)] = true;
    for (int i = 0; i <= anaMax; ++i)
        if (renomme[std::size_t(i)])
            voie(i).nom += QString::number(i + 1);
}

void Tgraphe::compteCourbes()
{
    for (auto &c : voieTelvo)
        c->Yvisible = false;
    NbreCourbe = 0;
    for (int i = 0; i <= std::min<int>(VoieAnaMax, NbreVoies - 1); ++i) {
        Tcourbe &c = voie(i);
        // The counted curves are the active channels up to VoieAnaMax that are neither the
        // abscissa nor synchro, plus the calculated channel when active.
        c.Yvisible = c.active && i != voieAbscisse && !c.isSynchro();
        if (c.Yvisible)
            ++NbreCourbe;
    }
    Tcourbe &calc = voie(VoieCalcIndex);
    calc.Yvisible = calc.active;
    if (calc.active)
        ++NbreCourbe;
}

void Tgraphe::calculeEchelles()
{
    compteCourbes();
    const int anaMax = std::min<int>(VoieAnaMax, NbreVoies - 1);

    // With no curve counted, the stacked view still has one band.
    const int nb = AnalyseurLogique ? std::max(NbreCourbe, 1) : 1;
    const int W = LimiteFenetre.largeur();
    const int H = LimiteFenetre.hauteur();
    // Axes need room measured in characters: with HautCarac 15 and 3 bands, the Y axis shows only
    // when H exceeds 225, and its large form past 450.
    avecAxeY = H > 5 * HautCarac * nb;
    avecAxeX = W > 20 * LargCarac;
    grandAxeY = H > 10 * HautCarac * nb;
    grandAxeX = W > 40 * LargCarac;

    LimiteCourbe = LimiteFenetre;
    LimiteCourbe.Left += Marge;
    LimiteCourbe.Bottom -= Marge;
    if (!AnalyseurLogique)
        LimiteCourbe.Top += Marge;
    if (avecAxeY) {
        LimiteCourbe.Left += 4 * LargCarac;
        if (!AnalyseurLogique)
            LimiteCourbe.Top += HautCarac;
    }
    if (avecAxeX)
        LimiteCourbe.Bottom -= HautCarac;

    if (AnalyseurLogique) {
        // With Top 0, Bottom 310, 3 bands and Marge 10, w is 93, and band k starts at 93k + 10(k +
        // 1).
        const int w = (LimiteCourbe.Bottom - LimiteCourbe.Top) / nb - Marge;
        int k = 0;
        for (int i = 0; i < NbreVoies; ++i) {
            Tcourbe &c = voie(i);
            if (!c.active || i == voieAbscisse)
                continue;
            c.courbeTop = LimiteCourbe.Top + k * w + (k + 1) * Marge;
            c.courbeBottom = c.courbeTop + w;
            ++k;
        }
    } else {
        for (int i = 0; i < NbreVoies; ++i) {
            Tcourbe &c = voie(i);
            if (c.active && i != voieAbscisse) {
                c.courbeTop = LimiteCourbe.Top;
                c.courbeBottom = LimiteCourbe.Bottom;
            }
        }
    }

    Tcourbe &X = voie(voieAbscisse);
    {
        double lmin = X.Mini, lmax = X.Maxi;
        etendueSure(lmin, lmax);
        // The abscissa grows to the right from LimiteCourbe.Left at lmin.
        X.a = (LimiteCourbe.Right - LimiteCourbe.Left) / (lmax - lmin);
        X.b = LimiteCourbe.Left - lmin * X.a;
        X.setDelta(grandAxeX, lmin, lmax);
    }

    for (int i = 0; i <= anaMax; ++i) {
        Tcourbe &c = voie(i);
        if (!c.active || i == voieAbscisse)
            continue;
        double lmax = c.Maxi, lmin = c.Mini;
        double trMin, trMax;
        // Frequency channels start at 0; while Maxi is below the sensor's maximum, it grows to the
        // data's highest value.
        if (c.utilisationEF == fFrequence) {
            if (c.Maxi < c.MaxiCapteur) {
                c.chercheMinmax(NbreAff, trMin, trMax);
                if (trMax > c.Maxi)
                    c.Maxi = trMax;
            }
            lmax = c.Maxi;
            lmin = 0;
            // With automatic zoom and more than 16 points, the range becomes the data's own
            // extremes.
            if (loupeAuto && NbreAff > 16)
                c.chercheMinmax(NbreAff, lmin, lmax);
        } else if (!c.Capsule || c.Capsule->casParticulier != cVortan) {
            c.Maxi = std::min(c.Maxi, c.MaxiCapteur);
            c.Mini = std::max(c.Mini, c.MiniCapteur);
            if (c.Maxi < c.MaxiCapteur || c.Mini > c.MiniCapteur) {
                c.chercheMinmax(NbreAff, trMin, trMax);
                if (trMax > c.Maxi)
                    c.Maxi = trMax;
                if (trMin < c.Mini)
                    c.Mini = (c.positif && trMin <= 0) ? 0 : trMin;
            }
            lmax = c.Maxi;
            lmin = c.Mini;
            if (loupeAuto && NbreAff > 16)
                c.chercheMinmax(NbreAff, lmin, lmax);
        }
        // In the analyser view, a positive channel starting at 0 gets a little room below it: lmax
        // 10 gives lmin −0.4.
        if (AnalyseurLogique && c.positif && lmin == 0)
            lmin = -lmax / 25;
        mappingOrdonnee(c, lmin, lmax);
    }
    // These two channels keep their own limits, with no search through the data.
    for (int i : {int(VoieCalcIndex), int(VoieCapteurIndex)}) {
        Tcourbe &c = voie(i);
        if (c.active)
            mappingOrdonnee(c, c.Mini, c.Maxi);
    }
}

// ---------------------------------------------------------------- mouse queries

indiceVoie Tgraphe::isAxeY(int x, int y) const
{
    // Only the margin left of the curve area, between its top and bottom, counts as a Y axis. In
    // the analyser view, the band under y names the channel.
    if (!(LimiteCourbe.Top < y && y < LimiteCourbe.Bottom && 0 < x && x < LimiteCourbe.Left))
        return VoieAucune;
    if (!AnalyseurLogique)
        return voieYprinc;
    indiceVoie trouve = VoieAucune;
    for (int i = 0; i <= std::min<int>(VoieAnaMax, NbreVoies - 1); ++i) {
        const Tcourbe &c = voie(i);
        if (c.active && i != voieAbscisse && c.courbeTop < y && y < c.courbeBottom)
            trouve = indiceVoie(i);
    }
    return trouve;
}

bool Tgraphe::isZeroY(int, int y, indiceVoie v) const
{
    // b is the pixel of value 0; a y within 8 pixels of it counts as on it.
    return std::fabs(y - voie(v).b) < 8;
}

bool Tgraphe::changeEchelleY(int ynew, int yold, indiceVoie v)
{
    Tcourbe &c = voie(v);
    if (std::abs(ynew - yold) < 9)
        return false;
    // The scale changes by the ratio of distances from the zero line, so the value under yold
    // moves to ynew: b 300, yold 200 and ynew 250 halve a and double the shown range.
    const double dNew = ynew - c.b, dOld = yold - c.b;
    if (!(dNew * dOld > 0)) // not strictly on the same side of the zero
        return false;
    c.a = c.a * dNew / dOld;
    // The limits are read back from the curve's pixel bounds.
    c.Maxi = (c.courbeTop - c.b) / c.a;
    c.Mini = (c.courbeBottom - c.b) / c.a;
    if (c.positif && c.Mini < 0)
        c.Mini = 0;
    return true;
}

bool Tgraphe::changeZeroY(int ynew, int yold, indiceVoie v)
{
    Tcourbe &c = voie(v);
    // Moves of 8 pixels or less are ignored. Otherwise the zero line shifts by the move, and the
    // limits follow.
    if (std::abs(ynew - yold) <= 8)
        return false;
    c.b = c.b + ynew - yold;
    c.Maxi = (c.courbeTop - c.b) / c.a;
    c.Mini = (c.courbeBottom - c.b) / c.a;
    if (c.positif && c.Mini < 0)
        c.Mini = 0;
    return true;
}
