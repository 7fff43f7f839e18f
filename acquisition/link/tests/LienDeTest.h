#pragma once

// What the link tests share: a box on a pseudo-terminal listed as port 1, the
// link opened on it, and waits that run the event loop.

#include "Attente.h"
#include "LienTelvo.h"
#include "PseudoTerminal.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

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

// Keeps a started coroutine to its end and puts its result in `fin`.
template <typename T>
QCoro::Task<> recueille(QCoro::Task<T> tache, std::shared_ptr<std::optional<T>> fin)
{
    *fin = co_await tache;
}

// The result of a started coroutine, once the event loop has run it to its
// end; empty when it has not ended by the deadline.
template <typename T> std::optional<T> attendFin(QCoro::Task<T> &&tache, int delaiMs = 30000)
{
    auto fin = std::make_shared<std::optional<T>>();
    recueille(std::move(tache), fin);
    attendJusqua([&] { return fin->has_value(); }, delaiMs);
    return std::move(*fin);
}
