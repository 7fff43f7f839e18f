/*
 * Edits the TSA output sa: waveform, amplitude and offset (scroll bars and fields), frequency (a
 * five-digit LCD with a +/- button per digit and a unit), and the arbitrary expression. Slider and
 * text edits change sa at once. Sending to the device goes through MajGBF, which acts only when
 * estTelvoNex is set. MajGBF copies the panel into sa and disables the waveform, amplitude and
 * offset controls; chargementFait or chargementManque enable them again. While the panel is shown
 * and the GBF LED is not green, a 150 ms timer blinks the LED and calls MajGBF after more than ten
 * ticks.
 */
#include "PanneauGBF.h"

#include "Controles.h"
#include "Nombres.h"
#include "SortieAnalogique.h"
#include "Unite.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The step of each LCD digit from left to right, for five digits with two decimals ("100.00").
// Buttons i and i+5 share pasChiffre[i % 5].
constexpr double pasChiffre[5] = {100, 10, 1, 0.1, 0.01};

// The preview paints the output's period.
class TapercuGBF : public QWidget
{
public:
    // Holds a reference to sa and paints through TSA::Paint, so it must not outlive that TSA.
    TapercuGBF(const TSA &sa, QWidget *parent) : QWidget(parent), sa(sa)
    {
        setMinimumSize(120, 60);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        sa.Paint(p, width(), height());
    }

private:
    const TSA &sa;
};

QString volts(double v)
{
    // Tunite chooses the prefix for the value in volts.
    Tunite u;
    u.setNomUnite(QStringLiteral("V"));
    return u.formatUnite(v);
}

bool caractereAmplitude(QChar c)
{
    return c.isDigit() || QStringLiteral("Vm%',. ").contains(c) || c == QChar(12);
}

// The offset accepts everything the amplitude does, plus a minus sign.
bool caractereOffset(QChar c)
{
    return caractereAmplitude(c) || c == '-';
}

bool caractereFrequence(QChar c)
{
    // The frequency accepts the prefixes k and m, but not V.
    return c.isDigit() || QStringLiteral("km%',. ").contains(c) || c == QChar(12);
}

const char *const texteSyntaxe =
    "Opérateurs : + , - , * , / , ^ , MOD, DIV\n\n"
    "Fonctions :\n"
    "COS, SIN, SINH, COSH, TAN, COTAN : fonctions trigonométriques (radians)\n"
    "ARCTAN : arc tangente\n"
    "ARG(x,y) : angle du point x,y\n"
    "EXP : exponentielle\n"
    "LN : logarithme népérien\n"
    "LOG : logarithme décimal\n"
    "LOG2 : logarithme de base 2\n"
    "LOGN(n,x) : logarithme de base n\n"
    "SQRT : racine carrée\n"
    "SQR : carré\n"
    "POWER(x,y), INTPOWER(x,n) : puissance\n"
    "MIN(x,y), MAX(x,y) : minimum, maximum\n"
    "ABS : valeur absolue\n"
    "TRUNC, INT : partie entière\n"
    "CEIL, FLOOR : entier supérieur, inférieur\n"
    "HEAV : fonction de Heaviside (1 si x>0, 0 sinon)\n"
    "SIGN : signe\n"
    "ZERO : 1 si x=0, 0 sinon\n"
    "PH : phase ramenée entre -pi et pi\n"
    "RND(x) : nombre au hasard entre 0 et x\n"
    "RANDOM(x) : nombre au hasard entre 0 et 1";

} // namespace

TaffichageGBF afficheFrequence(double f, TuniteGBF unite)
{
    // The value is first forced into its unit's range: at least 100 Hz in kHz, at most 1 Hz in
    // mHz, at most 1000 Hz in Hz. It is then clamped to 0.02–5000. The decade k picks the unit; k
    // = 0 or 3 keeps the unit from the first step. For example, 2500 Hz asked in kHz gives k = 3
    // and shows 2.5 kHz. Asked in Hz, it becomes 1000 Hz. Then 0.05 Hz gives k = -1 and shows 50
    // mHz.
    if (unite == ukHz && f < 100)
        f = 100;
    else if (unite == umHz && f >= 1)
        f = 1;
    else if (unite == uHz && f >= 1000)
        f = 1000;
    f = std::clamp(f, 0.02, 5000.0);
    const int k = int(std::trunc(std::log10(f)));
    if (k <= -1)
        unite = umHz;
    else if (k == 1 || k == 2)
        unite = uHz;
    else if (k >= 4)
        unite = ukHz;
    return {unite == umHz ? f * 1000 : unite == ukHz ? f / 1000 : f, unite};
}

