/*
 * Runs telvonex-sim as a child process in a private temporary folder and drives it. The
 * constructor passes a link path and a control socket path inside that folder. It counts the
 * simulator as started only if its first output line begins with the link path; otherwise lien
 * stays empty. commande() sends one line over the Unix control socket and reads one reply line,
 * and imageFlash() uses it to have the flash dumped to a file that it then reads back.
 */
#include "SimulateurMaj.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SimulateurMaj::SimulateurMaj(const QStringList &arguments)
{
    const QString chemin = QDir(dossier.path()).filePath("lien");
    controle = QDir(dossier.path()).filePath("controle");
    processus.setProgram(QStringLiteral(TELVONEX_BINARY_DIR "/simulator/telvonex-sim"));
    processus.setArguments(QStringList{"--link", chemin, "--control", controle} + arguments);
    processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus.start();
    if (!processus.waitForStarted(5000))
        return;
    // The first line names the link once the terminal is ready.
    while (!processus.canReadLine() && processus.waitForReadyRead(5000)) {
    }
    // Empty if no full line came within 5 s of the last data, and lien then stays unset.
    const QByteArray premiere = processus.readLine();
    if (premiere.startsWith(chemin.toUtf8()))
        lien = chemin;
}

SimulateurMaj::~SimulateurMaj()
{
    if (processus.state() == QProcess::NotRunning)
        return;
    // Terminates first, and kills only if the process is still running after 3 s.
    processus.terminate();
    if (!processus.waitForFinished(3000)) {
        processus.kill();
        processus.waitForFinished(3000);
    }
}

QString SimulateurMaj::commande(const QString &ligne)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray nom = controle.toLocal8Bit();
    qstrncpy(adresse.sun_path, nom.constData(), sizeof adresse.sun_path);
    if (s < 0 || ::connect(s, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) != 0) {
        if (s >= 0)
            ::close(s);
        return QStringLiteral("error: no control socket");
    }
    const QByteArray envoi = ligne.toUtf8() + '\n';
    QByteArray reponse;
    if (::write(s, envoi.constData(), envoi.size()) == envoi.size()) {
        QElapsedTimer t;
        t.start();
        // Reads until a newline arrives, the peer closes or 5 s pass. poll waits 100 ms at a time,
        // so the deadline is checked even when no data comes.
        while (!reponse.contains('\n') && t.elapsed() < 5000) {
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char tampon[512];
            const ssize_t n = ::read(s, tampon, sizeof tampon);
            if (n <= 0)
                break;
            reponse.append(tampon, n);
        }
    }
    ::close(s);
    return QString::fromUtf8(reponse).trimmed();
}

QByteArray SimulateurMaj::imageFlash()
{
    const QString fichier = QDir(dossier.path()).filePath("flash.bin");
    if (!commande("flash " + fichier).startsWith("ok"))
        return {};
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
