#pragma once
// Sensor list dialog ("Capteurs", main menu): add, delete, edit and save the
// sensors of the catalogue.
#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;
class TCapteur;
class TlisteCapteur;

class TChoixCapteursDlg : public QDialog
{
    Q_OBJECT
public:
    // Works on the list itself; `sauve` writes it (sauveCapteurs) and says whether it could.
    TChoixCapteursDlg(TlisteCapteur &liste, std::function<bool()> sauve, QWidget *parent = nullptr);

    // Replaceable so that tests need no modal box: the sensor editor (true on
    // OK), the Yes/No question and the error box.
    std::function<bool(TCapteur &)> editeCapteur;
    std::function<bool(const QString &)> demandeConfirmation;
    std::function<void(const QString &)> signaleErreur;

    bool modifie() const { return modifie_; }
    // Fills the list, selects the first sensor, shows "&Supprimer" only with more than one.
    void rafraichit();

    void Ajouter();
    void Supprimer();
    void Modifier();
    void Enregistrer();
    void Quitter();

    QListWidget *Liste;
    QPushButton *AjouterBtn, *SupprimerBtn, *ModifierBtn, *EnregistrerBtn, *QuitterBtn;

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override; // closing the window is "&Quitter"

private:
    TlisteCapteur &liste_;
    std::function<bool()> sauve_;
    bool modifie_ = false;
};
