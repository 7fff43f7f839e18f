#pragma once

// The synchro capsule as a frequency meter: the box counts the edges of the
// trigger channel over 0.2 s (range 0) or 1 s (range 1), or measures one
// period in 100 µs units (range 2). Each measurement picks the range of the
// next one from what it found, so that a frequency is read with the most
// digits the count allows.
//
// `demandeFrequence` and `resultatFrequence` are the whole rule, without the
// link; `TmesureFrequence::MesureFrequence` is the step of a live reading.

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>

class TdecodeurTelvo;
class Tgraphe;
class TlienTelvo;
struct TetatAcquisition;
struct TreglagesTelvo;

// The order of a measurement in range `gamme` and its wait for the two bytes
// of the count, in 55 ms ticks.
struct TdemandeFrequence
{
    QByteArray ordre;
    int ticks = 0;
};
TdemandeFrequence demandeFrequence(std::uint8_t gamme, std::uint8_t VoieSynchro, double FreqMin);

// The longest period awaited by the period measure, in 100 µs units: 10 % over
// the period of `FreqMin` (0.2 Hz at least), within 10000 … 65000.
std::uint16_t periodeMaxi(double FreqMin);

// What a measurement gives: the value to show (NaN: none, the previous one
// when no count came), the frequency in Hz when one was measured (to keep in
// `oldFreqCardiaque`), and the range of the next measurement.
struct TresultatFrequence
{
    double ValeurFrequence;
    std::optional<double> frequence;
    std::uint8_t gamme;
};
// `compte`: the two bytes received (low byte first), none when they did not
// all come; `ancienne`: the value shown so far.
TresultatFrequence resultatFrequence(std::uint8_t gamme, std::optional<std::uint16_t> compte,
                                     double FreqMin, double FreqMax, bool FreqTourMin,
                                     double ancienne);

class TmesureFrequence
{
public:
    TmesureFrequence(TlienTelvo &lien, TdecodeurTelvo &decodeur, Tgraphe &graphe,
                     TetatAcquisition &acq, const TreglagesTelvo &reglages);

    // Frequencies shown in revolutions per minute; the frequency channel's
    // unit ("Hz" or "tr/min").
    bool FreqTourMin = false;
    QString UniteFreq = QStringLiteral("Hz");

    // One measurement on the trigger channel, in the range in force: the
    // value in `ValeurFrequence` (the frequency channel takes it as its
    // current value, so that what is recorded next carries it) and the next
    // range. No byte of the count reaches the data-available handler. False
    // once the link is destroyed.
    QCoro::Task<bool> MesureFrequence();

    // The frequency display was set up again: no value until measured.
    void oublie();

private:
    TlienTelvo &lien;
    TdecodeurTelvo &decodeur;
    Tgraphe &graphe;
    TetatAcquisition &acq;
    const TreglagesTelvo &reglages;
};
