#pragma once
// A 64-bit digest folded from words, floats, vectors, colours and text (a multiply-rotate round,
// as in the common fast hashes): what the draw list and the inputs it is built from are
// compared by. Equal digests mean equal inputs, barring a collision (about one in 2^64).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/math.h"

namespace eng {

class Digest {
public:
    void Add(std::uint64_t v) {
        state_ ^= v * 0x9E3779B97F4A7C15ull;
        state_ = ((state_ << 29) | (state_ >> 35)) * 0xBF58476D1CE4E5B9ull;
    }
    void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 0)); }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void Add(float v) { Add(Bits(v)); }
    void Add(Vector2 v) { Add((Bits(v.x) << 32) | Bits(v.y)); }
    void Add(Vector3 v) {
        Add(Vector2{v.x, v.y});
        Add(v.z);
    }
    void Add(const Quaternion& q) {
        Add(Vector2{q.x, q.y});
        Add(Vector2{q.z, q.w});
    }
    void Add(const Color& c) {
        Add(Vector2{c.r, c.g});
        Add(Vector2{c.b, c.a});
    }
    void Add(std::string_view s) {
        Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)));
    }
    [[nodiscard]] std::uint64_t value() const { return state_ ^ (state_ >> 31); }

private:
    static std::uint64_t Bits(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    std::uint64_t state_ = 0x243F6A8885A308D3ull;
};

}  // namespace eng
