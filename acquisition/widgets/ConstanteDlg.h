#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
struct TconstantesPage;

// "Renseignements sur la page courante": the comment of the page, one named
// constant and how Graduvex receives the data. Edits the page constants it
// is given; they change only on "OK".
class TConstanteDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TConstanteDlg(TconstantesPage &constantes, QWidget *parent = nullptr);

    // Fills the boxes from the page constants. "Considérer toutes les
    // acquisitions comme un fichier" is offered only with the remanence on
    // and at least two stored pages.
    void prepare(bool remanence, int nbrePages);
    // What "OK" keeps.
    void valide();
    // prepare, then modal; true on "OK".
    bool Execute(bool remanence, int nbrePages);

    QLineEdit *NomConstEdit;
    QLineEdit *UniteConstEdit;
    QLineEdit *ValeurConstEdit;
    QLineEdit *EditComm;
    QGroupBox *NewPageCB;
    QRadioButton *nouveauFichier;
    QRadioButton *nouvellePage;
    QCheckBox *FileRegCB;

signals:
    // The help button: the context of this dialog.
    void aide(int contexte);

private:
    TconstantesPage &constantes_;
};
