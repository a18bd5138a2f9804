#pragma once
// Angle conversions and limits shared by the math records. Builders take
// degrees; the factors are the single-precision values the engine has always
// used, so results match stored data bit for bit where it matters.

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegToRad = 0.017453292f;     // pi / 180
inline constexpr float kHalfDegToRad = 0.008726646f; // pi / 360, for half angles
inline constexpr float kRadToDeg = 57.29578f;        // 180 / pi
inline constexpr float kFloatMax = 3.4028235e38f;
