#pragma once

// The property dialogs of the drawings on the graph: "Texte" for a text,
// "Tracé de lignes" for a line. Each edits the drawing it is given
// (DessinLoc); the drawing changes only on OK.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class Tdessin;
class TboiteCouleur;

class TLectureTexteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TLectureTexteDlg(QWidget *parent = nullptr);

    // Lines, frame, colours, height and opacity of the drawing.
    void FormActivate(const Tdessin &d);
    void OKBtnClick(Tdessin &d) const;
    // FormActivate, then modal; OK stores into the drawing. True on OK.
    bool edite(Tdessin &d);

    Tdessin *DessinLoc = nullptr;
    QCheckBox *CadreCB;
    QCheckBox *OpaqueCB;
    TboiteCouleur *CouleurFondCB; // shown while "Fond opaque" is checked
    QSpinBox *TailleSE;
    TboiteCouleur *CouleurCB;
    QPlainTextEdit *Memo; // at most 255 characters
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

signals:
    // The help button: the context of this dialog.
    void aide(int contexte);
};

class TOptionLigneDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TOptionLigneDlg(QWidget *parent = nullptr);

    void FormActivate(const Tdessin &d);
    void OKBtnClick(Tdessin &d) const;
    bool edite(Tdessin &d);

    Tdessin *DessinLoc = nullptr;
    TboiteCouleur *CouleurCB;
    QComboBox *StyleCB; // "Plein", "Tirets", "Pointillés", "Tiret point", "Mixte"
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
