#include "DetectionTelvo.h"

#include "LienTelvo.h"
#include "OrdresTelvo.h"

#include <QThread>

#include <cmath>

TdetectionTelvo::TdetectionTelvo(TlienTelvo &lien) : lien(lien) {}

double TdetectionTelvo::lireVersion(const QByteArray &chaine, const QByteArray &mot)
{
    const qsizetype apresMot = mot.isEmpty() ? -1 : chaine.indexOf(mot);
    const qsizetype v = apresMot < 0 ? -1 : chaine.indexOf('V', apresMot + mot.size());
    const QByteArray champ = v < 0 ? chaine.left(3) : chaine.mid(v + 1, 3);
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    if (champ.size() != 3 || !chiffre(champ[0]) || !chiffre(champ[2]) ||
        (champ[1] != '.' && champ[1] != ','))
        return std::numeric_limits<double>::quiet_NaN();
    return (champ[0] - '0') + (champ[2] - '0') / 10.0;
}

QByteArray TdetectionTelvo::LitVersion()
{
    QByteArray chaine;
    lien.TelvoPresent = true;
    lien.ecritTelvo(ordre::identification());
    const TattenteTicks attente(18);
    int finsDeLigne = 0;
    while (finsDeLigne < 2 && lien.TelvoPresent && !attente.expiree()) {
        if (lien.OctetPresent()) {
            const uint8_t c = lien.LitOctet();
            if (c >= 32)
                chaine.append(char(c));
            else if (c == 13 || c == 10)
                ++finsDeLigne;
        } else {
            lien.TraiteCom();
        }
    }
    return chaine;
}

void TdetectionTelvo::erreur()
{
    if (statut)
        statut(QStringLiteral("Erreur  gestion voie série"));
    lien.ferme();
}

bool TdetectionTelvo::SondePort(int n, int vitesse, TresultatDetection &r)
{
    if (!lien.ouvre(n, vitesse)) {
        erreur();
        return false;
    }
    lien.TelvoPresent = true;
    const QByteArray chaine = LitVersion();
    if (!lien.TelvoPresent) { // lost while reading
        erreur();
        return false;
    }
    r.chaineVersion = chaine;
    r.estTelvoNex = false;
    r.FaireMaj = false;
    r.hauteFreqPermis = false;
    r.version = std::numeric_limits<double>::quiet_NaN();
    if (vitesse == 9600) {
        if (!chaine.contains("mTELVO")) {
            lien.ferme();
            return false;
        }
    } else if (chaine.contains("mTELVO2")) {
        r.version = lireVersion(chaine, "mTELVO2");
        r.FaireMaj = r.version + 0.005 < 1.07; // false for NaN
    } else if (chaine.contains("TELVONEX")) {
        r.estTelvoNex = true;
        r.version = lireVersion(chaine, "TELVONEX");
        r.FaireMaj = r.version + 0.05 < 1.9;
        r.hauteFreqPermis = !(r.version <= 1.89); // true for NaN
    } else {
        lien.ferme();
        return false;
    }
    r.caption = "Acquisition par " + QString::fromLatin1(chaine) + " pour Graduvex";
    r.NumeroCom = n;
    return true;
}

TresultatDetection TdetectionTelvo::DetecteTelvo(int NumeroCom, int indexBaud)
{
    TresultatDetection r;
    r.NumeroCom = NumeroCom;
    if (statut)
        statut(QString());
    lien.ferme();
    lien.setTriggerAvail(nullptr);

    const int nombrePorts = std::min<int>(128, TlienTelvo::tablePorts().size());
    for (const int vitesse : {115200, 9600}) {
        r.trouve = TlienTelvo::PortExiste(NumeroCom) && SondePort(NumeroCom, vitesse, r);
        for (int n = 1; !r.trouve && n <= nombrePorts; ++n)
            if (n != NumeroCom && TlienTelvo::PortExiste(n))
                r.trouve = SondePort(n, vitesse, r);
        if (r.trouve)
            break;
    }

    if (!r.trouve) {
        r.statut = QStringLiteral("Micro Telvo II non détecté sur COM%1").arg(lien.numeroPort());
        lien.ferme();
        return r;
    }
    if (!r.estTelvoNex) {
        lien.ecritTelvo(ordre::initMicro());
        QThread::msleep(500);
    }
    r.statut = r.estTelvoNex ? QStringLiteral("Telvo Nex présent")
                             : QStringLiteral("Micro Telvo II présent");
    r.VoieAnaMax = r.estTelvoNex ? 10 : 3;
    if (r.estTelvoNex && indexBaud != 2 && indexBaud >= 0 && indexBaud < 2) {
        lien.ecritTelvo(ordre::vitesse(indexBaud));
        lien.changeVitesse(TlienTelvo::vitesses[indexBaud]);
    }
    return r;
}

void TdetectionTelvo::rendVitesseInitiale(TlienTelvo &lien, bool estTelvoNex)
{
    if (!lien.TelvoPresent || !estTelvoNex || lien.vitesse() == 115200)
        return;
    lien.ecritTelvo(ordre::vitesse(2));
    lien.changeVitesse(115200);
}
