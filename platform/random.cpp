#include "platform/random.h"

#include <chrono>
#include <random>

namespace eng::random::detail {

std::uint64_t DefaultSeed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace eng::random::detail
