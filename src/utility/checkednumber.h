#ifndef CHECKEDNUMBER_H
#define CHECKEDNUMBER_H

// Conversions of numbers that come from outside: files, the motion board,
// peers. Turning a double that does not fit into an integer is undefined
// behaviour in C++ ("M106 S4E74", "E:1e20", "nan"), and so is a signed sum
// that overflows; these helpers give a defined answer instead.

#include <cmath>
#include <limits>
#include <type_traits>

// The integer part of value (rounded toward zero, as a cast does), clamped
// to the range of Int; NaN gives 0 and infinities the nearer bound.
template <typename Int>
Int clampToInteger(double value)
{
    static_assert(std::is_integral<Int>::value, "integers only");
    if (std::isnan(value))
        return 0;
    // Both bounds are exact in a double for every integer type up to 64
    // bits: the minimum is a power of two and max + 1 is one.
    constexpr double lowest = double(std::numeric_limits<Int>::min());
    constexpr double aboveMax = (double(std::numeric_limits<Int>::max() / 2) + 1.0) * 2.0;
    if (value <= lowest)
        return std::numeric_limits<Int>::min();
    if (value >= aboveMax)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// a + b, stopping at the bounds of Int instead of overflowing.
template <typename Int>
Int saturatingAdd(Int a, Int b)
{
    static_assert(std::is_integral<Int>::value, "integers only");
    Int sum;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

#endif // CHECKEDNUMBER_H
