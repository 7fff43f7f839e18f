#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// A stream the box sends on its own once launched (timed acquisition,
// radar, heart beats, optical fork). While one runs, the box ignores every
// order but the ones that stop it.
class Tflux
{
public:
    virtual ~Tflux() = default;

    // Appends the bytes due at time `maintenant`. With `rapide` the stream
    // runs ahead of the clock (bounded work per call). Returns false once
    // the stream has ended by itself.
    virtual bool avance(double maintenant, bool rapide, std::vector<uint8_t> &sortie) = 0;

    // Next instant at which `avance` has something to do.
    virtual double prochain(double maintenant, bool rapide) const = 0;

    // Whether this order byte stops the stream ('m' stops every stream).
    virtual bool estArret(uint8_t ordre) const { return ordre == 'm'; }

    virtual std::string nom() const = 0;

    static constexpr double jamais = std::numeric_limits<double>::infinity();
};
