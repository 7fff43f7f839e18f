/*
 * Builds the fixed-width panel of acquisition modes and abscissa channels, and turns clicks into
 * the modeChoisi and voieChoisie signals. The three mode buttons emit their TmodeAcq, and the
 * eleven channel buttons start hidden and emit their index. appliqueModes and ReglageVoies later
 * set what is visible, from the mode and from the graph's channels.
 */
#include "BarreMode.h"

#include "Controles.h"
#include "Graphe.h"
#include "Voie.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TbarreMode::TbarreMode(QWidget *parent) : QFrame(parent)
{
    setObjectName("PanelMode");
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(120);
    auto *v = new QVBoxLayout(this);
    auto *titre = new QLabel("Abscisse et mode d'acquisition", this);
    titre->setWordWrap(true);
    titre->setAlignment(Qt::AlignCenter);
    v->addWidget(titre);
    const auto bouton = [&](const char *nom, const QString &texte, const QString &conseil = {}) {
        auto *b = new QToolButton(this);
        b->setObjectName(nom);
        b->setText(texte);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (!conseil.isEmpty())
            setConseil(b, conseil);
        v->addWidget(b);
        return b;
    };
    AcqTempsBtn = bouton("AcqTempsBtn", "Temps", "Temps|Acquisition temporelle");
    AcqClavierBtn = bouton("AcqClavierBtn", "Clavier", "Clavier|Abscisse tapée au clavier");
    AcqPointBtn = bouton("AcqPointBtn", "Point", "Point par point");
    v->addSpacing(8);
    // Both tables are indexed by channel and must keep the 11 entries of BtnVoie.
    const char *noms[11] = {"Voie0Btn",  "Voie1Btn",  "Voie2Btn",  "Voie3Btn",
                            "I1VoieBtn", "I2VoieBtn", "I3VoieBtn", "U1VoieBtn",
                            "U2VoieBtn", "U3VoieBtn", "U3cVoieBtn"};
    const QString textes[11] = {"Voie 0", "Voie 1", "Voie 2", "Voie 3", "I1", "I2",
                                "I3",     "U1",     "U2",     "U3",     "U3c"};
    for (int i = 0; i < 11; ++i) {
        BtnVoie[size_t(i)] = bouton(noms[i], textes[i]);
        BtnVoie[size_t(i)]->hide();
        // i is captured by value, so each button emits its own channel.
        connect(BtnVoie[size_t(i)], &QToolButton::clicked, this,
                [this, i] { emit voieChoisie(i); });
    }
    v->addStretch();

    connect(AcqTempsBtn, &QToolButton::clicked, this, [this] { emit modeChoisi(maTemps); });
    connect(AcqClavierBtn, &QToolButton::clicked, this, [this] { emit modeChoisi(maClavier); });
    connect(AcqPointBtn, &QToolButton::clicked, this, [this] { emit modeChoisi(maPoint); });
}

void TbarreMode::appliqueModes(bool visibles, TmodeAcq gras)
{
    const std::pair<QToolButton *, TmodeAcq> modes[] = {
        {AcqTempsBtn, maTemps}, {AcqClavierBtn, maClavier}, {AcqPointBtn, maPoint}};
    for (const auto &[b, m] : modes) {
        b->setVisible(visibles);
        // Clearing the sheet on the other buttons removes the highlight left from the previous
        // mode.
        b->setStyleSheet(gras == m ? QStringLiteral("color: red; font-weight: bold;") : QString());
    }
}

void TbarreMode::ReglageVoies(const Tgraphe &g, bool estTelvoNex, int NbreVoie)
{
    for (int i = 0; i <= 10; ++i) {
        const Tcourbe &c = g.voie(i);
        // Channels 4 … 10 appear only on a TelvoNex. With NbreVoie at 1 or less, every button
        // stays hidden.
        const bool montre = c.active && (estTelvoNex || i < 4);
        QToolButton *b = BtnVoie[size_t(i)];
        b->setVisible(montre && NbreVoie > 1);
        // Only channels 0 … 3 take the curve's name; the banana buttons keep their fixed labels.
        if (i < 4 && c.active)
            b->setText(c.nom);
    }
}

void TbarreMode::cacheBananes()
{
    // Channel 10, U3c, is left as it is.
    for (int i = 4; i <= 9; ++i)
        BtnVoie[size_t(i)]->hide();
}
