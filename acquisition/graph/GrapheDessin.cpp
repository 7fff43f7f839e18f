// Painting of the graph model: axes, grid, curves, pages, trigger level,
// period label.

#include "Graphe.h"
#include "Periode.h"

#include "EtatTelvo.h"
#include "Unite.h"
#include "VoieCalculee.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Graduation loops add the step in single precision; a step too small to
// move the sum, or a huge count of steps, must still end the loop.
constexpr int MaxGraduations = 1000;

} // namespace

// ---------------------------------------------------------------- canvas state

void Tgraphe::appliquePen()
{
    // Changes to `pen` reach the painter only through this call. Canvas must be set.
    Canvas->setPen(pen);
}

void Tgraphe::couleurPen(const QColor &c)
{
    pen.setColor(c);
    appliquePen();
}

void Tgraphe::penDefault()
{
    // The colour is left as it is. Only style, width, caps and join are reset. The width is 3
    // while printing, else 1.
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(impressionEnCours ? 3 : 1);
    // Thin lines leave out their last pixel; wide ones have round ends and
    // bevelled corners (round corners cost twice as much to smooth).
    pen.setCapStyle(impressionEnCours ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    // Without a canvas only the stored pen changes.
    if (Canvas)
        appliquePen();
}

void Tgraphe::SetHauteurFonte(int H)
{
    int dpi = 96;
    if (Canvas && Canvas->device() && Canvas->device()->logicalDpiY() > 0)
        dpi = Canvas->device()->logicalDpiY();
    // A pixel height is turned into an even point size from 8 to 16 (20 while printing). Example:
    // a 600-pixel window gives H=20 in Draw, and at 96 dpi 20*72/96=15, which rounds down to 14
    // points.
    int taille = (H * 72) / dpi;
    taille = 2 * (taille / 2);
    if (taille <= 8)
        taille = 8;
    taille = std::min(taille, impressionEnCours ? 20 : 16);
    fonte = QFont(QStringLiteral("Calibri"));
    fonte.setPointSize(taille);
    // The metrics are taken for the target device, so HautCarac, LargCarac and Marge (half the
    // width of "A") fit the surface being drawn.
    const QFontMetrics fm(fonte, Canvas ? Canvas->device() : nullptr);
    HautCarac = fm.height();
    LargCarac = fm.horizontalAdvance(QLatin1Char('A'));
    Marge = LargCarac / 2;
    if (Canvas)
        Canvas->setFont(fonte);
}

void Tgraphe::Segment(int x1, int y1, int x2, int y2)
{
    Canvas->drawLine(x1, y1, x2, y2);
}

// Text at (x, y) with the current alignment, in the font colour.
void Tgraphe::texte(int x, int y, const QString &t)
{
    const QFontMetrics fm = Canvas->fontMetrics();
    const int x0 = alignCentre ? x - fm.horizontalAdvance(t) / 2 : x;
    // alignBas puts the text's descent on y, with the text above it. Otherwise the text's ascent
    // hangs below y.
    const int base = alignBas ? y - fm.descent() : y + fm.ascent();
    Canvas->setPen(QPen(couleurTexte));
    Canvas->drawText(x0, base, t);
    // The text is drawn with a pen in the text colour. The stored pen is then put back, so it must
    // be current.
    appliquePen();
}

// ---------------------------------------------------------------- Draw

void Tgraphe::Draw(QPainter &p, const QRect &fenetre)
{
    QPainter *ancien = Canvas;
    Canvas = &p;
    // LimiteFenetre keeps the new rectangle after the call. Only Canvas is restored.
    LimiteFenetre = Trect::depuis(fenetre);
    Draw();
    Canvas = ancien;
}

void Tgraphe::Draw()
{
    if (!Canvas)
        return;
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, impressionEnCours);
    Canvas->setBrush(Qt::NoBrush);
    Canvas->setBackgroundMode(Qt::TransparentMode);
    // The font is sized before the axes, whose ticks, arrows and labels use Marge, LargCarac and
    // HautCarac.
    SetHauteurFonte(LimiteFenetre.hauteur() / 30);
    pen.setColor(voie(VoieTemps).couleur);
    penDefault();

    calculeEchelles();
    traceAxes();
    // The whole picture is repainted, so the next TraceCourbes must draw every point and not only
    // the added ones.
    invalideTrace();
    TraceCourbes();

    // Empty texts are dropped from the drawings.
    std::erase_if(Dessins, [](const std::unique_ptr<Tdessin> &d) {
        return d->isTexte && !d->isIdentification &&
               std::all_of(d->Texte.cbegin(), d->Texte.cend(),
                           [](const QString &l) { return l.isEmpty(); });
    });
    for (auto &d : Dessins)
        d->Draw(*this);

    // The period label needs time mode and more than 16 displayed points.
    if (affichagePeriode != aNone && acq.modeAcq == maTemps && NbreAff > 16)
        mesurePeriode();

    // The cursors are drawn over this picture (TraceCurseurs); they stay on
    // the plotting area whatever its new size.
    if (curseursActifs)
        VerifCurseurs();
    // Markers are drawn last, over the curves and drawings.
    for (auto &r : ListeRepere)
        TraceRepere(*r);
    Canvas->restore();
}

