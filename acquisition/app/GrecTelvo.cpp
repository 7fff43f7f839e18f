/*
 * Filters key presses application-wide to type Greek letters: BEL or Ctrl+G arms the mode, and the
 * next key press is sent again as its Greek counterpart.
 */
#include "GrecTelvo.h"

#include <QCoreApplication>
#include <QKeyEvent>

QChar TgrecTelvo::lettreGrecque(QChar latin)
{
    // V and v both give the final sigma, as the Symbol font did.
    static const QString majuscules = QString::fromUtf8("ΑΒΧΔΕΦΓΗΙΨΚΛΜΝΟΠΘΡΣΤΥςΩΞYΖ");
    static const QString minuscules = QString::fromUtf8("αβχδεφγηιψκλμνοπθρστυςωξyζ");
    const char16_t c = latin.unicode();
    // The letter's place in the alphabet indexes the table: 'B' gives index 1, so 'Β'.
    if (c >= u'A' && c <= u'Z')
        return majuscules[c - u'A'];
    if (c >= u'a' && c <= u'z')
        return minuscules[c - u'a'];
    return latin;
}

bool TgrecTelvo::eventFilter(QObject *objet, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    const QString texte = k->text();
    if (texte.isEmpty())
        return false; // a modifier alone types nothing
    // Ctrl+G usually arrives with the BEL character as its text; the key test catches it when it
    // does not. The arming key itself still reaches the widget.
    if (texte == QChar(7) || (k->key() == Qt::Key_G && (k->modifiers() & Qt::ControlModifier))) {
        Grecactif = true;
        return false;
    }
    if (!Grecactif)
        return false;
    // The mode ends before the replacement is sent, so the re-sent event passes through this
    // filter without being changed again.
    Grecactif = false;
    const QChar grec = lettreGrecque(texte[0]);
    // 'Y' and 'y' map to themselves, so like digits or punctuation they pass unchanged, and the
    // mode is still over.
    if (texte.size() != 1 || grec == texte[0])
        return false;
    // Key code 0 with the Greek text: text fields insert the character, and shortcuts keyed on the
    // Latin letter do not fire.
    QKeyEvent remplace(QEvent::KeyPress, 0, k->modifiers(), QString(grec), k->isAutoRepeat());
    QCoreApplication::sendEvent(objet, &remplace);
    return true;
}
