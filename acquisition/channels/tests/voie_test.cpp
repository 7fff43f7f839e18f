/*
 * Checks the single-channel classes: raw-point scaling of Tcourbe in both directions, choice of
 * prefix and digits from the bounds, the text shown on the panel, channel codes, synchro roles,
 * the sensor input TvoieCapteur, the stored keys of channels and of TvoieCalculee, and the pulse
 * train of TsortieBinaire. Most tests build a fresh channel through voie, which sets the bounds
 * with setMinMax, so each case starts from the state that call leaves. Tests that switch to the
 * French locale rely on the fixture to restore the C locale afterwards.
 */
#include "Catalogue.h"
#include "EtatTelvo.h"
#include "FichierIni.h"
#include "SortieBinaire.h"
#include "Voie.h"
#include "VoieCalculee.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Keeps the locale and the prefix option of one test from leaking into the next.
class VoieTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    static std::unique_ptr<Tcourbe> voie(const QString &unite, double mini, double maxi)
    {
        // Slot 0 named U0 with the given unit; setMinMax derives the prefix and digits from the
        // bounds.
        auto v = std::make_unique<Tcourbe>(0, QStringLiteral("U0"), unite, QString(), 0);
        v->setMinMax(mini, maxi);
        return v;
    }
};

TEST_F(VoieTest, LesPointsBrutsCouvrentLEchelleEtReviennent)
{
    struct Cas
    {
        double mini, maxi;
        int offset;
    };
    // Offsets shift the raw scale, so only the offset-free cases check the fixed points 0, 2048
    // and 4096.
    const Cas cas[] = {{-5, 5, 0},      {-0.25, 0.25, 0}, {-25, 25, 37},
                       {0, 50000, -12}, {-0.04, 0.04, 5}, {0, 1500, 100}};
    for (const Cas &c : cas) {
        auto v = voie(QStringLiteral("V"), c.mini, c.maxi);
        v->offset = c.offset;
        if (c.offset == 0) {
            // Raw 0, 2048 and 4096 give mini, the midpoint and maxi: for -5 .. 5, raw 2048 reads
            // 0.
            EXPECT_DOUBLE_EQ(v->ValeurReal(0), c.mini);
            EXPECT_DOUBLE_EQ(v->ValeurReal(2048), (c.mini + c.maxi) / 2);
            EXPECT_DOUBLE_EQ(v->ValeurReal(4096), c.maxi);
        }
        // Every raw value 0 .. 4095 must come back unchanged through ValeurReal then ValeurInt, so
        // the rounding in ValeurInt must undo the scaling exactly.
        for (int V = 0; V < 4096; ++V)
            ASSERT_EQ(v->ValeurInt(v->ValeurReal(std::uint16_t(V))), V)
                << c.mini << ".." << c.maxi << " offset " << c.offset;
    }
}

TEST_F(VoieTest, ValeurIntBorneAuLieuDeBoucler)
{
    auto v = voie(QStringLiteral("V"), -5, 5);
    EXPECT_EQ(v->ValeurInt(-5.1), 0); // below the scale: not 65535
    EXPECT_EQ(v->ValeurInt(-1e300), 0);
    EXPECT_EQ(v->ValeurInt(1e300), 65535); // above: saturated
    // NaN takes the lowest raw value, like values below the scale.
    EXPECT_EQ(v->ValeurInt(NaN), 0);
    v->offset = 10;
    EXPECT_EQ(v->ValeurInt(-5), 0); // 0 - offset would wrap

    // A scale with no extent has no inverse; it must not divide by zero.
    auto plat = voie(QStringLiteral("V"), 2, 2);
    // Values inside and above the flat scale both give 0.
    EXPECT_EQ(plat->ValeurInt(2), 0);
    EXPECT_EQ(plat->ValeurInt(3), 0);
}

TEST_F(VoieTest, LaValeurFiltreeFaitLaMoyenneDeVingtPoints)
{
    auto v = voie(QStringLiteral("V"), -5, 5);
    for (int i = 0; i < 20; ++i)
        v->vecteur50Hz[i] = std::uint16_t(i < 10 ? 2000 : 2101); // mean 2050.5 -> 2050
    // The mean is truncated to a whole raw point before ValeurReal scales it.
    EXPECT_DOUBLE_EQ(v->ValeurFiltre(), v->ValeurReal(2050));
}

