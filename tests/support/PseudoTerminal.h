#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The far end of a pseudo-terminal, standing for a box in link tests. It keeps
// its own slave descriptor open (or the master reads EIO) and can answer
// from a thread while the link blocks the test's thread.
class TpseudoTerminal
{
public:
    TpseudoTerminal();
    ~TpseudoTerminal();

    QString chemin() const { return esclave; }
    void ecrit(const QByteArray &octets);
    QByteArray lit(int attenteMs = 200); // what the link sent within that time
    // What the link sent, as soon as that is n bytes or more; what came
    // when the time runs out.
    QByteArray attend(qsizetype n, int delaiMs = 5000);
    void coupe(); // the box is unplugged
    int vitesseEsclave() const;

    // Answer every byte received with repondeur(byte) from a thread; with a
    // pace, the reply leaves one byte at a time, like a slow line.
    void repond(std::function<QByteArray(char)> repondeur,
                std::chrono::microseconds parOctet = std::chrono::microseconds(0));

    // What the answering thread read, chunk by chunk, with the monotonic time
    // it came in.
    struct Tarrivee
    {
        std::chrono::steady_clock::time_point quand;
        QByteArray octets;
    };
    std::vector<Tarrivee> arrivees();

private:
    QByteArray recoit(int attenteMs, qsizetype assez);

    int maitre = -1;
    int fdEsclave = -1;
    QString esclave;
    std::thread fil;
    std::atomic<bool> fin{false};
    std::mutex verrou;
    QByteArray recu;
    std::vector<Tarrivee> journal;
};
