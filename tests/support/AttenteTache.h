#pragma once

// Waiting for a coroutine (QCoro task) to end, running the event loop
// meanwhile: for the tests of the link, the engine and the window.

#include "Attente.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Keeps a started coroutine to its end and puts its result in `fin`.
template <typename T>
QCoro::Task<> recueille(QCoro::Task<T> tache, std::shared_ptr<std::optional<T>> fin)
{
    *fin = co_await tache;
}

// The result of a started coroutine, once the event loop has run it to its
// end; empty when it has not ended by the deadline.
template <typename T> std::optional<T> attendFin(QCoro::Task<T> &&tache, int delaiMs = 30000)
{
    auto fin = std::make_shared<std::optional<T>>();
    recueille(std::move(tache), fin);
    attendJusqua([&] { return fin->has_value(); }, delaiMs);
    return std::move(*fin);
}

// The same, for a result the test needs: a coroutine that has not ended by
// the deadline fails the test and gives a default value.
template <typename T> T fini(QCoro::Task<T> &&tache, int delaiMs = 30000)
{
    std::optional<T> r = attendFin(std::move(tache), delaiMs);
    if (!r) {
        ADD_FAILURE() << "the coroutine did not end within " << delaiMs << " ms";
        return T{};
    }
    return std::move(*r);
}
