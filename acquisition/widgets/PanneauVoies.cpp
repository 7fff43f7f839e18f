/*
 * Builds and lays out one value box per channel slot. The constructor makes a group box and a
 * label for every slot except the keyboard one, and filters both for clicks. ReglageVoies decides
 * after a set-up change which boxes show and sets their captions, hints and colours.
 * DispositionVoies then sizes them from the height hauteurVoies returns, and appliqueValeurs
 * writes each refresh's texts. The keyboard slot stays null in both arrays, so every loop over
 * them must skip it or stop before it.
 */
#include "PanneauVoies.h"

#include "GroupeSortie.h"

#include "Controles.h"
#include "Graphe.h"
#include "Voie.h"
#include "Voltmetres.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An active channel's panel: white, caption and value in the channel colour;
// an inactive one goes back to the button face (its texts keep the channel
// colour when asked).
void couleurPanneau(QGroupBox *gb, QLabel *label, const Tcourbe &c, bool active,
                    bool texteCouleur = false)
{
    // Each call starts from the application palette rather than the box's current one, so colours
    // from an earlier state never carry over.
    QPalette p = QApplication::palette(gb);
    if (active) {
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, c.couleur);
    } else {
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        if (texteCouleur)
            p.setColor(QPalette::WindowText, c.couleur);
    }
    // Only an active box paints its own white background. An inactive one keeps auto-fill off.
    gb->setAutoFillBackground(active);
    gb->setPalette(p);
    // The label takes the same palette, so the value text shares the caption's colour.
    label->setPalette(p);
}

void hauteurFonte(QWidget *w, int pixels)
{
    w->setFont(fonteDeHauteur(w->font(), pixels));
}

} // namespace

TpanneauVoies::TpanneauVoies(QWidget *parent) : QWidget(parent)
{
    setObjectName("PanelVoies");
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 0, 2, 0);
    // Titles are indexed by slot. Slot 11's entry is empty because that slot gets no box.
    const QString titres[13] = {"Voie 0", "Voie 1", "Voie 2", "Voie 3",         "I1", "I2",    "I3",
                                "U1",     "U2",     "U3",     "Capteur sur U3", "",   "Calcul"};
    for (int i = 0; i < 13; ++i) {
        // Skipping the keyboard slot leaves a null in GBvoie and LabelVoie, and the loops
        // elsewhere rely on that null.
        if (i == VoieClavier)
            continue;
        auto *gb = new QGroupBox(titres[i], this);
        gb->setObjectName(QStringLiteral("GBvoie%1").arg(i));
        // The panel may be narrower than a caption.
        gb->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto *vGb = new QVBoxLayout(gb);
        vGb->setContentsMargins(2, 0, 2, 0);
        auto *label = new QLabel(gb);
        label->setObjectName(QStringLiteral("LabelVoie%1").arg(i));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(QFont("Calibri", 14));
        // With both directions Ignored, the large fonts set later cannot grow the box; its height
        // is fixed by setFixedHeight.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        vGb->addWidget(label);
        // Only the sensor and calculated boxes start visible. The others wait for ReglageVoies.
        gb->setVisible(i == VoieCapteurIndex || i == VoieCalcIndex);
        // Filtering both the box and its label means a click on either one reaches eventFilter.
        gb->installEventFilter(this);
        label->installEventFilter(this);
        v->addWidget(gb);
        GBvoie[size_t(i)] = gb;
        LabelVoie[size_t(i)] = label;
    }
    SAGroupBox = new TgroupeSortie(this);
    v->addWidget(SAGroupBox);
    v->addStretch();
}

void TpanneauVoies::appliqueValeurs(const TvaleursVoltmetres &v)
{
    // A slot with no box, or one the refresh gives no text for, keeps its current label text.
    for (std::size_t i = 0; i < LabelVoie.size(); ++i)
        if (LabelVoie[i] && v.LabelVoie[i])
            LabelVoie[i]->setText(*v.LabelVoie[i]);
}

// Caption lines 2 h/6 pixels high, value lines 2 h/3 pixels a third of the
// box down.
void TpanneauVoies::tailles(int i, int h)
{
    // With h = 100: caption font (100/6)*2 = 32 pixels, value font (100/3)*2 = 66 pixels, top
    // margin 33 minus the content top. The divisions truncate before doubling.
    QGroupBox *gb = GBvoie[size_t(i)];
    QLabel *l = LabelVoie[size_t(i)];
    gb->setFixedHeight(h);
    hauteurFonte(gb, (h / 6) * 2);
    hauteurFonte(l, (h / 3) * 2);
    // The margin is clamped at 0 when the caption already reaches below a third of the box.
    if (QLayout *lay = gb->layout())
        lay->setContentsMargins(2, std::max(h / 3 - gb->contentsRect().top(), 0), 2, 0);
}

