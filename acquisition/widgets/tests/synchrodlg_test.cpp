#include "SynchroDlg.h"

#include "Attente.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QList<TvoieSynchro> voies(std::initializer_list<int> indices)
{
    QList<TvoieSynchro> r;
    for (int i : indices)
        r.append({i, QStringLiteral("U%1").arg(i)});
    return r;
}

TEST(SynchroDlg, LegendesEtOuverture)
{
    TSynchroDlg d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Déclenchement"));
    EXPECT_EQ(d.synchroRG->items(), QStringList({QStringLiteral("&Relaxé"), "&Seuil", "&Manuel"}));
    EXPECT_EQ(d.ClavierRG->items(), QStringList({"Bouton et barre", "Bouton"}));
    EXPECT_EQ(d.RazSeuilBtn->toolTip(), QStringLiteral("RàZ"));
    EXPECT_EQ(d.seuilScroll->minimum(), 96);
    EXPECT_EQ(d.seuilScroll->maximum(), 4000);
    EXPECT_EQ(d.seuilScroll->pageStep(), 32);

    d.r.modeSynchro = msSeuil;
    d.r.valeurSynchro = 2048;
    d.r.VoieSynchro = 2;
    d.r.montant = false;
    d.r.boutonSeul = true;
    d.voies = voies({0, 2, 3});
    d.texteSeuil = [](int voie, int brut) {
        return QStringLiteral("%1:%2").arg(voie).arg((brut - 2048) * 10.0 / 4096);
    };
    d.FormActivate();
    EXPECT_EQ(d.voieSynchroRG->items(), QStringList({"U0", "U2", "U3"}));
    EXPECT_EQ(d.voieSynchroRG->itemIndex(), 1);
    EXPECT_EQ(d.NumVoie, (std::array<int, 4>{0, 2, 3, 13}));
    EXPECT_EQ(d.LabelSeuil->text(), "2:0"); // the middle of a symmetric range
    EXPECT_FALSE(d.seuilGB->isHidden());
    EXPECT_FALSE(d.montantRG->isHidden());
    EXPECT_EQ(d.montantRG->titre(), "&Sens");
    EXPECT_EQ(d.montantRG->itemIndex(), 0);
    EXPECT_EQ(d.ClavierRG->itemIndex(), 1);
    EXPECT_FALSE(d.modif);

    // Choosing a channel applies at once and shows its threshold.
    d.voieSynchroRG->bouton(2)->click();
    EXPECT_EQ(d.r.VoieSynchro, 3);
    EXPECT_TRUE(d.modif);
    EXPECT_EQ(d.LabelSeuil->text(), "3:0");
    d.seuilScroll->setValue(5000); // held within the scale
    EXPECT_EQ(d.seuilScroll->value(), 4000);
    d.RazSeuilBtn->click();
    EXPECT_EQ(d.seuilScroll->value(), 2048);
}

TEST(SynchroDlg, ModesQuiCachentLesGroupes)
{
    TSynchroDlg d;
    d.voies = voies({0});
    d.r.modeSynchro = msFront;
    d.FormActivate();
    EXPECT_TRUE(d.synchroRG->isHidden());
    EXPECT_FALSE(d.montantRG->isHidden());
    EXPECT_EQ(d.montantRG->titre(), "&Front");
    EXPECT_TRUE(d.seuilGB->isHidden());

    // A stimulation capsule: only the manual start and the zoom remain.
    d.r.modeSynchro = msManuel;
    d.r.CapsuleStimul = true;
    d.FormActivate();
    EXPECT_TRUE(d.synchroRG->isHidden());
    EXPECT_TRUE(d.voieSynchroRG->isHidden());
    EXPECT_TRUE(d.seuilGB->isHidden());
    EXPECT_TRUE(d.montantRG->isHidden());
    EXPECT_FALSE(d.ClavierRG->isHidden());
    EXPECT_FALSE(d.LoupeCB->isHidden());

    // Relaxed, then threshold by a click: the threshold groups appear.
    d.r.CapsuleStimul = false;
    d.r.modeSynchro = msRelaxe;
    d.FormActivate();
    EXPECT_TRUE(d.seuilGB->isHidden());
    d.synchroRG->bouton(1)->click();
    EXPECT_EQ(d.r.modeSynchro, msSeuil);
    EXPECT_FALSE(d.seuilGB->isHidden());
    EXPECT_FALSE(d.preAcqCB->isHidden());
    EXPECT_FALSE(d.montantRG->isHidden());
}