TEST_F(VoieTest, PrefixeEtChiffresDepuisLEchelleBrute)
{
    struct Cas
    {
        QString unite;
        double v1, v2;
        double exposantAff;
        QString nomUniteAff;
        int avantVirgule;
        bool virgule;
    };
    // From the bounds come the prefix exponent, the unit shown, the digits before the separator
    // and whether a separator is shown. For example, -0.2 .. 0.2 V gives mV with four digits and
    // no separator, 0 .. 50000 lux gives klux, and tr/min takes no prefix. Reversed bounds are
    // sorted into MiniCapteur and MaxiCapteur.
    const Cas cas[] = {
        {"V", -0.2, 0.2, 1e-3, "mV", 4, false},
        {"lux", 0, 50000, 1e3, "klux", 3, true},
        {"V", 5, -5, 1, "V", 2, true},
        {"A", -0.25, 0.25, 1e-3, "mA", 4, false},
        {"tr/min", 0, 5000, 1, "tr/min", 5, false},
        // No magnitude or no number: no prefix, and no index outside the table.
        {"V", 0, 0, 1, "V", 2, true},
        {"V", NaN, NaN, 1, "V", 2, true},
        {"V", -1e300, 1e300, 1e27, "", 0, false},
        {"V", 0, 1e-300, 1e-27, "", 0, false},
    };
    for (const Cas &c : cas) {
        auto v = voie(c.unite, c.v1, c.v2);
        SCOPED_TRACE(c.unite.toStdString() + " " + std::to_string(c.v2));
        EXPECT_DOUBLE_EQ(v->exposantAff, c.exposantAff);
        if (!c.nomUniteAff.isEmpty()) {
            EXPECT_EQ(v->nomUniteAff, c.nomUniteAff);
            EXPECT_EQ(v->nbreAvantVirgule, c.avantVirgule);
            EXPECT_EQ(v->withVirgule, c.virgule);
        }
        // NaN bounds have no min or max, so those checks are skipped.
        if (!std::isnan(c.v1)) {
            EXPECT_EQ(v->MaxiCapteur, std::max(c.v1, c.v2));
            EXPECT_EQ(v->MiniCapteur, std::min(c.v1, c.v2));
            EXPECT_EQ(v->Maxi, v->MaxiCapteur);
            EXPECT_EQ(v->Mini, v->MiniCapteur);
        }
    }
}

TEST_F(VoieTest, LePrefixeDeLaValeurCouranteSuitLOption)
{
    auto v = voie(QStringLiteral("V"), -0.2, 0.2);
    v->ValeurCourante = 0.1;
    // Without the option, the value keeps its plain unit and the digit count follows from the
    // bound 0.2.
    v->CalculMinMax(false);
    EXPECT_EQ(v->valeurAff, 0.1);
    EXPECT_EQ(v->exposantAff, 1);
    EXPECT_EQ(v->nomUniteAff, "V");
    EXPECT_EQ(v->nbreAvantVirgule, 0); // floor(log10 0.2) + 1
    EXPECT_TRUE(v->withVirgule);

    // With the option, 0.1 V becomes 100 mV: three digits before the separator.
    v->CalculMinMax(true);
    EXPECT_DOUBLE_EQ(v->exposantAff, 1e-3);
    EXPECT_EQ(v->nomUniteAff, "mV");
    EXPECT_EQ(v->nbreAvantVirgule, 3);

    // These units keep exponent 1 even over a small range.
    for (const char *u : {"mS/cm", "tr/min"}) {
        auto w = voie(QString::fromUtf8(u), 0, 0.02);
        w->CalculMinMax(true);
        EXPECT_EQ(w->exposantAff, 1) << u;
        EXPECT_EQ(w->nomUniteAff, QString::fromUtf8(u));
    }
    auto zero = voie(QStringLiteral("V"), 0, 0);
    zero->CalculMinMax(true);
    EXPECT_EQ(zero->exposantAff, 1);
}

