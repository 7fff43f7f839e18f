/*
 * Tests the Windows-1252 helpers. Every byte must survive a decode followed by an encode. The
 * bytes where the code page differs from Latin-1, plus a few shared ones, must map to the expected
 * characters both ways. Each character the code page lacks must become exactly one '?'.
 * estUtf8Valide must accept and reject sample sequences that cover overlong forms, surrogates,
 * values out of range and truncation.
 */
#include "Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, ChaqueOctetRevientApresUnAllerRetour)
{
    QByteArray tous;
    // All 256 values, including NUL and the five bytes the code page leaves undefined.
    for (int i = 0; i < 256; ++i)
        tous.append(static_cast<char>(i));
    // complet starts false so the test proves that encoding sets it to true.
    bool complet = false;
    EXPECT_EQ(versWindows1252(depuisWindows1252(tous), &complet), tous);
    EXPECT_TRUE(complet);
}

TEST(Windows1252, OctetsOuIlDiffereDuLatin1)
{
    const struct
    {
        unsigned char octet;
        char16_t caractere;
    } cas[] = {
        {0x80, u'€'}, {0x85, u'…'}, {0x8C, u'Œ'}, {0x92, u'’'}, {0x96, u'–'},
        {0x9C, u'œ'}, {0x9F, u'Ÿ'}, {0xB0, u'°'}, {0xB2, u'²'}, {0xE9, u'é'},
    };
    for (const auto &c : cas) {
        const QByteArray octet(1, static_cast<char>(c.octet));
        EXPECT_EQ(depuisWindows1252(octet), QString(QChar(c.caractere))) << int(c.octet);
        EXPECT_EQ(versWindows1252(QString(QChar(c.caractere))), octet) << int(c.octet);
    }
    EXPECT_EQ(versWindows1252(QStringLiteral("Durée Unité")), QByteArray("Dur\xE9"
                                                                         "e Unit\xE9"));
}

TEST(Windows1252, ChaqueCaractereQuiLuiManqueDevientUnPointDInterrogation)
{
    // complet starts true so the test proves that encoding sets it to false.
    bool complet = true;
    // θ, then U+1F600 as a surrogate pair, then U+2212 (minus sign).
    EXPECT_EQ(versWindows1252(QStringLiteral("aθb😀c−"), &complet), QByteArray("a?b?c?"));
    EXPECT_FALSE(complet);
    EXPECT_FALSE(estWindows1252(QStringLiteral("θ")));
    EXPECT_TRUE(estWindows1252(QStringLiteral("€Œé")));
}

TEST(Windows1252, ValidationUtf8)
{
    const struct
    {
        const char *octets;
        bool valide;
    } cas[] = {
        {"ascii", true},
        {"Dur\xC3\xA9"
         "e",
         true},                     // é
        {"\xE2\x82\xAC", true},     // €
        {"\xF0\x9F\x98\x80", true}, // U+1F600
        {"Dur\xE9"
         "e",
         false},                     // Windows-1252 é
        {"\xC0\x80", false},         // overlong NUL
        {"\xE0\x80\xAF", false},     // overlong '/'
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xE2\x82", false},         // truncated at the end
        {"\xE2\x82x", false},        // truncated in the middle
        {"\x80", false},             // lone continuation byte
        {"\xFF", false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(estUtf8Valide(QByteArray(c.octets)), c.valide) << c.octets;
}
