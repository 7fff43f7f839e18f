// The acquisition kept in the recovery file: its bytes read back whole or not
// at all, the question at the next start, and a recording killed in the
// middle whose points come back.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"
#include "RepriseAcquisition.h"
#include "SimTelvo.h"
#include "TestFenetre.h"
#include "Voie.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Reprise : TtestFenetre
{
    static void sansConfig(TprogrammeTelvo &p)
    {
        // Reading a configuration reports failure and writing one reports success, so these tests
        // never touch configuration files.
        p.fenetre.LitConfig = [](const QString &) { return false; };
        p.fenetre.EcritConfig = [](const QString &) { return true; };
    }
    // An acquisition of 40 points out of 64 on input 0, two pages before it
    // and two markers.
    static void remplit(Tgraphe &g)
    {
        g.voie(0).active = true;
        g.NbreInter = 64;
        // Two full pages of 64 points are saved with sauvePage: page 0 holds k·0.5 and page 1
        // holds 100 + k·0.5.
        for (int page = 0; page < 2; ++page) {
            g.NbreAff = 64;
            for (int k = 0; k < 64; ++k) {
                g.voie(0).vecteurAff[size_t(k)] = page * 100 + k * 0.5;
                g.voie(VoieTemps).vecteurAff[size_t(k)] = k * 0.01;
            }
            g.sauvePage();
        }
        // The current page has 40 points of channel 0, from 0 down to −9.75. The time channel
        // keeps the values of the last page loop.
        g.NbreAff = 40;
        for (int k = 0; k < 40; ++k)
            g.voie(0).vecteurAff[size_t(k)] = -k * 0.25;
        // Two markers at 0.1 and 0.3 s, each with its own text, so that both value and text are
        // compared.
        for (double t : {0.1, 0.3}) {
            auto r = std::make_unique<Trepere>();
            r->Valeur = t;
            r->texte = QString("repère %1").arg(t);
            g.ListeRepere.push_back(std::move(r));
        }
    }
    static void compare(const Tgraphe &a, const Tgraphe &b)
    {
        // ASSERT on the counts first, since the loops below index both graphs by a's counts.
        ASSERT_EQ(b.NbreAff, a.NbreAff);
        ASSERT_EQ(b.nbrePages, a.nbrePages);
        EXPECT_EQ(b.premierePage, a.premierePage);
        EXPECT_EQ(b.oldNbre, a.oldNbre);
        // Only input 0 and time are compared, as remplit fills only these; saved pages go from 1
        // to nbrePages, oldNbre[p] points each.
        for (int i : {0, int(VoieTemps)}) {
            for (int k = 0; k < a.NbreAff; ++k)
                ASSERT_EQ(b.voie(i).vecteurAff[size_t(k)], a.voie(i).vecteurAff[size_t(k)]) << k;
            for (int p = 1; p <= a.nbrePages; ++p)
                for (int k = 0; k < a.oldNbre[size_t(p)]; ++k)
                    ASSERT_EQ(b.voie(i).oldVecteur[size_t(p)][size_t(k)],
                              a.voie(i).oldVecteur[size_t(p)][size_t(k)]);
        }
        ASSERT_EQ(b.ListeRepere.size(), a.ListeRepere.size());
        for (size_t k = 0; k < a.ListeRepere.size(); ++k) {
            EXPECT_EQ(b.ListeRepere[k]->Valeur, a.ListeRepere[k]->Valeur);
            EXPECT_EQ(b.ListeRepere[k]->texte, a.ListeRepere[k]->texte);
        }
    }
};

// Read back whole, or not at all: a file cut anywhere or not of this kind
// changes nothing.
TEST_F(Reprise, LuEntierOuPasDuTout)
{
    TprogrammeTelvo a;
    remplit(a.graphe);
    const QByteArray o = a.reprise.octets();

    TprogrammeTelvo b;
    ASSERT_TRUE(b.reprise.litDonnees(o));
    compare(a.graphe, b.graphe);

    // The bad inputs are the file missing its last byte, missing half or all but 7 bytes, empty,
    // with a wrong first byte, or with one byte too many. Each must be refused and leave the graph
    // as it was: 3 points, no marker.
    QByteArray autre = o;
    autre[0] = 'X';
    for (const QByteArray &abime :
         {o.left(o.size() - 1), o.left(o.size() / 2), o.left(7), QByteArray(), autre, o + 'x'}) {
        TprogrammeTelvo c;
        c.graphe.NbreAff = 3;
        EXPECT_FALSE(c.reprise.litDonnees(abime)) << abime.size();
        EXPECT_EQ(c.graphe.NbreAff, 3);
        EXPECT_TRUE(c.graphe.ListeRepere.empty());
    }
}

