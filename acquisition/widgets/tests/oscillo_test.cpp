/*
 * Checks how TOscillo draws by grabbing the widget and counting pure blue pixels in its image, the
 * measure of how much curve is drawn. The peint signal counts full repaints, which separates
 * redessine from the incremental traceCourbes.
 */
#include "ExempleAcquisition.h"
#include "Oscillo.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Only exact (0, 0, 255) pixels count, so blended pixels at curve edges are ignored.
int bleus(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(0, 0, 255))
                ++n;
    return n;
}

TEST(Oscillo, DessineLeGrapheEtAjouteDesPoints)
{
    TetatTelvo etat;
    Tgraphe g(etat);
    TOscillo o(g);
    o.resize(600, 400);
    QSignalSpy peint(&o, &TOscillo::peint);

    // No channel: the window colour only.
    o.grab();
    EXPECT_EQ(peint.count(), 1);
    EXPECT_EQ(bleus(o.image()), 0);

    // The graph is filled with 8001 points, but only the first 2000 are shown at first.
    exemple::remplit(g, 8001);
    g.NbreCourant = 2000;
    g.CourantVersAff();
    o.redessine();
    o.grab();
    EXPECT_EQ(peint.count(), 2);
    const int avant = bleus(o.image());
    EXPECT_GT(avant, 100);

    g.NbreCourant = 8001;
    g.CourantVersAff();
    // traceCourbes draws over the existing image without a full repaint, so peint stays at 2 while
    // the blue count grows.
    o.traceCourbes(); // drawn over, no full repaint
    o.grab();
    EXPECT_EQ(peint.count(), 2);
    EXPECT_GT(bleus(o.image()), avant + 100);

    bool permis = false;
    // When the peutPeindre hook returns false, redessine leaves no curve in the image.
    o.peutPeindre = [&] { return permis; };
    o.redessine();
    o.grab();
    EXPECT_EQ(bleus(o.image()), 0);
}

} // namespace
