#pragma once

// "Acquisition clavier": the keyboard variable's symbol, unit and range.

#include <QDialog>

class QLineEdit;
class QPushButton;
class Tcourbe;

class TclavierDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TclavierDlg(QWidget *parent = nullptr);

    // Shows the dialog on `variable`; true (and the variable changed) on OK.
    bool edite(Tcourbe &variable);

    // The fields from the variable / the fields into it: what opening and
    // OK do, reachable without showing the dialog.
    void FormActivate(const Tcourbe &variable);
    void OKBtnClick(Tcourbe &variable) const;

    QLineEdit *EditNom;
    QLineEdit *EditUnite;
    QLineEdit *EditMin;
    QLineEdit *EditMax;
    QPushButton *OKBtn;
    QPushButton *AbandonBtn;
};
