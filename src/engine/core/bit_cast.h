#pragma once

// The bits of one value as another type of the same size: std::bit_cast, which the C++ library
// of the WebAssembly build does not have yet. The compiler's builtin it stands on is the same
// one std::bit_cast is built on elsewhere.

namespace boxproj {

template <class To, class From> constexpr To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of one size");
    return __builtin_bit_cast(To, from);
}

} // namespace boxproj
