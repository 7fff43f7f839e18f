// The channel dialog's live reading through the window and the real link,
// against the paced simulator: the GUI thread's CPU time per 500 ms period
// while the dialog of a capsule channel is open and reads its input, beside
// the same dialog not reading and the window idle with its own reading
// paused. Thread CPU time leaves out the
// waits for the box. Figures are reported, never asserted.
//
//   mesure_dialogues [seconds]   (default 20 for each half)

#include "EtatTelvo.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "ProgrammeTelvo.h"
#include "VoieDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double cpuFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void boucle(int ms)
{
    QEventLoop l;
    QTimer::singleShot(ms, &l, &QEventLoop::quit);
    l.exec();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("MicroTelvo2");
    QCoreApplication::setApplicationName("TelvoNexMesure");
    const int secondes = argc > 1 ? std::max(5, atoi(argv[1])) : 20;

    QTemporaryDir dossier;
    QProcess sim;
    const QString lien = dossier.filePath("boite");
    sim.start(QStringLiteral(TELVONEX_BINARY_DIR "/simulator/telvonex-sim"),
              {"--link", lien, "--capsule", "1:35:1", "--signal", "1:sine:1:1500c"});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "simulator did not start\n");
        return 1;
    }
    qputenv("TELVONEX_PORTS", lien.toLocal8Bit());

    int code = 0;
    {
        TprogrammeTelvo p;
        TTelvoNexMain &w = p.fenetre;
        w.LitConfig = [](const QString &) { return false; };
        w.EcritConfig = [](const QString &) { return true; };
        w.show();
        w.DetecteTelvo();
        for (int i = 0; i < 100 && !p.graphe.voie(1).active; ++i)
            boucle(100);
        if (!p.graphe.voie(1).active) {
            std::fprintf(stderr, "the capsule was not recognised\n");
            code = 1;
        } else {
            w.VoieAnaClick(1);
            TTelvoNexDlg *d = w.telvoNexDlg();
            boucle(1500);
            const int lues0 = d->lecture->lectures;
            const double cpu0 = cpuFil();
            QElapsedTimer mur;
            mur.start();
            boucle(secondes * 1000);
            const double cpuDialogue = cpuFil() - cpu0;
            const double dureeDialogue = mur.elapsed() / 1000.0;
            const int lues = d->lecture->lectures - lues0;

            // The same dialog without its reading: what the dialog costs
            // anyway (the caret blinking in its field).
            d->lecture->active(false);
            boucle(1000);
            const double cpu2 = cpuFil();
            mur.restart();
            boucle(secondes * 1000);
            const double cpuSansLecture = cpuFil() - cpu2;
            const double dureeSansLecture = mur.elapsed() / 1000.0;
            d->FermerBtn->click();
            boucle(1000);

            // The same window, idle: its own reading paused as under a dialog.
            p.moteur.SuspendReglages();
            boucle(1000);
            const double cpu1 = cpuFil();
            mur.restart();
            boucle(secondes * 1000);
            const double cpuRepos = cpuFil() - cpu1;
            const double dureeRepos = mur.elapsed() / 1000.0;

            const double parPeriode = cpuDialogue / (dureeDialogue / 0.5) * 1000;
            const double reposParPeriode = cpuRepos / (dureeRepos / 0.5) * 1000;
            const double sansLectureParPeriode = cpuSansLecture / (dureeSansLecture / 0.5) * 1000;
            std::printf("dialog open %.1f s: %d readings (%.2f a second)\n", dureeDialogue, lues,
                        lues / dureeDialogue);
            std::printf("GUI thread CPU per 500 ms: %.3f ms with the dialog reading, %.3f ms "
                        "with the dialog not reading, %.3f ms idle\n",
                        parPeriode, sansLectureParPeriode, reposParPeriode);
            std::printf("the reading: %.3f ms per 500 ms\n", parPeriode - sansLectureParPeriode);
        }
    }
    sim.terminate();
    sim.waitForFinished(3000);
    return code;
}