// ---------------------------------------------------------------- axes

void Tgraphe::traceAxes()
{
    const Tcourbe &X = voie(voieAbscisse);
    couleurTexte = X.couleur;
    // Axis texts and lines start in the abscissa channel's colour.
    couleurPen(X.couleur);

    // The principal ordinate is the first channel with a curve, or 0 when there is none. In
    // threshold trigger mode the trigger channel takes its place.
    voieYprinc = 0;
    for (int i = 0; i < NbreVoies; ++i)
        if (voie(i).Yvisible) {
            voieYprinc = indiceVoie(i);
            break;
        }
    if (acq.modeAcq == maTemps && acq.modeSynchro == msSeuil)
        voieYprinc = VoieSynchro;

    if (avecAxeX)
        traceAxeX();

    auto ordonnee = [this](Tcourbe &c) {
        if (avecAxeY)
            traceAxeY(c);
        else
            traceZeroY(c);
    };
    // In logic-analyser mode each active channel other than the abscissa gets its own ordinate. A
    // trigger channel is left out unless the mode is time and the frequency is shown.
    if (AnalyseurLogique) {
        for (int i = 0; i < NbreVoies; ++i) {
            Tcourbe &c = voie(i);
            if (!c.active || i == voieAbscisse)
                continue;
            if (c.isSynchro() && !(acq.modeAcq == maTemps && avecFrequence))
                continue;
            ordonnee(c);
        }
    } else {
        ordonnee(voie(voieYprinc));
    }
    // Alignment is reset so that later texts start top-left.
    alignCentre = false;
    alignBas = false;
}

void Tgraphe::traceAxeX()
{
    const Tcourbe &c = voie(voieAbscisse);
    const int M = Marge;
    const int R = LimiteFenetre.Right;
    const int yAxe = LimiteCourbe.Bottom;
    const int xAxeY = LimiteCourbe.Left;
    const int xLabelMax = LimiteFenetre.Right - 2 * LargCarac;
    // acc is single precision, and that is why MaxGraduations bounds the loop.
    float acc = float(c.pointDebut);

    const int x0 = c.XWindow(0);
    // Zero gets a line only when it falls strictly inside the plotting area. The line is dashed
    // here and drawn again dotted after the graduations.
    const bool zeroDedans = LimiteCourbe.Left < x0 && x0 < LimiteCourbe.Right;
    if (zeroDedans) {
        pen.setStyle(Qt::DashLine);
        pen.setWidth(1);
        appliquePen();
        Segment(x0, LimiteCourbe.Bottom, x0, LimiteCourbe.Top);
        penDefault();
    }
    // The axis spans the whole window width at the bottom of the curves. Its arrowhead is 3*Marge
    // long.
    Segment(LimiteFenetre.Left, yAxe, R, yAxe);
    Segment(R - 3 * M, yAxe + M, R, yAxe);
    Segment(R - 3 * M, yAxe - M, R, yAxe);
    alignCentre = true;
    alignBas = false;

    // With the grid on, the ticks become dotted full-height lines in the grid colour. Otherwise
    // each tick reaches Marge below the axis.
    if (quadrillage) {
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        pen.setColor(couleurGrille);
        appliquePen();
    }
    const double etendue = c.Maxi - c.Mini;
    for (int n = 0; n < MaxGraduations; ++n) {
        const int x = c.XWindow(acc);
        if (LimiteCourbe.Left < x && x < LimiteCourbe.Right) {
            if (quadrillage)
                Segment(x, LimiteCourbe.Top, x, LimiteCourbe.Bottom);
            else
                Segment(x, yAxe, x, yAxe + M);
            // A label is skipped near the left edge, within two characters of the right edge, or
            // within Marge of the Y axis.
            if (LimiteCourbe.Left + M < x && x < xLabelMax && std::abs(x - xAxeY) > M) {
                // A value within 1% of the range prints as 0. Example: range 10, acc=3e-5 gives 0,
                // so float residue never shows as a tiny number.
                if (std::fabs(acc) < etendue / 100)
                    acc = 0;
                texte(x, yAxe + M, c.FormatAxe(acc / c.exposant));
            }
        }
        const float suivant = float(acc + c.deltaAxe);
        // The loop ends when the float sum no longer grows or reaches Maxi.
        if (!(suivant > acc) || !(suivant < c.Maxi))
            break;
        acc = suivant;
    }
    penDefault();
    alignCentre = false;
    alignBas = false;
    // The axis name goes at the left, under the axis.
    texte(LimiteFenetre.Left + M, yAxe + M, c.NomAxe(c.exposant));
    if (zeroDedans) {
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        appliquePen();
        Segment(x0, LimiteCourbe.Bottom, x0, LimiteCourbe.Top);
        penDefault();
    }
}

