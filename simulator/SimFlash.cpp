/*
 * Keeps a 4 MB flash image that starts erased, and programs it from update records under flash
 * rules, where bits can only be cleared. It tracks one past the highest byte written and the
 * number of successful writes, and it saves the written part to a file.
 */
#include "SimFlash.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

Tflash::Tflash() : image(taille, 0xFF) {}

void Tflash::efface()
{
    std::fill(image.begin(), image.begin() + debutProtege, uint8_t(0xFF));
    // `haut` is reset so a saved file is empty until the next write; `nbEcrits` is kept.
    haut = 0;
}

uint8_t Tflash::ecrit(uint32_t adresse, const uint8_t *donnees, size_t n)
{
    // The sum is done in 64 bits so a large address plus `n` cannot wrap; a range outside memory
    // is reported before one in the protected area.
    if (uint64_t(adresse) + n > taille)
        return adresseInvalide;
    if (uint64_t(adresse) + n > debutProtege)
        return adresseProtegee;
    for (size_t i = 0; i < n; ++i) {
        // All bytes are checked before any is written, so a failing record leaves the image
        // unchanged: image 0x0F with data 0x1F fails, since 0x0F & 0x1F is not 0x1F.
        if ((image[adresse + i] & donnees[i]) != donnees[i])
            return malEfface;
    }
    for (size_t i = 0; i < n; ++i)
        image[adresse + i] = donnees[i];
    if (n > 0 && adresse + n > haut)
        haut = uint32_t(adresse + n);
    ++nbEcrits;
    return ok;
}

uint8_t Tflash::enregistrement(const std::vector<uint8_t> &fil)
{
    // The size must be count + 6 (':', count, three address bytes, checksum), so two data bytes
    // make eight bytes; every byte after ':' must then sum to zero modulo 256.
    if (fil.size() < 6 || fil[0] != ':' || fil.size() != size_t(fil[1]) + 6)
        return erreurChecksum;
    uint8_t somme = 0;
    for (size_t i = 1; i < fil.size(); ++i)
        somme = uint8_t(somme + fil[i]);
    if (somme != 0)
        return erreurChecksum;
    uint32_t adresse = (uint32_t(fil[2]) << 16) | (uint32_t(fil[3]) << 8) | fil[4];
    return ecrit(adresse, fil.data() + 5, fil[1]);
}

bool Tflash::ecritFichier(const std::string &chemin) const
{
    // Written beside the target then renamed, so a reader never sees half a file.
    std::string temporaire = chemin + ".part";
    int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t fait = 0;
    // `write` may take fewer bytes than asked, so the loop continues from where it stopped.
    while (fait < haut) {
        ssize_t n = ::write(fd, image.data() + fait, haut - fait);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporaire.c_str());
            return false;
        }
        fait += size_t(n);
    }
    if (::close(fd) != 0 || std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
        ::unlink(temporaire.c_str());
        return false;
    }
    return true;
}
