// Drawings on the graph (position, hit-test) and the mouse's gestures.

#include "ExempleAcquisition.h"
#include "Graphe.h"
#include "SourisGraphe.h"

#include <QImage>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture for the mouse handling of a 1000 x 700 graph: `s` drives `g`, and every callback `s`
// raises is recorded in the fields below so that tests can check what a gesture asked for.
class SourisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The C locale keeps the number formats that the tests compare, such as the cursor grid's
        // text, independent of the machine.
        QLocale::setDefault(QLocale::c());
        exemple::remplit(g, 100, 1.0);
        // A first Draw gives the plotting area and the channels their pixel mapping, which the
        // tests read before they draw again (LimiteCourbe, XWindow, the cursors' positions).
        dessine();
        // Each options dialog is counted. On acceptance the drawing gets `texte`, but only when it
        // is not empty, and the dialog's answer is `reponse`.
        s.LitOption = [this](Tdessin &d) {
            ++dialogues;
            if (reponse && !texte.isEmpty())
                d.Texte = texte;
            return reponse;
        };
        // The remaining callbacks only record: messages are collected, repaints, retraces and
        // threshold changes are counted, and the last pointer shape and cursor grid are kept.
        s.erreur = [this](const QString &m) { erreurs << m; };
        s.repeint = [this] { ++repeints; };
        s.retrace = [this] { ++retraces; };
        s.pointeur = [this](Tpointeur p) { pointeur = p; };
        s.grilleCurseurs = [this](const TlignesCurseurs &l) { grille = l; };
        s.seuilModifie = [this] { ++seuils; };
    }

    // Drawing also refreshes what the hit tests read: text boxes (`cadre`), the pixel ends of
    // drawings and LimiteCourbe.
    QImage dessine()
    {
        QImage img(1000, 700, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        g.Draw(p, img.rect());
        return img;
    }
    // The drawing is owned by `g.Dessins` through a unique_ptr, so the returned reference stays
    // valid while more drawings are appended, until the list is cleared.
    Tdessin &ajoute(bool isTexte)
    {
        g.Dessins.push_back(std::make_unique<Tdessin>());
        Tdessin &d = *g.Dessins.back();
        d.isTexte = isTexte;
        return d;
    }
    // Both ends are placed in pixels without Shift, so neither end is constrained by the other.
    Tdessin &ligne(int x1, int y1, int x2, int y2)
    {
        Tdessin &d = ajoute(false);
        d.AffectePosition(g, x1, y1, sdPoint1, false);
        d.AffectePosition(g, x2, y2, sdPoint2, false);
        return d;
    }
    Tdessin &texteEn(int x, int y, const QString &t)
    {
        Tdessin &d = ajoute(true);
        d.Texte = QStringList{t};
        // A text is anchored by its box (sdCadre), at the given pixel.
        d.AffectePosition(g, x, y, sdCadre, false);
        return d;
    }
    // Press, moves with the left button, release.
    void glisse(std::initializer_list<QPoint> points, bool shift = false)
    {
        const QPoint *p = points.begin();
        s.OscilloMouseDown(p->x(), p->y(), shift);
        for (++p; p != points.end(); ++p)
            s.OscilloMouseMove(p->x(), p->y(), true, shift);
        s.OscilloMouseUp((p - 1)->x(), (p - 1)->y(), shift);
    }

    // Members are built in declaration order: `etat` before `g`, which is built from it, and `g`
    // before `s`, which is built from `g`.
    TetatTelvo etat;
    Tgraphe g{etat};
    TsourisGraphe s{g};
    // By default the dialog accepts; an empty `texte` leaves the drawing's text as it is.
    bool reponse = true;
    QStringList texte;
    int dialogues = 0, repeints = 0, retraces = 0, seuils = 0;
    QStringList erreurs;
    Tpointeur pointeur = ptDefaut;
    TlignesCurseurs grille;
};

// ---------------------------------------------------------------- drawings

