#pragma once

// The window "Curseurs": the values of the two cursors and their
// differences, one row each, coloured like the cursor they belong to.

#include "Graphe.h"

#include <QWidget>

class QTableWidget;

class TCurseursForm : public QWidget
{
    Q_OBJECT
public:
    // A tool window over `fenetre`, centred on it when first shown.
    explicit TCurseursForm(QWidget *fenetre);

    void remplit(const TlignesCurseurs &lignes);
    QString texte(int ligne, int colonne) const;
    // Colour of a row's text: cursor 1, cursor 2, then the difference.
    static QColor couleurLigne(int ligne);

    QTableWidget *Grid;

signals:
    // Closed by the user: the cursors are switched off.
    void ferme();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool centree = false;
};
