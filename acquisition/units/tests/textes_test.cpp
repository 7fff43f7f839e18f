/*
 * Tests the text helpers of Textes.h: removing and padding blanks, the symbol character class, the
 * trailing path separator, the per-user folders, and the French wording of system error reasons.
 * The folder tests run in DossierPersonnel. For one test it points HOME at a temporary folder and
 * unsets the XDG variables, then restores all three afterwards.
 */
#include "Textes.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "LocaleFixee.h"

namespace {

TEST(Textes, supprimeEtCompleteBlancs)
{
    // Every kind of whitespace goes, tabs and line breaks included, while non-ASCII letters stay.
    EXPECT_EQ(supprimeBlancs(QStringLiteral(" 1 h\t30\r\nmin ")), "1h30min");
    EXPECT_EQ(supprimeBlancs(QString()), "");
    EXPECT_EQ(supprimeBlancs(QStringLiteral("é µ")), "éµ");
    // completeBlancs pads with spaces or cuts to exactly n characters. Zero or a negative n gives
    // an empty text.
    EXPECT_EQ(completeBlancs(QStringLiteral("pH"), 5), "pH   ");
    EXPECT_EQ(completeBlancs(QStringLiteral("abcdef"), 3), "abc");
    EXPECT_EQ(completeBlancs(QStringLiteral("abc"), 3), "abc");
    EXPECT_EQ(completeBlancs(QStringLiteral("abc"), 0), "");
    EXPECT_EQ(completeBlancs(QStringLiteral("abc"), -2), "");
}

TEST(Textes, caractereSymbole)
{
    // Letters, digits, Greek letters, some punctuation, and the \b and \f control characters all
    // count as symbol characters.
    for (QChar c : QStringLiteral("aZ09#$%'αβγΓδΔεχζηθΘκλΛμνξΞπΠρσΣτφΦψΨωΩ\b\f"))
        EXPECT_TRUE(caractereSymbole(c)) << int(c.unicode());
    // Space, point, underscore, hyphen, accented letters, degree, slash, superscripts, plus, tab
    // and newline do not.
    for (QChar c : QStringLiteral(" ._-éµ°/²+\t\n"))
        EXPECT_FALSE(caractereSymbole(c)) << int(c.unicode());
}

TEST(Textes, ajouteSeparateur)
{
    // The separator is added only when missing, and an empty path stays empty instead of becoming
    // "/".
    EXPECT_EQ(ajouteSeparateur(QStringLiteral("/home/a")), "/home/a/");
    EXPECT_EQ(ajouteSeparateur(QStringLiteral("/home/a/")), "/home/a/");
    EXPECT_EQ(ajouteSeparateur(QString()), "");
}

// Points HOME and the XDG folders at a fresh folder for one test.
class DossierPersonnel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The assertion comes first, so no variable is touched when the temporary folder could not
        // be made.
        ASSERT_TRUE(tmp.isValid());
        for (const char *v : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            // The value and whether the variable was set are kept apart, because qgetenv gives the
            // same empty array for an unset variable and an empty one.
            anciens.append({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
            // With the XDG variables unset, the data and config folders fall back under HOME.
            qunsetenv(v);
        }
        qputenv("HOME", QFile::encodeName(tmp.path()));
    }
    void TearDown() override
    {
        // Each variable gets its old value back, or is unset again if it was unset before.
        for (const auto &a : anciens)
            a.defini ? qputenv(a.nom, a.valeur) : qunsetenv(a.nom);
    }
    struct Ancien
    {
        const char *nom;
        QByteArray valeur;
        bool defini;
    };
    QList<Ancien> anciens;
    // The folder is removed with its contents when the fixture is destroyed, after TearDown.
    QTemporaryDir tmp;
};

TEST_F(DossierPersonnel, dossiersSpeciauxCreesAvecSeparateur)
{
    // dossierSpecial returns the folder with a trailing "/" and creates it if missing. The data
    // folder is .local/share under HOME here, because XDG_DATA_HOME is unset.
    const QString docs = dossierSpecial(dsDocuments);
    EXPECT_EQ(docs, tmp.path() + "/Documents/");
    EXPECT_TRUE(QFileInfo(docs).isDir());
    const QString donnees = dossierSpecial(dsDonneesAppli);
    EXPECT_EQ(donnees, tmp.path() + "/.local/share/");
    EXPECT_TRUE(QFileInfo(donnees).isDir());

    // dossierGraduvex adds a "Graduvex" folder under the special folder and creates it too.
    EXPECT_EQ(dossierGraduvex(dsDocuments), tmp.path() + "/Documents/Graduvex/");
    EXPECT_TRUE(QFileInfo(tmp.path() + "/Documents/Graduvex").isDir());
    EXPECT_EQ(dossierGraduvex(dsDonneesAppli), tmp.path() + "/.local/share/Graduvex/");
    // Already there: same answer.
    EXPECT_EQ(dossierGraduvex(dsDocuments), tmp.path() + "/Documents/Graduvex/");
}

TEST_F(DossierPersonnel, dossierImpossibleACreerDonneUnTexteVide)
{
    // A file where the folder should be.
    QFile f(tmp.path() + "/Documents");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // When the folder cannot be created, both helpers return an empty text rather than the path.
    EXPECT_EQ(dossierSpecial(dsDocuments), "");
    EXPECT_EQ(dossierGraduvex(dsDocuments), "");
}

} // namespace

// The reasons the system gives (in the session's language, English here) are
// shown in French, inside whatever message carries them.
TEST(Textes, raisonsDuSystemeEnFrancais)
{
    const struct
    {
        int code;
        const char16_t *francais;
    } cas[] = {
        {EROFS, u"Système de fichiers en lecture seule"},
        {EACCES, u"Permission refusée"},
        {ENOSPC, u"Plus de place sur le disque"},
        {ENOENT, u"Fichier ou dossier introuvable"},
        {EISDIR, u"C'est un dossier"},
        {ENFILE, u"Trop de fichiers ouverts dans le système"},
        {EMFILE, u"Trop de fichiers ouverts"},
    };
    for (const auto &c : cas) {
        // qt_error_string gives the system's text for the code. raisonFrancaise must recognise
        // that text both alone and inside a longer message.
        const QString systeme = qt_error_string(c.code);
        const QString francais = QString::fromUtf16(c.francais);
        EXPECT_EQ(raisonFrancaise(systeme), francais) << systeme.toStdString();
        EXPECT_EQ(raisonFrancaise("Impossible : " + systeme + "."),
                  "Impossible : " + francais + ".");
        // texteErreurSysteme goes straight from the code to the French wording.
        EXPECT_EQ(texteErreurSysteme(c.code), francais);
    }
    // A text without a known reason passes unchanged, and a code without a French wording keeps
    // the system's text.
    EXPECT_EQ(raisonFrancaise("Erreur inconnue"), QString("Erreur inconnue"));
    EXPECT_EQ(texteErreurSysteme(EDOM), qt_error_string(EDOM));
}
