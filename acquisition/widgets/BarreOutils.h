#pragma once

#include <QToolBar>

class QAction;
struct TetatBoutons;

// The command tool bar: acquisition commands, "Traitements", the analog
// output and the display tools.
class TbarreOutils : public QToolBar
{
    Q_OBJECT
public:
    explicit TbarreOutils(QWidget *parent = nullptr);

    // Enabled and visible commands as the engine computed them.
    void applique(const TetatBoutons &b);

    QAction *EnregistreBtn;
    QAction *StopBtn;
    QAction *ResetBtn;
    QAction *UndoBtn;
    QAction *RecoBtn;
    QAction *RegSaveBtn;
    QAction *RepereBtn;
    QAction *SABtn;
    QAction *CurseursBtn;
    QAction *LoupeBtn;
    QAction *VumetreBtn;
    QAction *PlusBtn;
};
