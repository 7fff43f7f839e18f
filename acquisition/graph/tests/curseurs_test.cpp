// Cursors, reticle and markers over the graph.

#include "ExempleAcquisition.h"
#include "Graphe.h"

#include <QImage>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

class CurseursTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }

    QImage dessine()
    {
        QImage img(1000, 700, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        g.Draw(p, img.rect());
        return img;
    }
    static int compte(const QImage &img, const QColor &c, const QRect &zone)
    {
        int n = 0;
        const QRect z = zone & img.rect();
        for (int y = z.top(); y <= z.bottom(); ++y)
            for (int x = z.left(); x <= z.right(); ++x)
                if (img.pixelColor(x, y) == c)
                    ++n;
        return n;
    }

    TetatTelvo etat;
    Tgraphe g{etat};
};

// Values, differences and 1/Δ of the two cursors; a mapping set by hand
// gives exact world values (t = (x - 100) / 400 s, U0 = (350 - y) / 100 V).
TEST_F(CurseursTest, LignesDeLaFenetreCurseurs)
{
    exemple::remplit(g, 10, 1.0); // 10 points: the lines are not snapped
    dessine();
    Tcourbe &t = g.voie(VoieTemps);
    Tcourbe &u = g.voie(0);
    t.a = 400;
    t.b = 100;
    u.a = -100;
    u.b = 350;
    g.curseurs[1] = {200, 250};
    g.curseurs[2] = {300, 450};
    const TlignesCurseurs l = g.GetCurseurs();
    const TlignesCurseurs attendu = {{{"U0", "1 V"},
                                      {"U0", "-1 V"},
                                      {"ΔU0", "-2 V"},
                                      {"t", "250 ms"},
                                      {"t", "500 ms"},
                                      {"Δt", "250 ms"},
                                      {"1/Δt", "4 Hz"}}};
    EXPECT_EQ(l, attendu);
    EXPECT_EQ(g.curseurs[1], QPoint(200, 250));
    EXPECT_EQ(g.curseurs[2], QPoint(300, 450));

    // No frequency for cursors on one abscissa, nor for an abscissa that is
    // not a time.
    g.curseurs[2].setX(200);
    EXPECT_EQ(g.GetCurseurs()[6], (std::array<QString, 2>{}));
    g.curseurs[2].setX(300);
    g.voieAbscisse = 3;
    g.voie(3).a = 400;
    g.voie(3).b = 100;
    const TlignesCurseurs v = g.GetCurseurs();
    EXPECT_EQ(v[5][0], "ΔU3");
    EXPECT_EQ(v[6], (std::array<QString, 2>{}));
}

// More than 16 points: the horizontal lines go to the curve of the first
// drawn channel, at the sample at or just after each cursor; a cursor past
// the data keeps the sample found for the cursor before.
TEST_F(CurseursTest, LesLignesHorizontalesSuiventLaCourbe)
{
    exemple::remplit(g, 8001, 1.0);
    g.NbreAff = 4001; // data up to 0.5 s
    dessine();
    const Tcourbe &t = g.voie(VoieTemps);
    const Tcourbe &u = g.voie(0);
    const auto echantillon = [&](double w) {
        const auto debut = t.vecteurAff.begin();
        const auto k = std::lower_bound(debut + 1, debut + g.NbreAff, w) - debut;
        return u.XWindow(u.vecteurAff[std::size_t(k)]);
    };

    g.curseurs[1] = {t.XWindow(0.1234), 10};
    g.curseurs[2] = {t.XWindow(0.9), 20};
    g.GetCurseurs();
    const int y1 = echantillon(t.XMonde(g.curseurs[1].x()));
    EXPECT_EQ(g.curseurs[1].y(), y1);
    EXPECT_EQ(g.curseurs[2].y(), y1);

    // Both before the first sample: the first sample.
    g.curseurs[1] = {t.XWindow(-0.1), 10};
    g.curseurs[2] = {t.XWindow(-0.2), 20};
    g.GetCurseurs();
    EXPECT_EQ(g.curseurs[1].y(), u.XWindow(u.vecteurAff[0]));
    EXPECT_EQ(g.curseurs[2].y(), u.XWindow(u.vecteurAff[0]));
}

