/*
 * Runs the simulator. It builds the inputs, the line and the box from the options, opens the
 * pseudo-terminal and the optional control socket, then loops on ppoll. Each turn advances the box
 * to the clock, feeds it the bytes it can take, writes its pending output and may rewrite the
 * flash image. It then sleeps until the earliest timed event or until activity on the signals, the
 * terminal or the control socket. `commande` runs one control line and returns its one-line reply;
 * demarre must succeed before boucle is called.
 */
#include "SimSimulateur.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// Seconds of quiet after the last byte received, e.g. a burst of update records ends, and the
// image is rewritten 0.3 s later.
constexpr double calmeAvantFlash = 0.3; // s without traffic before the image file is rewritten

std::string ok(const std::string &texte = {})
{
    return texte.empty() ? "ok" : "ok " + texte;
}

std::string erreur(const std::string &texte)
{
    return "error: " + texte;
}

} // namespace

// Applies capsules, then signals, then scales, each in command-line order. An empty link falls
// back to lienParDefaut.
Tsimulateur::Tsimulateur(const Toptions &o)
    : options(o), debut(std::chrono::steady_clock::now()), ligne(o.boitier.rapide),
      boitier(o.boitier, entrees, journal, ligne),
      terminal(o.lien.empty() ? lienParDefaut() : o.lien)
{
    for (const auto &c : options.capsules)
        entrees.branche(c.entree, c.code, c.generation);
    for (const auto &s : options.signaux)
        entrees.setSignal(s.entree, s.signal);
    for (const auto &e : options.echelles)
        entrees.setEchelle(e.entree, e.calibre1, e.calibre2);
}

// Seconds on the steady clock since construction. This is the single time base for the line, the
// box, the log and signal start times.
double Tsimulateur::horloge() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// Steps run in order: log, signal handling, pseudo-terminal, control socket, then the first output
// line. Any failure returns false with `message` set.
bool Tsimulateur::demarre(std::string &message)
{
    if (!options.journal.empty() && !journal.ouvre(options.journal)) {
        message = "cannot write the log " + options.journal + ": " + std::strerror(errno);
        return false;
    }
    sigset_t masque;
    sigemptyset(&masque);
    sigaddset(&masque, SIGINT);
    sigaddset(&masque, SIGTERM);
    sigaddset(&masque, SIGHUP);
    // With these signals blocked they arrive only through the signalfd polled in boucle, which
    // ends the loop normally so the flash image is written at exit.
    sigprocmask(SIG_BLOCK, &masque, nullptr);
    signaux = ::signalfd(-1, &masque, SFD_NONBLOCK | SFD_CLOEXEC);
    // A write to a closed pseudo-terminal or control peer then fails with an error instead of
    // killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    ::prctl(PR_SET_TIMERSLACK, 1000UL); // wake-ups within a microsecond, not 50

    if (!terminal.ouvre(message))
        return false;
    if (!options.controle.empty()) {
        if (!controle.ecoute(options.controle, message))
            return false;
        // Each line read on the socket is run through commande, and its returned string is the
        // reply.
        controle.setCommande([this](const std::string &l) { return commande(l); });
    }
    // The tab-separated first line is flushed at once, so a parent process reading the pipe can
    // find the link without waiting.
    std::printf("%s\t%s\t%s \"%s\" %d baud\n", terminal.lien().c_str(), terminal.esclave().c_str(),
                Tboitier::nomModele(options.boitier.modele), boitier.identification().c_str(),
                boitier.vitesse());
    for (int e = 0; e < 4; ++e)
        std::printf("  %s\n", entrees.description(e).c_str());
    if (!options.controle.empty())
        std::printf("  control socket %s\n", options.controle.c_str());
    std::fflush(stdout);
    journal.evenement(horloge(), "started on " + terminal.esclave());
    return true;
}

