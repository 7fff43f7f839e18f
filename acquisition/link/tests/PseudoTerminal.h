#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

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
    QByteArray lit(int attenteMs = 200); // what the link sent so far
    void coupe();                        // the box is unplugged
    int vitesseEsclave() const;

    // Answer every byte received with repondeur(byte) from a thread.
    void repond(std::function<QByteArray(char)> repondeur);

private:
    int maitre = -1;
    int fdEsclave = -1;
    QString esclave;
    std::thread fil;
    std::atomic<bool> fin{false};
    std::mutex verrou;
    QByteArray recu;
};
