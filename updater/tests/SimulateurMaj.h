#pragma once

// The box simulator telvonex-sim in its own folder, with a link, a control
// socket and a flash image file of its own; ended when the object goes.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SimulateurMaj
{
public:
    explicit SimulateurMaj(const QStringList &arguments = {});
    ~SimulateurMaj();

    bool demarre() const { return !lien.isEmpty(); }
    QString commande(const QString &ligne); // the reply line
    QByteArray imageFlash();                // the flash image, from address 0

    QString lien;
    QString controle;

private:
    QTemporaryDir dossier;
    QProcess processus;
};
