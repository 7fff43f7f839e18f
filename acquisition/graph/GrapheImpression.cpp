// The graph on other surfaces than the screen: a printed page, an image.

#include "Graphe.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSaveFile>

#include <unordered_map>

// What a drawing computes for its surface and the screen needs back: the
// pixel layout, each channel's mapping, the drawings' pixel positions and
// what the curves last drew.
struct Tgraphe::TgeometrieEcran
{
    // Mapping fields copied from each channel's Tcourbe, so that drawing on another surface can be
    // undone channel by channel.
    struct Voie
    {
        double a, b, deltaAxe, exposant, pointDebut;
        int NbreChiffre, courbeBottom, courbeTop;
        bool Yvisible;
        int indexZero1, indexZero2;
    };
    // Pixel points and box of one drawing, as the screen last placed them.
    struct Pixels
    {
        int x1i, y1i, x2i, y2i;
        QRect cadre;
    };

    Trect LimiteCourbe, LimiteFenetre;
    int LargCarac, HautCarac, Marge, NbreCourbe;
    bool avecAxeX, avecAxeY, grandAxeX, grandAxeY, traceLigne, traceMotif;
    indiceVoie voieYprinc;
    QPen pen;
    QFont fonte;
    QColor couleurTexte;
    bool alignCentre, alignBas;
    bool traceValide;
    const void *surfaceTrace;
    std::vector<double> sigTrace;
    int nbreTrace;
    std::array<Voie, NbreVoies> voies;
    // Keyed by address: at restore, a drawing with no entry here is skipped.
    std::unordered_map<const Tdessin *, Pixels> dessins;
};

std::unique_ptr<Tgraphe::TgeometrieEcran> Tgraphe::sauveGeometrie() const
{
    // Brace order must follow the member order above; the two trailing {} are `voies` and
    // `dessins`, filled just below.
    auto e = std::make_unique<TgeometrieEcran>(TgeometrieEcran{
        LimiteCourbe, LimiteFenetre, LargCarac, HautCarac,    Marge,       NbreCourbe,
        avecAxeX,     avecAxeY,      grandAxeX, grandAxeY,    traceLigne,  traceMotif,
        voieYprinc,   pen,           fonte,     couleurTexte, alignCentre, alignBas,
        traceValide,  surfaceTrace,  sigTrace,  nbreTrace,    {},          {}});
    for (int i = 0; i < NbreVoies; ++i) {
        const Tcourbe &c = voie(i);
        e->voies[std::size_t(i)] = {c.a,          c.b,           c.deltaAxe,     c.exposant,
                                    c.pointDebut, c.NbreChiffre, c.courbeBottom, c.courbeTop,
                                    c.Yvisible,   c.indexZero1,  c.indexZero2};
    }
    // `DessinPeriode` is not in `Dessins`, so it is recorded by a separate call.
    auto pixels = [&e](const Tdessin &d) {
        e->dessins[&d] = {d.x1i, d.y1i, d.x2i, d.y2i, d.cadre};
    };
    for (const auto &d : Dessins)
        pixels(*d);
    pixels(DessinPeriode);
    return e;
}

