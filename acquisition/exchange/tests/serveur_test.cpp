// The macro server's reading of macros, the hand-over path and the look-up of
// Graduvex, without a bus.
#include "CheminGraduvex.h"
#include "ClientGraduvex.h"
#include "ServeurDDE.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

// Checks the macro server TserveurDDE without a bus. It covers how macro lines become
// chargeConfig, sauveConfig and focus signals, how loads wait for the event loop and merge, the
// length limit, the split into command and argument, and the swallowing of handler exceptions. It
// then checks how Graduvex is found (settings keys, the Exec line of a desktop entry, the
// desktop's default application through a script) and the macro for each transfer kind.
TEST(ServeurDDE, LesMacrosAtteignentLeursGestionnaires)
{
    QTemporaryDir dossier;
    const QString d = dossier.path();
    // Empty files are enough: a load is emitted only when the .mt2 file exists, as the absent.mt2
    // case shows.
    QFile(d + "/pendule.mt2").open(QIODevice::WriteOnly);
    QDir().mkpath(d + "/essais.v2");
    QFile(d + "/essais.v2/ressort.mt2").open(QIODevice::WriteOnly);

    struct Cas
    {
        QStringList lignes;
        QStringList charge, sauve;
        int focus = 0;
    };
    // The cases show commands matched whatever their case, a .txt or missing suffix replaced by
    // .mt2, and no save without a file name. A lone FOCUS or getdata gives one focus. Two lines, a
    // leading space, a trailing parenthesis, CLIP|LOAD and an empty list give nothing.
    const Cas cas[] = {
        {{"config|load(" + d + "/pendule)"}, {d + "/pendule.mt2"}, {}},
        {{"FILE|LOAD(" + d + "/pendule.txt)"}, {d + "/pendule.mt2"}, {}},
        {{"CONFIG|LOAD(" + d + "/essais.v2/ressort)"}, {d + "/essais.v2/ressort.mt2"}, {}},
        {{"CONFIG|LOAD(" + d + "/absent.mt2)"}, {}, {}},
        {{"CONFIG|LOAD()"}, {}, {}},
        {{"FILE|SAVE(/ailleurs/x.txt)"}, {}, {"/ailleurs/x.mt2"}},
        {{"Config|Save(/ailleurs/y)"}, {}, {"/ailleurs/y.mt2"}},
        {{"CONFIG|SAVE"}, {}, {}},
        // Without a file name there is no sensible place.
        {{"CONFIG|SAVE(/)"}, {}, {}},
        {{"CONFIG|SAVE(" + d + "/)"}, {}, {}},
        {{"FILE|SAVE(" + d + "/.txt)"}, {}, {}},
        {{"CONFIG|SAVE(.mt2)"}, {}, {}},
        {{"CONFIG|SAVE(/ailleurs/.x/z)"}, {}, {"/ailleurs/.x/z.mt2"}},
        {{"FOCUS"}, {}, {}, 1},
        {{"getdata"}, {}, {}, 1},
        {{"FOCUS", "FOCUS"}, {}, {}},
        {{"FOCUS", "CONFIG|SAVE(/ailleurs/x)"}, {}, {}},
        {{}, {}, {}},
        {{"CLIP|LOAD"}, {}, {}},
        {{" FOCUS"}, {}, {}},
        {{"FOCUS)"}, {}, {}},
    };
    for (const Cas &c : cas) {
        TserveurDDE serveur;
        // Each spy keeps the arguments of every emission; s[0] below is the path.
        QSignalSpy charge(&serveur, &TserveurDDE::chargeConfig);
        QSignalSpy sauve(&serveur, &TserveurDDE::sauveConfig);
        QSignalSpy focus(&serveur, &TserveurDDE::focus);
        serveur.ServeurDDEExecuteMacro(c.lignes);
        // Loads are posted; this delivers them at once so that their signals are caught before the
        // checks.
        QCoreApplication::sendPostedEvents(&serveur); // loads wait for the event loop
        QStringList chargees, sauvees;
        for (const auto &s : charge)
            chargees << s[0].toString();
        for (const auto &s : sauve)
            sauvees << s[0].toString();
        const std::string quoi = c.lignes.join(" / ").toStdString();
        EXPECT_EQ(chargees, c.charge) << quoi;
        EXPECT_EQ(sauvees, c.sauve) << quoi;
        EXPECT_EQ(focus.size(), c.focus) << quoi;
    }
}

