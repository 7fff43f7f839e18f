/*
 * Loads, edits and writes INI documents while keeping every line. charge reads the bytes,
 * chargeOctets picks the encoding, and chargeTexte splits the text into sections of Ligne; texte
 * and octets rebuild the file, and enregistre writes it through QSaveFile. Look-ups go through two
 * hashes keyed by Nom, built on first use: indexSections_ over sections_, and indexCles in each
 * section. Any change that moves sections or lines either resets the matching flag
 * (sectionsIndexees_, indexe) or updates the hash itself, as vide, supprimeCle, supprimeSection,
 * sectionPourEcrire and ecritChaine do.
 */
#include "FichierIni.h"

#include "Textes.h"
#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace {

using Nom = TFichierIni::Nom;

// A value or a name never spans lines in the file.
QString surUneLigne(QString texte)
{
    // CR and LF each become one blank, so the length is kept.
    for (QChar &c : texte)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return texte;
}

// Hex letters pass only for base 16; a sign, a blank or an empty text fails.
bool chiffresValides(QStringView texte, int base)
{
    if (texte.isEmpty())
        return false;
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        const bool decimal = u >= u'0' && u <= u'9';
        const bool hexa = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!decimal && !(base == 16 && hexa))
            return false;
    }
    return true;
}

} // namespace

bool operator==(const TFichierIni::Nom &a, const TFichierIni::Nom &b)
{
    // Names compare after trimming and without regard to case: " Voie1 " equals "VOIE1".
    return QStringView(a.texte).trimmed().compare(QStringView(b.texte).trimmed(),
                                                  Qt::CaseInsensitive) == 0;
}

// Must agree with operator==, since equal names have to hash alike; so the text is trimmed first
// and each code unit is case-folded.
size_t qHash(const TFichierIni::Nom &n, size_t graine)
{
    // Folded as the comparison folds; surrogates are left out, a pair
    // folding otherwise than its halves.
    size_t h = graine;
    for (QChar c : QStringView(n.texte).trimmed())
        if (!c.isSurrogate())
            h = h * 31 + c.toCaseFolded().unicode();
    return h;
}

bool TFichierIni::charge(const QString &chemin)
{
    // Emptied first, so a failed load leaves nothing of the previous document.
    vide();
    erreur_.clear();
    const QFileInfo info(chemin);
    if (!info.isFile()) {
        erreur_ = info.exists() ? QStringLiteral("ce n'est pas un fichier")
                                : QStringLiteral("fichier absent");
        return false;
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        erreur_ = raisonFrancaise(fichier.errorString());
        return false;
    }
    // Read until the end, not by the size the file reports, which is not
    // always the size it has; in pieces, so that a small file costs little.
    QByteArray octets;
    for (QByteArray morceau; !(morceau = fichier.read(64 * 1024)).isEmpty();) {
        octets += morceau;
        // Checked after each piece, so reading stops at most one piece past tailleMaxi.
        if (octets.size() > tailleMaxi) {
            erreur_ = QStringLiteral("fichier de plus de %1 Mo").arg(tailleMaxi / (1024 * 1024));
            return false;
        }
    }
    // A read error, rather than the end of the file, is reported instead of loading partial
    // content.
    if (fichier.error() != QFileDevice::NoError) {
        erreur_ = raisonFrancaise(fichier.errorString());
        return false;
    }
    chargeOctets(octets);
    return true;
}

namespace {

// The UTF-8 byte order mark.
const QByteArray bomUtf8("\xEF\xBB\xBF");

bool toutAscii(const QByteArray &octets)
{
    for (char o : octets)
        if (static_cast<unsigned char>(o) >= 0x80)
            return false;
    return true;
}

} // namespace

void TFichierIni::chargeOctets(const QByteArray &octets)
{
    if (octets.startsWith(bomUtf8)) {
        // One mark only: a second one is the text's own character.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        chargeTexte(utf8(octets.mid(bomUtf8.size())));
        return;
    }
    // Pure ASCII goes through Windows-1252, which reads it the same way; non-ASCII bytes that form
    // valid UTF-8 are taken as UTF-8, and anything else as Windows-1252, so every byte sequence
    // loads.
    if (!toutAscii(octets) && estUtf8Valide(octets))
        chargeTexte(QString::fromUtf8(octets));
    else
        chargeTexte(depuisWindows1252(octets));
}

