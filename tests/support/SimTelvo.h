#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The box simulator on a pseudo-terminal of its own, with its order log and
// control socket, for tests that go through the real link.
class TsimTelvo
{
public:
    explicit TsimTelvo(const QStringList &options = {});
    static bool disponible(); // the simulator is built
    ~TsimTelvo();

    bool pret() const { return demarre; }
    QString lien() const { return dossier.filePath("boite"); }
    QString commande(const QString &ligne); // the simulator's one-line answer
    // Orders received, oldest first: "DE", "DF 00", "72", with " # reason"
    // when the box did not carry it out.
    QStringList ordres() const;

private:
    QTemporaryDir dossier;
    QProcess processus;
    bool demarre = false;
};

// Points TELVONEX_PORTS at the given paths for one test.
class TportsTelvo
{
public:
    explicit TportsTelvo(const QString &valeur);
    ~TportsTelvo();

private:
    QByteArray ancien;
    bool avait;
};

// Tests that need the simulator skip while it is not built in this tree.
#define EXIGE_SIM()                                                                                \
    if (!TsimTelvo::disponible())                                                                  \
    GTEST_SKIP() << "telvonex-sim not built"