void Tgraphe::traceAxeY(Tcourbe &c)
{
    const int M = Marge;
    const int xAxeY = LimiteCourbe.Left;
    const int yAxe = LimiteCourbe.Bottom;
    couleurTexte = c.couleur;
    couleurPen(c.couleur);
    float acc = float(c.pointDebut);

    const int y0 = c.XWindow(0);
    // The zero line is drawn only inside this channel's own band, courbeTop..courbeBottom, which
    // can be a slice of the area in logic-analyser mode.
    if (c.courbeTop < y0 && y0 < c.courbeBottom) {
        pen.setStyle(Qt::DashLine);
        pen.setWidth(1);
        appliquePen();
        Segment(LimiteCourbe.Left, y0, LimiteCourbe.Right, y0);
        penDefault();
    }
    Segment(xAxeY, c.courbeBottom, xAxeY, c.courbeTop);
    Segment(xAxeY - M, c.courbeTop + 3 * M, xAxeY, c.courbeTop);
    Segment(xAxeY + M, c.courbeTop + 3 * M, xAxeY, c.courbeTop);
    alignCentre = false;
    alignBas = true;

    if (quadrillage) {
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        pen.setColor(couleurGrille);
        appliquePen();
    }
    const double etendue = c.Maxi - c.Mini;
    // In logic-analyser mode the labels start one text height lower, leaving room for the channel
    // name at the top of the band.
    const int hautLabel = c.courbeTop + M + (AnalyseurLogique ? HautCarac : 0);
    for (int n = 0; n < MaxGraduations; ++n) {
        const int y = c.XWindow(acc);
        if (c.courbeTop <= y && y <= c.courbeBottom) {
            if (quadrillage)
                Segment(LimiteCourbe.Left, y, LimiteCourbe.Right, y);
            else
                Segment(xAxeY, y, xAxeY + M, y);
            if (hautLabel < y && y <= c.courbeBottom - M && std::abs(y - yAxe) > M) {
                // The Y axis snaps to 0 at 0.1% of the range, a tenth of the X axis threshold.
                if (std::fabs(acc) < etendue / 1000)
                    acc = 0;
                texte(LimiteFenetre.Left + M, y + M, c.FormatAxe(acc / c.exposant));
            }
        }
        const float suivant = float(acc + c.deltaAxe);
        if (!(suivant > acc) || !(suivant < c.Maxi))
            break;
        acc = suivant;
    }
    penDefault();
    alignCentre = false;
    alignBas = false;
    // With several logic-analyser bands, each name sits at its band's top. Otherwise the name sits
    // at the top of the window.
    const int yNom = (AnalyseurLogique && NbreCourbe > 1) ? c.courbeTop : LimiteFenetre.Top + M;
    texte(LimiteCourbe.Left + LargCarac, yNom, c.NomAxe(c.exposant));
}

