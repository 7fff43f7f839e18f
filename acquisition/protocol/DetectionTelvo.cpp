/*
 * Finds the box on a serial port and reads what kind it is. DetecteTelvo tries 115200 then 9600
 * bauds, probing the requested port first and then, unless seulementCePort is set, every other
 * existing port. Each probe (SondePort) opens the port, gets the identification text through
 * LitVersion and classifies it into the TresultatDetection that all probes share. Once a box is
 * found, a Micro Telvo II gets its init order and a 500 pause, and a TelvoNex may be switched to
 * another speed; rendVitesseInitiale undoes that switch before the port closes. Every awaited step
 * gives std::nullopt or false as soon as the link reports it was destroyed.
 */
#include "DetectionTelvo.h"

#include "LienTelvo.h"
#include "OrdresTelvo.h"

#include <cmath>

TdetectionTelvo::TdetectionTelvo(TlienTelvo &lien) : lien(lien) {}

double TdetectionTelvo::lireVersion(const QByteArray &chaine, const QByteArray &mot)
{
    // An empty word, or a word or 'V' not found, makes the field fall back to the first three
    // characters. Example: "mTELVO2 V1.07" gives the field "1.0", so 1.0, because only one digit
    // after the separator is read.
    const qsizetype apresMot = mot.isEmpty() ? -1 : chaine.indexOf(mot);
    const qsizetype v = apresMot < 0 ? -1 : chaine.indexOf('V', apresMot + mot.size());
    const QByteArray champ = v < 0 ? chaine.left(3) : chaine.mid(v + 1, 3);
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    if (champ.size() != 3 || !chiffre(champ[0]) || !chiffre(champ[2]) ||
        (champ[1] != '.' && champ[1] != ','))
        return std::numeric_limits<double>::quiet_NaN();
    return (champ[0] - '0') + (champ[2] - '0') / 10.0;
}

QCoro::Task<std::optional<QByteArray>> TdetectionTelvo::LitVersion()
{
    QByteArray chaine;
    // Set before the identification order goes out; the loop below stops as soon as the flag is
    // cleared during one of its awaits.
    lien.TelvoPresent = true;
    const TresultatLien envoi = co_await lien.ecrit(ordre::identification());
    if (envoi.lienDetruit)
        co_return std::nullopt;
    // One deadline covers the whole text: the same object is handed to every one-byte read.
    const TattenteTicks attente(18);
    int finsDeLigne = 0;
    while (finsDeLigne < 2 && lien.TelvoPresent && !attente.expiree()) {
        // Byte by byte: the text ends at its second line end.
        const TresultatLien r = co_await lien.lit(1, attente);
        if (r.lienDetruit)
            co_return std::nullopt;
        for (const char o : r.octets) {
            const uint8_t c = uint8_t(o);
            // Control bytes other than CR and LF are dropped, and CR and LF each count, so a
            // single "\r\n" already ends the text.
            if (c >= 32)
                chaine.append(o);
            else if (c == 13 || c == 10)
                ++finsDeLigne;
        }
        // A failed or timed-out read ends the text, but what was gathered is still returned; only
        // a destroyed link gives nullopt.
        if (!r || r.delaiEcoule)
            break;
    }
    co_return chaine;
}

void TdetectionTelvo::erreur()
{
    if (statut)
        statut(QStringLiteral("Erreur  gestion voie série"));
    lien.ferme();
}

QCoro::Task<std::optional<bool>> TdetectionTelvo::SondePort(int n, int vitesse,
                                                            TresultatDetection &r)
{
    if (!lien.ouvre(n, vitesse)) {
        // The permission text is kept so that DetecteTelvo can show it if no box answers.
        if (lien.accesRefuse())
            r.refusAcces = lien.derniereErreur();
        erreur();
        co_return false;
    }
    lien.TelvoPresent = true;
    const std::optional<QByteArray> lu = co_await LitVersion();
    if (!lu)
        co_return std::nullopt;
    const QByteArray chaine = *lu;
    if (!lien.TelvoPresent) { // lost while reading
        erreur();
        co_return false;
    }
    // r is shared by every probe of the detection, so the fields left by an earlier answer are
    // reset here.
    r.chaineVersion = chaine;
    r.estTelvoNex = false;
    r.FaireMaj = false;
    r.hauteFreqPermis = false;
    r.version = std::numeric_limits<double>::quiet_NaN();
    // At 9600 bauds any text holding "mTELVO" is accepted with no version read, so version stays
    // NaN and no update is asked.
    if (vitesse == 9600) {
        if (!chaine.contains("mTELVO")) {
            lien.ferme();
            co_return false;
        }
    } else if (chaine.contains("mTELVO2")) {
        r.version = lireVersion(chaine, "mTELVO2");
        // Example: version 1.0 gives 1.005 < 1.07, so an update. mTELVO2 is tested before
        // TELVONEX, so a text holding both counts as a Micro.
        r.FaireMaj = r.version + 0.005 < 1.07; // false for NaN
    } else if (chaine.contains("TELVONEX")) {
        r.estTelvoNex = true;
        r.version = lireVersion(chaine, "TELVONEX");
        // Example: 1.8 asks for an update and refuses high frequency; 1.9 asks for no update and
        // allows it.
        r.FaireMaj = r.version + 0.05 < 1.9;
        r.hauteFreqPermis = !(r.version <= 1.89); // true for NaN
    } else {
        lien.ferme();
        co_return false;
    }
    r.caption = "Acquisition par " + QString::fromLatin1(chaine) + " pour Graduvex";
    r.NumeroCom = n;
    co_return true;
}

