#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The box simulator on a pseudo-terminal of its own, with its order log and
// control socket, for tests that go through the real link. Ended when the
// object goes.
class TsimTelvo
{
public:
    explicit TsimTelvo(const QStringList &options = {});
    static bool disponible(); // the simulator's executable is there
    ~TsimTelvo();
    TsimTelvo(const TsimTelvo &) = delete;
    TsimTelvo &operator=(const TsimTelvo &) = delete;

    // Its first line came and names the link: the terminal is in place.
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

// The simulator is built with the tests: when it is missing the tree is
// broken, and the test fails rather than skip.
#define EXIGE_SIM()                                                                                \
    ASSERT_TRUE(TsimTelvo::disponible()) << "telvonex-sim is missing (TELVONEX_SIM or the build)"