void Tgraphe::traceZeroY(const Tcourbe &c)
{
    const int y0 = c.XWindow(0);
    // Unlike traceAxeY, the band edges count as inside here.
    if (c.courbeTop <= y0 && y0 <= c.courbeBottom) {
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        appliquePen();
        Segment(LimiteCourbe.Left, y0, LimiteCourbe.Right, y0);
        penDefault();
    }
}

// ---------------------------------------------------------------- curves

void Tgraphe::invalideTrace()
{
    traceValide = false;
}

std::vector<double> Tgraphe::signatureTrace() const
{
    // Everything that moves a point or changes its look goes in: each channel's a, b and active
    // state, then area, style, pages, modes and trigger. Any difference from the last call forces
    // a full redraw.
    std::vector<double> s;
    s.reserve(3 * NbreVoies + 16);
    for (const auto &c : voieTelvo) {
        s.push_back(c->a);
        s.push_back(c->b);
        s.push_back(c->active ? 1 : 0);
    }
    for (double v :
         {double(LimiteCourbe.Left), double(LimiteCourbe.Top), double(LimiteCourbe.Right),
          double(LimiteCourbe.Bottom), double(traceLigne), double(traceMotif), double(dimPoint),
          double(reglages.remanence), double(nbrePages), double(premierePage),
          double(impressionEnCours), double(acq.modeAcq), double(acq.modeSynchro),
          double(voieAbscisse), double(VoieSynchro), double(CapsuleCardiaque),
          double(valeurSynchro), double(montant)})
        s.push_back(v);
    return s;
}

void Tgraphe::TraceCourbes(QPainter &p)
{
    QPainter *ancien = Canvas;
    Canvas = &p;
    // The painter gets the graph's antialiasing, font and default pen for this call only. Canvas
    // goes back afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, impressionEnCours);
    p.setFont(fonte);
    penDefault();
    TraceCourbes();
    p.restore();
    Canvas = ancien;
}

void Tgraphe::appliqueModeTrace()
{
    // An explicit mode wins. In auto mode, time acquisition draws lines and keyboard or point
    // acquisition draws markers. Any other acquisition mode keeps the previous values.
    if (modeTrace != mtAuto) {
        traceLigne = modeTrace == mtLigne || modeTrace == mtMotifLigne;
        traceMotif = modeTrace == mtMotif || modeTrace == mtMotifLigne;
    } else if (acq.modeAcq == maTemps) {
        traceLigne = true;
        traceMotif = false;
    } else if (acq.modeAcq == maClavier || acq.modeAcq == maPoint) {
        traceLigne = false;
        traceMotif = true;
    }
}

void Tgraphe::TraceCourbes()
{
    // This must run before the signature is taken, because traceLigne and traceMotif are part of
    // it.
    appliqueModeTrace();

    // Over a picture this object drew with the same mapping and style, only
    // the points added since are drawn: the same pixels as drawing them all.
    std::vector<double> sig = signatureTrace();
    const void *surface = Canvas->device();
    // Points are added only when the previous call completed with the same device and signature,
    // and the count has not dropped. A new sweep with fewer points redraws everything.
    const bool ajout =
        traceValide && surface == surfaceTrace && sig == sigTrace && NbreAff >= nbreTrace;
    const int debut = ajout ? nbreTrace : 0;

    for (int i = 0; i < NbreVoies; ++i)
        if (voie(i).active && i != voieAbscisse)
            traceVoie(i, debut, !ajout);

    if (acq.modeAcq == maTemps && acq.modeSynchro == msSeuil) {
        const Tcourbe &c = voie(VoieSynchro);
        // The low 16 bits of valeurSynchro are the raw level, turned into a value by ValeurReal.
        // The line starts 16 pixels left of the area, where the arrow goes.
        const int y = c.XWindow(c.ValeurReal(std::uint16_t(valeurSynchro & 0xFFFF)));
        if (y != -1) {
            pen.setStyle(Qt::DashDotLine);
            pen.setWidth(1);
            pen.setColor(c.couleur);
            appliquePen();
            Segment(LimiteCourbe.Left - 16, y, LimiteCourbe.Right, y);
        }
        // The arrow is left of the curves: on a picture that has it already,
        // writing it again would only thicken its smoothed edges.
        if (y != -1 && !ajout) {
            Canvas->setBrush(Qt::NoBrush);
            const QFont ancienne = Canvas->font();
            QFont f(QStringLiteral("Calibri"));
            f.setPointSize(fonte.pointSize());
            Canvas->setFont(f);
            couleurTexte = c.couleur;
            const bool c0 = alignCentre, b0 = alignBas;
            alignCentre = alignBas = false;
            // montant selects flecheSynchro[1], else [0].
            texte(LimiteCourbe.Left - 16, y - 8, QString(flecheSynchro[montant ? 1 : 0]));
            alignCentre = c0;
            alignBas = b0;
            Canvas->setFont(ancienne);
        }
        penDefault();
    }

    // The state is kept so that the next call can tell whether only new points need drawing.
    traceValide = true;
    surfaceTrace = surface;
    sigTrace = std::move(sig);
    nbreTrace = NbreAff;
}

