#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The box simulator on a pseudo-terminal of its own, reached through
// TELVONEX_PORTS as port 1, with its order log and control socket.
class TboiteSimulee
{
public:
    explicit TboiteSimulee(const QStringList &options = {});
    ~TboiteSimulee();
    static bool disponible();

    bool pret() const { return demarre; }
    QString controle(const QString &ligne); // the simulator's one-line answer
    // Orders received, oldest first, as hexadecimal bytes ("72", "E0 78").
    QStringList ordres() const;

private:
    QTemporaryDir dossier;
    QProcess processus;
    QByteArray anciensPorts;
    bool demarre = false;
};

#define EXIGE_SIMULATEUR()                                                                         \
    if (!TboiteSimulee::disponible())                                                              \
    GTEST_SKIP() << "telvonex-sim not built"
