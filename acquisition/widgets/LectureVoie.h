#pragma once

// The live reading of the channel and calibration dialogs: every 500 ms one
// conversion of the input (its ZEA order), while the dialog is shown and
// active; it stops when the dialog closes, hides or loses the focus.
//
// The dialogs do not talk to the box: `demande` (set by the window) sends
// the order as a sequence on the link and calls back with the two-byte
// count, or nothing when the box did not answer it whole.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;

using TreponseMot = std::function<void(std::optional<int> compte)>;
using TdemandeMot = std::function<void(const QByteArray &ordre, TreponseMot reponse)>;
using TenvoiOrdre = std::function<void(const QByteArray &ordre)>;

// What the dialogs get from the window to reach the box.
struct TaccesBoitier
{
    TdemandeMot demande;           // one request-reply of 2 bytes
    TenvoiOrdre envoie;            // an order without reply
    std::function<bool()> present; // a box answers (empty: taken as yes)
};

class TlectureVoie : public QObject
{
    Q_OBJECT
public:
    static constexpr int periode = 500; // ms

    // Watches `dialogue` (shown, hidden, activated); `acces` may be filled
    // later.
    TlectureVoie(QWidget *dialogue, const TaccesBoitier &acces);

    // The order of each reading (the channel's ZEA byte, which may change
    // while the dialog is open).
    std::function<QByteArray()> ordre;

    // Readings on while the dialog is present (it starts the timer when it
    // shows and gets the focus back) and the box there: they stop when it
    // goes.
    void active(bool oui);
    bool enCours() const { return timer.isActive(); }
    // One reading now, for a button: `reponse` gets the count (or nothing).
    void litUneFois(TreponseMot reponse);

    int lectures = 0; // readings answered since the start

signals:
    // Every reading: the count, or nothing when the box did not answer.
    void lu(std::optional<int> compte);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void tic();
    void demarre();
    bool boitePresente() const;

    QWidget *dialogue;
    const TaccesBoitier &acces;
    QTimer timer;
    bool voulue = false;
    bool attente = false; // a reading is on its way: the next tick waits
};
