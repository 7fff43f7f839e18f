#pragma once

#include <QStatusBar>

class QLabel;

// The status bar: panel 0 names the mode, panel 1 says what to do now.
class TbarreStatut : public QStatusBar
{
    Q_OBJECT
public:
    explicit TbarreStatut(QWidget *parent = nullptr);

    void setStatut(int panneau, const QString &texte);
    QString statut(int panneau) const;

private:
    QLabel *panneaux[2];
};
