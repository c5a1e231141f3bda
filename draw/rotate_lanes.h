// The rotated rows' lanes at the vector width of the file that includes it
// (rotate_rows_avx2.cpp builds it with 32-byte vectors, _avx512.cpp with
// 64): trunc(v / 360) of consecutive values of a walk, stepped by additions
// (each lane keeps floor(v / 360) and v's remainder 0..359), and the source
// coordinates made from them.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include "draw/rotate_rows.h"

namespace elDraw::effect {
// Internal to each including file: the builds differ in instruction set and
// must never be merged by the linker.
namespace {

template <int Bytes>
struct Quotients {
    typedef std::int32_t Lanes __attribute__((vector_size(Bytes)));
    static constexpr int kLanes = Bytes / 4;
    Lanes floor, rest;
    Lanes stepFloor, stepRest;   // floor and remainder of kLanes steps

    Quotients(std::int64_t start, std::int64_t step) {
        std::int32_t f[kLanes], r[kLanes];
        for (int k = 0; k < kLanes; ++k) FloorBy360(start + k * step, &f[k], &r[k]);
        std::memcpy(&floor, f, sizeof floor);
        std::memcpy(&rest, r, sizeof rest);
        std::int32_t sf = 0, sr = 0;
        FloorBy360(kLanes * step, &sf, &sr);
        stepFloor = sf - Lanes{};
        stepRest = sr - Lanes{};
    }
    // A negative value with a remainder truncates one above its floor
    // (comparisons give -1 where they hold).
    Lanes Truncated() const { return floor - ((floor < 0) & (rest != 0)); }
    void Advance() {
        rest += stepRest;
        floor += stepFloor;
        const Lanes carry = rest > 359;
        rest -= carry & 360;
        floor -= carry;
    }
};

template <int Bytes>
void StoreQuotients(std::int64_t start, std::int64_t step, int count, std::int32_t* out) {
    Quotients<Bytes> w(start, step);
    for (int done = 0; done < count; done += Quotients<Bytes>::kLanes) {
        const auto t = w.Truncated();
        const int n = count - done < Quotients<Bytes>::kLanes ? count - done : Quotients<Bytes>::kLanes;
        std::memcpy(out + done, &t, n * sizeof(std::int32_t));
        w.Advance();
    }
}

// One axis' source coordinate as the scalar row computes it; truncate(v)
// is the instruction set's conversion toward 0. Out of the int range (or
// NaN) it gives INT_MIN where the scalar clamps to +-1e9: both lie outside
// any picture, and so does INT_MIN made absolute.
template <bool Zoom, bool Mirror, int Bytes, typename Truncate>
typename Quotients<Bytes>::Lanes Coordinate(const Quotients<Bytes>& w, std::int32_t offset, float zoom,
                                            Truncate truncate) {
    using Lanes = typename Quotients<Bytes>::Lanes;
    typedef float Floats __attribute__((vector_size(Bytes)));
    Lanes a = w.Truncated() - offset;
    if constexpr (Zoom) a = truncate(__builtin_convertvector(a, Floats) / zoom);
    if constexpr (Mirror) {
        // Negated as unsigned lanes, where INT_MIN stays itself without overflow.
        typedef std::uint32_t Unsigned __attribute__((vector_size(Bytes)));
        const Unsigned u = reinterpret_cast<Unsigned>(a);
        a = reinterpret_cast<Lanes>(a < 0 ? -u : u);
    }
    return a;
}

// rows(zoom, mirror, bytes) with the row's kind as compile-time constants.
template <typename Rows>
int ForKind(const RotatedRow& r, Rows rows) {
    using Yes = std::true_type;
    using No = std::false_type;
    auto sized = [&](auto bytes) {
        if (r.zoom) return r.mirror ? rows(Yes{}, Yes{}, bytes) : rows(Yes{}, No{}, bytes);
        return r.mirror ? rows(No{}, Yes{}, bytes) : rows(No{}, No{}, bytes);
    };
    return r.bytes == 4 ? sized(std::integral_constant<int, 4>{}) : sized(std::integral_constant<int, 2>{});
}

}  // namespace
}  // namespace elDraw::effect
