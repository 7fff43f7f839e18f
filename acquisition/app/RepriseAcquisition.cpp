/*
 * Keeps the acquisition under way in a recovery file and reads it back. octets() writes the set-up
 * as configuration bytes, the counts, the kept channels' shown and remanence points and the
 * markers, with a fixed stream version; decode() reads the same layout whole into a Tcontenu and
 * checks it before litDonnees() touches the graph. donneesChangees() spaces the writes with an
 * elapsed timer and a single-shot timer, and ecrit() writes through QSaveFile. lit() applies the
 * set-up before the data because reading the set-up may erase the graph's data.
 */
#include "RepriseAcquisition.h"

#include "ConfigTelvo.h"
#include "FichierIni.h"
#include "Graphe.h"
#include "Voie.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <memory>

namespace {
// The first two fields; decode() rejects any other signature or version, so a change of layout
// needs a new version.
constexpr quint32 signature = 0x544E5852; // "TNXR"
constexpr quint16 version = 1;
constexpr int delaiMs = 1000;   // while points come
constexpr int delaiFinMs = 250; // at the end of a sweep or a recorded point
// octets() writes at most this many markers and decode() refuses a larger count.
constexpr int reperesMax = 1000;

// The channels worth keeping: those acquired, and the time.
bool gardee(const Tgraphe &g, int i)
{
    return g.voie(i).active || i == VoieTemps;
}

// Writes exactly n values with no length of their own, which is why each count precedes its points
// in the stream.
void ecritPoints(QDataStream &s, const Vecteur &v, int n)
{
    for (int k = 0; k < n; ++k)
        s << v[std::size_t(k)];
}

void litPoints(QDataStream &s, Vecteur &v, int n)
{
    for (int k = 0; k < n; ++k)
        s >> v[std::size_t(k)];
}

bool nombreValide(qint32 n)
{
    // From no point to a whole vector, so indices 0 to n-1 never pass IndiceVecteurMax.
    return n >= 0 && n <= IndiceVecteurMax + 1;
}
} // namespace

TrepriseAcquisition::TrepriseAcquisition(Tgraphe &g, TconfigTelvo &c) : graphe(g), config(c)
{
    differe.setSingleShot(true);
    QObject::connect(&differe, &QTimer::timeout, [this] { ecrit(); });
}

QString TrepriseAcquisition::cheminDefaut()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/telvonex/acquisition-en-cours.tnx");
}

void TrepriseAcquisition::donneesChangees(bool fin)
{
    if (chemin_.isEmpty())
        return;
    // Repeated sweeps that end within a quarter of a second of each other
    // are written together.
    const int delai = fin ? delaiFinMs : delaiMs;
    // Before the first write the wait counts as over, so the first change is written at once.
    // Example: a change 400 ms after a write starts the timer for 600 ms; an end of sweep at 500
    // ms writes at once, since 500 ≥ 250.
    const qint64 ecoule = derniere.isValid() ? derniere.elapsed() : delai;
    if (ecoule >= delai) {
        differe.stop();
        ecrit();
    } else if (!differe.isActive() || differe.remainingTime() > delai - ecoule) {
        differe.start(int(delai - ecoule));
    }
}

void TrepriseAcquisition::efface()
{
    // Stopped first so a pending write cannot recreate the file just removed.
    differe.stop();
    if (!chemin_.isEmpty())
        QFile::remove(chemin_);
}

bool TrepriseAcquisition::existe() const
{
    return !chemin_.isEmpty() && QFileInfo::exists(chemin_);
}

bool TrepriseAcquisition::ecrit()
{
    // Restarted even when the write fails, so a retry comes no sooner than the delay.
    derniere.start();
    erreur_.clear();
    QDir().mkpath(QFileInfo(chemin_).absolutePath());
    // The old file is replaced only on commit, so an interrupted write leaves the previous one
    // whole.
    QSaveFile f(chemin_);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets()) < 0 || !f.commit()) {
        erreur_ = f.errorString();
        return false;
    }
    if (ecrite)
        ecrite();
    return true;
}