TEST_F(VoieTest, TexteCourant)
{
    auto mv = voie(QStringLiteral("V"), -0.2, 0.2);
    mv->valeurAff = 0.2;
    // The value is shown in mV: 0.2 V reads +200.
    EXPECT_EQ(mv->AffVoltmetre(0), "+200");
    mv->valeurAff = -0.0123;
    // -12.3 mV is rounded to a whole number and padded with one blank to the width of +200.
    EXPECT_EQ(mv->AffVoltmetre(0), " -12");
    mv->valeurAff = NaN;
    EXPECT_EQ(mv->AffVoltmetre(0), "");

    auto v = voie(QStringLiteral("V"), -5, 5);
    // In these cases nbreAvantVirgule plus the decimals shown make four: 1 + 3 here, 2 + 2 for
    // 1.50 below.
    v->nbreAvantVirgule = 1;
    v->valeurAff = 3.14159;
    EXPECT_EQ(v->AffVoltmetre(0), "+3.142");
    v->valeurAff = -3.14159;
    EXPECT_EQ(v->AffVoltmetre(0), "-3.142");
    // NbreDecimaleFixe overrides the decimal count; -1 hands it back to nbreAvantVirgule.
    v->NbreDecimaleFixe = 1;
    EXPECT_EQ(v->AffVoltmetre(0), "-3.1");
    v->NbreDecimaleFixe = 0;
    EXPECT_EQ(v->AffVoltmetre(0), " -3"); // no separator: one blank for the digit
    v->NbreDecimaleFixe = -1;
    v->nbreAvantVirgule = 2;
    v->valeurAff = 1.5;
    EXPECT_EQ(v->AffVoltmetre(0), "+1.50"); // "." is the 2nd character

    // Under the French locale the separator is a comma and the text gains a leading blank.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    v->nbreAvantVirgule = 1;
    v->valeurAff = 3.14159;
    EXPECT_EQ(v->AffVoltmetre(0), " +3,142");
}

TEST_F(VoieTest, TexteDuFrequencemetre)
{
    auto f = voie(QStringLiteral("Hz"), 0, 100);
    // As a frequency meter the argument sets the digits. With 0 the value is whole. With 2 each Hz
    // value keeps three significant digits (50.4, 0.500, 5.00). The tr/min value is rounded to a
    // whole number.
    f->utilisationEF = fFrequence;
    f->valeurAff = 50.4;
    EXPECT_EQ(f->AffVoltmetre(0), "50");
    EXPECT_EQ(f->AffVoltmetre(2), "50.4");
    f->valeurAff = 0.5;
    EXPECT_EQ(f->AffVoltmetre(2), "0.500");
    f->valeurAff = 5;
    EXPECT_EQ(f->AffVoltmetre(2), "5.00");
    auto t = voie(QStringLiteral("tr/min"), 0, 3000);
    t->utilisationEF = fFrequence;
    t->valeurAff = 1234.6;
    EXPECT_EQ(t->AffVoltmetre(2), "1235");
}

TEST_F(VoieTest, LegendeDuPanneau)
{
    auto v = voie(QStringLiteral("m/s"), -5, 5);
    v->nom = "v";
    // A unit without prefix goes in parentheses, a prefixed one follows ' / ', and without a unit
    // the name stands alone.
    EXPECT_EQ(v->GBcaption(), "v(m/s)");
    auto u = voie(QStringLiteral("V"), -0.2, 0.2);
    EXPECT_EQ(u->GBcaption(), "U0 / mV");
    auto x = voie(QString(), -5, 5);
    x->nom = "pH";
    EXPECT_EQ(x->GBcaption(), "pH");
}

TEST_F(VoieTest, CodesDesVoies)
{
    Tcourbe u2(2, "U2", "V", QString(), 2);
    // UseBis adds 4 to the channel code, 2 to 6, and moves ZEA by the same four letters, B to F;
    // CodeFront keeps 2.
    EXPECT_EQ(u2.CodeVoie(), 2);
    EXPECT_EQ(u2.ZEA(), 'B');
    u2.UseBis = true;
    EXPECT_EQ(u2.CodeVoie(), 6);
    EXPECT_EQ(u2.ZRBIT(), 6);
    EXPECT_EQ(u2.ZEA(), 70); // "F"
    EXPECT_EQ(u2.CodeFront(), 2);
    Tcourbe i1(4, "I1", "A", QString(), 12);
    EXPECT_EQ(i1.ZEA(), 'L');
    Tcourbe u1(7, "U1", "V", QString(), 8);
    EXPECT_EQ(u1.ZEA(), 'H');
}

TEST_F(VoieTest, RolesDeSynchro)
{
    // isSynchro needs an active channel whose capsule has the cSynchro case; isFrequence also
    // needs utilisationEF set to fFrequence; a null capsule gives false.
    Tcapsule synchro;
    synchro.casParticulier = cSynchro;
    Tcapsule autre;
    auto v = voie(QStringLiteral("V"), 0, 1);
    v->Capsule = &synchro;
    EXPECT_FALSE(v->isSynchro()); // inactive
    v->active = true;
    EXPECT_TRUE(v->isSynchro());
    EXPECT_FALSE(v->isFrequence());
    v->utilisationEF = fFrequence;
    EXPECT_TRUE(v->isFrequence());
    v->Capsule = &autre;
    EXPECT_FALSE(v->isFrequence());
    v->Capsule = nullptr;
    EXPECT_FALSE(v->isSynchro());
}

