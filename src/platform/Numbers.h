// Number conversions used everywhere in the program.
#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// The number at the start of a text: optional blanks and a sign, then digits; the fraction is
// dropped, a text without a leading number gives 0, and values beyond 32 bits are clamped.
std::int32_t numberAtStart(const QString& text);

// Real to integer: the fraction is dropped (towards zero), out-of-range values are clamped.
std::int32_t toInteger(double value);

} // namespace platform

namespace platform {

// The real number at the start of a text: optional white space and a sign, digits with an
// optional fraction and exponent; a text without a leading number gives 0.
double realAtStart(const QString& text);

} // namespace platform