void TFichierIni::chargeTexte(const QString &texte)
{
    vide();
    // An unnamed section (null nom) collects the lines before the first header.
    sections_.push_back(Section{});
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    while (debut < n) {
        qsizetype fin = debut;
        while (fin < n && texte[fin] != u'\r' && texte[fin] != u'\n')
            ++fin;
        const QString ligne = texte.mid(debut, fin - debut);
        // CR LF, LF or a lone CR ends a line.
        debut = fin + (fin + 1 < n && texte[fin] == u'\r' && texte[fin + 1] == u'\n' ? 2 : 1);

        const QString net = ligne.trimmed();
        if (net.startsWith(u'[')) {
            // A header without ']' takes the rest of the line as its name ("[Voies" gives
            // "Voies"); text after ']' is left out of the name but kept in entete.
            qsizetype ferme = net.indexOf(u']');
            if (ferme < 0)
                ferme = net.size();
            sections_.push_back(Section{net.mid(1, ferme - 1).trimmed(), ligne, {}});
            continue;
        }
        Ligne l;
        const qsizetype egal = ligne.indexOf(u'=');
        // A line starting with ';' after blanks is a remark even when it holds '='; a line like
        // "=x", whose key is blank, is kept as plain text.
        if (egal >= 0 && !net.startsWith(u';')) {
            // Kept as written (blanks included) so that an untouched line is
            // written back unchanged; names are compared without the blanks.
            l.cle = ligne.left(egal);
            l.estEntree = !l.cle.trimmed().isEmpty();
        }
        if (l.estEntree)
            l.texte = ligne.mid(egal + 1);
        else
            l.texte = ligne;
        sections_.back().lignes.push_back(std::move(l));
    }
}

void TFichierIni::vide()
{
    sections_.clear();
    indexSections_.clear();
    sectionsIndexees_ = false;
}

QString TFichierIni::texte() const
{
    QString t;
    for (const Section &s : sections_) {
        // Only the unnamed section has no header line; named ones write entete exactly as it was
        // read.
        if (!s.nom.isNull())
            t += s.entete + QLatin1String("\r\n");
        for (const Ligne &l : s.lignes) {
            if (l.estEntree)
                t += l.cle + u'=' + l.texte;
            else
                t += l.texte;
            // Every line ends in CR LF, the last one included, so a document written back gains a
            // final CR LF if it lacked one.
            t += QLatin1String("\r\n");
        }
    }
    return t;
}

QByteArray TFichierIni::octets() const
{
    const QString t = texte();
    bool complet = false;
    QByteArray ansi = versWindows1252(t, &complet);
    // Windows-1252 bytes that a reader would take for UTF-8 ("Ã©" is the UTF-8
    // of "é") go in UTF-8, which reads back as it was written.
    if (complet && (toutAscii(ansi) || (!estUtf8Valide(ansi) && !ansi.startsWith(bomUtf8))))
        return ansi;
    const QByteArray utf8 = t.toUtf8();
    // A text starting with U+FEFF gets one more mark in front, because chargeOctets strips one
    // mark and keeps the next as the character.
    return t.startsWith(QChar(0xFEFF)) ? bomUtf8 + utf8 : utf8;
}