double frequenceAffichee(double valeur, TuniteGBF unite)
{
    // The inverse, from the shown value back to Hz: 2.5 kHz gives 2500, and 500 mHz gives 0.5.
    return unite == ukHz ? valeur * 1000 : unite == umHz ? valeur / 1000 : valeur;
}

TpanneauGBF::TpanneauGBF(TSA &s, QWidget *parent) : QWidget(parent), sa(s)
{
    setObjectName("PanelGBF");
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);

    // Waveforms.
    auto *formes = new QWidget(this);
    auto *vf = new QVBoxLayout(formes);
    vf->setContentsMargins(0, 0, 0, 0);
    vf->setSpacing(0);
    signaux = new QButtonGroup(this);
    const char *noms[5] = {"Carré", "Triangle", "Sinus", "DC", "Arbitraire"};
    // The button ids are 0–4, and signalChoisi's result is cast to Tsignal, so the order of noms
    // must follow that enum.
    for (int i = 0; i < 5; ++i) {
        auto *b = new QToolButton(formes);
        b->setText(QString::fromUtf8(noms[i]));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        signaux->addButton(b, i);
        vf->addWidget(b);
        SignalBtn[size_t(i)] = b;
    }
    SignalBtn[sSinus]->setChecked(true);
    h->addWidget(formes);

    // Amplitude.
    AmplitudeGB = new QGroupBox(QStringLiteral("Amplitude"), this);
    auto *va = new QVBoxLayout(AmplitudeGB);
    AmplitudeEdit = champ(AmplitudeGB, "AmplitudeEdit", 70);
    filtreCaracteres(AmplitudeEdit, caractereAmplitude);
    va->addWidget(AmplitudeEdit);
    va->addWidget(new QLabel(QStringLiteral("Amp.+Déc.<5 V"), AmplitudeGB));
    AmplitudeScroll = new QScrollBar(Qt::Horizontal, AmplitudeGB);
    // The bar maps 0–200 to 0–5 V (value * 5 / 200), so 50 is 1.25 V. The offset bar maps
    // -100..100 to -5..5 V.
    AmplitudeScroll->setRange(0, 200);
    AmplitudeScroll->setValue(50);
    va->addWidget(AmplitudeScroll);
    h->addWidget(AmplitudeGB);

    // Offset, or the value of DC.
    OffsetGB = new QGroupBox(QStringLiteral("Décalage"), this);
    auto *vo = new QVBoxLayout(OffsetGB);
    OffsetEdit = champ(OffsetGB, "OffsetEdit", 70);
    filtreCaracteres(OffsetEdit, caractereOffset);
    vo->addWidget(OffsetEdit);
    OffsetScroll = new QScrollBar(Qt::Horizontal, OffsetGB);
    OffsetScroll->setRange(-100, 100);
    OffsetScroll->setValue(0);
    vo->addWidget(OffsetScroll);
    ZeroBtn = new QPushButton(QStringLiteral("Zéro"), OffsetGB);
    vo->addWidget(ZeroBtn);
    h->addWidget(OffsetGB);

    // Frequency.
    FreqPanel = new QWidget(this);
    auto *g = new QGridLayout(FreqPanel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(1);
    // The '+' buttons go in row 0 and the '-' buttons in row 2, each in column i % 5 under its LCD
    // digit.
    for (int i = 0; i < 10; ++i) {
        auto *b = new QToolButton(FreqPanel);
        b->setText(i < 5 ? QStringLiteral("+") : QStringLiteral("-"));
        b->setAutoRaise(true);
        g->addWidget(b, i < 5 ? 0 : 2, i % 5);
        PasBtn[size_t(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, b, i] {
            b->setEnabled(false);
            FreqPanel->setEnabled(false);
            pas(pasChiffre[i % 5], i < 5);
            FreqPanel->setEnabled(true);
            b->setEnabled(true);
        });
    }
    LCD10k = new QLCDNumber(5, FreqPanel);
    LCD10k->setSmallDecimalPoint(true);
    LCD10k->setSegmentStyle(QLCDNumber::Flat);
    LCD10k->setMinimumSize(110, 36);
    LCD10k->display(QStringLiteral("100.00"));
    g->addWidget(LCD10k, 1, 0, 1, 5);
    unites = new QButtonGroup(this);
    auto *vu = new QVBoxLayout;
    // The ids 0, 1 and 2 are cast to TuniteGBF in unite(), so this order must follow that enum.
    const char *nomsUnites[3] = {"Hz", "kHz", "mHz"};
    for (int u = 0; u < 3; ++u) {
        auto *b = new QToolButton(FreqPanel);
        b->setText(QString::fromLatin1(nomsUnites[u]));
        b->setCheckable(true);
        unites->addButton(b, u);
        vu->addWidget(b);
        UniteBtn[size_t(u)] = b;
    }
    UniteBtn[uHz]->setChecked(true);
    g->addLayout(vu, 0, 5, 3, 1);
    FreqEdit = champ(FreqPanel, "FreqEdit", 70, QStringLiteral("Frapper \"Entrée\" pour valider"));
    filtreCaracteres(FreqEdit, caractereFrequence);
    // eventFilter clears the field on a mouse press.
    FreqEdit->installEventFilter(this);
    g->addWidget(FreqEdit, 3, 0, 1, 4);
    MajGBFBtn = new QToolButton(FreqPanel);
    MajGBFBtn->setObjectName("MajGBFBtn");
    MajGBFBtn->setText(QStringLiteral("MàJ"));
    MajGBFBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setConseil(MajGBFBtn,
               QStringLiteral("MàJ en attente|Cliquer pour faire la mise à jour du GBF"));
    g->addWidget(MajGBFBtn, 3, 4, 1, 2);
    h->addWidget(FreqPanel);

    GBFpaintBox = new TapercuGBF(sa, this);
    GBFpaintBox->setObjectName("GBFpaintBox");
    h->addWidget(GBFpaintBox, 1);

    // The arbitrary waveform's expression, placed under the panel.
    PanelArbitraire = new QWidget(this); // the window puts it under the panel
    PanelArbitraire->setObjectName("PanelArbitraire");
    auto *he = new QHBoxLayout(PanelArbitraire);
    he->setContentsMargins(0, 0, 0, 0);
    he->addWidget(
        new QLabel(QStringLiteral("Tension f(t : temps réduit de 0 à 1) = "), PanelArbitraire));
    ExpressionEdit = new QLineEdit(PanelArbitraire);
    ExpressionEdit->setObjectName("ExpressionEdit");
    he->addWidget(ExpressionEdit, 1);
    MajArbitrBtn = new QPushButton(QStringLiteral("Validation"), PanelArbitraire);
    he->addWidget(MajArbitrBtn);
    AideBtn = new QToolButton(PanelArbitraire);
    AideBtn->setText(QStringLiteral("?"));
    setConseil(AideBtn, QStringLiteral("Aide|Aide sur la syntaxe"));
    he->addWidget(AideBtn);
    PanelArbitraire->hide();

    TimerGBF = new QTimer(this);
    TimerGBF->setInterval(150);
    connect(TimerGBF, &QTimer::timeout, this, &TpanneauGBF::TimerGBFTimer);

    // A click on a waveform, a unit or "MàJ" sends to the device at once.
    connect(signaux, &QButtonGroup::idClicked, this, [this] { MajGBF(); });
    connect(unites, &QButtonGroup::idClicked, this, [this] { MajGBF(); });
    connect(MajGBFBtn, &QToolButton::clicked, this, [this] { MajGBF(); });
    connect(ZeroBtn, &QPushButton::clicked, this, [this] {
        // The blocker keeps valueChanged from calling defilement; MajGBF then reads the bar at 0.
        const QSignalBlocker b(OffsetScroll);
        OffsetScroll->setValue(0);
        MajGBF();
    });
    lieSaisie(AmplitudeEdit, this, [this](const QString &) { AmplitudeEditExit(); });
    lieSaisie(OffsetEdit, this, [this](const QString &) { OffsetEditExit(); });
    lieSaisie(FreqEdit, this, [this](const QString &) { FreqEditExit(); });
    for (QScrollBar *s : {AmplitudeScroll, OffsetScroll}) {
        // Not while the thumb is dragged: at its release.
        connect(s, &QScrollBar::valueChanged, this, [this, s] {
            if (!s->isSliderDown())
                defilement();
        });
        connect(s, &QScrollBar::sliderReleased, this, &TpanneauGBF::defilement);
    }
    // Typing makes the expression pending: its LED turns red and both buttons show.
    connect(ExpressionEdit, &QLineEdit::textEdited, this, [this] {
        MajArbitrBtn->show();
        MajGBFBtn->show();
        setLedArbitraire(lRed);
    });
    connect(MajArbitrBtn, &QPushButton::clicked, this, [this] {
        if (!estTelvoNex)
            return;
        MajGBFBtn->setEnabled(false);
        // An expression error is reported through the hook, but MajGBF and chargeMaintenant run
        // anyway.
        if (!sa.setExpression(ExpressionEdit->text()) && erreurExpression)
            erreurExpression(sa.messageErreur());
        MajGBF();
        if (chargeMaintenant)
            chargeMaintenant();
    });
    connect(AideBtn, &QToolButton::clicked, this, &TpanneauGBF::syntaxe);

    // The panel starts hidden, with the GBF LED gray and the expression LED green.
    AmplitudeEdit->setText(volts(sa.Amplitude));
    OffsetEdit->setText(volts(sa.Offset));
    setLedGBF(lGray);
    setLedArbitraire(lGreen);
    hide();
}

