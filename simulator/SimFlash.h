#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The box's program memory as the boot program sees it: 4 MB of flash,
// erased to 0xFF. The top of it (from 0x3F4000) holds the boot program and
// cannot be written.
class Tflash
{
public:
    static constexpr uint32_t taille = 0x400000;
    static constexpr uint32_t debutProtege = 0x3F4000;

    // Reply codes of a record write.
    static constexpr uint8_t ok = 0;
    static constexpr uint8_t adresseProtegee = 10;
    static constexpr uint8_t adresseInvalide = 12;
    static constexpr uint8_t impossibleEcrire = 30;
    static constexpr uint8_t malEfface = 31;
    static constexpr uint8_t erreurChecksum = 85;

    Tflash();

    void efface(); // everything below the boot program
    // Programs bytes: a bit can only go from 1 to 0 (a byte not erased
    // first fails with `malEfface`, nothing written).
    uint8_t ecrit(uint32_t adresse, const uint8_t *donnees, size_t n);

    uint8_t octet(uint32_t adresse) const { return image[adresse]; }
    uint32_t hautEcrit() const { return haut; } // one past the highest byte written
    long enregistrements() const { return nbEcrits; }

    // Writes the image from address 0 to `hautEcrit()` as raw bytes
    // (0xFF where nothing was written). False on an I/O error.
    bool ecritFichier(const std::string &chemin) const;

    // Checks a data record as it comes on the wire (':', count, address
    // bits 23–16, 15–8, 7–0, data, checksum) and writes it. Returns the code.
    uint8_t enregistrement(const std::vector<uint8_t> &fil);

private:
    std::vector<uint8_t> image;
    uint32_t haut = 0;
    long nbEcrits = 0;
};
