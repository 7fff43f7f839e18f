/*
 * Computes the samples and byte orders of the analog output and sends them through TlienTelvo
 * coroutines. setFreqGBF fixes the sample count and duration, and CalculValeur then fills data for
 * the chosen signal from Amplitude, Offset and the expression. ProgrammeGBF sends what ordreCharge
 * packs from data, so it must follow CalculValeur. Codes map -5…+5 V onto 0…4095, with 2048 at 0
 * V. Every coroutine checks lienDetruit after each await, and once it is set it goes no further.
 */
#include "SortieAnalogique.h"

#include "LienTelvo.h"
#include "Nombres.h"
#include "OrdresTelvo.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pleineEchelle = 5.0; // volts each side of 0
constexpr double tick = 55.0;         // ms

// Ticks the line needs for `octets` at `vitesse` bauds (10 bits a byte).
int ticksLigne(qsizetype octets, int vitesse)
{
    // A zero or negative speed adds no waiting time instead of dividing by zero.
    if (vitesse <= 0)
        return 0;
    // Each byte costs 10 bits, so the line needs octets·10000/vitesse ms, rounded up to whole
    // ticks; e.g. 4000 bytes at 9600 bauds take 4166.7 ms, which is 75.8 and so 76 ticks.
    return int(std::ceil(double(octets) * 10000.0 / vitesse / tick));
}

// An order written straight to the port, then a pause.
QCoro::Task<TresultatLien> envoieEtPause(TlienTelvo &lien, QByteArray o, int pauseMs)
{
    // When the write fails the pause is skipped and the failed result is returned.
    const TresultatLien r = co_await lien.envoie(std::move(o));
    if (!r)
        co_return r;
    co_return co_await lien.pause(pauseMs);
}

} // namespace

TSA::TSA()
{
    // Keeps the storage of t so that valeurExpression can set it before each evaluation.
    celluleT = Fexpression.variable(QStringLiteral("t"), 0);
    Fexpression.setExpression(QStringLiteral("t*5"));
    data.fill(codeZero);
    // Sets the three generator fields consistently: 1000 Hz gives a period of 1000 µs, played as
    // 100 samples of 10 µs.
    setFreqGBF(1000);
}

uint16_t TSA::valeurInt(double v)
{
    // Clamped as a double first: NaN or 1e300 must never reach the integer.
    if (std::isnan(v))
        v = 0;
    v = std::clamp(v, -2 * pleineEchelle, 2 * pleineEchelle);
    // Maps ±5 V onto the 12-bit codes with 0 V at 2048, e.g. -5 V gives -2048 + 2048 = 0, while +5
    // V rounds to 4096 and is clamped to 4095.
    const double c = std::nearbyint(v * 4095.0 / 2.0 / pleineEchelle) + codeZero;
    return uint16_t(std::clamp(c, 0.0, 4095.0));
}

double TSA::valeurReal(int code)
{
    // Inverse of valeurInt: 0 gives -5 V, 4095 gives +5 V and 2048 gives about 0.0012 V.
    return code * 10.0 / 4095.0 - pleineEchelle;
}

void TSA::setFreqGBF(double f)
{
    if (std::isnan(f))
        f = 1000;
    f = std::clamp(f, 0.02, 5000.0);
    // P is the period in µs, e.g. 0.02 Hz gives 50 000 000.
    const long long P = std::llround(std::nearbyint(1e6 / f));
    // The sample duration is the smallest that keeps the count at or below NbreMax, and never
    // under 10 µs. E.g. 50 Hz gives P = 20000, hence 11 µs, 1818 samples and an actual 1e6/1818/11
    // ≈ 50.005 Hz.
    FreloadGBF = std::max(int(P / NbreMax) + 1, 10);
    FNbreGBF = int(P / FreloadGBF);
    FfreqGBF = 1e6 / FNbreGBF / FreloadGBF;
}

QString TSA::expression() const
{
    // When the last text was refused, the prompt text is returned in its place.
    return expressionCorrecte ? Fexpression.expression() : texteSansExpression;
}

bool TSA::setExpression(const QString &texte)
{
    // An unchanged text is not parsed again; the verdict already stored is returned.
    if (texte == Fexpression.expression())
        return expressionCorrecte;
    expressionCorrecte = Fexpression.setExpression(texte) && Fexpression.valide();
    return expressionCorrecte;
}

double TSA::valeurExpression(double t)
{
    if (!expressionCorrecte)
        return 0;
    *celluleT = t;
    const double v = Fexpression.valeur();
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -pleineEchelle, pleineEchelle);
}