// Pictures in pixels (screen, image) against pages (printer, PDF, SVG).
bool Tgraphe::surImage() const
{
    const QPaintEngine *moteur = Canvas->paintEngine();
    // A painter without an engine is taken as a picture.
    return !moteur || moteur->type() == QPaintEngine::Raster;
}

// Wide smoothed lines are much faster to fill in short runs; a page keeps
// each line whole.
bool Tgraphe::enMorceaux(int largeur) const
{
    return largeur > 1 && Canvas->testRenderHint(QPainter::Antialiasing) && surImage();
}

// A picture gets every pixel. On a page, where every point costs bytes and
// time, a point may be 1/1200 inch off its line: far below what shows.
double Tgraphe::toleranceTrace() const
{
    if (surImage())
        return 0;
    const QPaintDevice *d = Canvas->device();
    // Example: a 1200-dpi page gives 1 device unit, and 300 dpi gives 0.25. An unknown dpi is
    // taken as 1200.
    const int dpi = d && d->logicalDpiX() > 0 ? d->logicalDpiX() : 1200;
    return dpi / 1200.0;
}

void Tgraphe::traceVoie(int i, int debut, bool avecPages)
{
    Tcourbe &c = voie(i);
    const Tcourbe &X = voie(voieAbscisse);
    const int largeurDefaut = impressionEnCours ? 3 : 1;

    // A stimulus capsule gets a dashed line at the trigger channel's current value. It is drawn
    // before the check below, which can skip the curve.
    if (CapsuleStimul && i == VoieSynchro) {
        const int y = c.XWindow(c.ValeurCourante);
        if (y != -1) {
            pen.setStyle(Qt::DashLine);
            pen.setWidth(1);
            pen.setColor(c.couleur);
            appliquePen();
            Segment(LimiteCourbe.Left, y, LimiteCourbe.Right, y);
            penDefault();
        }
    }
    // With edge triggering in time mode, the trigger channel gets no curve when channel 0 is a
    // trigger channel.
    if (acq.modeSynchro == msFront && acq.modeAcq == maTemps && i == VoieSynchro &&
        voie(0).isSynchro())
        return;

    int largeur = largeurDefaut;
    // With remanence and stored pages, the old sweeps go under the curve, and the current curve is
    // widened to 3.
    if (reglages.remanence && acq.modeAcq == maTemps && nbrePages > 0 && premierePage > 0) {
        if (avecPages)
            for (int k = 1; k <= nbrePages; ++k)
                tracePage(i, k);
        if (NbreAff > 0)
            largeur = 3; // the current curve stands out
    }
    // n is kept within the vector. Nothing is drawn when it is 0.
    const int n = std::clamp(NbreAff, 0, IndiceVecteurMax + 1);
    if (n == 0) {
        penDefault();
        return;
    }
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(largeur);
    pen.setColor(c.couleur);
    // Round ends join the pieces of a wide line drawn in runs.
    pen.setCapStyle(largeur > 1 ? Qt::RoundCap : Qt::FlatCap);
    appliquePen();

    if (traceLigne) {
        // Added points: start again from the last point of the column before
        // the one already reached, so that its joins come out as in one line.
        int k0 = 0;
        // Example: debut=100, with points 95..99 in one column. k0 goes from 99 down to 95, then
        // to 94, the last point of the column before, and drawing restarts there.
        if (debut > 0) {
            k0 = std::min(debut, n) - 1;
            const int colonne = X.XWindow(X.vecteurAff[std::size_t(k0)]);
            while (k0 > 0 && X.XWindow(X.vecteurAff[std::size_t(k0 - 1)]) == colonne)
                --k0;
            if (k0 > 0)
                --k0;
        }
        traceur.debut(Canvas, enMorceaux(largeur), toleranceTrace());
        for (int k = k0; k < n; ++k)
            traceur.point(X.XWindow(X.vecteurAff[std::size_t(k)]),
                          c.XWindow(c.vecteurAff[std::size_t(k)]));
        traceur.fin();
    }
    if (traceMotif) {
        Canvas->setBrush(c.couleur);
        int xPrec = -2, yPrec = -2;
        // Markers resume exactly at debut: each one stands alone, so no overlap is needed.
        for (int k = debut; k < n; ++k) {
            const int x = X.XWindow(X.vecteurAff[std::size_t(k)]);
            const int y = c.XWindow(c.vecteurAff[std::size_t(k)]);
            if (x == -1 || y == -1 || (x == xPrec && y == yPrec))
                continue; // a marker drawn again on itself changes nothing
            xPrec = x;
            yPrec = y;
            if (dimPoint != 0)
                TraceMotifs(x, y, c.Motif);
            else
                Canvas->drawPoint(x, y);
        }
        Canvas->setBrush(Qt::NoBrush);
    }
    // A cardiac capsule adds red bars from value 0 to 20 on the trigger channel's scale, at each
    // abscissa in VecteurCardiaque.
    if (CapsuleCardiaque && i == VoieSynchro) {
        penDefault();
        couleurPen(QColor(255, 0, 0));
        const int y1 = c.XWindow(0), y2 = c.XWindow(20);
        for (int k = debut; k < n; ++k) {
            const int x = X.XWindow(VecteurCardiaque[std::size_t(k)]);
            if (x != -1)
                Segment(x, y1, x, y2);
        }
    }
    penDefault();
}

