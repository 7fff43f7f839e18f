#pragma once

// "Grandeur calculée": the calculated channel's symbol, unit, display and
// expression, applied to the channel with "&Activer" or switched off with
// "&Désactiver" (Escape). "Syntaxe" lists the expression language.

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QToolButton;
class TboiteCouleur;
class TvoieCalculee;

// The language of the expressions, as the help lists it.
class TSyntaxeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TSyntaxeDlg(QWidget *parent = nullptr);
    static QStringList lignes();

    QLabel *Texte;
    QPushButton *FermerBtn;
};

class TvoieCalcDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TvoieCalcDlg(QWidget *parent = nullptr);

    // Fills the fields from the channel; `disponibles`: the symbols of the
    // active channels the expression may name.
    void FormActivate(TvoieCalculee &voie, const QStringList &disponibles);
    // FormActivate, then modal. True when the channel was changed (modif).
    bool edite(TvoieCalculee &voie, const QStringList &disponibles);

    // "&Activer": the fields into the channel and the expression applied.
    // False when the expression is refused: the channel is then inactive,
    // both messages were shown and the dialog stays open.
    bool ActiveBtnClick();
    // "&Désactiver".
    void DesactiveBtnClick();
    // Leaving "Minimum", Enter in either bound: both into Mini and Maxi.
    void valideBornes();
    // A symbol of "Voies disponibles" inserted at the caret of the expression.
    void insereSymbole(const QString &symbole);

    bool modif = false;

    // The three-line refusal, then the error box "Erreur de syntaxe" with OK
    // and help; replaceable so that tests need no modal box.
    std::function<void(const QString &)> signaleRefus;
    std::function<void()> erreurSyntaxe;

    QLineEdit *SymboleEdit, *UniteEdit, *SignifEdit;
    QLabel *AideLabel;
    QGroupBox *AffichageGB;
    TboiteCouleur *CouleurCB;
    QComboBox *MotifCB; // "Croix", "Croix diag.", "Cercle", "Carré", "Losange"
    QLineEdit *MiniEdit, *MaxiEdit;
    QCheckBox *FixeCB;
    QLabel *DecimalesLabel;
    QSpinBox *DecimalesSpin;
    QGroupBox *ExpressionGB;
    QLabel *ExpressionLabel; // nom + "="
    QLineEdit *ExpressionEdit;
    QToolButton *SyntaxeBtn;
    QLabel *ExplicationLabel;
    QListWidget *VoiesLB; // "Voies disponibles"
    QPushButton *ActiveBtn, *DesactiveBtn;

public slots:
    void reject() override; // Escape: "&Désactiver"
    void montreSyntaxe();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void majLibelles();
    TvoieCalculee *voie = nullptr;
    bool etaitActive = false;
};
