#include "SortieAnalogique.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QString hexa(const QByteArray &o)
{
    return QString::fromLatin1(o.toHex(' ').toUpper());
}

// Sample i of the load order, as the two bytes on the line.
QString echantillon(const QByteArray &o, int i)
{
    return hexa(o.mid(6 + 2 * i, 2));
}

} // namespace

TEST(SortieAnalogique, TensionVersCodeAuPlusProcheBorneEtSansValeurIndefinie)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double v;
        int code;
    } cas[] = {
        {0, 2048},
        {1, 2458},
        {-5, 0},
        {5, 4095},
        {2.0, 2867},
        {-1, 1638},
        {0.5 / 409.5, 2048}, // half a step: to the even integer
        {1.5 / 409.5, 2050},
        {7, 4095},
        {-7, 0},
        {1e300, 4095},
        {-1e300, 0},
        {inf, 4095},
        {-inf, 0},
        {std::nan(""), 2048},
    };
    for (const auto &c : cas)
        EXPECT_EQ(TSA::valeurInt(c.v), c.code) << c.v;
    EXPECT_DOUBLE_EQ(TSA::valeurReal(0), -5);
    EXPECT_DOUBLE_EQ(TSA::valeurReal(4095), 5);
}

TEST(SortieAnalogique, FrequenceVersDureeEtNombreDEchantillons)
{
    const struct
    {
        double demandee;
        int reload, nombre;
    } cas[] = {
        {1000, 10, 100}, {5000, 10, 20},       {2000, 10, 50},  {0.02, 25001, 1999},
        {1e6, 10, 20},   {0.001, 25001, 1999}, {100, 10, 1000}, {1, 501, 1996},
    };
    for (const auto &c : cas) {
        TSA sa;
        sa.setFreqGBF(c.demandee);
        EXPECT_EQ(sa.reloadGBF(), c.reload) << c.demandee;
        EXPECT_EQ(sa.NbreGBF(), c.nombre) << c.demandee;
        EXPECT_DOUBLE_EQ(sa.FreqGBF(), 1e6 / c.nombre / c.reload) << c.demandee;
    }
    TSA sa;
    sa.setFreqGBF(0.02);
    EXPECT_GT(sa.FreqGBF(), 0.02);
    EXPECT_LT(sa.FreqGBF(), 0.02001);
}

TEST(SortieAnalogique, PeriodesDesFormesDeSignal)
{
    TSA sa;
    sa.setFreqGBF(1000); // 100 samples
    sa.signal = sSinus;
    sa.CalculValeur();
    EXPECT_EQ(sa.data[0], 2048);
    EXPECT_EQ(sa.data[25], 2867);
    EXPECT_EQ(sa.data[75], 2048 - 819);
    for (int i = 100; i <= TSA::NbreMax; ++i)
        ASSERT_EQ(sa.data[size_t(i)], 2048) << i;

    // Beyond +5 V the offset is brought back first.
    sa.Amplitude = 4;
    sa.Offset = 3;
    sa.signal = sCarre;
    sa.CalculValeur();
    EXPECT_DOUBLE_EQ(sa.Offset, 1);
    for (int i = 0; i <= 50; ++i)
        ASSERT_EQ(sa.data[size_t(i)], TSA::valeurInt(5)) << i;
    for (int i = 51; i < 100; ++i)
        ASSERT_EQ(sa.data[size_t(i)], TSA::valeurInt(-3)) << i;

    sa.Amplitude = 2;
    sa.Offset = -4; // -6 V at the bottom: the offset becomes -3 V
    sa.signal = sTriangle;
    sa.CalculValeur();
    EXPECT_DOUBLE_EQ(sa.Offset, -3);
    EXPECT_EQ(sa.data[0], TSA::valeurInt(-5));
    EXPECT_EQ(sa.data[25], TSA::valeurInt(-3));
    EXPECT_EQ(sa.data[50], TSA::valeurInt(-1));
    EXPECT_EQ(sa.data[75], TSA::valeurInt(-3));
    EXPECT_EQ(sa.data[99], TSA::valeurInt(-5 + 2 * 2.0 / 50));

    // DC: 64 samples of the offset, whatever the frequency; the offset is
    // taken as it is.
    sa.Offset = -5;
    sa.signal = sContinu;
    sa.CalculValeur();
    EXPECT_EQ(sa.NbreGBF(), 64);
    EXPECT_EQ(sa.reloadGBF(), 32764);
    EXPECT_EQ(sa.data[0], 0);
    EXPECT_EQ(sa.data[63], 0);
    EXPECT_EQ(sa.data[64], 2048);
}

