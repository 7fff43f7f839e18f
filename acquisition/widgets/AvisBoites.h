#pragma once

#include "AvisEchange.h"

#include <QPointer>
#include <QWidget>

// The failures of the exchange as message boxes over the main window (set
// once the window exists; a box without it is centred on the screen).
class TavisBoites : public TavisEchange
{
public:
    explicit TavisBoites(QWidget *parent = nullptr) : parent(parent) {}
    void erreur(const QString &texte) override;

    QPointer<QWidget> parent;
};
