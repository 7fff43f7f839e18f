/*
 * Turns an Intel HEX firmware file into what the updater sends. The text is cut at CR into pieces,
 * and VerifieFichier checks each piece before anything is used. ConstruitTable decodes the pieces
 * in order into TLigneHex elements, carrying the upper address from each type-04 line to the lines
 * after it. For each element, ActionLigne decides whether to send, show or skip it, and
 * MiseEnForme builds the binary wire record with its checksum. The marker functions find the
 * identity line and read a version from it.
 */
#include "FichierHex.h"

namespace majtelvonex {

namespace {

int valeurChiffre(char c)
{
    // Returns the digit's value 0–15, or -1 for any other character, which callers take as
    // unreadable.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Pair of hexadecimal characters at `position` (counted from 1); what is
// missing or unreadable reads as 0.
int paire(const QByteArray &texte, int position)
{
    // A single trailing digit is read alone: "A" gives 10, while "3F" gives 3 × 16 + 15 = 63.
    const QByteArray p = texte.mid(position - 1, 2);
    int valeur = 0;
    for (char c : p) {
        const int v = valeurChiffre(c);
        if (v < 0)
            return 0;
        valeur = valeur * 16 + v;
    }
    return valeur;
}

bool estBlanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

QString ligneEnErreur(int index, const QString &raison)
{
    return QStringLiteral("ligne %1 : %2").arg(index + 1).arg(raison);
}

// The record types that are refused, named for the user.
QString typeRefuse(int genre)
{
    QString nom;
    switch (genre) {
    case 2:
        nom = QStringLiteral("adresse de segment");
        break;
    case 3:
        nom = QStringLiteral("adresse de départ de segment");
        break;
    case 5:
        nom = QStringLiteral("adresse de départ linéaire");
        break;
    default:
        nom = QStringLiteral("type inconnu");
        break;
    }
    // Two upper-case hexadecimal digits: type 5 shows as "05", type 26 as "1A".
    const QString code = QStringLiteral("%1").arg(genre, 2, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("enregistrement de type %1 (%2) non pris en charge").arg(code, nom);
}

} // namespace

quint32 TLigneHex::adresseComplete() const
{
    // Example: adresseHaute 0x3F and adresse 0x4000 give 0x3F4000, exactly adresseLimite.
    return static_cast<quint32>(adresseHaute) * 65536u + static_cast<quint32>(adresse);
}

QList<QByteArray> DecoupeFichier(const QByteArray &contenu)
{
    return contenu.split('\r');
}

void DecodeLigne(const QByteArray &piece, TLigneHex &ligne, qint32 &adresseHauteCourante)
{
    QByteArray texte = piece;
    // Anything before ':' is dropped; without ':' the whole piece is read as digits.
    const qsizetype deuxPoints = texte.indexOf(':');
    if (deuxPoints >= 0)
        texte = texte.mid(deuxPoints + 1);
    if (texte.contains('\n'))
        texte.chop(1);
    if (texte.contains('\r'))
        texte.chop(1);

    ligne.nbre = static_cast<std::uint8_t>(paire(texte, 1));
    ligne.adresse = paire(texte, 3) * 256 + paire(texte, 5);
    ligne.genre = static_cast<std::uint8_t>(paire(texte, 7));
    // A longer line keeps its count but only what the element can hold; such a
    // line is refused before anything is sent (VerifieFichier).
    const int stockes = qMin<int>(ligne.nbre, donneesMax);
    for (int k = 0; k < stockes; ++k)
        ligne.donnees[k] = static_cast<std::uint8_t>(paire(texte, 9 + 2 * k));

    // A type-04 line sets the upper address for the lines after it but leaves its own adresseHaute
    // at 0.
    if (ligne.genre == 4)
        adresseHauteCourante = ligne.donnees[0] * 256 + ligne.donnees[1];
    else
        ligne.adresseHaute = adresseHauteCourante;
}

QList<TLigneHex> ConstruitTable(const QList<QByteArray> &pieces, qint32 &adresseHauteCourante)
{
    QList<TLigneHex> table(pieces.size());
    // The last piece, after the final CR, keeps a default element with every field 0.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        DecodeLigne(pieces[i], table[i], adresseHauteCourante);
    return table;
}

std::uint8_t CalcCheksumIntel(const QByteArray &strChaine)
{
    unsigned somme = 0;
    // Starts at 1 to skip the ':'. Example: bytes 02 00 10 00 AA BB sum to 0x177, and 256 − 0x77 =
    // 0x89.
    for (qsizetype i = 1; i < strChaine.size(); ++i)
        somme += static_cast<std::uint8_t>(strChaine[i]);
    // % 256 makes a sum whose low byte is 0 give 0 rather than 256.
    return static_cast<std::uint8_t>((256 - (somme & 0xFF)) % 256);
}

QByteArray MiseEnForme(const TLigneHex &ligne)
{
    if (ligne.genre != 0 || ligne.nbre > donneesMax)
        return {};
    QByteArray w;
    w.reserve(6 + ligne.nbre);
    w.append(':');
    // The record is binary, not text: one byte each for the count, the upper address's low byte
    // and the two halves of the address, then the data and the checksum, 6 + nbre bytes in all.
    w.append(static_cast<char>(ligne.nbre));
    w.append(static_cast<char>(LOW(ligne.adresseHaute)));
    w.append(static_cast<char>(HIGH(ligne.adresse)));
    w.append(static_cast<char>(LOW(ligne.adresse)));
    for (int k = 0; k < ligne.nbre; ++k)
        w.append(static_cast<char>(ligne.donnees[k]));
    w.append(static_cast<char>(CalcCheksumIntel(w)));
    return w;
}

TactionLigne ActionLigne(const QByteArray &piece, const TLigneHex &ligne)
{
    // A blank line is no record, even under a non-zero upper address.
    if (!piece.contains(':'))
        return alRien;
    const quint32 a = ligne.adresseComplete();
    // Each element whose full address is 0 is skipped, including a type-04 element with address
    // field 0000, since its own adresseHaute stays 0.
    if (a == 0)
        return alRien;
    // From 0x3F4000 upward the answer is alPause, whatever the record's type.
    if (a >= adresseLimite)
        return alPause;
    return ligne.genre == 0 ? alEnvoi : alStatut;
}

QString TexteErreur(int code)
{
    switch (code) {
    case 10:
        return QStringLiteral(" Adresse protégée");
    case 12:
        return QStringLiteral(" Adresse Invalide");
    case 30:
        return QStringLiteral(" Impossible d'ecrire");
    case 31:
        return QStringLiteral(" Adresse mal effacée");
    case 85:
        return QStringLiteral(" Erreur Cheksum");
    case 255:
        return QStringLiteral(" Pas de réponse");
    default:
        return {};
    }
}

QString VerifieFichier(const QByteArray &contenu)
{
    const QList<QByteArray> pieces = DecoupeFichier(contenu);
    // n counts the pieces that end in CR; the last piece is checked on its own below.
    const qsizetype n = pieces.size() - 1;
    // No CR at all but an LF means LF-only line ends, which would leave nothing to send.
    if (n == 0 && contenu.contains('\n'))
        return QStringLiteral("les lignes du fichier ne finissent pas par CR LF");

    int enregistrementsDonnees = 0;
    bool finLue = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QByteArray &piece = pieces[i];
        const qsizetype deuxPoints = piece.indexOf(':');
        if (deuxPoints < 0) {
            if (!piece.trimmed().isEmpty())
                return ligneEnErreur(i, QStringLiteral("le caractère ':' manque"));
            continue; // blank line: no record, never sent
        }
        // Only blank lines may follow type 01; any further record is refused.
        if (finLue)
            return ligneEnErreur(i, QStringLiteral("ligne après l'enregistrement de fin"));
        for (qsizetype k = 0; k < deuxPoints; ++k)
            if (!estBlanc(piece[k]))
                return ligneEnErreur(i, QStringLiteral("caractères avant ':'"));

        QByteArray texte = piece.mid(deuxPoints + 1);
        while (!texte.isEmpty() && estBlanc(texte.back()))
            texte.chop(1);
        for (char c : texte)
            if (valeurChiffre(c) < 0)
                return ligneEnErreur(i, QStringLiteral("caractère non hexadécimal"));
        // Count, address, type and checksum make 5 bytes at least, so 10 digits.
        if (texte.size() < 10 || texte.size() % 2 != 0)
            return ligneEnErreur(i, QStringLiteral("longueur incorrecte"));

        const int nbre = paire(texte, 1);
        const int genre = paire(texte, 7);
        if (nbre > donneesMax)
            return ligneEnErreur(i, QStringLiteral("plus de %1 octets de données").arg(donneesMax));
        // 5 bytes besides the data: two data bytes need 2 × (2 + 5) = 18 digits.
        if (texte.size() != 2 * (nbre + 5))
            return ligneEnErreur(i, QStringLiteral("longueur incorrecte"));
        unsigned somme = 0;
        for (int pos = 1; pos < texte.size(); pos += 2)
            somme += paire(texte, pos);
        if ((somme & 0xFF) != 0)
            return ligneEnErreur(i, QStringLiteral("somme de contrôle incorrecte"));
        if (genre != 0 && genre != 1 && genre != 4)
            return ligneEnErreur(i, typeRefuse(genre));
        if (genre == 4 && nbre != 2)
            return ligneEnErreur(i, QStringLiteral("adresse haute incorrecte"));
        if (genre == 1 && nbre != 0)
            return ligneEnErreur(i, QStringLiteral("enregistrement de fin incorrect"));
        if (genre == 0 && nbre > 0)
            ++enregistrementsDonnees;
        // Rewritten on every record, so it stays true only when the latest record was type 01.
        finLue = genre == 1;
    }

    // The piece after the last CR is never sent: a data line there would be lost.
    const QByteArray queue = pieces.back();
    if (finLue && !queue.trimmed().isEmpty())
        return ligneEnErreur(n, QStringLiteral("ligne après l'enregistrement de fin"));
    const qsizetype deuxPoints = queue.indexOf(':');
    // deuxPoints + 7 is the first digit of the type field; a type-00 record in this piece would
    // never be sent.
    if (deuxPoints >= 0 && queue.mid(deuxPoints + 7, 2) == "00")
        return ligneEnErreur(n, QStringLiteral("la dernière ligne n'a pas de fin de ligne"));

    if (enregistrementsDonnees == 0)
        return QStringLiteral("aucun enregistrement de données");
    return {};
}

QByteArray QueueMarqueur(const QList<QByteArray> &pieces, bool &trouve)
{
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].contains(marqueurIdentite)) {
            trouve = true;
            // Searched only in pieces 0 … N−1; the tail is the line's last 20 characters after
            // trimming.
            return pieces[i].trimmed().right(20);
        }
    }
    trouve = false;
    return {};
}

QString VersionDepuisQueue(const QByteArray &queue)
{
    QString version;
    for (int k = 0; k < 4; ++k)
        version.append(QChar(paire(queue, 4 * k + 1)));
    return version;
}

QString TexteAdresse(quint32 adresse)
{
    // Example: 0x3F4000 gives "3F4000", and 10 gives "A".
    return QString::number(adresse, 16).toUpper();
}

} // namespace majtelvonex
