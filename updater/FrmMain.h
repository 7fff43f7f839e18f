#pragma once

// The updater's only window: picture, log list, vertical progress bar and the
// buttons "Connection", "Lancer" (same place) and "QUITTER".

#include "ProcedureMaj.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace majtelvonex {

class FrmMain : public QWidget, public TVueMaj
{
    Q_OBJECT
public:
    static constexpr char nomFichierMaj[] = "TelvoNEX.hex";

    // `fichierMaj` empty: "TelvoNEX.hex" in the program folder.
    explicit FrmMain(const QString &fichierMaj = QString(), QWidget *parent = nullptr);
    ~FrmMain() override;

    TProcedureMaj &procedure() { return *proc; }
    QListWidget *List1 = nullptr;
    QProgressBar *ProgBar = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *CmdLancer = nullptr;
    QPushButton *CmdQuitter = nullptr;
    QLabel *Image2 = nullptr;

    void effaceListe() override;
    void ajouteLigne(const QString &ligne) override;
    void retireDerniereLigne() override;
    void remplaceDerniereLigne(const QString &ligne) override;
    void progressionMax(int maximum) override;
    void progression(int valeur) override;
    void majBoutons(const TEtatBoutons &etat) override;
    void erreurFichier(const QString &texte) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void quitter();
    void limiteRafraichissement();

    // While records go one after the other, the list and the bar are painted
    // at most every 40 ms instead of after each record.
    QTimer *rafraichissement = nullptr;
    TProcedureMaj *proc = nullptr;
};

} // namespace majtelvonex