// A burst of loads ends in one load, the last one, from the event loop; a
// save applies the load asked for before it first, as if each macro had run
// in turn.
TEST(ServeurDDE, LesChargementsDUneRafaleFinissentSurLeDernier)
{
    QTemporaryDir dossier;
    QStringList fichiers;
    for (const char *nom : {"a", "b", "c"}) {
        fichiers << dossier.filePath(QString(nom) + ".mt2");
        QFile(fichiers.last()).open(QIODevice::WriteOnly);
    }
    TserveurDDE serveur;
    QStringList evenements;
    QObject::connect(&serveur, &TserveurDDE::chargeConfig,
                     [&](const QString &f) { evenements << "charge " + f; });
    QObject::connect(&serveur, &TserveurDDE::sauveConfig,
                     [&](const QString &f) { evenements << "sauve " + f; });

    // 2000 loads in turn on a, b and c; nothing is emitted until the posted events are delivered.
    for (int i = 0; i < 2000; ++i)
        EXPECT_TRUE(serveur.ExecuteMacro("CONFIG|LOAD(" + fichiers[i % 3] + ")"));
    EXPECT_TRUE(evenements.isEmpty());
    QCoreApplication::sendPostedEvents(&serveur);
    // Only the last load is emitted: 1999 % 3 is 1, so file b.
    EXPECT_EQ(evenements, QStringList{"charge " + fichiers[1999 % 3]});

    evenements.clear();
    serveur.ExecuteMacro("CONFIG|LOAD(" + fichiers[0] + ")");
    serveur.ExecuteMacro("CONFIG|LOAD(" + fichiers[2] + ")");
    // The save first emits the pending load (c, which replaced a), then itself. The later load of
    // b still waits for the event loop.
    serveur.ExecuteMacro("CONFIG|SAVE(/ailleurs/s)");
    serveur.ExecuteMacro("CONFIG|LOAD(" + fichiers[1] + ")");
    QCoreApplication::sendPostedEvents(&serveur);
    EXPECT_EQ(evenements, QStringList({"charge " + fichiers[2], "sauve /ailleurs/s.mt2",
                                       "charge " + fichiers[1]}));
}

// A macro longer than any of Graduvex's is refused before it is read.
TEST(ServeurDDE, MacrosDePlusDe4KoRefusees)
{
    TserveurDDE serveur;
    int focus = 0;
    QObject::connect(&serveur, &TserveurDDE::focus, [&] { ++focus; });
    // FOCUS plus these blanks is exactly longueurMacroMaxi characters; one more x makes it too
    // long.
    const QString blancs(TserveurDDE::longueurMacroMaxi - 5, u' ');
    EXPECT_TRUE(serveur.ExecuteMacro("FOCUS"));
    EXPECT_FALSE(serveur.ExecuteMacro("FOCUS" + blancs + "x"));
    EXPECT_FALSE(serveur.ExecuteMacro(QString(100 * 1000 * 1000, u'x')));
    // Only the first macro reached the handler; the two long ones were refused unread.
    EXPECT_EQ(focus, 1);
}