// The next start asks; yes shows the data with the commands that use them,
// no forgets the file. Without a box, too.
TEST_F(Reprise, LaQuestionAuDemarrage)
{
    // A port path that cannot exist, so the start runs with no box.
    TportsTelvo ports("/nonexistent/a");
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("reprise");
    {
        TprogrammeTelvo a;
        remplit(a.graphe);
        a.reprise.setChemin(chemin);
        a.reprise.donneesChangees(true);
        ASSERT_TRUE(QFile::exists(chemin));
    }
    // "Non" runs first because it removes the file; the "Oui" round writes it again.
    for (const QString r : {"Non", "Oui"}) {
        SCOPED_TRACE(r.toStdString());
        reponse = r;
        messages.clear();
        if (r == "Oui") { // the file the first answer removed
            TprogrammeTelvo a;
            remplit(a.graphe);
            a.reprise.setChemin(chemin);
            a.reprise.donneesChangees(true);
        }
        TprogrammeTelvo p;
        sansConfig(p);
        // Recovery is set up before show, so the question comes during the start.
        p.activeReprise(chemin);
        p.fenetre.show();
        ASSERT_TRUE(detecte(p));
        ASSERT_TRUE(sequencesFinies(p));
        EXPECT_TRUE(messages.contains("Restaurer l'acquisition interrompue ?"));
        if (r == "Non") {
            EXPECT_FALSE(QFile::exists(chemin));
            EXPECT_EQ(p.graphe.NbreAff, 0);
        } else {
            TprogrammeTelvo a;
            remplit(a.graphe);
            compare(a.graphe, p.graphe);
            EXPECT_TRUE(p.fenetre.ToolBar->RegSaveBtn->isEnabled());
            EXPECT_TRUE(p.fenetre.MainMenu->EditionItem->isEnabled());
            EXPECT_TRUE(QFile::exists(chemin)); // kept until the program ends well
            ASSERT_TRUE(ferme(p));
            EXPECT_FALSE(QFile::exists(chemin));
        }
    }
}

// A recording killed mid-sweep (SIGKILL): at the next start every point the
// recovery file held at its last write is back, as it was.
TEST_F(Reprise, ApresUnArretBrutalLesPointsReviennent)
{
    EXIGE_SIM();
    TsimTelvo sim({"--capsule", "0:80", "--signal", "0:sine:0.2:1500c"});
    ASSERT_TRUE(sim.pret());
    TportsTelvo ports(sim.lien());
    QTemporaryDir etat;
    // The recorder run below inherits XDG_STATE_HOME, so its recovery file lands in the temporary
    // folder, where cheminDefaut points. The old value is restored after the kill.
    const QByteArray ancien = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", etat.path().toLocal8Bit());
    const QString chemin = TrepriseAcquisition::cheminDefaut();
    ASSERT_TRUE(chemin.startsWith(etat.path()));

    QProcess enregistreur;
    enregistreur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enregistreur.start(ENREGISTREUR_EXE);
    ASSERT_TRUE(enregistreur.waitForStarted(10000));
    int ecritures = 0, points = 0;
    double somme = 0;
    const bool assez = attendJusqua(
        [&] {
            // Each "ecrit <points> <sum>" line is one write of the recovery file; only the last
            // count and sum are kept.
            while (enregistreur.canReadLine()) {
                const QList<QByteArray> l = enregistreur.readLine().trimmed().split(' ');
                if (l.size() == 3 && l[0] == "ecrit") {
                    ++ecritures;
                    points = l[1].toInt();
                    somme = l[2].toDouble();
                }
            }
            // At least three writes and five points, so the kill falls in the middle of a
            // recording with data already on disk.
            return ecritures >= 3 && points >= 5;
        },
        30000);
    // kill ends the process at once with no cleanup; the exit status must then be CrashExit.
    enregistreur.kill();
    enregistreur.waitForFinished(10000);
    qputenv("XDG_STATE_HOME", ancien);
    ASSERT_TRUE(assez) << ecritures << " écritures, " << points << " points";
    EXPECT_EQ(enregistreur.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFile::exists(chemin));

    TprogrammeTelvo p;
    sansConfig(p);
    p.activeReprise(chemin);
    p.fenetre.show();
    ASSERT_TRUE(detecte(p));
    ASSERT_TRUE(attendJusqua(
        [&] { return messages.contains("Restaurer l'acquisition interrompue ?"); }, 10000));
    // The restored points may appear after the question has been answered, so the count is waited
    // for.
    ASSERT_TRUE(attendJusqua([&] { return p.graphe.NbreAff >= points; }, 10000));
    ASSERT_TRUE(sequencesFinies(p));
    double relue = 0;
    for (int k = 0; k < points; ++k)
        relue += p.graphe.voie(0).vecteurAff[size_t(k)];
    // Exact equality: the points read back must be bit for bit those whose sum the recorder
    // printed at its last write.
    EXPECT_EQ(relue, somme);
    EXPECT_LE(p.graphe.NbreAff, p.graphe.NbreInter);
    EXPECT_TRUE(p.fenetre.ToolBar->RegSaveBtn->isEnabled());
    ASSERT_TRUE(ferme(p));
    // A close that goes well removes the recovery file.
    EXPECT_FALSE(QFile::exists(chemin));
}

} // namespace
