// The graph printed into a PDF file and copied as an image.

#include "ExempleAcquisition.h"
#include "ExportGraphe.h"
#include "Graphe.h"
#include "OutilsPdf.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Impression : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        g = std::make_unique<Tgraphe>(etat);
    }

    // Prints on a page of `taille` mm (given upright), without the writer's own
    // margins.
    QString imprime(const QSizeF &taille = {210, 297},
                    QPageLayout::Orientation sens = QPageLayout::Landscape)
    {
        const QString f = dossier.filePath(QStringLiteral("page%1.pdf").arg(++numero));
        QPdfWriter page(f);
        page.setPageLayout(QPageLayout(QPageSize(taille, QPageSize::Millimeter), sens, {}));
        EXPECT_TRUE(g->Print(page));
        return f;
    }

    // Bounds of what is not white.
    static QRect encre(const QImage &img)
    {
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).lightness() < 200)
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    TetatTelvo etat;
    std::unique_ptr<Tgraphe> g;
    QTemporaryDir dossier;
    int numero = 0;
};

TEST_F(Impression, UnePageAvecLAxeEtLaPeriode)
{
    exemple::prepareVitrine(*g);
    exemple::remplit(*g, 8001, 0.04, 1.0); // U0: 50 Hz over 40 ms
    g->affichagePeriode = aPeriode;
    const QString f = imprime();
    if (const QByteArray copie = qgetenv("TELVONEX_PDF_GRAPHE"); !copie.isEmpty())
        QFile::copy(f, QString::fromLocal8Bit(copie));
    EXPECT_EQ(pdf::pages(f), 1);
    const QString t = pdf::texte(f);
    EXPECT_TRUE(t.contains("t/ms")) << t.toStdString();
    EXPECT_TRUE(t.contains("T=20 ms")) << t.toStdString();
}

// Margin: page width / 30 in landscape, / 21 in portrait, on all sides. The
// abscissa axis runs from the left edge to the right edge of the drawing.
TEST_F(Impression, LesMargesSuiventLOrientation)
{
    exemple::remplit(*g, 500);
    const int dpi = 100;
    const double pixelsParMm = dpi / 25.4;
    const struct
    {
        QPageLayout::Orientation sens;
        double largeurMm, hauteurMm, margeMm;
    } cas[] = {
        {QPageLayout::Landscape, 300, 100, 300.0 / 30},
        {QPageLayout::Portrait, 100, 300, 100.0 / 21},
    };
    for (const auto &c : cas) {
        const QImage img = pdf::image(imprime({100, 300}, c.sens), dpi);
        ASSERT_FALSE(img.isNull());
        ASSERT_NEAR(img.width(), c.largeurMm * pixelsParMm, 2);
        const QRect r = encre(img);
        const double m = c.margeMm * pixelsParMm;
        EXPECT_NEAR(r.left(), m, 2) << c.sens;
        EXPECT_NEAR(img.width() - 1 - r.right(), m, 2) << c.sens;
        EXPECT_GE(r.top(), m - 2) << c.sens;
        EXPECT_GE(img.height() - 1 - r.bottom(), m - 2) << c.sens;
    }
}

TEST_F(Impression, LImageCopieeFait640Par400SurBlanc)
{
    exemple::remplit(*g, 8001);
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(g->VersBitMap(QString()));
    const QImage copie = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copie.size(), QSize(640, 400));
    EXPECT_EQ(copie.pixelColor(639, 0), QColor(Qt::white));
    EXPECT_EQ(copie, g->VersImage(QSize(640, 400)).convertToFormat(copie.format()));

    const QString f = dossier.filePath("graphe.png");
    ASSERT_TRUE(g->VersBitMap(f));
    EXPECT_EQ(QImage(f).size(), QSize(640, 400));
}

TEST_F(Impression, FichiersExportesSelonLeurSuffixe)
{
    exemple::remplit(*g, 8001, 0.04, 1.0);
    g->affichagePeriode = aPeriode;
    const QSize taille(1200, 800);
    for (const char *nom : {"graphe.png", "graphe.jpg"}) {
        const QString f = dossier.filePath(nom);
        ASSERT_TRUE(exporteGraphe(*g, f, taille)) << nom;
        const QImage img(f);
        EXPECT_EQ(img.size(), taille) << nom;
        EXPECT_EQ(img.pixelColor(taille.width() - 1, 0), QColor(Qt::white)) << nom;
    }
    // A drawing in the picture's pixels, whatever size a viewer gives it.
    const QString svg = dossier.filePath("graphe.svg");
    ASSERT_TRUE(exporteGraphe(*g, svg, taille));
    QFile dessin(svg);
    ASSERT_TRUE(dessin.open(QIODevice::ReadOnly));
    const QByteArray xml = dessin.readAll();
    EXPECT_TRUE(xml.contains("viewBox=\"0 0 1200 800\""));
    EXPECT_TRUE(xml.contains(">T=20 ms<"));
    EXPECT_FALSE(QImage(svg).isNull());

    const QString f = dossier.filePath("graphe.pdf");
    ASSERT_TRUE(exporteGraphe(*g, f, taille));
    EXPECT_EQ(pdf::pages(f), 1);
    EXPECT_TRUE(pdf::texte(f).contains("T=20 ms"));

    for (const char *nom : {"graphe", "graphe.xyz"}) {
        EXPECT_FALSE(exporteGraphe(*g, dossier.filePath(nom), taille)) << nom;
        EXPECT_FALSE(QFile::exists(dossier.filePath(nom))) << nom;
    }
}

// Printing and copying draw with the page's and the image's mapping; the
// screen's comes back, so points added later on the screen land where a full
// drawing of the screen puts them.
TEST_F(Impression, LaCorrespondanceDeLEcranRevient)
{
    exemple::prepareVitrine(*g);
    etat.reglages.remanence = false;
    g->affichagePeriode = aPeriode;
    g->NbreCourant = 6500; // more than a period and a half: the label shows
    g->CourantVersAff();
    QImage ecran(1000, 700, QImage::Format_ARGB32_Premultiplied);
    ecran.fill(Qt::white);
    QPainter p(&ecran);
    g->Draw(p, ecran.rect());
    const Trect courbe = g->LimiteCourbe;
    const double a = g->voie(0).a;

    imprime();
    g->VersBitMap(QString());
    EXPECT_EQ(g->LimiteCourbe.Right, courbe.Right);
    EXPECT_EQ(g->voie(0).a, a);

    g->NbreCourant = 8001;
    g->CourantVersAff();
    g->TraceCourbes(p);
    p.end();
    QImage complet(ecran.size(), ecran.format());
    complet.fill(Qt::white);
    QPainter q(&complet);
    g->Draw(q, complet.rect());
    q.end();
    EXPECT_EQ(ecran, complet);
}

// Nothing to draw: a page and an image all the same, with their axes.
TEST_F(Impression, SansCourbesDansLaVueEmpilee)
{
    exemple::remplit(*g, 100);
    for (int i = 0; i < 4; ++i)
        g->voie(i).active = false;
    g->AnalyseurLogique = true;
    const QString f = imprime();
    EXPECT_EQ(pdf::pages(f), 1);
    EXPECT_TRUE(pdf::texte(f).contains("t/ms"));
    const QImage img = g->VersImage(QSize(640, 400));
    EXPECT_FALSE(encre(img).isNull());
}

} // namespace