void TpanneauVoies::DispositionVoies(const Tgraphe &g, int NbreVoie, int hauteurSA)
{
    // A non-positive height leaves every box as it was.
    const int h = hauteurVoies(g, width(), height() - hauteurSA, NbreVoie);
    if (h <= 0)
        return;
    // Clamping to the sensor slot keeps the loop away from the keyboard slot's null box. A
    // negative VoieAnaMax still handles slot 0.
    const int anaMax = std::clamp<int>(g.VoieAnaMax, 0, VoieCapteurIndex);
    for (int i = 0; i <= anaMax; ++i) {
        const Tcourbe &c = g.voie(i);
        couleurPanneau(GBvoie[size_t(i)], LabelVoie[size_t(i)], c, c.active);
        if (c.active) {
            tailles(i, h);
        } else {
            // An inactive analog box collapses to 30 pixels, with its caption font at half the
            // active height.
            GBvoie[size_t(i)]->setFixedHeight(30);
            hauteurFonte(GBvoie[size_t(i)], h / 2);
        }
    }
    // These two boxes are done last, with texteCouleur set, so an inactive one keeps its caption
    // in the channel colour. This pass overrides what the first loop did to the sensor box.
    for (int i : {int(VoieCalcIndex), int(VoieCapteurIndex)}) {
        const Tcourbe &c = g.voie(i);
        couleurPanneau(GBvoie[size_t(i)], LabelVoie[size_t(i)], c, c.active, true);
        if (c.active) {
            tailles(i, h);
        } else {
            LabelVoie[size_t(i)]->clear();
            GBvoie[size_t(i)]->setFixedHeight(30);
            hauteurFonte(GBvoie[size_t(i)], 15);
        }
    }
}

void TpanneauVoies::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    emit redimensionne();
}

void TpanneauVoies::ReglageVoies(const Tgraphe &g, bool estTelvoNex)
{
    // Slots 0 to 10 only: the calculated box is set by ReglageCalcul below, and the keyboard slot
    // is never touched.
    for (int i = 0; i <= 10; ++i) {
        QGroupBox *gb = GBvoie[size_t(i)];
        const Tcourbe &c = g.voie(i);
        // Without a TelvoNex, only active slots 0 to 3 show.
        const bool montre = c.active && (estTelvoNex || i < 4);
        const bool capteur = i == VoieCapteurIndex;
        // On a TelvoNex the sensor box shows even while inactive. Otherwise it is hidden and also
        // disabled.
        gb->setVisible(montre || (capteur && estTelvoNex));
        if (capteur)
            gb->setEnabled(estTelvoNex);
        gb->setTitle(c.active ? c.GBcaption()
                              : (capteur ? QStringLiteral("Capteur sur U3") : QString()));
        gb->setToolTip(c.active ? c.capteur : QString());
        couleurPanneau(gb, LabelVoie[size_t(i)], c, c.active);
        // Values are cleared until the next appliqueValeurs.
        LabelVoie[size_t(i)]->clear();
    }

    // This leaves the calculated box's visibility alone; montreCalcul sets it.
    ReglageCalcul(g.voie(VoieCalcIndex));
}

void TpanneauVoies::ReglageCalcul(const Tcourbe &x)
{
    // The calculated channel has no calibre of its own to show.
    GBvoie[VoieCalcIndex]->setTitle(x.active ? x.nom + QStringLiteral("(Calcul)")
                                             : QStringLiteral("Calcul"));
    // Its symbol with the unit of the values shown ("P / kW") as the hint.
    GBvoie[VoieCalcIndex]->setToolTip(x.active ? x.GBcaption() : QString());
    couleurPanneau(GBvoie[VoieCalcIndex], LabelVoie[VoieCalcIndex], x, x.active);
}

bool TpanneauVoies::eventFilter(QObject *o, QEvent *e)
{
    // Only a left-button release counts. The null check skips the keyboard slot, and the event
    // goes on to the base filter, which does not consume it.
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
        for (std::size_t i = 0; i < GBvoie.size(); ++i)
            if (GBvoie[i] && (o == GBvoie[i] || o == LabelVoie[i])) {
                emit voieCliquee(int(i));
                break;
            }
    return QWidget::eventFilter(o, e);
}

void TpanneauVoies::montreCalcul(bool visible)
{
    GBvoie[VoieCalcIndex]->setVisible(visible);
}
