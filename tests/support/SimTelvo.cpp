/*
 * Runs the box simulator as a child process whose link, order log and control socket live in a
 * private temporary folder, and reads back what it did. The constructor starts it and waits for
 * its first line; only then does pret() turn true. commande() talks to the running process over
 * the Unix control socket, one line out and one line back. ordres() parses the log file, and the
 * destructor stops the process. TportsTelvo sets TELVONEX_PORTS for its lifetime, then restores
 * the earlier value or its absence.
 */
#include "SimTelvo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString executableSim()
{
    const QString env = qEnvironmentVariable("TELVONEX_SIM");
    // TELVONEX_SIM, when set and non-empty, replaces the path built into the tests.
    return env.isEmpty() ? QStringLiteral(TELVONEX_BINARY_DIR "/simulator/telvonex-sim") : env;
}

} // namespace

bool TsimTelvo::disponible()
{
    return QFileInfo(executableSim()).isExecutable();
}

TsimTelvo::TsimTelvo(const QStringList &options)
{
    // Its errors go to the test's output, where a failure shows them.
    processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus.start(executableSim(),
                    QStringList{"--link", lien(), "--log", dossier.filePath("journal"), "--control",
                                dossier.filePath("controle")} +
                        options);
    // If the process never starts, demarre stays false and pret() reports it.
    if (!processus.waitForStarted(5000))
        return;
    // Its first line names the link once the terminal is in place.
    while (!processus.canReadLine() && processus.waitForReadyRead(10000)) {
    }
    // A tab must follow the link path, so a line naming a longer path that merely begins with it
    // does not count.
    demarre = QString::fromLocal8Bit(processus.readLine()).startsWith(lien() + '\t');
}

TsimTelvo::~TsimTelvo()
{
    if (processus.state() == QProcess::NotRunning)
        return;
    processus.terminate();
    // Three seconds after the polite terminate, kill forces the end.
    if (!processus.waitForFinished(3000)) {
        processus.kill();
        processus.waitForFinished();
    }
}

QString TsimTelvo::commande(const QString &ligne)
{
    const QByteArray chemin = dossier.filePath("controle").toLocal8Bit();
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero, which the zero-initialised address supplies,
    // hence >= rather than >.
    if (size_t(chemin.size()) >= sizeof adresse.sun_path)
        return "error: path too long";
    std::memcpy(adresse.sun_path, chemin.constData(), size_t(chemin.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(s, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) != 0) {
        ::close(s);
        return "error: no control socket";
    }
    const QByteArray envoi = (ligne + "\n").toUtf8();
    (void)!::write(s, envoi.constData(), size_t(envoi.size()));
    QByteArray reponse;
    QElapsedTimer t;
    t.start();
    // Polls in 100 ms slices and stops at the first newline, at end of stream or after five
    // seconds.
    while (!reponse.contains('\n') && t.elapsed() < 5000) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char b[256];
        const ssize_t n = ::read(s, b, sizeof b);
        if (n <= 0)
            break;
        reponse.append(b, int(n));
    }
    ::close(s);
    return QString::fromUtf8(reponse.left(reponse.indexOf('\n'))).trimmed();
}

QStringList TsimTelvo::ordres() const
{
    QFile f(dossier.filePath("journal"));
    QStringList r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray &ligne : f.readAll().split('\n')) {
        if (ligne.isEmpty() || ligne.startsWith('#'))
            continue;
        const qsizetype blanc = ligne.indexOf(' ');
        // blanc > 0 drops lines without a space and lines starting with one; "X DF 00" gives "DF
        // 00".
        if (blanc > 0)
            r << QString::fromLatin1(ligne.mid(blanc + 1)).trimmed();
    }
    return r;
}

TportsTelvo::TportsTelvo(const QString &valeur)
    : ancien(qgetenv("TELVONEX_PORTS")), avait(qEnvironmentVariableIsSet("TELVONEX_PORTS"))
{
    qputenv("TELVONEX_PORTS", valeur.toLocal8Bit());
}

TportsTelvo::~TportsTelvo()
{
    // avait records whether the variable existed, so a test leaves behind no variable that was not
    // there before.
    if (avait)
        qputenv("TELVONEX_PORTS", ancien);
    else
        qunsetenv("TELVONEX_PORTS");
}