// Reads until read returns nothing or fails with anything but EINTR. Each chunk is stamped with
// the speed the client's line is set to at that moment.
void Tsimulateur::lisTerminal()
{
    uint8_t tampon[4096];
    for (;;) {
        ssize_t n = ::read(terminal.descripteur(), tampon, sizeof tampon);
        if (n > 0) {
            ligne.recoit(tampon, size_t(n), terminal.vitesseClient());
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN, or nothing more
    }
}

void Tsimulateur::traiteEntree(double t)
{
    // Bytes stay queued in the line while the box is busy, and one byte is handed over per pass.
    while (ligne.octetPret() && !boitier.occupe(t)) {
        Tligne::Toctet o = ligne.prend();
        // Set for every byte taken, ignored ones included, which delays the flash rewrite.
        dernierEchange = t;
        if (o.vitesse != boitier.vitesse()) {
            // A UART at another speed reads nothing sensible: the box ignores it.
            journal.ordre(o.dispo, {o.valeur},
                          "line at " + std::to_string(o.vitesse) + " baud, box at " +
                              std::to_string(boitier.vitesse()));
            continue;
        }
        boitier.recoit(o.valeur, o.dispo);
        // The order just received may have changed the box speed (0xDF), so the line's timing is
        // resynchronised at the new speed.
        ligne.setHorloge(t, boitier.vitesse());
    }
}

// Does nothing without --flash-out or an unchanged image. Unless forced, it waits for
// calmeAvantFlash of quiet. The flag is cleared even when writing fails, so a failed write is only
// retried after the next change.
void Tsimulateur::ecritFlash(bool force)
{
    if (options.flashSortie.empty() || !boitier.flashModifiee)
        return;
    if (!force && horloge() - dernierEchange < calmeAvantFlash)
        return;
    if (!boitier.memoire().ecritFichier(options.flashSortie))
        journal.evenement(horloge(), "cannot write the flash image " + options.flashSortie);
    boitier.flashModifiee = false;
}

// Returns 0 once `fin` is set, or 1 if ppoll fails.
int Tsimulateur::boucle()
{
    std::vector<pollfd> fds;
    while (!fin) {
        double t = horloge();
        ligne.setHorloge(t, boitier.vitesse());
        // Delayed replies first: the box answers its erase before it reads on.
        boitier.avance(t);
        traiteEntree(t);
        // A second pass lets the box act on orders taken in this same turn before output is
        // written.
        boitier.avance(t);
        if (terminal.ouvert())
            ligne.ecrit(terminal.descripteur());
        else
            ligne.vide(); // the cable is out: what the box sends goes nowhere
        ecritFlash(false);

        // The input deadline counts only when the box can take a byte; a busy box wakes the loop
        // through its own deadline.
        double prochain = std::min(boitier.prochain(t), ligne.prochaineSortie());
        if (!boitier.occupe(t))
            prochain = std::min(prochain, ligne.prochaineEntree());
        // Wakes at the quiet deadline, so the image is written even when no more traffic comes.
        if (boitier.flashModifiee && !options.flashSortie.empty())
            prochain = std::min(prochain, dernierEchange + calmeAvantFlash);

        fds.clear();
        // The signalfd is always fds[0]. The terminal and the control entries are indexed because
        // the terminal may be closed.
        fds.push_back({signaux, POLLIN, 0});
        int iTerminal = -1;
        if (terminal.ouvert()) {
            iTerminal = int(fds.size());
            short ev = POLLIN;
            // POLLOUT is asked only while output is blocked, so a writable terminal does not wake
            // the loop over and over.
            if (ligne.bloquee())
                ev |= POLLOUT;
            fds.push_back({terminal.descripteur(), ev, 0});
        }
        size_t iControle = fds.size();
        controle.ajoutePoll(fds);

        timespec attente{};
        timespec *pAttente = nullptr;
        // With no finite deadline the timeout stays null and ppoll blocks until activity.
        // Otherwise, e.g. 1.25 s gives 1 s and 250000000 ns.
        if (std::isfinite(prochain)) {
            // Measured from a fresh clock reading because the work above took time; a deadline
            // already past gives 0.
            double d = std::max(0.0, prochain - horloge());
            attente.tv_sec = time_t(d);
            attente.tv_nsec = long((d - double(attente.tv_sec)) * 1e9);
            pAttente = &attente;
        }
        int n = ::ppoll(fds.data(), fds.size(), pAttente, nullptr);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            std::perror("ppoll");
            return 1;
        }
        // On timeout the top of the loop does the timed work.
        if (n == 0)
            continue;
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            (void)!::read(signaux, &info, sizeof info);
            fin = true;
        }
        if (iTerminal >= 0 && (fds[size_t(iTerminal)].revents & POLLIN)) {
            // The clock is refreshed first so the bytes read are stamped with their arrival time.
            ligne.setHorloge(horloge(), boitier.vitesse());
            lisTerminal();
        }
        controle.traite(fds, iControle);
    }
    // Forced, so a change still pending is written without waiting for the quiet time.
    ecritFlash(true);
    journal.evenement(horloge(), "stopped");
    terminal.ferme();
    return 0;
}