TEST_F(SourisTest, PositionDesPointsDUnDessin)
{
    struct Cas
    {
        const char *nom;
        QPoint debut1, debut2;
        TselectDessin pos;
        QPoint vers;
        bool shift;
        QPoint p1, p2; // expected pixels
    };
    // With Shift the moved end keeps the other end's row or column, whichever is nearer. (100,200)
    // to (300,230) has dx 200 > dy 30, so the line goes horizontal at y 200; (130,400) has dx 30 <
    // dy 200, so it goes vertical at x 100. Moving the centre of (300,300)-(400,400), which is
    // (350,350), to (400,400) shifts both ends by (50,50).
    const Cas cas[] = {
        {"bout 2", {100, 200}, {200, 300}, sdPoint2, {300, 250}, false, {100, 200}, {300, 250}},
        {"bout 2 horizontal",
         {100, 200},
         {200, 300},
         sdPoint2,
         {300, 230},
         true,
         {100, 200},
         {300, 200}},
        {"bout 2 vertical",
         {100, 200},
         {200, 300},
         sdPoint2,
         {130, 400},
         true,
         {100, 200},
         {100, 400}},
        {"bout 1 horizontal",
         {100, 200},
         {200, 300},
         sdPoint1,
         {50, 310},
         true,
         {50, 300},
         {200, 300}},
        {"milieu", {300, 300}, {400, 400}, sdCentre, {400, 400}, false, {350, 350}, {450, 450}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from a new drawing on channel 1, so the world positions below go
        // through that channel's mapping.
        Tdessin d;
        d.isTexte = false;
        d.NumVoie = 1;
        d.AffectePosition(g, c.debut1.x(), c.debut1.y(), sdPoint1, false);
        d.AffectePosition(g, c.debut2.x(), c.debut2.y(), sdPoint2, false);
        d.AffectePosition(g, c.vers.x(), c.vers.y(), c.pos, c.shift);
        EXPECT_EQ(QPoint(d.x1i, d.y1i), c.p1);
        EXPECT_EQ(QPoint(d.x2i, d.y2i), c.p2);
        // World positions of the channel's mapping: they follow the scales.
        const Tcourbe &t = g.voie(VoieTemps), &u = g.voie(1);
        EXPECT_EQ(t.XWindow(d.x1), d.x1i);
        EXPECT_EQ(u.XWindow(d.y1), d.y1i);
        EXPECT_EQ(t.XWindow(d.x2), d.x2i);
        EXPECT_EQ(u.XWindow(d.y2), d.y2i);
    }

    // A line shorter than 3 pixels is opened out before its first end moves.
    Tdessin d;
    d.isTexte = false;
    d.x1i = d.x2i = 100;
    d.y1i = d.y2i = 100;
    d.AffectePosition(g, 50, 50, sdPoint1, false);
    EXPECT_EQ(QPoint(d.x2i, d.y2i), QPoint(102, 102));
}

TEST_F(SourisTest, DessinSousLaSouris)
{
    Tdessin &a = ligne(100, 400, 400, 400);
    Tdessin &b = texteEn(700, 390, "Bonjour");
    // Both ends of a stored line on one pixel.
    Tdessin &c = ajoute(false);
    c.x1 = c.x2 = 0.5;
    c.y1 = c.y2 = 1;
    // With no period shown, the period label cannot be hit in the cases below.
    g.affichagePeriode = aNone;
    dessine();
    ASSERT_EQ(c.x1i, c.x2i);

    struct Cas
    {
        QPoint clic;
        const Tdessin *dessin;
        TselectDessin pos;
    };
    const QPoint pc(c.x1i, c.y1i);
    // A press 5 pixels off the line still takes its centre, while one 9 pixels off misses. The
    // degenerate line is hit 3 pixels away diagonally but not 10 pixels to the right.
    const Cas cas[] = {
        {{102, 401}, &a, sdPoint1},
        {{398, 400}, &a, sdPoint2},
        {{250, 405}, &a, sdCentre},
        {{250, 409}, nullptr, sdNone}, // 9 pixels off the line
        // On the line's extension: nothing of it, the walk goes on to the text.
        {{700, 400}, &b, sdCadre},
        {{700, 600}, nullptr, sdNone},
        {pc + QPoint(3, 3), &c, sdCentre},
        {pc + QPoint(10, 0), nullptr, sdNone},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(testing::Message() << k.clic.x() << "," << k.clic.y());
        // `d` and `pos` start out as a hit, so the cases with nullptr and sdNone show that
        // GetDessin overwrites them on a miss.
        Tdessin *d = &b;
        TselectDessin pos = sdCentre;
        g.GetDessin(k.clic.x(), k.clic.y(), d, pos);
        EXPECT_EQ(d, k.dessin);
        EXPECT_EQ(pos, k.pos);
    }

    // The period label, when shown in a time acquisition and nothing else is hit.
    g.DessinPeriode.cadre = QRect(500, 100, 80, 20);
    Tdessin *d = nullptr;
    TselectDessin pos = sdNone;
    g.GetDessin(520, 110, d, pos);
    EXPECT_EQ(d, nullptr);
    g.affichagePeriode = aPeriode;
    g.GetDessin(520, 110, d, pos);
    EXPECT_EQ(d, &g.DessinPeriode);
    EXPECT_EQ(pos, sdCadre);
}

TEST_F(SourisTest, RectangleCentreDansLaSurface)
{
    struct Cas
    {
        QPoint centre;
        Trect attendu;
    };
    // A 100 x 40 box on the 1000 x 700 surface.
    const Cas cas[] = {
        {{500, 300}, {450, 280, 550, 320}},
        {{990, 690}, {900, 660, 1000, 700}},
        {{10, 5}, {0, 0, 100, 40}},
    };
    for (const Cas &c : cas) {
        // Only the 100 x 40 size of `r` matters; AffecteCentreRect replaces its position.
        Trect r{0, 0, 100, 40};
        g.AffecteCentreRect(c.centre.x(), c.centre.y(), r);
        EXPECT_EQ(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)),
                  QRect(QPoint(c.attendu.Left, c.attendu.Top),
                        QPoint(c.attendu.Right, c.attendu.Bottom)));
    }
}