bool TpanneauGBF::eventFilter(QObject *o, QEvent *e)
{
    // The press still goes on to the field after the clear.
    if (o == FreqEdit && e->type() == QEvent::MouseButtonPress)
        FreqEdit->clear();
    return QWidget::eventFilter(o, e);
}

TuniteGBF TpanneauGBF::unite() const
{
    const int u = unites->checkedId();
    // With no unit checked, Hz is assumed.
    return u < 0 ? uHz : TuniteGBF(u);
}

void TpanneauGBF::setUnite(TuniteGBF u)
{
    UniteBtn[size_t(u)]->setChecked(true);
}

QString TpanneauGBF::texteFrequence() const
{
    // The LCD value in the current unit, not in Hz.
    return QString::number(LCD10k->value(), 'f', 2);
}

int TpanneauGBF::signalChoisi() const
{
    return signaux->checkedId();
}

void TpanneauGBF::choisitSignal(int s)
{
    if (s >= 0 && s < 5)
        SignalBtn[size_t(s)]->setChecked(true);
}

void TpanneauGBF::setFrequence(double f)
{
    // f is in Hz, and the unit may change, as afficheFrequence decides. formatFixe's comma is
    // turned into a point for the LCD.
    const TaffichageGBF a = afficheFrequence(f, unite());
    setUnite(a.unite);
    LCD10k->display(formatFixe(5, 2, a.valeur).replace(',', '.'));
    FreqEdit->clear();
}