void TSA::CalculValeur()
{
    // n is the sample count fixed by setFreqGBF, except for DC, which sets its own.
    int n = FNbreGBF;
    const double A = Amplitude;
    if (signal == sSinus || signal == sCarre || signal == sTriangle) {
        // For periodic signals Offset is moved so that Offset ± Amplitude stays within ±5 V, and
        // the moved value is kept; e.g. A = 3 with Offset = 4 gives Offset = 2.
        if (A + Offset > pleineEchelle)
            Offset = pleineEchelle - A;
        if (Offset - A < -pleineEchelle)
            Offset = A - pleineEchelle;
    }
    const double O = Offset;
    switch (signal) {
    case sSinus:
        for (int i = 0; i < n; ++i)
            data[size_t(i)] = valeurInt(A * std::sin(2 * std::numbers::pi * i / n) + O);
        break;
    case sCarre:
    case sTriangle: {
        // Samples 0..h rise (or stay high) and the rest fall (or stay low); the clamp keeps at
        // least two samples in each part, e.g. n = 20 gives h = 10.
        const int h = std::clamp(n / 2, 2, n - 2);
        for (int i = 0; i <= h; ++i)
            data[size_t(i)] = valeurInt(signal == sCarre ? A + O : (2 * A / h) * i - A + O);
        for (int i = h + 1; i < n; ++i)
            data[size_t(i)] =
                valeurInt(signal == sCarre ? -A + O : A - (i - h) * (2 * A / (n - h)) + O);
        break;
    }
    case sContinu:
        // DC ignores the frequency: 64 samples of the offset level with a fixed reload, both
        // written back to the generator fields.
        n = FNbreGBF = 64;
        FreloadGBF = 32764;
        std::fill_n(data.begin(), n, valeurInt(O));
        break;
    case sArbitraire:
        for (int i = 0; i < n; ++i)
            data[size_t(i)] = expressionCorrecte ? valeurInt(valeurExpression(double(i) / n))
                                                 : uint16_t(codeZero);
        break;
    }
    // Entries past the period return to the 0 V code, so a shorter period leaves no samples of a
    // longer one behind.
    std::fill(data.begin() + n, data.end(), uint16_t(codeZero));
}

QByteArray TSA::ordreCharge() const
{
    return ordre::chargeGenerateur(uint16_t(FreloadGBF), data.data(), FNbreGBF);
}

QCoro::Task<TchargeGBF> TSA::ProgrammeGBF(TlienTelvo &lien)
{
    // Without the box nothing is written.
    if (!lien.TelvoPresent)
        co_return TchargeGBF::absent;
    // Everything the loading needs is taken now: after an await only the
    // link's results are looked at.
    const bool continu = signal == sContinu;
    const uint16_t niveau = valeurInt(Offset);
    const QByteArray charge = continu ? QByteArray() : ordreCharge();
    // For DC the current level is recorded before anything is sent.
    if (continu)
        valeurCouranteInt = niveau;
    // The reply byte must reach no stream decoder.
    const auto tenue = lien.retiensEntree();
    // Every loading first stops the output, then waits 20 ms.
    TresultatLien r = co_await envoieEtPause(lien, ordre::arretSortieAnalogique(), 20);
    if (r.lienDetruit)
        co_return TchargeGBF::detruit;
    if (!r)
        co_return TchargeGBF::absent;
    if (continu) {
        r = co_await envoieEtPause(lien, ordre::niveauSortie(niveau), 10);
        co_return r.lienDetruit ? TchargeGBF::detruit : r ? TchargeGBF::fait : TchargeGBF::absent;
    }
    // The six header bytes of the load order go first with a 20 ms pause, then all samples in one
    // write.
    r = co_await envoieEtPause(lien, charge.left(6), 20);
    if (r.lienDetruit)
        co_return TchargeGBF::detruit;
    if (!r)
        co_return TchargeGBF::absent;
    const QByteArray echantillons = charge.mid(6);
    r = co_await lien.envoie(echantillons);
    if (r.lienDetruit)
        co_return TchargeGBF::detruit;
    if (!r)
        co_return TchargeGBF::absent;
    // The box answers after the last sample, which may still be on the line
    // (4 s at 9600 bauds): the wait counts from its end.
    const int n = int(echantillons.size() / 2);
    // Timeout in ticks: at least 6 (about 330 ms), growing with the sample count, plus the
    // samples' own time on the line; e.g. 2000 samples at 9600 bauds give 18 + 76 = 94 ticks.
    const int ticks =
        std::max(6, n * 18 / NbreMax) + ticksLigne(echantillons.size(), lien.vitesse());
    // One byte is awaited, and any byte counts as the reply: its value is not checked.
    r = co_await lien.lit(1, ticks);
    if (r.lienDetruit)
        co_return TchargeGBF::detruit;
    const bool repondu = !r.octets.isEmpty();
    // The closing pause runs whether or not a reply came; its result then tells a silent box
    // (sansReponse) from a failed link (absent).
    r = co_await lien.pause(10);
    if (r.lienDetruit)
        co_return TchargeGBF::detruit;
    co_return repondu ? TchargeGBF::fait : r ? TchargeGBF::sansReponse : TchargeGBF::absent;
}