TEST_F(VoieTest, EntreeCapteur)
{
    TvoieCapteur c;
    EXPECT_EQ(c.nom, "Y");
    EXPECT_EQ(c.NumeroTelvo, 11);
    // Raw 0 gives -6 V and 2048 gives 0 V, so 512 raw points make 1.5 V.
    EXPECT_DOUBLE_EQ(c.ValeurVolt(0), -6);
    EXPECT_DOUBLE_EQ(c.ValeurVolt(2048), 0);

    TCapteur thermo; // T, °C, 0 V -> 0, 10 per volt, shown 0..50
    // getCapteurVolt takes the sensor's symbol, unit and display range, and sets the sensor range
    // from the 6 V half-span at 10 per volt: -60 .. 60.
    c.getCapteurVolt(thermo);
    EXPECT_EQ(c.nom, "T");
    EXPECT_EQ(c.nomUnite(), QString::fromUtf8("°C"));
    EXPECT_DOUBLE_EQ(c.MiniCapteur, -60);
    EXPECT_DOUBLE_EQ(c.MaxiCapteur, 60);
    EXPECT_DOUBLE_EQ(c.Mini, 0);
    EXPECT_DOUBLE_EQ(c.Maxi, 50);
    EXPECT_TRUE(c.positif);
    // 1.5 V at 10 per volt reads 15.
    EXPECT_DOUBLE_EQ(c.ValeurReal(2048 + 512), 15); // 1.5 V

    // Colorimeter: absorbance, and the display maximum where it has none.
    c.isSpectrine = true;
    c.tensionRef = 4.3;
    c.Maxi = 3;
    // This raw point sits at tensionRef / 10 volts and must read about 1. At 0 V, below it, or
    // with no reference voltage the reading is the display maximum 3.
    EXPECT_NEAR(c.ValeurReal(std::uint16_t(2048 + 4.3 / 10 * 4096 / 12)), 1.0, 0.01);
    EXPECT_EQ(c.ValeurReal(2048), 3);
    EXPECT_EQ(c.ValeurReal(0), 3);
    c.tensionRef = 0;
    EXPECT_EQ(c.ValeurReal(3000), 3);

    // A banana input uses its own half-range.
    Tcourbe u1(7, "U1", "V", QString(), 8);
    // The same sensor on U1 gives 250 and on I1 gives 2.5: half-ranges of 25 and 0.25 at 10 per
    // volt.
    u1.getCapteurVolt(thermo);
    EXPECT_DOUBLE_EQ(u1.MaxiCapteur, 250);
    Tcourbe i1(4, "I1", "A", QString(), 12);
    i1.getCapteurVolt(thermo);
    EXPECT_DOUBLE_EQ(i1.MaxiCapteur, 2.5);
}

TEST_F(VoieTest, ClesDeVoieAllerRetour)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Tcourbe src(5, "I2", "A", "Courant", 13);
    src.couleur = QColor(10, 20, 30);
    src.Motif = mLosange;
    src.setMinMax(-0.125, 0.25);
    src.active = true;
    src.positif = true;
    src.isSpectrine = true; // read but never written
    TFichierIni f;
    src.store("Voie5", f);
    // The color is stored as one integer, red in the low byte; section and key names match
    // whatever their case.
    EXPECT_EQ(f.litChaine("voie5", "COULEUR", ""), QString::number(10 | 20 << 8 | 30 << 16));
    // Numbers are written with the locale separator, here a comma.
    EXPECT_EQ(f.litChaine("Voie5", "Mini", ""), "-0,125");
    EXPECT_EQ(f.litChaine("Voie5", "Nom", ""), "I2");
    EXPECT_FALSE(f.contientCle("Voie5", "Spectrine"));

    // The target has another unit and no meaning text, so both must come from the file.
    Tcourbe dst(5, "I2", "V", QString(), 13);
    dst.nom = "autre";
    dst.load("Voie5", f);
    EXPECT_EQ(dst.nom, "autre"); // names are not restored
    EXPECT_EQ(dst.couleur, src.couleur);
    EXPECT_EQ(dst.Motif, mLosange);
    EXPECT_EQ(dst.nomUnite(), "A");
    EXPECT_EQ(dst.signif, "Courant");
    EXPECT_DOUBLE_EQ(dst.Mini, -0.125);
    EXPECT_DOUBLE_EQ(dst.MiniCapteur, -0.125);
    EXPECT_DOUBLE_EQ(dst.Maxi, 0.25);
    EXPECT_DOUBLE_EQ(dst.MaxiCapteur, 0.25);
    EXPECT_TRUE(dst.active);
    EXPECT_TRUE(dst.positif);
    EXPECT_FALSE(dst.isSpectrine);
    // The prefix is derived again from the loaded bounds.
    EXPECT_EQ(dst.nomUniteAff, "mA");
}