TEST(SortieAnalogique, ArbitraireDuTempsReduitSansValeurIndefinie)
{
    TSA sa;
    sa.setFreqGBF(1000);
    sa.signal = sArbitraire;
    EXPECT_EQ(sa.expression(), "t*5"); // at creation
    sa.CalculValeur();
    // A ramp from 0 V to just under 5 V.
    EXPECT_EQ(sa.data[0], 2048);
    EXPECT_EQ(sa.data[50], TSA::valeurInt(2.5));
    EXPECT_EQ(sa.data[99], TSA::valeurInt(4.95));
    for (int i = 1; i < 100; ++i)
        ASSERT_GE(sa.data[size_t(i)], sa.data[size_t(i - 1)]);

    // Undefined or huge at t = 0: clamped in floating point, never converted
    // as is (a failed evaluation is NaN, and NaN is 0 V).
    const struct
    {
        const char *f;
        double volts;
    } cas[] = {{"1e300+t", 5}, {"-1e300*(t+1)", -5}, {"sqrt(t-1)", 0},
               {"0/t", 0},     {"ln(t)", 0},         {"1/t", 0}};
    for (const auto &c : cas) {
        ASSERT_TRUE(sa.setExpression(c.f)) << c.f;
        sa.CalculValeur();
        EXPECT_EQ(sa.valeurExpression(0), c.volts) << c.f;
        EXPECT_EQ(sa.data[0], TSA::valeurInt(c.volts)) << c.f;
    }

    // A refused expression: 0 V everywhere and the invitation in its place.
    EXPECT_FALSE(sa.setExpression("t*"));
    EXPECT_FALSE(sa.messageErreur().isEmpty());
    EXPECT_EQ(sa.expression(), TSA::texteSansExpression);
    sa.CalculValeur();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(sa.data[size_t(i)], 2048);
    EXPECT_TRUE(sa.setExpression("SIN(2*PI*t)"));
    EXPECT_EQ(sa.expression(), "SIN(2*PI*t)");
}

TEST(SortieAnalogique, OrdresDeChargement)
{
    TSA sa;
    sa.setFreqGBF(2000);
    sa.CalculValeur(); // sine, 2 V
    const QByteArray o = sa.ordreCharge();
    ASSERT_EQ(o.size(), 6 + 2 * 50);
    EXPECT_EQ(hexa(o.left(6)), "76 00 0A 00 32 00");
    EXPECT_EQ(echantillon(o, 12), "31 0B");
    EXPECT_EQ(echantillon(o, 25), "00 08");

    sa.setFreqGBF(0.02);
    sa.CalculValeur();
    const QByteArray lent = sa.ordreCharge();
    EXPECT_EQ(hexa(lent.left(6)), "76 00 A9 61 CF 07");
    EXPECT_EQ(lent.size(), 6 + 3998);
}

TEST(SortieAnalogique, ApercuDUnePeriodeEtDeSaDureeSousLeHertz)
{
    // Counts of the preview's colours: the curve in blue, the period's
    // marks in red, the period's bar in green below 1 Hz only.
    const auto couleurs = [](TSA &sa) {
        QImage image(300, 100, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        sa.Paint(p, image.width(), image.height());
        p.end();
        struct
        {
            int bleu = 0, rouge = 0, vert = 0;
        } n;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                n.bleu += c == qRgb(0, 0, 255);
                n.rouge += c == qRgb(255, 0, 0);
                n.vert += c == QColor(Qt::darkGreen).rgb();
            }
        return n;
    };
    TSA sa;
    sa.setFreqGBF(1000);
    sa.CalculValeur();
    const auto rapide = couleurs(sa);
    EXPECT_GT(rapide.bleu, 250);
    EXPECT_GT(rapide.rouge, 50);
    EXPECT_EQ(rapide.vert, 0);
    sa.setFreqGBF(0.5);
    sa.CalculValeur();
    EXPECT_GT(couleurs(sa).vert, 100);
}
