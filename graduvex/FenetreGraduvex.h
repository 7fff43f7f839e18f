#pragma once

#include <QDBusConnection>
#include <QMainWindow>

class QAction;
class QListWidget;
class QTableWidget;
class TServeurGraduvex;
class TTraceGraduvex;

// The stand-in's window: the pages received (list, table, plot) and a menu
// that sends its own macros to the acquisition program.
class TFenetreGraduvex : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char *serviceTelvoNex = "org.telvonex.TelvoNex";
    static constexpr const char *interfaceTelvoNex = "org.telvonex.ServeurItem";

    TFenetreGraduvex(TServeurGraduvex &serveur, const QDBusConnection &bus,
                     QWidget *parent = nullptr);

    // The macros of the menu, without their file dialogs.
    void demandeChargeConfig(const QString &chemin);
    void demandeEnregistreConfig(const QString &chemin);
    void demandeFocus();
    void envoieMacro(const QString &macro);

    QAction *actionFocus() const { return actionFocus_; }
    QTableWidget *tableau() const { return tableau_; }
    QListWidget *listePages() const { return listePages_; }

signals:
    // The acquisition program's answer; erreur is set when the call failed.
    void reponseTelvoNex(const QString &macro, bool accepte, const QString &erreur);

private:
    void pagesModifiees(int courante);
    void montrePage(int index);

    TServeurGraduvex &serveur_;
    QDBusConnection bus_;
    QListWidget *listePages_;
    QTableWidget *tableau_;
    TTraceGraduvex *trace_;
    QAction *actionFocus_;
};
