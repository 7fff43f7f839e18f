#pragma once

#include <QString>

// Where the exchange code tells the user that a transfer failed. The program
// shows message boxes (TavisBoites, in widgets); the exchange code itself
// never opens a window.
class TavisEchange
{
public:
    virtual ~TavisEchange() = default;
    virtual void erreur(const QString &texte) = 0;
};
