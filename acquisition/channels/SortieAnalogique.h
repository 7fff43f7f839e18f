#pragma once

// The analog output of a TelvoNex (12 bits over -5 … +5 V): a constant level,
// a level following f(t) during a recording, or one period of a waveform that
// the box's function generator plays.
//
// The samples and the orders are computed here without the port; the
// coroutines write them through the link inside a sequence that holds the
// link's turn, and write nothing while the box is absent.

#include "ExpressionTelvo.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <array>
#include <cstdint>
#include <optional>

class QPainter;
class TlienTelvo;

enum Tsignal { sCarre, sTriangle, sSinus, sContinu, sArbitraire };

// How a loading of the generator ended.
enum class TchargeGBF {
    fait,        // loaded (the reply byte came, or DC was set)
    absent,      // no box: nothing written
    sansReponse, // written, but the box sent no reply byte in time
    detruit,     // the link is gone: touch nothing
};

class TSA
{
public:
    static constexpr int NbreMax = 2000;
    static constexpr int codeZero = 2048;
    static inline const QString texteSansExpression = QStringLiteral("Entrez une fonction de t");

    TSA();

    // Volts to a 12-bit code and back. NaN counts as 0 V and anything beyond
    // the range is clamped before rounding, so no value converts undefined.
    static uint16_t valeurInt(double v);
    static double valeurReal(int code);

    // Frequency asked for (clamped to 0.02 … 5000 Hz) to a sample duration
    // (µs, at least 10) and a sample count (at most 2000); reads the actual
    // frequency.
    void setFreqGBF(double f);
    double FreqGBF() const { return FfreqGBF; }
    int NbreGBF() const { return FNbreGBF; }
    int reloadGBF() const { return FreloadGBF; }

    // The expression of t shared by the arbitrary waveform and the variable
    // level. Setting a text equal to the current one does nothing; a refused
    // one leaves expressionCorrecte false and its reason in messageErreur.
    QString expression() const;
    bool setExpression(const QString &texte);
    bool expressionCorrecte = true;
    QString messageErreur() const { return Fexpression.messageErreur(); }
    // f(t), NaN and infinities given as 0 V and large values clamped to
    // the output's range.
    double valeurExpression(double t);

    // One period into data (entries from NbreGBF to 2000 hold code 2048).
    void CalculValeur();
    // The load order of the computed period ('v' …), 6 + 2 n bytes.
    QByteArray ordreCharge() const;

    // Loading: 'y', then for DC the level of the offset, otherwise the
    // period, awaiting the box's reply byte (held from the stream decoders).
    QCoro::Task<TchargeGBF> ProgrammeGBF(TlienTelvo &lien);
    // A constant level in volts; false once the link is destroyed.
    QCoro::Task<bool> setValeur(TlienTelvo &lien, double v);
    // The track bar's code sent as it is; its voltage (none once the link
    // is destroyed).
    QCoro::Task<std::optional<double>> setSATrack(TlienTelvo &lien, int code);
    // f(t) sent as a level; the voltage sent (none once the link is destroyed).
    QCoro::Task<std::optional<double>> setSATime(TlienTelvo &lien, double t);

    // Preview of the period: 1.5 periods in the width, one period marked.
    void Paint(QPainter &p, int largeur, int hauteur) const;

    double Amplitude = 2.0;
    double Offset = 0;
    Tsignal signal = sSinus;
    int valeurCouranteInt = codeZero;
    std::array<uint16_t, NbreMax + 1> data{};

private:
    TexpressionTelvo Fexpression;
    double *celluleT = nullptr;
    int FreloadGBF = 10;
    double FfreqGBF = 1000;
    int FNbreGBF = 100;
};