TEST_F(CurseursTest, LesCurseursRestentDansLaZoneDesCourbes)
{
    exemple::remplit(g, 100, 1.0);
    g.curseursActifs = true;
    g.curseurs[1] = {-5, 20000};
    g.curseurs[2] = {300, 200};
    dessine();
    const Trect &C = g.LimiteCourbe;
    EXPECT_EQ(g.curseurs[1], QPoint(C.Left + C.largeur() / 3, C.Top + C.hauteur() / 3));
    EXPECT_EQ(g.curseurs[2], QPoint(300, 200));
    g.curseurs[2] = {C.Right + 1, C.Top - 1};
    g.VerifCurseurs();
    EXPECT_EQ(g.curseurs[2], QPoint(C.Left + 2 * C.largeur() / 3, C.Top + 2 * C.hauteur() / 3));

    // Drawn in their colours: cursor 1 blue, cursor 2 red.
    QImage img(1000, 700, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    g.TraceCurseurs(p);
    p.end();
    const QPoint c1 = g.curseurs[1], c2 = g.curseurs[2];
    EXPECT_GE(compte(img, couleurCurseurs[0], QRect(c1.x(), C.Top, 1, C.hauteur())),
              C.hauteur() - 1);
    EXPECT_GE(compte(img, couleurCurseurs[1], QRect(C.Left, c2.y(), C.largeur(), 1)),
              C.largeur() - 1);
}

TEST_F(CurseursTest, ReticuleSurLaValeurCourante)
{
    exemple::remplit(g, 100, 1.0);
    dessine();
    Tcourbe &u = g.voie(1); // red
    u.valeurAff = 2;
    g.voie(VoieTemps).valeurAff = 0.5;
    const int x = g.voie(VoieTemps).XWindow(0.5), y = u.XWindow(2);
    auto trace = [&] {
        QImage img(1000, 700, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        g.TraceReticule(p, 1);
        return img;
    };
    QImage img = trace();
    // A cross 3 pixels wide, 10 pixels each way from the value.
    const int croix = compte(img, u.couleur, img.rect());
    EXPECT_EQ(compte(img, u.couleur, QRect(x - 11, y - 11, 23, 23)), croix);
    EXPECT_GE(compte(img, u.couleur, QRect(x - 10, y - 1, 21, 3)), 19 * 3);
    EXPECT_GE(compte(img, u.couleur, QRect(x - 1, y - 10, 3, 21)), 19 * 3);
    EXPECT_EQ(img.pixelColor(x, y), u.couleur);

    u.valeurAff = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(compte(trace(), u.couleur, img.rect()), 0);
    u.valeurAff = 2;
    u.Yvisible = false;
    EXPECT_EQ(compte(trace(), u.couleur, img.rect()), 0);
}

// A marker: a dashed blue line across the plotting area at its time, its
// label a quarter down, centred on the line, 80 wide unless its text is
// wider.
TEST_F(CurseursTest, RepereEtSonLibelle)
{
    exemple::remplit(g, 100, 1.0);
    for (int i : {0, 2, 3})
        g.voie(i).active = false; // U1 alone, in red
    auto court = std::make_unique<Trepere>();
    court->Valeur = 0.5;
    court->texte = "Repère1";
    auto long_ = std::make_unique<Trepere>();
    long_->Valeur = 0.8;
    long_->texte = "un repère au libellé beaucoup trop long";
    g.ListeRepere.push_back(std::move(court));
    g.ListeRepere.push_back(std::move(long_));
    const QImage img = dessine();
    const Trect &C = g.LimiteCourbe;
    const Tcourbe &t = g.voie(VoieTemps);

    const Trepere &r1 = *g.ListeRepere[0];
    const int x1 = t.XWindow(0.5);
    const int bleus = compte(img, couleurCurseurs[3], QRect(x1, C.Top, 1, C.hauteur()));
    EXPECT_GT(bleus, C.hauteur() / 3);
    EXPECT_LT(bleus, C.hauteur()); // dashed
    EXPECT_EQ(r1.hautLabel, (3 * C.Top + C.Bottom) / 4);
    EXPECT_LT(r1.gaucheLabel, x1);
    EXPECT_GT(r1.gaucheLabel, x1 - 40);
    EXPECT_FALSE(r1.labelAuto);
    EXPECT_EQ(r1.largeurLabel, 80);

    const Trepere &r2 = *g.ListeRepere[1];
    EXPECT_LT(r2.gaucheLabel, t.XWindow(0.8) - 40);
    EXPECT_TRUE(r2.labelAuto);
}

} // namespace
