#pragma once

// A scripted box behind a pseudo-terminal, for the reply cases the tests need
// to force: identification text, BIOS text, erase code and the code of each
// record in turn. The updater talks to it through a real QSerialPort.

#include <QByteArray>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class BoitierScripte
{
public:
    static constexpr int pasDeReponse = -1;

    BoitierScripte();
    ~BoitierScripte();
    BoitierScripte(const BoitierScripte &) = delete;
    BoitierScripte &operator=(const BoitierScripte &) = delete;

    QByteArray chemin() const { return nomEsclave; }

    // Script, set before the exchange.
    QByteArray identification = "TelvoNEX V2.10\r";
    QByteArray bios = "BIOS TelvoNEX 1.3\r";
    int codeEffacement = 0;
    int delaiEffacementMs = 50;
    void codesEnregistrements(std::deque<int> codes); // then 0 for every record

    // What arrived.
    std::vector<QByteArray> enregistrements() const;
    QByteArray ordres() const; // every byte outside the records

private:
    void boucle();
    void traite(unsigned char octet);
    void repond(const QByteArray &octets);

    int maitre = -1;
    int esclave = -1;
    QByteArray nomEsclave;
    std::atomic<bool> fin{false};
    mutable std::mutex verrou;
    std::deque<int> codes;
    std::vector<QByteArray> recus;
    QByteArray autres;
    QByteArray courant; // record being received
    std::thread fil;
};
