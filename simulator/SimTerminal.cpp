/*
 * Sets up and tears down the pseudo-terminal that stands for the box's serial port. ouvre opens a
 * new master, opens its slave side in raw mode, makes the master non-blocking, then replaces the
 * symbolic link so it names the new slave. ferme undoes this, removing the link only while it
 * still names this slave. vitesseClient reads the speed the client last set, through the kept
 * slave descriptor, and maps it to a count of bauds.
 */
#include "SimTerminal.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Maps termios speed constants to bauds; any rate not listed, B0 included, gives 0, which
// vitesseClient passes on as unknown.
int enBauds(speed_t v)
{
    switch (v) {
    case B50:
        return 50;
    case B300:
        return 300;
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    case B460800:
        return 460800;
    case B921600:
        return 921600;
    default:
        return 0;
    }
}

// Removes the link only when it still points at our device (another
// simulator may have taken the path since).
void retireLien(const std::string &lien, const std::string &cible)
{
    char tampon[PATH_MAX];
    // readlink does not terminate the text, so one byte is kept free for the zero written below; a
    // missing path or one that is not a link leaves n negative and nothing is removed.
    ssize_t n = ::readlink(lien.c_str(), tampon, sizeof tampon - 1);
    if (n < 0)
        return;
    tampon[n] = 0;
    if (cible == tampon)
        ::unlink(lien.c_str());
}

} // namespace

bool Tterminal::ouvre(std::string &erreur)
{
    // Calling ouvre again first closes the previous terminal and its link, so each reconnect hands
    // the client a new slave name.
    ferme();
    int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m < 0) {
        erreur = std::string("posix_openpt: ") + std::strerror(errno);
        return false;
    }
    // The slave cannot be opened before grantpt and unlockpt succeed; each failure path closes the
    // descriptors opened so far before returning.
    if (::grantpt(m) != 0 || ::unlockpt(m) != 0) {
        erreur = std::string("grantpt/unlockpt: ") + std::strerror(errno);
        ::close(m);
        return false;
    }
    char nom[128];
    if (::ptsname_r(m, nom, sizeof nom) != 0) {
        erreur = std::string("ptsname: ") + std::strerror(errno);
        ::close(m);
        return false;
    }
    int e = ::open(nom, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (e < 0) {
        erreur = std::string("open ") + nom + ": " + std::strerror(errno);
        ::close(m);
        return false;
    }
    // Raw until a client sets its own line: no echo of what the box sends,
    // no translation of CR.
    termios tio{};
    // Failing to read or set the line settings is not reported: the terminal then keeps its
    // default settings.
    if (::tcgetattr(e, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(e, TCSANOW, &tio);
    }
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);

    struct stat st
    {
    };
    // An existing link is replaced, but any other kind of file at the path makes ouvre fail
    // without touching it.
    if (::lstat(cheminLien.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            erreur = cheminLien + " exists and is not a symbolic link";
            ::close(e);
            ::close(m);
            return false;
        }
        ::unlink(cheminLien.c_str());
    }
    if (::symlink(nom, cheminLien.c_str()) != 0) {
        erreur = "symlink " + cheminLien + ": " + std::strerror(errno);
        ::close(e);
        ::close(m);
        return false;
    }
    // Members are set only after every step succeeded, so after a failure ouvert stays false
    // (ferme already reset maitre to -1).
    maitre = m;
    esclaveFd = e;
    nomEsclave = nom;
    return true;
}

void Tterminal::ferme()
{
    // A second call, or a call before any successful ouvre, does nothing because maitre is -1
    // then.
    if (maitre < 0)
        return;
    retireLien(cheminLien, nomEsclave);
    ::close(esclaveFd);
    ::close(maitre);
    maitre = -1;
    esclaveFd = -1;
}

int Tterminal::vitesseClient() const
{
    termios tio{};
    if (esclaveFd < 0 || ::tcgetattr(esclaveFd, &tio) != 0)
        return 0;
    // The output speed is what the client chose: B9600 set by the client gives 9600; a closed
    // terminal or a failing tcgetattr gives 0.
    return enBauds(::cfgetospeed(&tio));
}