void Tgraphe::tracePage(int i, int k)
{
    const Tcourbe &c = voie(i);
    const Tcourbe &X = voie(voieAbscisse);
    // n is the page's age from premierePage. A negative difference becomes 15-n. Example:
    // premierePage=3, k=5 gives -2, then 17.
    int n = premierePage - k;
    if (n < 0)
        n = 15 - n;
    // Older ages are lightened by 64, 128, 192 or 256 per component, capped at 255. The style
    // changes every 4 ages. Example: n=17 lightens by 128 and is drawn dash-dot-dot. Ages 20..23
    // get NoPen and are skipped.
    const int eclaircit = 64 * ((n % 4) + 1);
    const QColor coul(std::min(c.couleur.red() + eclaircit, 255),
                      std::min(c.couleur.green() + eclaircit, 255),
                      std::min(c.couleur.blue() + eclaircit, 255));
    static const Qt::PenStyle styles[8] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                           Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                           Qt::SolidLine,   Qt::SolidLine};
    const Qt::PenStyle style = styles[std::min(n / 4, 7)];
    if (style == Qt::NoPen)
        return;
    pen.setColor(coul);
    pen.setStyle(style);
    appliquePen();
    // The page's own point count is clamped to the vector size.
    const int nb = std::clamp(oldNbre[std::size_t(k)], 0, IndiceVecteurMax + 1);
    const Vecteur &vx = X.oldVecteur[std::size_t(k)];
    const Vecteur &vy = c.oldVecteur[std::size_t(k)];
    traceur.debut(Canvas, enMorceaux(pen.width()), toleranceTrace());
    for (int j = 0; j < nb; ++j)
        traceur.point(X.XWindow(vx[std::size_t(j)]), c.XWindow(vy[std::size_t(j)]));
    traceur.fin();
    // The pen goes back to a solid line for the current curve.
    pen.setStyle(Qt::SolidLine);
    appliquePen();
}