bool TFichierIni::enregistre(const QString &chemin)
{
    erreur_.clear();
    const QFileInfo info(chemin);
    // Renaming over a read-only file would defeat its protection.
    if (info.exists() &&
        (!info.isFile() || !info.isWritable() || !(info.permissions() & QFile::WriteOwner))) {
        erreur_ = QStringLiteral("Le fichier %1 est protégé en écriture").arg(chemin);
        return false;
    }
    QSaveFile fichier(chemin);
    // Unbuffered: a short write (full disk, size limit) shows in the count
    // written, which a buffered flush at commit time does not report.
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        erreur_ = raisonFrancaise(fichier.errorString());
        return false;
    }
    const QByteArray contenu = octets();
    // Until all is written or the system refuses, so that its reason is known.
    qint64 ecrit = 0;
    while (ecrit < contenu.size()) {
        // write may return fewer bytes than asked, so the loop goes on from where it stopped; a
        // return of 0 or -1 ends it.
        const qint64 n = fichier.write(contenu.constData() + ecrit, contenu.size() - ecrit);
        if (n <= 0)
            break;
        ecrit += n;
    }
    if (ecrit != contenu.size()) {
        erreur_ = QStringLiteral("Écriture incomplète de %1").arg(chemin);
        if (fichier.error() != QFileDevice::NoError)
            erreur_ += QStringLiteral(" : ") + raisonFrancaise(fichier.errorString());
        // cancelWriting drops the temporary file, so the previous file stays as it was.
        fichier.cancelWriting();
        return false;
    }
    if (!fichier.commit()) {
        erreur_ = raisonFrancaise(fichier.errorString());
        return false;
    }
    return true;
}

qsizetype TFichierIni::indexSection(const QString &nom) const
{
    if (!sectionsIndexees_) {
        indexSections_.clear();
        // Backwards: the first section of a name is the one kept.
        for (qsizetype i = qsizetype(sections_.size()) - 1; i >= 0; --i)
            if (!sections_[i].nom.isNull())
                indexSections_.insert(Nom{sections_[i].nom}, i);
        sectionsIndexees_ = true;
    }
    // Gives -1 when no section has that name; the unnamed leading section is never indexed, so no
    // name finds it.
    return indexSections_.value(Nom{nom}, -1);
}

const TFichierIni::Section *TFichierIni::trouveSection(const QString &nom) const
{
    const qsizetype i = indexSection(nom);
    return i < 0 ? nullptr : &sections_[i];
}

TFichierIni::Section &TFichierIni::sectionPourEcrire(const QString &nom)
{
    const qsizetype i = indexSection(nom);
    if (i >= 0)
        return sections_[i];
    // An empty document first gets the unnamed leading section, the same layout that chargeTexte
    // gives.
    if (sections_.empty())
        sections_.push_back(Section{});
    // The name is trimmed and flattened onto one line, so its header cannot spill into another
    // line.
    const QString propre = surUneLigne(nom.trimmed());
    sections_.push_back(Section{propre, u'[' + propre + u']', {}});
    // indexSection above has already built the index, so inserting the new entry keeps it complete
    // without a rebuild.
    indexSections_.insert(Nom{propre}, qsizetype(sections_.size()) - 1);
    return sections_.back();
}

// The function is static and takes a const Section, yet it fills the cache, which works because
// indexCles and indexe are mutable; it walks backwards so the first entry of a duplicate key wins.
qsizetype TFichierIni::indexEntree(const Section &s, const QString &cle)
{
    if (!s.indexe) {
        s.indexCles.clear();
        for (qsizetype j = qsizetype(s.lignes.size()) - 1; j >= 0; --j)
            if (s.lignes[j].estEntree)
                s.indexCles.insert(Nom{s.lignes[j].cle}, j);
        s.indexe = true;
    }
    return s.indexCles.value(Nom{cle}, -1);
}

const TFichierIni::Ligne *TFichierIni::trouveEntree(const QString &section,
                                                    const QString &cle) const
{
    const Section *s = trouveSection(section);
    if (!s)
        return nullptr;
    const qsizetype j = indexEntree(*s, cle);
    return j < 0 ? nullptr : &s->lignes[j];
}

bool TFichierIni::contientSection(const QString &section) const
{
    return trouveSection(section) != nullptr;
}

bool TFichierIni::contientCle(const QString &section, const QString &cle) const
{
    return trouveEntree(section, cle) != nullptr;
}

QStringList TFichierIni::sections() const
{
    QStringList noms;
    QSet<Nom> vus;
    for (const Section &s : sections_)
        if (!s.nom.isNull() && !vus.contains(Nom{s.nom})) {
            vus.insert(Nom{s.nom});
            noms.append(s.nom);
        }
    return noms;
}