QCoro::Task<bool> TSA::setValeur(TlienTelvo &lien, double v)
{
    // The level is stored as a code even when the send then fails.
    valeurCouranteInt = valeurInt(v);
    const TresultatLien r = co_await lien.envoie(ordre::niveauSortie(uint16_t(valeurCouranteInt)));
    // Only a destroyed link counts as failure here.
    co_return !r.lienDetruit;
}

QCoro::Task<std::optional<double>> TSA::setSATrack(TlienTelvo &lien, int code)
{
    // The position itself is sent: converting it to volts and back may land
    // on the next code, and the bar would be resent at every tick.
    code = std::clamp(code, 0, 4095);
    valeurCouranteInt = code;
    const double v = valeurReal(code);
    const TresultatLien r = co_await lien.envoie(ordre::niveauSortie(uint16_t(code)));
    if (r.lienDetruit)
        co_return std::nullopt;
    co_return v;
}

QCoro::Task<std::optional<double>> TSA::setSATime(TlienTelvo &lien, double t)
{
    const double v = valeurExpression(t);
    if (const auto vivant = co_await setValeur(lien, v); !vivant)
        co_return std::nullopt;
    co_return v;
}

void TSA::Paint(QPainter &p, int largeur, int hauteur) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, largeur - 1, hauteur - 1);
    const double haut = hauteur - 1;
    // Maps a code to a pixel row, with code 0 at the bottom and 4095 at the top.
    const auto y = [haut](double code) { return haut - code * haut / 4095.0; };
    QPen pointille(Qt::black);
    pointille.setStyle(Qt::DotLine);
    p.setPen(pointille);
    // The dotted line at mid-height marks the 0 V code.
    p.drawLine(QPointF(0, haut / 2), QPointF(largeur - 1, haut / 2));
    // At least 1, so the modulo below never divides by zero.
    const int n = std::max(FNbreGBF, 1);
    if (signal == sContinu) {
        p.setPen(QPen(Qt::blue));
        p.drawLine(QPointF(0, y(data[0])), QPointF(largeur - 1, y(data[0])));
        p.restore();
        return;
    }
    // 1.5 periods from a quarter period in, wrapping around the period.
    const double ax = (largeur - 1) / (1.5 * n);
    const int debut = n / 4;
    const int total = n + n / 2;
    QPolygonF trace;
    trace.reserve(total + 1);
    for (int j = 0; j <= total; ++j)
        trace << QPointF(j * ax, y(data[size_t((j + debut) % n)]));
    p.setPen(QPen(Qt::blue));
    p.drawPolyline(trace);
    QPen rouge(Qt::red);
    rouge.setStyle(Qt::DashLine);
    p.setPen(rouge);
    // x1 and x2 are n samples apart, so the dashed lines frame exactly one period.
    const double x1 = (n / 4.0) * ax, x2 = (5 * n / 4.0) * ax;
    p.drawLine(QPointF(x1, 0), QPointF(x1, haut));
    p.drawLine(QPointF(x2, 0), QPointF(x2, haut));
    // Below 1 Hz the period in seconds is written above a green bar between the marks, e.g. 0.5 Hz
    // shows 2 s.
    if (FfreqGBF < 1) {
        const double yp = haut / 5;
        p.setPen(QPen(Qt::darkGreen, 2));
        p.drawLine(QPointF(x1, yp), QPointF(x2, yp));
        p.setPen(Qt::black);
        const QString texte = formatGeneral(3, 1 / FfreqGBF) + QStringLiteral(" s");
        p.drawText(QRectF(x1, 0, x2 - x1, yp - 1), Qt::AlignHCenter | Qt::AlignBottom, texte);
    }
    p.restore();
}