// ---------------------------------------------------------------- lines and texts

TEST_F(SourisTest, TracerUneLigne)
{
    struct Cas
    {
        const char *nom;
        QPoint fin;
        bool shift, reponse;
        bool gardee, erreur;
    };
    // The one-pixel line is refused with an error before any dialog opens. The refused dialog
    // leaves nothing behind and reports no error.
    const Cas cas[] = {
        {"acceptée", {300, 250}, false, true, true, false},
        {"droite avec Maj", {300, 210}, true, true, true, false},
        {"abandonnée", {300, 250}, false, false, false, false},
        {"d'un pixel", {201, 200}, false, true, false, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The fixture is shared by every pass of the loop, so drawings, errors and the dialog
        // count are reset each time.
        g.Dessins.clear();
        erreurs.clear();
        dialogues = 0;
        reponse = c.reponse;
        s.Ligne1Click();
        EXPECT_EQ(s.Curseur, curLigne);
        EXPECT_EQ(pointeur, ptFlecheHaut);
        // The drag goes through (250,220). With Shift the end (300,210) is nearer a horizontal
        // line, so it is stored as (300,200).
        glisse({{200, 200}, {250, 220}, c.fin}, c.shift);
        EXPECT_EQ(s.Curseur, curSelect);
        EXPECT_EQ(pointeur, ptDefaut);
        EXPECT_EQ(g.Dessins.size(), c.gardee ? 1u : 0u);
        EXPECT_EQ(erreurs, c.erreur ? QStringList{"Ligne trop courte"} : QStringList{});
        EXPECT_EQ(dialogues, c.erreur ? 0 : 1);
        if (!c.gardee) {
            EXPECT_EQ(s.dessinCourant(), nullptr);
            continue;
        }
        const Tdessin &d = *g.Dessins[0];
        EXPECT_FALSE(d.isTexte);
        EXPECT_EQ(d.NumVoie, 0); // the first drawn channel
        EXPECT_EQ(QPoint(d.x1i, d.y1i), QPoint(200, 200));
        EXPECT_EQ(QPoint(d.x2i, d.y2i), c.shift ? QPoint(300, 200) : c.fin);
        EXPECT_EQ(s.dessinCourant(), &d);
    }
}

TEST_F(SourisTest, PlacerUnTexte)
{
    // `dialogues` is not reset between the passes, so the refused pass, which comes second,
    // expects a total of 2.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        g.Dessins.clear();
        reponse = ok;
        texte = QStringList{"essai"};
        s.AjoutTexte();
        EXPECT_EQ(s.Curseur, curTexte);
        // In text mode a single press opens the dialog and returns to select mode; the text is
        // anchored at the press point.
        s.OscilloMouseDown(300, 200, false);
        EXPECT_EQ(s.Curseur, curSelect);
        EXPECT_EQ(dialogues, ok ? 1 : 2);
        ASSERT_EQ(g.Dessins.size(), ok ? 1u : 0u);
        if (!ok) {
            EXPECT_EQ(s.dessinCourant(), nullptr);
            continue;
        }
        const Tdessin &d = *g.Dessins[0];
        EXPECT_EQ(QPoint(d.x2i, d.y2i), QPoint(300, 200));
        EXPECT_EQ(d.x1, d.x2);
        EXPECT_EQ(d.Texte, QStringList{"essai"});
        // The release of that press (the dialog had it) moves nothing.
        s.OscilloMouseMove(500, 500, true, false);
        s.OscilloMouseUp(500, 500, false);
        EXPECT_EQ(QPoint(d.x2i, d.y2i), QPoint(300, 200));
    }
}