QByteArray TrepriseAcquisition::octets() const
{
    TFichierIni doc;
    config.ecrit(doc);
    QByteArray o;
    QDataStream s(&o, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    const int n = std::clamp(graphe.NbreAff, 0, IndiceVecteurMax + 1);
    s << signature << version << doc.octets();
    s << qint32(graphe.NbreInter) << qint32(n) << quint8(graphe.nbrePages)
      << quint8(graphe.premierePage);
    // All page counts, page 0 included, clamped as when their points are written, so the reader's
    // bounds match what follows.
    for (int p = 0; p < NbrePagesVecteur; ++p)
        s << qint32(std::clamp(graphe.oldNbre[std::size_t(p)], 0, IndiceVecteurMax + 1));
    for (int i = 0; i < NbreVoies; ++i) {
        const bool garde = gardee(graphe, i);
        s << garde;
        if (!garde)
            continue;
        const Tcourbe &c = graphe.voie(i);
        ecritPoints(s, c.vecteurAff, n);
        // Pages 1 to nbrePages with their own counts; nbrePages 2 writes pages 1 and 2 after the
        // shown points.
        for (int p = 1; p <= graphe.nbrePages && p < NbrePagesVecteur; ++p)
            ecritPoints(s, c.oldVecteur[std::size_t(p)],
                        std::clamp(graphe.oldNbre[std::size_t(p)], 0, IndiceVecteurMax + 1));
    }
    // The count and the loop stop at the same cap, so the entries always match the count.
    s << qint32(std::min<std::size_t>(graphe.ListeRepere.size(), reperesMax));
    int k = 0;
    for (const auto &r : graphe.ListeRepere)
        if (k++ < reperesMax)
            s << r->Valeur << r->texte;
    return o;
}

namespace {
// What the file holds, read whole before anything is applied.
struct Tcontenu
{
    QByteArray config;
    qint32 NbreInter = 0, NbreAff = 0;
    quint8 nbrePages = 0, premierePage = 0;
    std::array<qint32, NbrePagesVecteur> oldNbre{};
    // Filled only for a kept channel; pages[k] holds page k + 1.
    struct Tvoie
    {
        bool gardee = false;
        std::unique_ptr<Vecteur> aff;
        std::vector<std::unique_ptr<Vecteur>> pages;
    };
    std::array<Tvoie, NbreVoies> voies;
    std::vector<std::pair<double, QString>> reperes;
};

// Every count is checked before it bounds a loop; false on another signature or version, a count
// out of range, a stream error or bytes left over.
bool decode(const QByteArray &octets, Tcontenu &c)
{
    QDataStream s(octets);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 sig = 0;
    quint16 ver = 0;
    s >> sig >> ver;
    if (sig != signature || ver != version)
        return false;
    s >> c.config >> c.NbreInter >> c.NbreAff >> c.nbrePages >> c.premierePage;
    if (!nombreValide(c.NbreInter) || !nombreValide(c.NbreAff) || c.nbrePages >= NbrePagesVecteur ||
        c.premierePage >= NbrePagesVecteur)
        return false;
    for (qint32 &n : c.oldNbre) {
        s >> n;
        if (!nombreValide(n))
            return false;
    }
    for (auto &v : c.voies) {
        s >> v.gardee;
        if (!v.gardee)
            continue;
        v.aff = std::make_unique<Vecteur>();
        litPoints(s, *v.aff, c.NbreAff);
        for (int p = 1; p <= c.nbrePages; ++p) {
            v.pages.push_back(std::make_unique<Vecteur>());
            litPoints(s, *v.pages.back(), c.oldNbre[std::size_t(p)]);
        }
        if (s.status() != QDataStream::Ok)
            return false;
    }
    qint32 nReperes = 0;
    s >> nReperes;
    if (nReperes < 0 || nReperes > reperesMax)
        return false;
    for (int k = 0; k < nReperes; ++k) {
        double v = 0;
        QString t;
        s >> v >> t;
        c.reperes.emplace_back(v, t);
    }
    return s.status() == QDataStream::Ok && s.atEnd();
}
} // namespace

bool TrepriseAcquisition::lit(const QByteArray &octets)
{
    Tcontenu c;
    // Decoded first, so bad bytes change nothing; litDonnees() decodes the same bytes again once
    // the set-up may have erased the data.
    if (!decode(octets, c))
        return false;
    TFichierIni doc;
    doc.chargeOctets(c.config);
    config.lit(doc);
    return litDonnees(octets);
}

bool TrepriseAcquisition::litDonnees(const QByteArray &octets)
{
    Tcontenu c;
    if (!decode(octets, c))
        return false;
    graphe.NbreInter = c.NbreInter;
    graphe.NbreAff = c.NbreAff;
    // The current count and vectors take the shown ones, so both start from the restored points;
    // channels not kept keep what the graph holds.
    graphe.NbreCourant = c.NbreAff;
    graphe.nbrePages = c.nbrePages;
    graphe.premierePage = c.premierePage;
    for (int p = 0; p < NbrePagesVecteur; ++p)
        graphe.oldNbre[std::size_t(p)] = c.oldNbre[std::size_t(p)];
    for (int i = 0; i < NbreVoies; ++i) {
        auto &v = c.voies[std::size_t(i)];
        if (!v.gardee)
            continue;
        Tcourbe &courbe = graphe.voie(i);
        courbe.vecteurAff = *v.aff;
        courbe.vecteurCourant = *v.aff;
        for (std::size_t p = 0; p < v.pages.size(); ++p)
            courbe.oldVecteur[p + 1] = *v.pages[p];
    }
    graphe.ListeRepere.clear();
    for (const auto &[valeur, texte] : c.reperes) {
        auto r = std::make_unique<Trepere>();
        r->Valeur = valeur;
        r->texte = texte;
        graphe.ListeRepere.push_back(std::move(r));
    }
    graphe.invalideTrace();
    return true;
}

QByteArray TrepriseAcquisition::litFichier() const
{
    if (chemin_.isEmpty())
        return {};
    QFile f(chemin_);
    // Bounded: 16 pages of 14 channels of 8001 points, and the set-up.
    constexpr qint64 tailleMax = 32 * 1024 * 1024;
    // A missing file has size 0 and then fails to open, so it also gives empty bytes.
    if (f.size() > tailleMax || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
