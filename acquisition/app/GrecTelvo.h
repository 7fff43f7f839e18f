#pragma once

#include <QObject>
#include <QString>

// Greek letter entry: after Ctrl+G the next typed letter becomes the Greek
// letter of the same place (A → Α, w → ω …); any other character passes and
// ends the mode. Installed on the application, so it works in every field.
class TgrecTelvo : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static QChar lettreGrecque(QChar latin); // unchanged when not a letter A..Z, a..z
    bool Grecactif = false;

protected:
    bool eventFilter(QObject *objet, QEvent *e) override;
};