// A text is dragged by its box; the anchor goes where the box's centre was
// dropped. The outline follows the mouse, the picture waits for the release.
TEST_F(SourisTest, DeplacerUnTexte)
{
    Tdessin &d = texteEn(300, 200, "essai");
    dessine();
    const QRect cadre = d.cadre;
    // Adding 1 centres on the box's pixel span: left 250 and right 349 give 300.
    const QPoint centre((cadre.left() + cadre.right() + 1) / 2,
                        (cadre.top() + cadre.bottom() + 1) / 2);
    // The grab is 2 and 1 pixels off the centre. The move keeps that offset, so the box centre,
    // and with it the anchor, lands at centre + (100,50).
    s.OscilloMouseDown(centre.x() + 2, centre.y() + 1, false);
    EXPECT_EQ(s.dessinCourant(), &d);
    EXPECT_EQ(s.posDessinCourant, sdCadre);
    s.OscilloMouseMove(centre.x() + 102, centre.y() + 51, true, false);
    // `zoneZoom` is the outline drawn during the drag: it moves with the mouse and keeps the box's
    // width. Only retraces happen until the release.
    EXPECT_NEAR(s.zoneZoom.Left, cadre.left() + 100, 1);
    EXPECT_NEAR(s.zoneZoom.Top, cadre.top() + 50, 1);
    EXPECT_EQ(s.zoneZoom.largeur(), cadre.width());
    EXPECT_EQ(repeints, 0);
    EXPECT_GE(retraces, 2);
    s.OscilloMouseUp(centre.x() + 102, centre.y() + 51, false);
    EXPECT_EQ(QPoint(d.x2i, d.y2i), centre + QPoint(100, 50));
    EXPECT_EQ(repeints, 1);

    // A press on nothing and its release: no repaint.
    s.OscilloMouseDown(900, 600, false);
    s.OscilloMouseUp(900, 600, false);
    EXPECT_EQ(repeints, 1);
    EXPECT_FALSE(s.MenuDessinPopup());
}

TEST_F(SourisTest, MenuDesDessins)
{
    Tdessin &d = texteEn(300, 200, "essai");
    dessine();
    // A click on the text makes it current and enables the menu. Properties opens the dialog once
    // and then drops the current drawing.
    s.OscilloMouseDown(d.cadre.center().x(), d.cadre.center().y(), false);
    s.OscilloMouseUp(d.cadre.center().x(), d.cadre.center().y(), false);
    EXPECT_TRUE(s.MenuDessinPopup());
    s.ProprietesDessinClick();
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(s.dessinCourant(), nullptr);

    // Deleting while the button is down leaves no current drawing, so the release has nothing to
    // move.
    s.OscilloMouseDown(d.cadre.center().x(), d.cadre.center().y(), false);
    s.DessinSupprimerItemClick();
    EXPECT_TRUE(g.Dessins.empty());
    EXPECT_EQ(s.dessinCourant(), nullptr);
    s.OscilloMouseUp(300, 200, false); // nothing left to move

    // The period label is hidden, never freed.
    g.affichagePeriode = aPeriode;
    // The label's box is set by hand so that the press can hit it. Deleting it only sets the
    // period display to aNone and leaves its text unchanged.
    g.DessinPeriode.cadre = QRect(500, 100, 80, 20);
    const QStringList periode = g.DessinPeriode.Texte;
    s.OscilloMouseDown(520, 110, false);
    EXPECT_EQ(s.dessinCourant(), &g.DessinPeriode);
    s.DessinSupprimerItemClick();
    EXPECT_EQ(g.affichagePeriode, aNone);
    EXPECT_EQ(g.DessinPeriode.Texte, periode);
    s.OscilloMouseUp(520, 110, false);
}