TEST(ServeurDDE, ArgumentEtCommandeDUneLigne)
{
    struct Cas
    {
        QString ligne, commande, argument;
    };
    // The command is the text before the first '('. The argument stops at the first ')', so /a
    // (1)/b gives /a (1, and with no ')' it is empty.
    const Cas cas[] = {
        {"CONFIG|LOAD(/a/b)", "CONFIG|LOAD", "/a/b"},
        {"CONFIG|LOAD(/a (1)/b)", "CONFIG|LOAD", "/a (1"},
        {"CONFIG|LOAD(/a/b", "CONFIG|LOAD", ""},
        {"CONFIG|LOAD)x(/a/b)", "CONFIG|LOAD)x", ""},
        {"abc)def", "abc)def", "abc"},
        {"FOCUS", "FOCUS", ""},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(TserveurDDE::commandeMacro(c.ligne), c.commande) << c.ligne.toStdString();
        EXPECT_EQ(TserveurDDE::argumentMacro(c.ligne), c.argument) << c.ligne.toStdString();
    }
    // Only the suffix of the file name is replaced, not a dot in a folder name, and MT2 comes out
    // in lower case.
    EXPECT_EQ(TserveurDDE::extensionConfig("/a.b/c"), "/a.b/c.mt2");
    EXPECT_EQ(TserveurDDE::extensionConfig("/a/c.d.txt"), "/a/c.d.mt2");
    EXPECT_EQ(TserveurDDE::extensionConfig("c.MT2"), "c.mt2");
}

TEST(ServeurDDE, LignesDuTexteDeMacroEtErreursAvalees)
{
    TserveurDDE serveur;
    int focus = 0;
    QObject::connect(&serveur, &TserveurDDE::focus, [&] { ++focus; });
    // The save handler throws; ExecuteMacro must still return true (last check).
    QObject::connect(&serveur, &TserveurDDE::sauveConfig,
                     [](const QString &) { throw std::runtime_error("disque plein"); });
    EXPECT_TRUE(serveur.ExecuteMacro("FOCUS\r\n"));
    EXPECT_TRUE(serveur.ExecuteMacro("FOCUS\nFOCUS"));
    EXPECT_TRUE(serveur.ExecuteMacro("FOCUS\r\n\r\n"));
    EXPECT_TRUE(serveur.ExecuteMacro(""));
    // Of the four texts, only one produced a focus.
    EXPECT_EQ(focus, 1);
    EXPECT_TRUE(serveur.ExecuteMacro("CONFIG|SAVE(/x/y)"));
}

TEST(ConfigPressePapiers, LesNomsSeulsSontDansLeDossierGraduvex)
{
    // A bare name is joined to the folder with or without a trailing slash. A path with a folder,
    // relative or absolute, comes back unchanged, and an empty name stays empty.
    EXPECT_EQ(cheminConfigPressePapiers("pendule.mt2", "/home/u/Documents/Graduvex/"),
              "/home/u/Documents/Graduvex/pendule.mt2");
    EXPECT_EQ(cheminConfigPressePapiers("pendule", "/home/u/Documents/Graduvex"),
              "/home/u/Documents/Graduvex/pendule");
    EXPECT_EQ(cheminConfigPressePapiers("essais/pendule.mt2", "/d/"), "essais/pendule.mt2");
    EXPECT_EQ(cheminConfigPressePapiers("/tmp/a b/pendule", "/d/"), "/tmp/a b/pendule");
    EXPECT_EQ(cheminConfigPressePapiers("", "/d/"), "");
}

TEST(CheminGraduvex, ReglagesPuisLaCommandeSeule)
{
    QTemporaryDir dossier;
    // User settings go to the temporary folder, so the reads below see only the keys this test
    // writes.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());
    auto ecrit = [](const char *cle, const QString &valeur) {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Graduvex");
        s.setValue(cle, valeur);
    };
    // With no key set, the plain command graduvex is returned.
    EXPECT_EQ(QCoro::waitFor(chercheGraduvex()).programme, "graduvex");
    ecrit("Path", "/opt/b/graduvex");
    EXPECT_EQ(QCoro::waitFor(chercheGraduvex()).programme, "/opt/b/graduvex");
    // Graduvex/Path wins over Path; set back to empty, Path is used again.
    ecrit("Graduvex/Path", "/opt/a/graduvex");
    EXPECT_EQ(QCoro::waitFor(chercheGraduvex()).programme, "/opt/a/graduvex");
    ecrit("Graduvex/Path", "");
    EXPECT_EQ(QCoro::waitFor(chercheGraduvex()).programme, "/opt/b/graduvex");
    EXPECT_TRUE(QCoro::waitFor(chercheGraduvex()).arguments.isEmpty());

    // Exec-style parsing: the quotes keep the space in the program, %f is dropped and %% becomes
    // %.
    const TprogrammeGraduvex p = commandeEntreeBureau("\"/opt/Gra duvex/gx\" --ouvre %f 100%%");
    EXPECT_EQ(p.programme, "/opt/Gra duvex/gx");
    EXPECT_EQ(p.arguments, QStringList({"--ouvre", "100%"}));
    EXPECT_TRUE(commandeEntreeBureau("").programme.isEmpty());
}