QCoro::Task<std::optional<TresultatDetection>> TdetectionTelvo::DetecteTelvo(int NumeroCom,
                                                                             int indexBaud)
{
    TresultatDetection r;
    r.NumeroCom = NumeroCom;
    if (statut)
        statut(QString());
    lien.ferme();
    lien.setTriggerAvail(nullptr);

    // At most 128 ports are scanned, whatever the size of the port table.
    const int nombrePorts = std::min<int>(128, TlienTelvo::tablePorts().size());
    // Every port is tried at one speed before the next, so a box at 9600 bauds is found only after
    // the full scan at 115200 failed.
    for (const int vitesse : {115200, 9600}) {
        r.trouve = false;
        if (TlienTelvo::PortExiste(NumeroCom)) {
            const std::optional<bool> repond = co_await SondePort(NumeroCom, vitesse, r);
            if (!repond)
                co_return std::nullopt;
            r.trouve = *repond;
        }
        // Ports are numbered from 1; the requested port was already tried and is skipped.
        for (int n = 1; !r.trouve && !seulementCePort && n <= nombrePorts; ++n) {
            if (n == NumeroCom || !TlienTelvo::PortExiste(n))
                continue;
            const std::optional<bool> repond = co_await SondePort(n, vitesse, r);
            if (!repond)
                co_return std::nullopt;
            r.trouve = *repond;
        }
        if (r.trouve)
            break;
    }

    if (!r.trouve) {
        r.statut = QStringLiteral("Micro Telvo II non détecté sur COM%1").arg(lien.numeroPort());
        // A port the user may not open: what to do about it says more.
        if (!r.refusAcces.isEmpty())
            r.statut = r.refusAcces;
        lien.ferme();
        co_return r;
    }
    // Only the Micro gets the init order, and the result waits 500 after it.
    if (!r.estTelvoNex) {
        const TresultatLien e = co_await lien.ecrit(ordre::initMicro());
        if (e.lienDetruit)
            co_return std::nullopt;
        const TresultatLien p = co_await lien.pause(500);
        if (p.lienDetruit)
            co_return std::nullopt;
    }
    r.statut = r.estTelvoNex ? QStringLiteral("Telvo Nex présent")
                             : QStringLiteral("Micro Telvo II présent");
    r.VoieAnaMax = r.estTelvoNex ? 10 : 3;
    // Only speed indices 0 and 1 change anything; 2 and out-of-range values keep 115200. The order
    // goes out at the old speed, then the port switches.
    if (r.estTelvoNex && indexBaud != 2 && indexBaud >= 0 && indexBaud < 2) {
        const TresultatLien e = co_await lien.ecrit(ordre::vitesse(indexBaud));
        if (e.lienDetruit)
            co_return std::nullopt;
        const TresultatLien v = co_await lien.changeVitesseAsync(TlienTelvo::vitesses[indexBaud]);
        if (v.lienDetruit)
            co_return std::nullopt;
    }
    co_return r;
}

QCoro::Task<bool> TdetectionTelvo::rendVitesseInitiale(TlienTelvo &lien, bool estTelvoNex)
{
    // Nothing to undo when the box is gone, is a Micro, or the port already runs at 115200.
    if (!lien.TelvoPresent || !estTelvoNex || lien.vitesse() == 115200)
        co_return true;
    // Index 2 is the speed order paired here with 115200 bauds; as in DetecteTelvo, the order is
    // sent before the port changes speed.
    const TresultatLien e = co_await lien.ecrit(ordre::vitesse(2));
    if (e.lienDetruit)
        co_return false;
    const TresultatLien v = co_await lien.changeVitesseAsync(115200);
    co_return !v.lienDetruit;
}
