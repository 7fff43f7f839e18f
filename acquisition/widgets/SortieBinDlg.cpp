/*
 * Edits a binary output's pulse train (start, width, spacing, count) with spin boxes and draws it
 * as a preview. Every spin-box change runs change, which writes the four values straight into the
 * TsortieBinaire and rebuilds its point vectors with calcVecteur over duree. change then refreshes
 * the millisecond labels and repaints TapercuTrain. The preview widget and dessineTrain read that
 * same TsortieBinaire, so it must outlive the dialog.
 */
#include "SortieBinDlg.h"

#include "SortieBinaire.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

class TapercuTrain : public QWidget
{
public:
    TapercuTrain(const TsortieBinaire &sb, QWidget *parent) : QWidget(parent), sb(sb)
    {
        setMinimumSize(300, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Leaves a 2-pixel margin around the staircase.
        dessineTrain(p, QRectF(rect()).adjusted(2, 2, -2, -2), sb);
    }

private:
    const TsortieBinaire &sb;
};

// Turns a count of ticks into milliseconds with one decimal, by scaling with Tick and then 1000.
QString enMs(int ticks)
{
    return QString::number(ticks * TsortieBinaire::Tick * 1000, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

void dessineTrain(QPainter &p, const QRectF &zone, const TsortieBinaire &sb)
{
    const int n = sb.NbrePoints;
    if (n < 2)
        return;
    const double x0 = sb.vecteurX[0], x1 = sb.vecteurX[size_t(n - 1)];
    // Maps the first abscissa to the left edge and the last to the right edge; when the two are
    // equal the scale is 0 and every point falls on the left edge.
    const double Ax = x1 > x0 ? zone.width() / (x1 - x0) : 0;
    const double Bx = zone.left() - Ax * x0;
    const double Ay = -zone.height() / 1.2;
    // For a 120-pixel zone, Ay is -100, level 0 sits 10 pixels above the bottom and level 1 sits
    // 110 pixels above it, so -0.1 to 1.1 fills the height.
    const double By = zone.bottom() - Ay * -0.1;
    QPolygonF escalier;
    QPointF point(Ax * sb.vecteurX[0] + Bx, Ay * sb.vecteurAff[0] + By);
    escalier << point;
    // Level k is drawn over the span that ends at abscissa k.
    for (int k = 1; k < n; ++k) {
        // Vertically to the next level, then across to the next abscissa.
        point.setY(Ay * sb.vecteurAff[size_t(k)] + By);
        escalier << point;
        point.setX(Ax * sb.vecteurX[size_t(k)] + Bx);
        escalier << point;
    }
    p.setPen(QPen(Qt::blue));
    p.drawPolyline(escalier);
}

TSortieBinDlg::TSortieBinDlg(TsortieBinaire &sortie, double d, QWidget *parent)
    : QDialog(parent), sb(sortie), duree(d)
{
    setWindowTitle(QStringLiteral("Capsule stimulation "));
    auto *v = new QVBoxLayout(this);
    auto *gb = new QGroupBox(QStringLiteral("Paramètres des impulsions"), this);
    auto *f = new QFormLayout(gb);
    const auto ligne = [&](const QString &texte, int maxi, QLabel **valeur) {
        auto *s = new QSpinBox(gb);
        s->setRange(1, maxi);
        auto *h = new QHBoxLayout;
        h->addWidget(s);
        if (valeur) {
            *valeur = new QLabel(gb);
            h->addWidget(*valeur);
        }
        auto *l = new QLabel(texte, gb);
        l->setBuddy(s);
        f->addRow(l, h);
        return s;
    };
    DebutSE = ligne(QStringLiteral("&Début (ms)"), 1024, &DebutLabel);
    LargeurSE = ligne(QStringLiteral("&Largeur (ms)"), 1024, &LargeurLabel);
    DistanceSE = ligne(QStringLiteral("&Distance (ms)"), 1024, &DistanceLabel);
    NombreSE = ligne(QStringLiteral("&Nombre"), 32, nullptr);
    v->addWidget(gb);
    Apercu = new TapercuTrain(sb, this);
    v->addWidget(Apercu, 1);
    auto *boutons = new QDialogButtonBox(this);
    QPushButton *ok = boutons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    QPushButton *aideBtn = boutons->addButton(QStringLiteral("&Aide"), QDialogButtonBox::HelpRole);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(aideBtn, &QPushButton::clicked, this, [this] {
        if (aide)
            aide();
    });
    v->addWidget(boutons);

    // The boxes take the train as it is, then every change writes it.
    const int largeur = sb.LargeurPulse, distance = sb.DistancePulse;
    DebutSE->setValue(sb.DebutPulse);
    LargeurSE->setValue(largeur);
    // The minimum is set before the distance, so a stored distance closer than width plus one is
    // raised by the spin box; change then writes the raised value back.
    DistanceSE->setMinimum(std::min(largeur + 1, 1024));
    DistanceSE->setValue(distance);
    NombreSE->setValue(sb.NbrePulse);
    // Connected only after loading, so the setValue calls above do not each run change.
    for (QSpinBox *s : {DebutSE, LargeurSE, DistanceSE, NombreSE})
        connect(s, &QSpinBox::valueChanged, this, &TSortieBinDlg::change);
    change();
}

void TSortieBinDlg::change()
{
    sb.DebutPulse = DebutSE->value();
    sb.LargeurPulse = LargeurSE->value();
    // Two pulses never touch: the distance is at least the width plus one.
    DistanceSE->setMinimum(std::min(sb.LargeurPulse + 1, 1024));
    // The distance is read only after its minimum is raised; if that raises the value, change is
    // re-entered through valueChanged first.
    sb.DistancePulse = DistanceSE->value();
    sb.NbrePulse = NombreSE->value();
    DebutLabel->setText(enMs(sb.DebutPulse));
    LargeurLabel->setText(enMs(sb.LargeurPulse));
    DistanceLabel->setText(enMs(sb.DistancePulse));
    sb.calcVecteur(duree);
    Apercu->update();
}
