#pragma once

// What the link tests share: a box on a pseudo-terminal listed as port 1, the
// link opened on it, and waits that run the event loop.

#include "Attente.h"
#include "AttenteTache.h"
#include "LienTelvo.h"
#include "PseudoTerminal.h"

#include <gtest/gtest.h>

// Points TELVONEX_PORTS at the given paths for one test.
class PortsEnv
{
public:
    explicit PortsEnv(const QString &valeur) : ancien(qgetenv("TELVONEX_PORTS"))
    {
        qputenv("TELVONEX_PORTS", valeur.toLocal8Bit());
    }
    ~PortsEnv() { qputenv("TELVONEX_PORTS", ancien); }

private:
    QByteArray ancien;
};

struct LienOuvert : ::testing::Test
{
    TpseudoTerminal boite;
    PortsEnv env{boite.chemin()};
    TlienTelvo lien;

    void SetUp() override
    {
        ASSERT_TRUE(lien.ouvre(1, 115200)) << lien.derniereErreur().toStdString();
        lien.TelvoPresent = true;
    }
};