void TpanneauGBF::montre(bool bas)
{
    saBas = bas;
    setVisible(bas);
    // The expression row shows only when the panel is shown and the waveform is arbitrary. The
    // counter restarts, and disposition lets the window lay itself out again.
    PanelArbitraire->setVisible(bas && signalChoisi() == sArbitraire);
    compteurGBF = 0;
    majTimer();
    emit disposition();
}

void TpanneauGBF::valeursDepuisBarres()
{
    // The bars are the source: sa takes their values, and both texts are rewritten from sa.
    sa.Offset = OffsetScroll->value() * 5.0 / 100;
    sa.Amplitude = AmplitudeScroll->value() * 5.0 / 200;
    sa.CalculValeur();
    AmplitudeEdit->setText(volts(sa.Amplitude));
    OffsetEdit->setText(volts(sa.Offset));
    GBFpaintBox->update();
    if (aFaire)
        aFaire();
}

void TpanneauGBF::MajGBF()
{
    if (!estTelvoNex)
        return;
    setLedGBF(lRed);
    for (QToolButton *b : SignalBtn)
        b->setEnabled(false);
    AmplitudeEdit->setEnabled(false);
    AmplitudeScroll->setEnabled(false);
    OffsetGB->setEnabled(false);
    // The checked unit turns bold and red; the others turn blue.
    for (QToolButton *b : UniteBtn) {
        QFont f = b->font();
        f.setBold(b->isChecked());
        b->setFont(f);
        b->setStyleSheet(b->isChecked() ? QStringLiteral("color: red")
                                        : QStringLiteral("color: blue"));
    }
    compteurGBF = 0;

    // The LCD value is converted to Hz and given to sa. It is then read back from sa and shown
    // again in the same unit, so what shows is what sa kept.
    sa.setFreqGBF(frequenceAffichee(LCD10k->value(), unite()));
    const double f = sa.FreqGBF();
    const double dansUnite = unite() == ukHz ? f / 1000 : unite() == umHz ? f * 1000 : f;
    LCD10k->display(formatFixe(5, 2, dansUnite).replace(',', '.'));

    // With no waveform checked, sinus is used.
    const int s = signalChoisi() < 0 ? int(sSinus) : signalChoisi();
    sa.signal = Tsignal(s);
    OffsetGB->setTitle(s == sContinu ? QStringLiteral("Valeur") : QStringLiteral("Décalage"));
    FreqPanel->setVisible(s != sContinu);
    // Amplitude shows only for the waveforms whose id is at most sSinus; in button order, these
    // are Carré, Triangle and Sinus.
    AmplitudeGB->setVisible(s <= sSinus);
    OffsetGB->setVisible(s != sArbitraire);
    PanelArbitraire->setVisible(s == sArbitraire && saBas);
    if (s == sArbitraire) {
        const QSignalBlocker b(ExpressionEdit);
        ExpressionEdit->setText(sa.expression());
    }
    valeursDepuisBarres();
    majTimer();
}

