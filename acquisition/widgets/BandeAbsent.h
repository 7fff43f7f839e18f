#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The red band shown while no box answers: look for the box again, or leave.
class TbandeAbsent : public QFrame
{
    Q_OBJECT
public:
    explicit TbandeAbsent(QWidget *parent = nullptr);

    QLabel *TelvoAbsentLabel;
    QPushButton *ComBtn;
    QPushButton *EscapeBtn;
};
