// "Traitements" from the window after an acquisition on the simulator: the
// Graduvex stand-in, on the session bus, gets through the X clipboard the
// rows the window acquired, the same table "Copier les données" gives. The
// window keeps running while Graduvex starts, and may close meanwhile.
#include "AttenteFenetre.h"
#include "BarreOutils.h"
#include "Catalogue.h"
#include "ClientGraduvex.h"
#include "EchangeTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "OutilsBus.h"
#include "PanneauBalayage.h"
#include "ProgrammeTelvo.h"
#include "SimTelvo.h"
#include "SynchroDlg.h"
#include "Voie.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The numbers of the rows of a copied table, after its three header lines.
QList<QList<double>> rangsTableau(const QString &texte)
{
    QList<QList<double>> rangs;
    for (const QString &l : texte.split("\r\n").mid(3)) {
        if (l.isEmpty() || l.startsWith(u'&'))
            break;
        QList<double> r;
        for (const QString &c : l.split(u'\t'))
            r << c.toDouble();
        rangs << r;
    }
    return rangs;
}

QList<QList<double>> rangsJournal(const QList<QStringList> &lignes)
{
    QList<QList<double>> rangs;
    for (const QStringList &l : lignes) {
        QList<double> r;
        for (const QString &c : l)
            r << c.toDouble();
        rangs << r;
    }
    return rangs;
}

// The largest gap between the ticks of a 5 ms timer: how long the event loop
// stalled at most while it ran.
class TguetBoucle
{
public:
    TguetBoucle()
    {
        tic_.setTimerType(Qt::PreciseTimer);
        tic_.setInterval(5);
        QObject::connect(&tic_, &QTimer::timeout, [this] {
            const double t = horloge_.nsecsElapsed() / 1e6;
            maxi_ = std::max(maxi_, t - dernier_);
            dernier_ = t;
            if (pendant && pendant())
                ++tics;
        });
        horloge_.start();
        tic_.start();
    }
    double arrete()
    {
        tic_.stop();
        return maxi_;
    }

    // What the ticks are counted during, and how many fired in it.
    std::function<bool()> pendant;
    int tics = 0;

private:
    QTimer tic_;
    QElapsedTimer horloge_;
    double dernier_ = 0, maxi_ = 0;
};

// Graduvex not running, "graduvex" on the PATH starting the stand-in with a
// journal, and a window that has just acquired one sweep of the simulator.
struct TraitementsFenetre : ::testing::Test
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QTemporaryDir dossier;
    QString journal = dossier.filePath("journal.txt");
    QString bin = dossier.filePath("bin");
    // Left by "graduvex" as it starts the stand-in.
    QString demarre = dossier.filePath("demarre");
    std::unique_ptr<TvariableEnv> chemin;
    // The constants dialog and any message are accepted.
    QTimer boites;
    QStringList messages;
    int dialogues = 0;
    std::unique_ptr<TsimTelvo> sim;
    std::unique_ptr<TportsTelvo> ports;
    std::unique_ptr<TprogrammeTelvo> p;
    TTelvoNexMain *w = nullptr;
    QAction *traitements = nullptr;

    void SetUp() override
    {
        EXIGE_SIM();
        ASSERT_TRUE(bus.isConnected()) << "no session bus";
        if (lance()) {
            ASSERT_TRUE(termineProprietaire(bus, TclientGraduvex::service));
        }
        QDir().mkpath(bin);
        QFile script(bin + "/graduvex");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + demarre.toUtf8() +
                     "'\nexec '" GRADUVEX_EXE "' --journal '" + journal.toUtf8() + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        chemin = std::make_unique<TvariableEnv>("PATH", bin.toUtf8() + ":" + qgetenv("PATH"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dossier.filePath("reglages"));
        QCoreApplication::setOrganizationName("MicroTelvo2");
        QCoreApplication::setApplicationName("TelvoNex");
        QSettings().clear();

        boites.setInterval(30);
        QObject::connect(&boites, &QTimer::timeout, [this] {
            QWidget *m = QApplication::activeModalWidget();
            if (auto *b = qobject_cast<QMessageBox *>(m)) {
                messages << b->text();
                b->buttons().first()->click();
            } else if (auto *d = qobject_cast<QDialog *>(m)) {
                ++dialogues;
                d->accept();
            }
        });
        boites.start();

        sim = std::make_unique<TsimTelvo>(
            QStringList{"--fast", "--capsule", "0:80", "--signal", "0:sine:5:1500c"});
        ASSERT_TRUE(sim->pret());
        ports = std::make_unique<TportsTelvo>(sim->lien());
        p = std::make_unique<TprogrammeTelvo>();
        w = &p->fenetre;
        w->LitConfig = [](const QString &) { return false; };
        w->EcritConfig = [](const QString &) { return true; };
        w->confirmeSortie = [](const QString &) { return true; }; // data not yet handed over
        w->show();
        w->DetecteTelvo();
        ASSERT_TRUE(attendJusqua([&] { return p->etat.acq.NbreVoie == 1; }, 5000));
        // Threshold trigger, single shot: one sweep that ends by itself.
        TSynchroDlg *d = w->dialogueSynchro();
        quandVisible(d, [d] {
            d->synchroRG->bouton(1)->click();
            d->OKBtn->click();
        });
        w->BalayagePanel->TriggerBtn->click();
        ASSERT_TRUE(attendJusqua(
            [&] {
                return p->etat.acq.etatAcq == eaTerminee &&
                       p->graphe.NbreAff == p->graphe.NbreInter;
            },
            10000))
            << sim->ordres().join('|').toStdString();
        traitements = w->ToolBar->RegSaveBtn;
        ASSERT_TRUE(traitements->isEnabled());
        dialogues = 0;
    }
    void TearDown() override
    {
        boites.stop();
        if (p)
            w->close();
        p.reset();
        if (lance())
            termineProprietaire(bus, TclientGraduvex::service);
        QSettings().clear();
    }
    bool lance() const
    {
        return bus.interface()->isServiceRegistered(TclientGraduvex::service).value();
    }
    QList<QStringList> genre(const QString &g) const
    {
        return lignesDeGenre(litJournal(journal), g);
    }
};

} // namespace