// Success turns both LEDs green, and majTimer stops the timer.
void TpanneauGBF::chargementFait()
{
    for (QToolButton *b : SignalBtn)
        b->setEnabled(true);
    AmplitudeEdit->setEnabled(true);
    AmplitudeScroll->setEnabled(true);
    OffsetGB->setEnabled(true);
    MajGBFBtn->setEnabled(true);
    setLedGBF(lGreen);
    setLedArbitraire(lGreen);
}

void TpanneauGBF::chargementManque()
{
    for (QToolButton *b : SignalBtn)
        b->setEnabled(true);
    AmplitudeEdit->setEnabled(true);
    AmplitudeScroll->setEnabled(true);
    OffsetGB->setEnabled(true);
    MajGBFBtn->setEnabled(true);
    // Failure leaves the GBF LED red, so the timer keeps blinking and will retry MajGBF.
    setLedGBF(lRed);
}

void TpanneauGBF::defilement()
{
    setLedGBF(lRed);
    compteurGBF = 0;
    valeursDepuisBarres();
}

void TpanneauGBF::lampe(QToolButton *b, TledGBF l)
{
    // Paints a 12x12 circle in the LED colour and uses it as the button's icon.
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setBrush(l == lGreen ? Qt::green : l == lRed ? Qt::red : Qt::gray);
    peintre.setPen(Qt::black);
    peintre.drawEllipse(1, 1, 10, 10);
    b->setIcon(QIcon(p));
}

void TpanneauGBF::setLedGBF(TledGBF l)
{
    LedGBF = l;
    lampe(MajGBFBtn, l);
    setConseil(MajGBFBtn, l == lGreen ? QStringLiteral("GBF OK")
                                      : QStringLiteral("MàJ|Cliquer pour mettre à jour le GBF"));
    majTimer();
}

void TpanneauGBF::setLedArbitraire(TledGBF l)
{
    LedArbitraire = l;
    // "Validation" can be clicked only while an expression is pending.
    MajArbitrBtn->setEnabled(l == lRed);
    setConseil(MajArbitrBtn, l == lRed
                                 ? QStringLiteral("MàJ|Cliquer pour prendre en compte l'expression")
                                 : QStringLiteral("Expression OK"));
    majTimer();
}

void TpanneauGBF::majTimer()
{
    // The timer runs while the panel is shown, the GBF LED is not green and no visible expression
    // is pending. start is called only when the timer is idle, because QTimer::start would restart
    // the interval.
    const bool expressionEnAttente = !PanelArbitraire->isHidden() && LedArbitraire != lGreen;
    const bool marche = saBas && LedGBF != lGreen && !expressionEnAttente;
    if (marche && !TimerGBF->isActive())
        TimerGBF->start();
    else if (!marche)
        TimerGBF->stop();
}

