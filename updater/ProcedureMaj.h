#pragma once

// The two steps of an update, "Connection" and "Lancer", written against a
// small view interface so that they run with or without the window.

#include "FichierHex.h"
#include "LiaisonMaj.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace majtelvonex {

struct TEtatBoutons
{
    bool connectionVisible = true;
    bool connectionActif = true;
    bool lancerVisible = false;
    bool lancerActif = true;
};

// What the steps show: the log list, the progress bar, the buttons and the
// file error box.
class TVueMaj
{
public:
    virtual ~TVueMaj() = default;
    virtual void effaceListe() = 0;
    virtual void ajouteLigne(const QString &ligne) = 0;
    virtual void retireDerniereLigne() = 0;
    // The same as removing the last line and adding `ligne`.
    virtual void remplaceDerniereLigne(const QString &ligne) = 0;
    virtual void progressionMax(int maximum) = 0;
    virtual void progression(int valeur) = 0;
    virtual void majBoutons(const TEtatBoutons &etat) = 0;
    // Modal box with the critical-error icon, title "Erreur Fichier".
    virtual void erreurFichier(const QString &texte) = 0;
};

class TProcedureMaj : public QObject
{
    Q_OBJECT
public:
    static constexpr int portsCherches = 24;
    static constexpr int dernierPortApresEchec = 16;

    // `fichierMaj`: the update file; `repertoireProgramme`: where the marker
    // file "zorvane.dbg" is looked for.
    TProcedureMaj(TVueMaj &vue, const QString &fichierMaj, const QString &repertoireProgramme,
                  QObject *parent = nullptr);

    // The instructions shown when the window opens, and the one shown when
    // an update ends: the window is wide enough for them.
    static QStringList consignesDepart();
    static QString consigneFin();
    static QStringList lignesConsignes();

    void Demarre();    // the window opens
    void Connection(); // search, versions, file check
    void Lancer();     // erase and write
    void Quitter();    // ends every wait at once, closes the port

    QString ChercheInterface(const QString &motCherche);
    QByteArray LitReponseLigne();
    int EffaceMemoire();
    int EnvoieEnregistrement(const QByteArray &enregistrement);

    TLiaisonMaj &liaison() { return com; }
    const TEtatBoutons &boutons() const { return etat; }
    QString ligneNonTrouve() const;
    // Records refused or unanswered twice during the last "Lancer".
    int enregistrementsEnErreur() const { return echecs; }

private:
    void montreBoutons() { vue.majBoutons(etat); }
    // Reads the update file into `contenu` (at most tailleFichierMax) and
    // says why it cannot be used, in French; empty when it can.
    QString LitFichierHex(QByteArray &contenu) const;
    bool fichierPresent() const;

    TVueMaj &vue;
    TLiaisonMaj com;
    QString fichier;
    QString repertoire;
    TEtatBoutons etat;
    qint32 adresseHauteCourante = 0;
    QList<TLigneHex> LigneHex;
    int echecs = 0;
};

} // namespace majtelvonex
