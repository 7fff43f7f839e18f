#pragma once

#include <memory>

// Whether an object still exists, for a coroutine of it that is suspended.
// The object holds a Tvie; the coroutine takes a témoin before its first
// co_await and, each time it is resumed, leaves at once without touching the
// object when the témoin has expired: the window, and the exchange objects
// with it, may close while a transfer waits for Graduvex.
class Tvie
{
public:
    using Ttemoin = std::weak_ptr<const bool>;

    Tvie() = default;
    Tvie(const Tvie &) = delete;
    Tvie &operator=(const Tvie &) = delete;

    Ttemoin temoin() const { return jeton_; }

private:
    std::shared_ptr<const bool> jeton_ = std::make_shared<const bool>(true);
};
