#include "ExpressionTelvo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

constexpr double pi = std::numbers::pi;

TEST(ExpressionTelvo, LangageDuTexteDAide)
{
    struct Cas
    {
        const char *texte;
        double attendu;
    };
    const Cas cas[] = {
        {"7 mod 3", 1},
        {"-7 MOD 3", -1},
        {"7.5 div 2", 3},
        {"-7 Div 2", -3},
        {"7MOD3", 1}, // blanks removed by the channel
        {"(7)mod(3)", 1},
        {"2*3 mod 4", 2}, // same precedence as * and /
        {"2^3", 8},
        {"1.5e-3*2", 0.003},
        {"COS(0)+SIN(0)", 1},
        {"sinh(0)+cosh(0)", 1},
        {"tan(pi/4)", 1},
        {"cotan(pi/4)", 1},
        {"4*ARCTAN(1)", pi},
        {"arg(0,2)", pi / 2},
        {"arg(-1,0)", pi},
        {"exp(1)", std::numbers::e},
        {"LN(exp(2))", 2},
        {"log(1000)", 3},
        {"log2(8)", 3},
        {"logn(2,32)", 5},
        {"SQRT(16)", 4},
        {"sqr(3)", 9},
        {"power(2,0.5)", std::sqrt(2.0)},
        {"intpower(2,3.7)", 8},
        {"min(3,2)+max(3,2)", 5},
        {"abs(-2)", 2},
        {"trunc(-2.7)", -2},
        {"int(2.7)", 2},
        {"ceil(2.1)", 3},
        {"floor(-2.1)", -3},
        {"heav(0)", 1},
        {"heav(-0.5)", 0},
        {"sign(-3)", -1},
        {"sign(0)", 0},
        {"sign(0.5)", 1},
        {"zero(0)", 0},
        {"zero(-2)", 1},
        {"ph(3*pi/2)", -pi / 2},
        {"ph(7)", 7 - 2 * pi},
        {"PI", pi},
    };
    TexpressionTelvo e;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        ASSERT_TRUE(e.setExpression(QString::fromUtf8(c.texte))) << e.messageErreur().toStdString();
        EXPECT_TRUE(e.valide());
        EXPECT_NEAR(e.valeur(), c.attendu, 1e-12);
    }
}

TEST(ExpressionTelvo, TextesRefuses)
{
    TexpressionTelvo e;
    e.variable("U", 1);
    for (const char *texte : {"U*15,2", "15,2", "1/", "sin", "sin(1", "foo(2)", "U U", "2U",
                              "rnd()", "U1", "u.5", "#", "é"}) {
        SCOPED_TRACE(texte);
        EXPECT_FALSE(e.setExpression(QString::fromUtf8(texte)));
        EXPECT_FALSE(e.valide());
        EXPECT_FALSE(e.messageErreur().isEmpty());
        EXPECT_TRUE(std::isnan(e.valeur()));
        EXPECT_EQ(e.expression(), QString::fromUtf8(texte));
    }
    // An empty text is no error: there is just no expression.
    EXPECT_TRUE(e.setExpression(" "));
    EXPECT_FALSE(e.valide());
    EXPECT_TRUE(std::isnan(e.valeur()));
}

TEST(ExpressionTelvo, EvaluationEnEchecDonneNaN)
{
    TexpressionTelvo e;
    double *x = e.variable("x", 0);
    for (const char *texte : {"1/x", "x/x", "sqrt(x-1)", "ln(x)", "log(x-1)", "5 mod x", "5 div x",
                              "arg(x,x)*0+1/x", "heav(sqrt(x-1))"}) {
        SCOPED_TRACE(texte);
        ASSERT_TRUE(e.setExpression(texte)) << e.messageErreur().toStdString();
        *x = 0;
        EXPECT_TRUE(std::isnan(e.valeur()));
        *x = 4; // the same expression evaluates again once its input is fine
        EXPECT_TRUE(std::isfinite(e.valeur()));
    }
}

TEST(ExpressionTelvo, HasardNonFigeEnConstante)
{
    TexpressionTelvo e;
    for (const char *texte : {"rnd(10)", "RANDOM(0)", "random(5)*2", "1+rnd(1)*0.5"}) {
        SCOPED_TRACE(texte);
        ASSERT_TRUE(e.setExpression(texte));
        std::set<double> valeurs;
        for (int i = 0; i < 200; ++i) {
            const double v = e.valeur();
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 10);
            valeurs.insert(v);
        }
        EXPECT_GT(valeurs.size(), 150u);
    }
    ASSERT_TRUE(e.setExpression("random(0)"));
    double somme = 0;
    for (int i = 0; i < 2000; ++i)
        somme += e.valeur();
    EXPECT_NEAR(somme / 2000, 0.5, 0.05);
}

TEST(ExpressionTelvo, SymbolesDuProgramme)
{
    // Symbols that are function names, Greek letters or carry # $ % ',
    // and symbols that are the start of one another.
    TexpressionTelvo e;
    double *pH = e.variable("pH", 4);
    e.variable("σ", 2);
    e.variable("Σ", 100);
    e.variable("Δθ", 6);
    e.variable("T'", 1.5);
    e.variable("%O2", 21);
    e.variable("U", 3);
    e.variable("U1", 5);
    e.variable("pi", 10);
    struct Cas
    {
        const char *texte;
        double attendu;
    };
    const Cas cas[] = {
        // A name followed by "(" is the function, even after blanks.
        {"pH*2", 8},
        {"PH+ph", 8},
        {"ph(pH)", 4 - 2 * pi},
        {"ph (pH)", 4 - 2 * pi},
        {"sqrt(pH)", 2},
        // Greek letters keep their case.
        {"Δθ/σ", 3},
        {"Σ-σ", 98},
        {"T'*2", 3},
        {"%O2/21", 1},
        // The longest name wins; the symbol hides the constant.
        {"U1-U", 2},
        {"U1MODU", 2},
        {"u1 mod u", 2},
        {"pi", 10},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        ASSERT_TRUE(e.setExpression(QString::fromUtf8(c.texte))) << e.messageErreur().toStdString();
        EXPECT_DOUBLE_EQ(e.valeur(), c.attendu);
    }

    // Writing the cell changes the next value; defining the name again finds
    // the same cell whatever its case.
    ASSERT_TRUE(e.setExpression("pH*2"));
    *pH = 7;
    EXPECT_DOUBLE_EQ(e.valeur(), 14);
    EXPECT_EQ(e.variable("PH", 1), pH);
    EXPECT_DOUBLE_EQ(e.valeur(), 2);
    const std::vector<double *> cellules = e.cellulesUtilisees();
    ASSERT_EQ(cellules.size(), 1u);
    EXPECT_EQ(cellules[0], pH);

    // The parser's message names the user's symbol, not the internal one.
    EXPECT_FALSE(e.setExpression("σ σ"));
    EXPECT_TRUE(e.messageErreur().contains(QStringLiteral("σ"))) << e.messageErreur().toStdString();
    EXPECT_FALSE(e.messageErreur().contains(QStringLiteral("_v")));

    // Variables that no longer exist leave no usable expression behind.
    ASSERT_TRUE(e.setExpression("σ*2"));
    e.effaceVariables();
    EXPECT_FALSE(e.valide());
    EXPECT_TRUE(std::isnan(e.valeur()));
    EXPECT_FALSE(e.setExpression("σ*2"));
}

} // namespace
