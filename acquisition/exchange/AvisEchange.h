#pragma once

#include <QString>

class QWidget;

// Where the exchange code tells the user that a transfer failed. The program
// shows message boxes; the exchange code itself never opens a window.
class TavisEchange
{
public:
    virtual ~TavisEchange() = default;
    virtual void erreur(const QString &texte) = 0;
};

// Message boxes over the given window.
class TavisBoites : public TavisEchange
{
public:
    explicit TavisBoites(QWidget *parent = nullptr) : parent_(parent) {}
    void erreur(const QString &texte) override;

private:
    QWidget *parent_;
};