QStringList TFichierIni::cles(const QString &section) const
{
    QStringList noms;
    QSet<Nom> vus;
    // Only the first section of the name is listed; the keys of later duplicate sections are
    // ignored.
    if (const Section *s = trouveSection(section))
        for (const Ligne &l : s->lignes)
            if (l.estEntree && !vus.contains(Nom{l.cle})) {
                vus.insert(Nom{l.cle});
                // Each name is listed once, trimmed, in the spelling first met.
                noms.append(l.cle.trimmed());
            }
    return noms;
}

QString TFichierIni::litChaine(const QString &section, const QString &cle,
                               const QString &defaut) const
{
    const Ligne *l = trouveEntree(section, cle);
    // The value is not trimmed, so blanks after '=' are kept.
    return l ? l->texte : defaut;
}

int TFichierIni::litEntier(const QString &section, const QString &cle, int defaut) const
{
    const Ligne *l = trouveEntree(section, cle);
    int valeur = 0;
    return l && lireEntier(l->texte, valeur) ? valeur : defaut;
}

double TFichierIni::litReel(const QString &section, const QString &cle, double defaut) const
{
    const Ligne *l = trouveEntree(section, cle);
    double valeur = 0;
    return l && lireReel(l->texte, valeur) ? valeur : defaut;
}

bool TFichierIni::litBooleen(const QString &section, const QString &cle, bool defaut) const
{
    const Ligne *l = trouveEntree(section, cle);
    int valeur = 0;
    // "2" and "-1" read as true, while "true" or "yes" give the default.
    return l && lireEntier(l->texte, valeur) ? valeur != 0 : defaut;
}

void TFichierIni::ecritChaine(const QString &section, const QString &cle, const QString &valeur)
{
    Section &s = sectionPourEcrire(section);
    const QString nomCle = surUneLigne(cle.trimmed());
    const QString texte = surUneLigne(valeur);
    // For an existing entry the key is rewritten in its cleaned form, so its original spacing is
    // lost, and the value is replaced; the line stays where it is.
    if (const qsizetype j = indexEntree(s, nomCle); j >= 0) {
        s.lignes[j].cle = nomCle;
        s.lignes[j].texte = texte;
        return;
    }
    // After the last entry or remark of the section: blank lines that
    // separate it from the next one stay below.
    auto position = s.lignes.end();
    // Walks back over the trailing lines that are blank and not entries.
    while (position != s.lignes.begin()) {
        const Ligne &precedente = *(position - 1);
        if (precedente.estEntree || !precedente.texte.trimmed().isEmpty())
            break;
        --position;
    }
    // Only blank lines follow: no entry moves, the index stays right.
    const qsizetype j = position - s.lignes.begin();
    s.lignes.insert(position, Ligne{true, nomCle, texte});
    s.indexCles.insert(Nom{nomCle}, j);
}

void TFichierIni::ecritEntier(const QString &section, const QString &cle, int valeur)
{
    ecritChaine(section, cle, QString::number(valeur));
}

void TFichierIni::ecritReel(const QString &section, const QString &cle, double valeur)
{
    ecritChaine(section, cle, formatReel(valeur, separateurDecimal()));
}