void Tgraphe::restaureGeometrie(const TgeometrieEcran &e)
{
    LimiteCourbe = e.LimiteCourbe;
    LimiteFenetre = e.LimiteFenetre;
    LargCarac = e.LargCarac;
    HautCarac = e.HautCarac;
    Marge = e.Marge;
    NbreCourbe = e.NbreCourbe;
    avecAxeX = e.avecAxeX;
    avecAxeY = e.avecAxeY;
    grandAxeX = e.grandAxeX;
    grandAxeY = e.grandAxeY;
    traceLigne = e.traceLigne;
    traceMotif = e.traceMotif;
    voieYprinc = e.voieYprinc;
    pen = e.pen;
    fonte = e.fonte;
    couleurTexte = e.couleurTexte;
    alignCentre = e.alignCentre;
    alignBas = e.alignBas;
    traceValide = e.traceValide;
    surfaceTrace = e.surfaceTrace;
    sigTrace = e.sigTrace;
    nbreTrace = e.nbreTrace;
    for (int i = 0; i < NbreVoies; ++i) {
        Tcourbe &c = voie(i);
        const TgeometrieEcran::Voie &v = e.voies[std::size_t(i)];
        c.a = v.a;
        c.b = v.b;
        c.deltaAxe = v.deltaAxe;
        c.exposant = v.exposant;
        c.pointDebut = v.pointDebut;
        c.NbreChiffre = v.NbreChiffre;
        c.courbeBottom = v.courbeBottom;
        c.courbeTop = v.courbeTop;
        c.Yvisible = v.Yvisible;
        c.indexZero1 = v.indexZero1;
        c.indexZero2 = v.indexZero2;
    }
    // A drawing with no saved entry keeps the pixels of the off-screen drawing.
    auto pixels = [&e](Tdessin &d) {
        const auto p = e.dessins.find(&d);
        if (p == e.dessins.end())
            return;
        d.x1i = p->second.x1i;
        d.y1i = p->second.y1i;
        d.x2i = p->second.x2i;
        d.y2i = p->second.y2i;
        d.cadre = p->second.cadre;
    };
    for (auto &d : Dessins)
        pixels(*d);
    pixels(DessinPeriode);
}

// `Draw` recomputes the layout for `fenetre` and overwrites the screen's geometry. Restoring it
// afterwards keeps mouse hit tests and feedback working in screen pixels.
void Tgraphe::DrawHorsEcran(QPainter &p, const QRect &fenetre)
{
    const auto ecran = sauveGeometrie();
    Draw(p, fenetre);
    restaureGeometrie(*ecran);
}

bool Tgraphe::Print(QPagedPaintDevice &page)
{
    // Saved before `begin`: a failed start returns before `Draw`, so nothing has changed.
    const auto ecran = sauveGeometrie();
    QPainter p;
    if (!p.begin(&page))
        return false;
    // About 1 cm on an A4 page, on all four sides.
    const int largeur = page.width();
    const bool paysage = page.pageLayout().orientation() == QPageLayout::Landscape;
    // A4 portrait is 21 cm wide, so width / 21 ≈ 1 cm; in landscape it is 29.7 cm, so width / 30 ≈
    // 1 cm.
    const int m = largeur / (paysage ? 30 : 21);
    // Raised only for the span of `Draw`.
    impressionEnCours = true;
    p.setPen(Qt::black);
    Draw(p, QRect(m, m, largeur - 2 * m, page.height() - 2 * m));
    impressionEnCours = false;
    // The screen geometry is restored whether or not `end` succeeds.
    const bool fait = p.end();
    restaureGeometrie(*ecran);
    return fait;
}

QImage Tgraphe::VersImage(const QSize &taille)
{
    QImage image(taille, QImage::Format_RGB32);
    // A size that gives no image, such as zero, yields the null image unchanged.
    if (image.isNull())
        return image;
    // The graph paints no background of its own.
    image.fill(Qt::white);
    QPainter p(&image);
    DrawHorsEcran(p, image.rect());
    return image;
}

bool Tgraphe::VersBitMap(const QString &NomFichier)
{
    const QImage image = VersImage(QSize(largeurImage, hauteurImage));
    if (!NomFichier.isEmpty()) {
        QSaveFile f(NomFichier);
        // The suffix picks the format: "courbe.jpg" gives "jpg", and a name with no suffix is
        // saved as PNG.
        const QByteArray format = QFileInfo(NomFichier).suffix().toLatin1();
        // `QSaveFile` replaces the target only on `commit`; the && chain stops at the first
        // failure and leaves any existing file as it was.
        return f.open(QIODevice::WriteOnly) &&
               image.save(&f, format.isEmpty() ? "PNG" : format.constData()) && f.commit();
    }
    // An empty name sends the image to the clipboard instead.
    QClipboard *c = QGuiApplication::clipboard();
    if (!c)
        return false;
    c->setImage(image);
    return true;
}
