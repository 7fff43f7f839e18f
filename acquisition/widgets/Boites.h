#pragma once

// Message boxes with French buttons.

#include <QString>

class QWidget;

// Question with "Oui" / "Non"; true when "Oui" is chosen.
bool confirmation(const QString &message, QWidget *parent = nullptr);
// Error message with "OK"; the pointer is the normal arrow while it shows.
void afficheErreur(const QString &message, QWidget *parent = nullptr);
// The same for a notice: information icon.
void afficheAvis(const QString &message, QWidget *parent = nullptr);