void TFichierIni::ecritBooleen(const QString &section, const QString &cle, bool valeur)
{
    ecritChaine(section, cle, valeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFichierIni::supprimeCle(const QString &section, const QString &cle)
{
    const qsizetype i = indexSection(section);
    if (i < 0)
        return;
    Section &s = sections_[i];
    const Nom cherche{cle};
    // Every entry of that name is removed, not only the first; the key index is rebuilt at the
    // next look-up.
    std::erase_if(s.lignes, [&](const Ligne &l) { return l.estEntree && Nom{l.cle} == cherche; });
    s.indexe = false;
}

void TFichierIni::supprimeSection(const QString &section)
{
    const Nom cherche{section};
    // Every section of that name is removed; the unnamed leading section never matches, so it
    // stays.
    std::erase_if(sections_,
                  [&](const Section &s) { return !s.nom.isNull() && Nom{s.nom} == cherche; });
    sectionsIndexees_ = false;
}

QChar TFichierIni::separateurDecimal() const
{
    if (!separateur_.isNull())
        return separateur_;
    const QString point = QLocale().decimalPoint();
    // A locale separator longer than one character falls back to '.'.
    return point.size() == 1 ? point[0] : QChar(u'.');
}

QString TFichierIni::formatReel(double valeur, QChar separateur)
{
    if (std::isnan(valeur))
        return QStringLiteral("NAN");
    if (std::isinf(valeur))
        return valeur < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (valeur == 0)
        return QStringLiteral("0");
    // 15 significant digits, correctly rounded, as d.dddddddddddddde±x.
    const QString sci = QString::number(std::fabs(valeur), 'e', 14);
    const qsizetype e = sci.indexOf(u'e');
    const int exposant = sci.mid(e + 1).toInt();
    QString chiffres = sci.left(1) + sci.mid(2, e - 2);
    while (chiffres.size() > 1 && chiffres.endsWith(u'0'))
        chiffres.chop(1);

    QString texte = valeur < 0 ? QStringLiteral("-") : QString();
    // Scientific notation is used from 1e15 up and below 1e-5: 1e20 gives "1E20", and 2.5e-7 gives
    // "2,5E-7" with ','.
    if (exposant >= 15 || exposant < -5) {
        texte += chiffres[0];
        if (chiffres.size() > 1)
            texte += separateur + chiffres.mid(1);
        texte += u'E' + QString::number(exposant);
    } else if (exposant >= 0) {
        // For 1234.5, entiers is 4, giving "1234" + separator + "5"; 1000 has chiffres "1", padded
        // to "1000".
        const qsizetype entiers = exposant + 1;
        if (chiffres.size() <= entiers) {
            texte += chiffres + QString(entiers - chiffres.size(), u'0');
        } else {
            texte += chiffres.left(entiers) + separateur + chiffres.mid(entiers);
        }
    } else {
        // 0.00123 has exposant -3, so two zeros follow the separator: "0.00123".
        texte += u'0' + QString(separateur) + QString(-exposant - 1, u'0') + chiffres;
    }
    return texte;
}

bool TFichierIni::lireEntier(const QString &texte, int &valeur)
{
    QStringView v = QStringView(texte).trimmed();
    bool negatif = false;
    // The sign comes before the prefix: "-0x10" reads as -16 and "$FF" as 255.
    if (!v.isEmpty() && (v[0] == u'-' || v[0] == u'+')) {
        negatif = v[0] == u'-';
        v = v.mid(1);
    }
    int base = 10;
    if (v.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        v = v.mid(2);
    } else if (v.startsWith(u'$')) {
        base = 16;
        v = v.mid(1);
    }
    if (!chiffresValides(v, base))
        return false;
    // Leading zeros do not count against the length limit.
    while (v.size() > 1 && v[0] == u'0')
        v = v.mid(1);
    // With leading zeros stripped, ten digits at most keep toULongLong from overflowing; the range
    // checks below decide the rest.
    if (v.size() > 10)
        return false;
    bool ok = false;
    const qulonglong absolu = v.toULongLong(&ok, base);
    if (!ok)
        return false;
    if (base == 16) {
        // Hexadecimal spans the 32 bits, as in colour values like $FF000000.
        if (absolu > 0xFFFFFFFFull)
            return false;
        const auto bits = static_cast<quint32>(absolu);
        valeur = static_cast<int>(negatif ? 0u - bits : bits);
        return true;
    }
    const long long signe =
        negatif ? -static_cast<long long>(absolu) : static_cast<long long>(absolu);
    // A decimal value must fit an int: "2147483648" fails, while "-2147483648" reads.
    if (signe < std::numeric_limits<int>::min() || signe > std::numeric_limits<int>::max())
        return false;
    valeur = static_cast<int>(signe);
    return true;
}

bool TFichierIni::lireReel(const QString &texte, double &valeur)
{
    QString t = texte.trimmed();
    if (t.isEmpty())
        return false;
    // Either decimal separator: files travel between machines whose regional
    // settings differ.
    if (!t.contains(u'.'))
        t.replace(u',', u'.');
    // Only digits, the point, signs and e/E pass, so blanks inside the text fail, and so do the
    // "NAN" and "INF" that formatReel writes, which read back as the default.
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' ||
              u == u'E'))
            return false;
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    // Only a finite result counts: "1e999" does not give a value, so the default is used.
    if (!ok || !std::isfinite(v))
        return false;
    valeur = v;
    return true;
}
