#pragma once
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"

// The engine-wide constant vectors and quaternions. They are shared values,
// not copies: the 3D and XZ arithmetic multiplies by kVectorUnitXYZ and
// kVectorUnitXZ as lane masks, and scripts see every one of them as a
// read-only class constant (Vector.ONE, Quaternion.ZERO, ...) that refers to
// the value here. Being constant expressions they live in read-only memory,
// so anything that hands out a reference to them must refuse writes.
inline constexpr Vector kVectorZero4{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector kVectorOne{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector kVectorHalf{0.5f, 0.5f, 0.5f, 0.5f};
inline constexpr Vector kVectorRad2Deg{57.29578f, 57.29578f, 57.29578f, 57.29578f};
inline constexpr Vector kVectorUnitX{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector kVectorUnitY{0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr Vector kVectorUnitZ{0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr Vector kVectorUnitW{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Vector kVectorUnitXY{1.0f, 1.0f, 0.0f, 0.0f};
inline constexpr Vector kVectorUnitXZ{1.0f, 0.0f, 1.0f, 0.0f};
inline constexpr Vector kVectorUnitYZ{0.0f, 1.0f, 1.0f, 0.0f};
inline constexpr Vector kVectorUnitZW{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Vector kVectorUnitXYZ{1.0f, 1.0f, 1.0f, 0.0f};

// The identity rotation (script constant ZERO of Quaternion) and the largest
// finite float in all four components (MAX).
inline constexpr Quaternion kQuaternionIdentity{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Quaternion kQuaternionMax{3.4028235e38f, 3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