void TpanneauGBF::TimerGBFTimer()
{
    // The eleventh tick, about 1.65 s after a reset, runs MajGBF, which sets the counter back to
    // 0. The ticks before it toggle a non-green LED between gray and red.
    if (++compteurGBF > 10)
        MajGBF();
    else if (LedGBF != lGreen)
        setLedGBF(LedGBF == lGray ? lRed : lGray);
}

void TpanneauGBF::pas(double p, bool plus)
{
    // The step is in the shown unit, and its result in Hz is checked against the limits; a step
    // past them is ignored. For example, 100.00 Hz with the first '+' gives 200 Hz, but 4.50 kHz
    // with the '+' of 1 gives 5500 Hz and does nothing.
    const double f = frequenceAffichee(LCD10k->value() + (plus ? p : -p), unite());
    if (plus ? f <= 5000 : f >= 0.02)
        setFrequence(f);
    compteurGBF = 0;
    // A gray LED restarts the wait, so the device is updated only after the timer's ticks.
    setLedGBF(lGray);
}

namespace {

// Volts of an amplitude or offset text: blanks, a final 'V', then a final
// 'm' (millivolts) taken off. NaN when it does not read.
double voltsDuTexte(QString t)
{
    // For example, "250 mV" becomes "250m", which reads as 250 / 1000 = 0.25 V.
    t.remove(' ');
    if (t.endsWith('V'))
        t.chop(1);
    double diviseur = 1;
    if (t.endsWith('m')) {
        t.chop(1);
        diviseur = 1000;
    }
    return lireNombre(t) / diviseur;
}

void placeBarre(QScrollBar *s, double position)
{
    // Blocked so that defilement is not called; the position is rounded to the nearest step.
    const QSignalBlocker b(s);
    s->setValue(int(std::nearbyint(position)));
}

} // namespace

void TpanneauGBF::AmplitudeEditExit()
{
    const double v = voltsDuTexte(AmplitudeEdit->text());
    // For example, 1.25 V places the bar at 50. Unreadable text still runs MajGBF, which rewrites
    // the text from the bar.
    if (!std::isnan(v))
        placeBarre(AmplitudeScroll, v / 5 * 200);
    MajGBF();
}

void TpanneauGBF::OffsetEditExit()
{
    const double v = voltsDuTexte(OffsetEdit->text());
    // Unlike the amplitude, unreadable offset text sends nothing and is left as typed.
    if (std::isnan(v))
        return;
    placeBarre(OffsetScroll, v / 5 * 100);
    MajGBF();
}

void TpanneauGBF::depuisTextes()
{
    // Both texts go to their bars before a single MajGBF.
    const double a = voltsDuTexte(AmplitudeEdit->text());
    if (!std::isnan(a))
        placeBarre(AmplitudeScroll, a / 5 * 200);
    const double o = voltsDuTexte(OffsetEdit->text());
    if (!std::isnan(o))
        placeBarre(OffsetScroll, o / 5 * 100);
    MajGBF();
}

void TpanneauGBF::FreqEditExit()
{
    const QString t = FreqEdit->text().remove(' ');
    if (t.isEmpty())
        return;
    const double v = lireNombre(t);
    if (std::isnan(v)) {
        FreqEdit->clear();
        if (erreurExpression)
            erreurExpression(QStringLiteral("'%1' n'est pas une valeur numérique correcte").arg(t));
        return;
    }
    // The unit comes from the typed value in Hz: "2500" selects kHz and shows 2.5. setFrequence
    // may then adjust the unit further.
    setUnite(v > 1000 ? ukHz : v < 1 ? umHz : uHz);
    setFrequence(v);
    MajGBF();
}

void TpanneauGBF::syntaxe()
{
    // The hook, when set, replaces the built-in dialog. MajGBF runs afterwards either way.
    if (montreSyntaxe) {
        montreSyntaxe();
    } else {
        QDialog d(this);
        d.setWindowTitle(QStringLiteral("Syntaxe"));
        auto *v = new QVBoxLayout(&d);
        v->addWidget(new QLabel(QString::fromUtf8(texteSyntaxe), &d));
        auto *boutons = new QDialogButtonBox(&d);
        QPushButton *fermer =
            boutons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::AcceptRole);
        connect(fermer, &QPushButton::clicked, &d, &QDialog::accept);
        v->addWidget(boutons);
        d.exec();
    }
    MajGBF();
}