void Tgraphe::TraceMotifs(int xi, int yi, Tmotif motif, int taille)
{
    // d is the half-size, so a circle or square fills a 2d box around the point. Circle and square
    // use the current brush, which traceVoie sets to the channel colour.
    const int d = taille < 0 ? dimPoint : taille;
    switch (motif) {
    case mCroix:
        Segment(xi - d, yi, xi + d, yi);
        Segment(xi, yi - d, xi, yi + d);
        break;
    case mCroixDiag:
        Segment(xi - d, yi - d, xi + d, yi + d);
        Segment(xi + d, yi - d, xi - d, yi + d);
        break;
    case mCercle:
        Canvas->drawEllipse(QRect(xi - d, yi - d, 2 * d, 2 * d));
        break;
    case mCarre:
        Canvas->drawRect(QRect(xi - d, yi - d, 2 * d, 2 * d));
        break;
    case mLosange: {
        // The diamond is a polyline closed by repeating its first point.
        const QPoint p[5] = {{xi - d, yi}, {xi, yi - d}, {xi + d, yi}, {xi, yi + d}, {xi - d, yi}};
        Canvas->drawPolyline(p, 5);
        break;
    }
    }
}

void Tgraphe::TracePoint(QPainter &p, int v)
{
    if (v < 0 || v >= NbreVoies)
        return;
    QPainter *ancien = Canvas;
    Canvas = &p;
    p.save();
    const Tcourbe &c = voie(v);
    const Tcourbe &X = voie(voieAbscisse);
    penDefault();
    couleurPen(c.couleur);
    p.setBrush(c.couleur);
    // A single marker is drawn at the current displayed values, whatever traceMotif says. dimPoint
    // 0 draws one pixel.
    const int x = X.XWindow(X.valeurAff);
    const int y = c.XWindow(c.valeurAff);
    if (x != -1 && y != -1) {
        if (dimPoint != 0)
            TraceMotifs(x, y, c.Motif);
        else
            p.drawPoint(x, y);
    }
    p.restore();
    Canvas = ancien;
}

// ---------------------------------------------------------------- period label

void Tgraphe::mesurePeriode()
{
    int iv = -1;
    // The first active channel from 0 to VoieAnaMax is measured. Unlike GetCurseurs, this search
    // does not skip the abscissa.
    for (int i = 0; i <= std::min<int>(VoieAnaMax, NbreVoies - 1); ++i)
        if (voie(i).active) {
            iv = i;
            break;
        }
    if (iv < 0)
        return;
    Tcourbe &c = voie(iv);
    DessinPeriode.pen.setColor(c.couleur);
    const Vecteur &v = c.vecteurAff;
    const int n = std::clamp(NbreAff, 0, IndiceVecteurMax + 1);
    if (n < 2)
        return;

    // The channel's extremes are stored over the displayed points only.
    c.valeurMax = *std::max_element(v.begin(), v.begin() + n);
    c.valeurMin = *std::min_element(v.begin(), v.begin() + n);
    // Whole periods only, crossings placed between samples: a partial sweep
    // or a few samples a period would otherwise give a wrong period.
    const Tcourbe &t = voie(VoieTemps);
    const std::optional<TmesurePeriode> p = ::mesurePeriode(v.data(), t.vecteurAff.data(), n);
    // With no measured period, the label keeps its previous text and is not drawn.
    if (!p)
        return;
    c.indexZero1 = p->premier;
    c.indexZero2 = p->dernier;
    const double T = p->T;
    // Texte[0] is written below, so a first line is made sure to exist.
    if (DessinPeriode.Texte.isEmpty())
        DessinPeriode.Texte.append(QString());
    // A period of 0 shows as "?".
    if (T == 0)
        DessinPeriode.Texte[0] = QStringLiteral("?");
    else if (affichagePeriode == aFrequence)
        DessinPeriode.Texte[0] = QStringLiteral("f=") + uniteHertz.formatUnite(1 / T);
    else
        DessinPeriode.Texte[0] = QStringLiteral("T=") + t.formatUnite(T);
    // The label remembers its channel and is drawn now, inside Draw, under the markers.
    DessinPeriode.NumVoie = iv;
    DessinPeriode.Draw(*this);
}