// Channels 0, 1 and 3 active: three labels one text line apart from the top
// of the plotting area, "name=meaning" in each channel's colour.
TEST_F(SourisTest, EtiquettesDIdentification)
{
    // With channel 2 off, the labels are for channels 0, 1 and 3, in that order.
    g.voie(2).active = false;
    g.voie(1).signif = "tension";
    dessine();
    const Trect C = g.LimiteCourbe;
    // Label k is placed at (C.Left + 100, C.Top + 18 k): the labels are 18 pixels apart.
    s.Identification1Click(true, 1000, 18);
    ASSERT_EQ(g.Dessins.size(), 3u);
    const int voies[] = {0, 1, 3};
    for (int k = 0; k < 3; ++k) {
        const Tdessin &d = *g.Dessins[std::size_t(k)];
        EXPECT_TRUE(d.isIdentification);
        EXPECT_EQ(d.NumVoie, voies[k]);
        EXPECT_EQ(QPoint(d.x2i, d.y2i), QPoint(C.Left + 100, C.Top + 18 * k));
    }
    // The label texts, such as "U1=tension", are built by this Draw. Each trimmed box is checked
    // for pixels in its channel's colour.
    const QImage img = dessine();
    EXPECT_EQ(g.Dessins[1]->Texte, QStringList{"U1=tension"});
    for (int k = 0; k < 3; ++k) {
        const Tdessin &d = *g.Dessins[std::size_t(k)];
        const QRect zone = d.cadre.adjusted(3, 0, -3, 0);
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (img.pixelColor(x, y) == g.voie(voies[k]).couleur)
                    ++n;
        EXPECT_GT(n, 20) << k;
    }

    // The label under the last press goes with the others.
    const QPoint dans = g.Dessins[1]->cadre.center();
    s.OscilloMouseDown(dans.x(), dans.y(), false);
    EXPECT_EQ(s.dessinCourant(), g.Dessins[1].get());
    s.ProprietesDessinClick(); // nothing for an identification label
    EXPECT_EQ(dialogues, 0);
    s.Identification1Click(false, 1000, 18);
    EXPECT_TRUE(g.Dessins.empty());
    EXPECT_EQ(s.dessinCourant(), nullptr);
    EXPECT_FALSE(s.MenuDessinPopup());
    s.OscilloMouseMove(dans.x() + 50, dans.y(), true, false);
    s.OscilloMouseUp(dans.x() + 50, dans.y(), false);
}

// ---------------------------------------------------------------- threshold, axes, cursors

TEST_F(SourisTest, GlisserLeSeuil)
{
    // Threshold triggering on channel 0 at raw value 2048; `y0` is the pixel row of its line.
    etat.acq.modeSynchro = msSeuil;
    g.VoieSynchro = 0;
    g.valeurSynchro = 2048;
    dessine();
    const Tcourbe &u = g.voie(0);
    const int y0 = u.XWindow(u.ValeurReal(2048));

    // Hovering 3 pixels off the line shows the split pointer, but a press 5 pixels off does not
    // grab it.
    s.OscilloMouseMove(500, y0 + 3, false, false);
    EXPECT_EQ(pointeur, ptSplitV);
    s.OscilloMouseDown(500, y0 + 5, false); // too far
    EXPECT_EQ(s.Curseur, curSelect);
    s.OscilloMouseUp(500, y0 + 5, false);

    struct Cas
    {
        int y;
        int attendu;
    };
    // The first case sets the raw value back from the pixel row. A drag above the top gives 4000
    // and one below the bottom gives 96.
    const Cas cas[] = {
        {y0 - 100, u.ValeurInt(u.XMonde(y0 - 100))},
        {-40, 4000}, // above the top
        {900, 96},   // below the bottom
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.y);
        // The row is computed again for each case, because the previous case's release moved the
        // threshold.
        const int ys = u.XWindow(u.ValeurReal(std::uint16_t(g.valeurSynchro)));
        const int avant = g.valeurSynchro;
        seuils = 0;
        s.OscilloMouseDown(500, ys + 2, false);
        EXPECT_EQ(s.Curseur, curSynchro);
        s.OscilloMouseMove(500, c.y, true, false);
        EXPECT_EQ(s.PointCurseur.y(), c.y);
        QImage img(1000, 700, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        // TraceRetour draws the level being dragged. Its dash-dot line starts at the left edge, in
        // the channel's colour.
        s.TraceRetour(p, 1000);
        p.end();
        if (c.y >= 0 && c.y < 700) {
            EXPECT_EQ(img.pixelColor(1, c.y), u.couleur); // dash-dot from the left edge
        }
        EXPECT_EQ(g.valeurSynchro, avant); // until the release
        s.OscilloMouseUp(500, c.y, false);
        EXPECT_EQ(g.valeurSynchro, c.attendu);
        EXPECT_EQ(seuils, 1);
        EXPECT_EQ(s.Curseur, curSelect);
    }
}

