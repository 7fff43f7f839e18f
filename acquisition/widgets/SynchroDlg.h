#pragma once

// The trigger dialog "Déclenchement": mode, channel, threshold, edge,
// pre-acquisition, automatic zoom and what starts a manual acquisition.

#include "ReglageSynchro.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

// A group of exclusive choices laid out in columns.
class TgroupeRadio : public QWidget
{
    Q_OBJECT
public:
    TgroupeRadio(const QString &titre, int colonnes, QWidget *parent = nullptr);
    void setItems(const QStringList &items);
    QStringList items() const;
    int itemIndex() const; // -1 when none is chosen
    void setItemIndex(int i);
    void setTitre(const QString &titre);
    QString titre() const;
    QAbstractButton *bouton(int i) const;

signals:
    void clique(int i);

private:
    QGroupBox *cadre;
    QButtonGroup *groupe;
    int colonnes;
};

class TSynchroDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TSynchroDlg(QWidget *parent = nullptr);

    // Settings being edited: set before opening; the mode and the channel
    // change at the click, the others at OK.
    TreglageSynchro r;
    // Active channels among 0..VoieAnaMax, in increasing index.
    QList<TvoieSynchro> voies;
    // Threshold of channel `voie` at raw count `brut`, in its unit.
    std::function<QString(int voie, int brut)> texteSeuil;

    std::array<int, 4> NumVoie{13, 13, 13, 13};
    bool modif = false;

    void FormActivate();
    void SynchroRGClick(int item);
    void VoieSynchroRGClick(int item);
    void SeuilScrollChange();
    void RazSeuilBtnClick();
    void OKBtnClick();
    void AfficheSeuil();

    // Opens modally; OK applies every setting to `reglage`, "&Abandon" only
    // the mode and the channel chosen by clicks. True on OK.
    bool edite(TreglageSynchro &reglage, const QList<TvoieSynchro> &voiesActives);

    QGroupBox *seuilGB;
    QLabel *LabelSeuil;
    QScrollBar *seuilScroll;
    QToolButton *RazSeuilBtn;
    TgroupeRadio *synchroRG;
    TgroupeRadio *voieSynchroRG;
    QCheckBox *preAcqCB;
    QCheckBox *LoupeCB;
    TgroupeRadio *ClavierRG;
    TgroupeRadio *montantRG;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void montreSeuil(bool seuil);
    bool activePendantOuverture = false;
};