TEST_F(VoieTest, ClesDeVoieDefautsEtValeursAbimees)
{
    TFichierIni f;
    f.ecritChaine("Voie4", "Motif", "9");
    f.ecritChaine("Voie4", "Maxi", "abc");
    f.ecritChaine("Voie4", "Mini", "-2,5x");
    f.ecritChaine("Voie4", "Active", "0x10");
    f.ecritChaine("Voie4", "Spectrine", "1");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Tcourbe v(4, "I1", "A", QString(), 12);
    v.couleur = QColor(1, 2, 3);
    v.load("Voie4", f);
    // Each damaged value falls back to a default: mCroix, 5 and -5. The color and the unit, absent
    // from the file, keep what the channel had.
    EXPECT_EQ(v.Motif, mCroix);
    EXPECT_EQ(v.Maxi, 5.0);
    EXPECT_EQ(v.Mini, -5.0);
    EXPECT_TRUE(v.active);
    EXPECT_TRUE(v.isSpectrine);
    EXPECT_EQ(v.couleur, QColor(1, 2, 3));
    EXPECT_EQ(v.nomUnite(), "A");
}

TEST_F(VoieTest, ClesDeLaVoieCalculee)
{
    TvoieCalculee c;
    EXPECT_EQ(c.nom, "X");
    EXPECT_EQ(c.NumeroTelvo, 12);
    TFichierIni f;
    f.ecritChaine("VoieCalc", "Expression", " U1 * I1 ");
    f.ecritChaine("VoieCalc", "Symb", "P");
    f.ecritChaine("VoieCalc", "Unite", "W");
    f.ecritChaine("VoieCalc", "Mini", "5000");
    f.ecritChaine("VoieCalc", "Maxi", "0");
    // load drops the spaces of the expression, swaps the reversed bounds and derives the kW
    // prefix.
    c.load("VoieCalc", f);
    EXPECT_EQ(c.Getexpression(), "U1*I1");
    EXPECT_EQ(c.nom, "P");
    EXPECT_EQ(c.Mini, 0);
    EXPECT_EQ(c.Maxi, 5000);
    EXPECT_EQ(c.MaxiCapteur, 5000);
    EXPECT_DOUBLE_EQ(c.exposantAff, 1000);
    EXPECT_EQ(c.nomUniteAff, "kW");

    TFichierIni g;
    c.store("VoieCalc", g);
    EXPECT_EQ(g.litChaine("VoieCalc", "Expression", ""), "U1*I1");
    EXPECT_EQ(g.litChaine("VoieCalc", "Symb", ""), "P");

    c.active = true;
    c.Setexpression("  ");
    EXPECT_FALSE(c.active);
}

TEST_F(VoieTest, TrainDeLaSortieBinaire)
{
    TsortieBinaire sb;
    // The order is compared as ten raw bytes; the explicit length keeps the embedded zero bytes.
    EXPECT_EQ(sb.Ordre(), QByteArray("Q\x00\x02\x00\x01\x00\x14\x00\x01\x00", 10));
    const double T = TsortieBinaire::Tick;
    // EtatSortie is 1 strictly inside a pulse and 0 at its edges and between pulses, in units of
    // Tick.
    EXPECT_EQ(sb.EtatSortie(1 * T), 0); // exactly at the start
    EXPECT_EQ(sb.EtatSortie(1.5 * T), 1);
    EXPECT_EQ(sb.EtatSortie(2 * T), 0); // exactly at the end
    EXPECT_EQ(sb.EtatSortie(21.5 * T), 1);
    EXPECT_EQ(sb.EtatSortie(41.5 * T), 0);
    // 5 is refused and the earlier 2 stays.
    sb.setNumeroSB(2);
    sb.setNumeroSB(5);
    EXPECT_EQ(sb.NumeroSB(), 2);

    // calcVecteur(1) lays the corners of the train up to x = 1.0: 10 points, the third at x =
    // Tick.
    sb.calcVecteur(1);
    EXPECT_EQ(sb.NbrePoints, 10);
    EXPECT_DOUBLE_EQ(sb.vecteurX[2], T);
    EXPECT_EQ(sb.vecteurAff[2], 1);
    EXPECT_DOUBLE_EQ(sb.vecteurX[9], 1.0);
    sb.NbrePulse = 100000; // more corners than the vector holds
    sb.calcVecteur(1);
    // With too many pulses the point count stays within the vector size.
    EXPECT_LE(sb.NbrePoints, IndiceVecteurMax + 1);
}

} // namespace
