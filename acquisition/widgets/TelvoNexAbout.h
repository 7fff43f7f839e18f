#pragma once

// The about box "A propos": the product, its version, the libraries of this
// build, the box's version text and, when detection found the box's firmware
// out of date, which updater to run.

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

class TTelvoNexAbout : public QDialog
{
    Q_OBJECT
public:
    // The maker's page of the current versions.
    static const QUrl pageMiseAJour;

    explicit TTelvoNexAbout(QWidget *parent = nullptr);

    // The box's version text; the update notice only when `faireMaj`, naming
    // the TelvoNex updater or the Micro Telvo II one.
    void FormActivate(const QString &chaineVersion, bool faireMaj, bool estTelvoNex);

    // "Version à jour": the page in the desktop's browser, or the message
    // "Impossible d'accéder à " and its address.
    void MajBtnClick();
    // Opens a web address; false when the desktop cannot. Tests replace it.
    std::function<bool(const QUrl &)> ouvreUrl;
    // Shows the failure (a message box unless replaced).
    std::function<void(const QString &)> message;

    QLabel *ProductName;
    QLabel *Version;
    QLabel *Bibliotheques;
    QLabel *ProgramIcon;
    QLabel *ROMLabel;
    QLabel *ROM1;
    QLabel *ROM2;
    QPushButton *OKBtn;
    QPushButton *MajBtn;
};
