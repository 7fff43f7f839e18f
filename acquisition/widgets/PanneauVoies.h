#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class Tgraphe;

// The channel panels: one box per channel slot 0 … 12 (slot 11, the keyboard
// variable, has its own box elsewhere) with the channel's value.
class TpanneauVoies : public QWidget
{
    Q_OBJECT
public:
    explicit TpanneauVoies(QWidget *parent = nullptr);

    // The values of the active channels (frequencies in the given range).
    void majVoltmetres(const Tgraphe &g, std::uint8_t gammeFrequence);
    // Boxes after a change of the channel set-up: shown, caption, hint and
    // colours; values cleared. The sensor box (slot 10) belongs to a TelvoNex.
    void ReglageVoies(const Tgraphe &g, bool estTelvoNex);
    void montreCalcul(bool visible);

    std::array<QGroupBox *, 13> GBvoie{}; // GBvoie0 …; null for slot 11
    std::array<QLabel *, 13> LabelVoie{};
};