// xdg-mime stand-ins: one that names a desktop entry, ones that fail, and
// one that never answers and is killed at the limit.
TEST(CheminGraduvex, ApplicationParDefautDuBureau)
{
    QTemporaryDir dossier;
    const QString applications =
        QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(applications));
    QFile entree(applications + "/graduvex-essai.desktop");
    ASSERT_TRUE(entree.open(QIODevice::WriteOnly));
    // A desktop action before the entry has its own Exec line; the expected program shows that
    // only the Desktop Entry group is read.
    entree.write("[Desktop Action autre]\nExec=autre\n[Desktop Entry]\nName=Graduvex\n"
                 "Exec=\"/opt/Gra duvex/gx\" --ouvre %f\n");
    entree.close();
    const auto script = [&](const QString &nom, const QByteArray &corps) {
        QFile f(dossier.filePath(nom));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + corps + "\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return f.fileName();
    };
    const QString question = dossier.filePath("question");

    // The script records its arguments and prints the entry name, so the test checks both the
    // query and the parsed Exec line.
    const TprogrammeGraduvex p = QCoro::waitFor(applicationParDefaut(
        script("repond", "echo \"$@\" > '" + question.toUtf8() + "'; echo graduvex-essai.desktop"),
        "application/x-graduvex"));
    EXPECT_EQ(p.programme, "/opt/Gra duvex/gx");
    EXPECT_EQ(p.arguments, QStringList{"--ouvre"});
    QFile q(question);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    EXPECT_EQ(q.readAll(), "query default application/x-graduvex\n");

    // A failing exit code, an unknown entry and empty output each give an empty program.
    for (const QByteArray &corps : {QByteArray("echo graduvex-essai.desktop; exit 1"),
                                    QByteArray("echo absente.desktop"), QByteArray("true")})
        EXPECT_TRUE(QCoro::waitFor(applicationParDefaut(script("echoue", corps), "x/y"))
                        .programme.isEmpty())
            << corps.toStdString();

    const QString pid = dossier.filePath("pid");
    const TprogrammeGraduvex muet = QCoro::waitFor(applicationParDefaut(
        script("muet", "echo $$ > '" + pid.toUtf8() + "'; exec sleep 60"), "x/y", 300));
    EXPECT_TRUE(muet.programme.isEmpty());
    QFile f(pid);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t n = pid_t(f.readAll().trimmed().toInt());
    ASSERT_GT(n, 0);
    // Signal 0 only checks whether the process exists; a failure means it was ended.
    EXPECT_NE(::kill(n, 0), 0) << "xdg-mime still runs";
}

TEST(ClientGraduvex, MacroDeChaqueSorte)
{
    // Each transfer kind has its own clipboard macro; the file kind puts the path, spaces
    // included, in parentheses without quotes.
    EXPECT_EQ(macroTransfert(gtAjoutePage), "CLIP|ADD");
    EXPECT_EQ(macroTransfert(gtNouveauFichier), "CLIP|LOAD");
    EXPECT_EQ(macroTransfert(gtAjouteLignes), "CLIP|PLUS");
    EXPECT_EQ(macroTransfert(gtFichier, "/a b/telvonex.gx3"), "FILE|LOAD(/a b/telvonex.gx3)");
}