TEST(SynchroDlg, ChoixDeLaVoie)
{
    TSynchroDlg d;
    // More than four channels: the first four are offered; a trigger channel
    // not among them gives way to the first at OK.
    d.r.modeSynchro = msSeuil;
    d.r.VoieSynchro = 8;
    d.voies = voies({1, 2, 3, 7, 8});
    d.FormActivate();
    EXPECT_EQ(d.voieSynchroRG->items().size(), 4);
    EXPECT_EQ(d.voieSynchroRG->itemIndex(), 0);
    d.OKBtnClick();
    EXPECT_EQ(d.r.VoieSynchro, 1);

    // No channel at all: OK keeps the trigger channel.
    d.r.VoieSynchro = 2;
    d.voies.clear();
    d.FormActivate();
    EXPECT_TRUE(d.voieSynchroRG->items().isEmpty());
    d.OKBtnClick();
    EXPECT_EQ(d.r.VoieSynchro, 2);
}

// Through the modal round trip: "&Abandon" keeps the mode chosen by the
// click and drops the rest; OK takes everything.
TEST(SynchroDlg, AbandonEtOK)
{
    TSynchroDlg d;
    TreglageSynchro r;
    r.modeSynchro = msRelaxe;
    r.valeurSynchro = 1000;
    r.montant = true;
    r.preTrig = false;

    QTimer::singleShot(0, &d, [&d] {
        d.synchroRG->bouton(1)->click();
        d.seuilScroll->setValue(3000);
        d.montantRG->bouton(0)->click();
        d.preAcqCB->setChecked(true);
        d.CancelBtn->click();
    });
    EXPECT_FALSE(d.edite(r, voies({0, 1})));
    EXPECT_TRUE(d.modif);
    EXPECT_EQ(r.modeSynchro, msSeuil);
    EXPECT_EQ(r.valeurSynchro, 1000);
    EXPECT_TRUE(r.montant);
    EXPECT_FALSE(r.preTrig);

    QTimer::singleShot(0, &d, [&d] {
        d.seuilScroll->setValue(3000);
        d.montantRG->bouton(0)->click();
        d.preAcqCB->setChecked(true);
        d.LoupeCB->setChecked(true);
        d.ClavierRG->bouton(1)->click();
        d.OKBtn->click();
    });
    EXPECT_TRUE(d.edite(r, voies({0, 1})));
    EXPECT_FALSE(d.modif); // only the threshold and edge changed: data kept
    EXPECT_EQ(r.modeSynchro, msSeuil);
    EXPECT_EQ(r.valeurSynchro, 3000);
    EXPECT_FALSE(r.montant);
    EXPECT_TRUE(r.preTrig);
    EXPECT_TRUE(r.loupeAuto);
    EXPECT_TRUE(r.boutonSeul);
}

} // namespace

// The first opening shows the dialog at its natural size for the mode in
// force: no group box stretched around hidden ones; a mode that shows more
// makes it grow.
TEST(SynchroDlg, OuvertASaTailleNaturelle)
{
    TSynchroDlg d;
    d.r.modeSynchro = msManuel;
    d.voies = voies({0, 1});
    d.show();
    ASSERT_TRUE(attendJusqua([&] { return d.isVisible() && d.size() == d.sizeHint(); }, 2000))
        << d.width() << "x" << d.height() << " au lieu de " << d.sizeHint().width() << "x"
        << d.sizeHint().height();
    EXPECT_TRUE(d.seuilGB->isHidden());
    for (QGroupBox *g : d.findChildren<QGroupBox *>())
        if (g->isVisible()) {
            EXPECT_LE(g->height(), g->sizeHint().height()) << g->title().toStdString();
        }

    d.synchroRG->bouton(int(msSeuil))->click();
    ASSERT_TRUE(attendJusqua([&] { return d.size() == d.sizeHint(); }, 2000));
    EXPECT_TRUE(d.seuilGB->isVisible());
    EXPECT_GE(d.seuilGB->height(), d.seuilGB->minimumSizeHint().height());
    d.hide();
}