TEST_F(SourisTest, GlisserUnAxe)
{
    const Tcourbe &u = g.voie(0);
    const int zero = u.XWindow(0);
    // A press left of the plotting area, 100 pixels above zero, grabs the scale. Moving up 100
    // more pixels makes the grabbed value follow the mouse, and Maxi becomes about 2.5.
    s.OscilloMouseDown(g.LimiteCourbe.Left / 2, zero - 100, false);
    EXPECT_EQ(s.Curseur, curEchelle);
    EXPECT_EQ(pointeur, ptSplitV);
    s.OscilloMouseMove(g.LimiteCourbe.Left / 2, zero - 200, true, false);
    EXPECT_EQ(repeints, 1);
    EXPECT_NEAR(u.Maxi, 2.5, 0.1); // the grabbed value follows the mouse
    s.OscilloMouseUp(g.LimiteCourbe.Left / 2, zero - 200, false);
    EXPECT_EQ(s.Curseur, curSelect);

    // A press 2 pixels below the zero row grabs the zero instead. Released at +40, the zero moves
    // by the difference, 40 - 2 = 38 pixels.
    s.OscilloMouseDown(g.LimiteCourbe.Left / 2, zero + 2, false);
    EXPECT_EQ(s.Curseur, curZero);
    s.OscilloMouseUp(g.LimiteCourbe.Left / 2, zero + 40, false);
    EXPECT_EQ(u.XWindow(0), zero + 38);
}

TEST_F(SourisTest, GlisserLesCurseurs)
{
    g.curseursActifs = true;
    dessine();
    const QPoint c2 = g.curseurs[2];
    const int x1 = g.curseurs[1].x();
    // Many points: a cursor is taken by its vertical line.
    s.OscilloMouseMove(c2.x() + 4, 10, false, false);
    EXPECT_EQ(pointeur, ptSplitH);
    s.OscilloMouseDown(c2.x() - 5, 10, false);
    EXPECT_EQ(s.Curseur, cur2);
    s.OscilloMouseMove(c2.x() + 60, 300, true, false);
    EXPECT_EQ(g.curseurs[2].x(), c2.x() + 60);
    // Dragging refreshes the cursor grid: row 3 heads the time column with "t", and row 4 shows
    // the time at the new x.
    EXPECT_EQ(grille[3][0], "t");
    EXPECT_EQ(grille[4][1], g.voie(VoieTemps).formatUnite(g.voie(VoieTemps).XMonde(c2.x() + 60)));
    s.OscilloMouseUp(c2.x() + 70, 300, false);
    EXPECT_EQ(g.curseurs[2].x(), c2.x() + 70);
    EXPECT_EQ(g.curseurs[1].x(), x1);
    EXPECT_EQ(s.Curseur, curSelect);

    // Few points: by the crossing of its lines.
    g.NbreAff = 10;
    const QPoint c1 = g.curseurs[1];
    s.OscilloMouseDown(c1.x() + 3, c1.y() + 3, false);
    EXPECT_EQ(s.Curseur, curSelect);
    s.OscilloMouseUp(c1.x() + 3, c1.y() + 3, false);
    s.OscilloMouseDown(c1.x() + 2, c1.y() + 3, false);
    EXPECT_EQ(s.Curseur, cur1);
    EXPECT_EQ(pointeur, ptQuatreFleches);
    s.OscilloMouseUp(c1.x() + 30, c1.y() + 40, false);
    EXPECT_EQ(g.curseurs[1], c1 + QPoint(30, 40)); // not snapped
}

} // namespace