// The first word is the verb and the rest its arguments. Each command is logged before it is
// checked, the bad ones included.
std::string Tsimulateur::commande(const std::string &texte)
{
    auto mots = decoupeMots(texte);
    if (mots.empty())
        return erreur("empty command");
    const std::string verbe = mots[0];
    std::vector<std::string> args(mots.begin() + 1, mots.end());
    double t = horloge();
    journal.evenement(t, "control: " + texte);
    std::string message;

    if (verbe == "plug") {
        Toptions::Tcapsule c{};
        if (!litCapsule(args, c, message))
            return erreur(message);
        entrees.branche(c.entree, c.code, c.generation);
        return ok(entrees.description(c.entree));
    }
    if (verbe == "unplug") {
        auto e = args.size() == 1 ? litEntier(args[0]) : std::nullopt;
        if (!e || *e < 0 || *e > 3)
            return erreur("usage: unplug INPUT (0-3)");
        entrees.debranche(int(*e));
        return ok();
    }
    if (verbe == "signal") {
        Toptions::TsignalEntree s{};
        if (!litSignalEntree(args, s, message))
            return erreur(message);
        // A fall or swing given at start keeps debut 0, the simulator's start.
        s.signal.debut = t; // a fall or a swing starts now
        entrees.setSignal(s.entree, s.signal);
        return ok();
    }
    if (verbe == "target") {
        // The radar's target: at DISTANCE now, moving at SPEED.
        auto d = !args.empty() && args.size() <= 2 ? litReel(args[0]) : std::nullopt;
        auto v = args.size() == 2 ? litReel(args[1]) : std::optional<double>(0);
        if (!d || !v)
            return erreur("usage: target DISTANCE [SPEED]");
        Tsignal s;
        s.forme = Tforme::Lineaire;
        s.amplitude = *v;
        // Lineaire uses absolute time, so the offset is shifted back. At t = 10 s, "target 5 -0.5"
        // gives offset 5 + 5 = 10, and the value at 10 s is 10 − 0.5 × 10 = 5.
        s.offset = *d - *v * t;
        entrees.setSignal(0, s);
        return ok();
    }
    if (verbe == "pulse") {
        // A heart beating at BPM on the input: a square wave in counts whose
        // rising edges (through mid-scale) are the beats of the 0xD5 stream.
        const auto e = args.size() == 2 ? litEntier(args[0]) : std::nullopt;
        const auto bpm = args.size() == 2 ? litReel(args[1]) : std::nullopt;
        if (!e || *e < 0 || *e > 3 || !bpm || *bpm < 0 || *bpm > 600)
            return erreur("usage: pulse INPUT (0-3) BPM (0-600)");
        Tsignal s;
        s.enCoups = true;
        s.offset = 2048;
        if (*bpm > 0) {
            s.forme = Tforme::Carre;
            // For example 72 BPM gives 1.2 Hz. The square swings between 3548 and 548 counts, so
            // it crosses 2048 upward once per beat.
            s.frequence = *bpm / 60;
            s.amplitude = 1500;
        } else {
            // With the default dc shape the input reads 2048 − 1500 = 548, below mid-scale, so no
            // rising edge occurs.
            s.amplitude = -1500; // no beat: the input stays low
        }
        entrees.setSignal(int(*e), s);
        return ok();
    }
    if (verbe == "scale") {
        Toptions::TechelleEntree e{};
        if (!litEchelle(args, e, message))
            return erreur(message);
        entrees.setEchelle(e.entree, e.calibre1, e.calibre2);
        return ok();
    }
    if (verbe == "disconnect") {
        // While closed, boucle discards everything the box sends.
        terminal.ferme();
        ligne.vide();
        journal.evenement(t, "disconnected");
        return ok();
    }
    if (verbe == "reconnect") {
        // Queued bytes are dropped first. The box is power-cycled only if the new pseudo-terminal
        // opens.
        ligne.vide();
        if (!terminal.ouvre(message))
            return erreur(message);
        boitier.remiseSousTension(t);
        journal.evenement(t, "connected on " + terminal.esclave());
        return ok(terminal.esclave());
    }
    if (verbe == "stray" || verbe == "drop") {
        auto n = !args.empty() ? litEntier(args[0]) : std::nullopt;
        // BYTE defaults to 0xAA. drop accepts one argument and stray up to two, and N is limited
        // to 0-100000.
        auto v = args.size() >= 2 ? litEntier(args[1]) : std::optional<long>(0xAA);
        if (!n || *n < 0 || *n > 100000 || !v || *v < 0 || *v > 255 ||
            args.size() > (verbe == "stray" ? 2u : 1u))
            return erreur("usage: stray N [BYTE] / drop N");
        if (verbe == "stray")
            ligne.parasites(int(*n), uint8_t(*v));
        else
            ligne.perd(int(*n));
        return ok();
    }
    if (verbe == "mute") {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return erreur("usage: mute on|off");
        ligne.setMuet(args[0] == "on");
        return ok();
    }
    if (verbe == "erase-delay" || verbe == "erase-code") {
        if (args.size() != 1)
            return erreur("usage: " + verbe + " VALUE");
        if (verbe == "erase-delay") {
            auto v = litReel(args[0]);
            if (!v || *v < 0)
                return erreur("bad delay");
            // The options copy keeps both values, so setEffacement receives the unchanged one
            // along with the new one.
            options.boitier.delaiEffacement = *v;
        } else {
            auto v = litEntier(args[0]);
            if (!v || *v < 0 || *v > 255)
                return erreur("bad code");
            options.boitier.codeEffacement = uint8_t(*v);
        }
        boitier.setEffacement(options.boitier.delaiEffacement, options.boitier.codeEffacement);
        return ok();
    }
    if (verbe == "reply") {
        if (args.empty() || args.size() > 2)
            return erreur("usage: reply CODE|none [COUNT]");
        // −1 stands for "none", meaning no reply at all. A count of 0 is accepted.
        long code = -1;
        if (args[0] != "none") {
            auto v = litEntier(args[0]);
            if (!v || *v < 0 || *v > 255)
                return erreur("bad code");
            code = *v;
        }
        auto nombre = args.size() == 2 ? litEntier(args[1]) : std::optional<long>(1);
        if (!nombre || *nombre < 0)
            return erreur("bad count");
        boitier.injecteReponse(int(code), int(*nombre));
        return ok();
    }
    if (verbe == "flash") {
        if (args.size() != 1)
            return erreur("usage: flash FILE");
        if (!boitier.memoire().ecritFichier(args[0]))
            return erreur(std::string("cannot write ") + args[0] + ": " + std::strerror(errno));
        // The size reported is hautEcrit.
        return ok(std::to_string(boitier.memoire().hautEcrit()) + " bytes");
    }
    if (verbe == "status") {
        // The box's own state, followed by connection, mute, pseudo-terminal and client speed.
        std::string s = boitier.etat();
        s += " connected=" + std::string(terminal.ouvert() ? "1" : "0");
        s += " muted=" + std::string(ligne.estMuet() ? "1" : "0");
        if (terminal.ouvert())
            s += " pty=" + terminal.esclave();
        s += " client=" + std::to_string(terminal.vitesseClient());
        return ok(s);
    }
    if (verbe == "quit") {
        // The loop ends at its next check, after this reply, and the flash image is then written.
        fin = true;
        return ok();
    }
    return erreur("unknown command '" + verbe + "' (see --help)");
}