TEST_F(TraitementsFenetre, GraduvexRecoitLesLignesAcquises)
{
    w->MainMenu->ClipSaveItem->trigger();
    const QList<QList<double>> copies = rangsTableau(QGuiApplication::clipboard()->text());
    const int n = p->graphe.NbreAff;
    ASSERT_EQ(copies.size(), n);
    const Tcourbe &u = p->graphe.voie(0);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(copies[i].size(), 2);
        EXPECT_NEAR(copies[i][1], u.vecteurAff[size_t(i)],
                    1e-3 * std::max(1.0, std::abs(u.vecteurAff[size_t(i)])))
            << "row " << i;
    }

    // A copy leaves "Nouvelle page" chosen: the user picks "Nouveau fichier".
    EXPECT_EQ(p->echange.constantes.choixGraduvex, 1);
    p->echange.constantes.choixGraduvex = 0;
    traitements->trigger();
    ASSERT_TRUE(attendJusqua([&] { return !genre("fin").isEmpty(); }))
        << messages.join(", ").toStdString();
    EXPECT_EQ(genre("macro").value(0), QStringList{"CLIP|LOAD"});
    EXPECT_EQ(rangsJournal(genre("ligne")), copies);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    // Back in the window, the display goes on.
    ASSERT_TRUE(attendJusqua([&] { return !p->echange.commandes.transfertEnCours(); }));
    EXPECT_TRUE(p->moteur.reactiver());
}

TEST_F(TraitementsFenetre, LaFenetreTourneDurantLeDemarrageDeGraduvex)
{
    ASSERT_FALSE(lance());
    QElapsedTimer duree;
    duree.start();
    TguetBoucle guet;
    guet.pendant = [this] { return p->echange.commandes.transfertEnCours(); };
    traitements->trigger();
    ASSERT_TRUE(attendJusqua([&] { return !genre("fin").isEmpty(); }))
        << messages.join(", ").toStdString();
    const double arret = guet.arrete();
    std::printf("Traitements -> table in Graduvex: %lld ms; largest event-loop stall: %.1f ms; "
                "%d timer events during the transfer\n",
                static_cast<long long>(duree.elapsed()), arret, guet.tics);
    // Graduvex's start and the table's delivery are awaited, not waited for:
    // the loop keeps delivering events meanwhile.
    EXPECT_GE(guet.tics, 2);
    EXPECT_EQ(genre("macro"), QList<QStringList>{{"CLIP|LOAD"}});
    EXPECT_EQ(int(genre("ligne").size()), p->graphe.NbreAff);
    EXPECT_EQ(dialogues, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}

// A second click during a transfer is ignored; the program ended while
// Graduvex starts ends the transfer without sending anything.
TEST_F(TraitementsFenetre, UnSecondClicEstIgnoreEtLaFinDuProgrammeFinitLeTransfert)
{
    ASSERT_FALSE(lance());
    traitements->trigger();
    ASSERT_TRUE(p->echange.commandes.transfertEnCours());
    // The hourglass shows while the table waits for Graduvex.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    traitements->trigger();
    EXPECT_EQ(dialogues, 1);

    ASSERT_TRUE(attendJusqua([&] { return QFile::exists(demarre); }));
    ASSERT_TRUE(p->echange.commandes.transfertEnCours());
    // The last window closed ends the program.
    w->close();
    p.reset();
    // The transfer has ended when the hourglass goes.
    ASSERT_TRUE(attendJusqua([] { return QGuiApplication::overrideCursor() == nullptr; }));
    EXPECT_TRUE(genre("macro").isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}
