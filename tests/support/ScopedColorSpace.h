#pragma once
#include "core/math/ColorSpace.h"

namespace testsupport
{
// Holds the program-wide colour-space switch at one setting for the life of
// the object, then gives back the setting that was in force. A renderer mode
// change (a data build's scene conversion makes one) leaves the switch on for
// every later test of the program, so a test whose colours depend on it pins
// it itself.
class ScopedColorSpace
{
public:
    explicit ScopedColorSpace(bool linear) : m_wasLinear(IsLinearColorSpace()) { SetLinearColorSpace(linear); }
    ~ScopedColorSpace() { SetLinearColorSpace(m_wasLinear); }
    ScopedColorSpace(const ScopedColorSpace&) = delete;
    ScopedColorSpace& operator=(const ScopedColorSpace&) = delete;

private:
    bool m_wasLinear;
};
} // namespace testsupport
