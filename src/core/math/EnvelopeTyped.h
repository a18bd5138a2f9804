#pragma once
#include "core/math/Envelope.h"
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"

// An envelope whose keys and constant are values of T: Vector (all four
// components blend) or HDRColor (the colour blends, channels saturating).
//
// The constant value combines with every sampled key value as the constant
// mode says; it defaults to T's default (opaque white of intensity 1 for
// colours, zero for vectors). Thread rules are those of Envelope.
template <class T> class TEnvelope final : public Envelope
{
public:
    TEnvelope() = default;

    Envelope* Clone() const override;
    bool CopyFrom(const Envelope& other) override;

    void GetConstantValue(T& out) const { out = m_constantValue; }
    void SetConstantValue(const T& value) { m_constantValue = value; }

    // The value at the state's time:
    // - no keys: T's default, and nothing of the curve is read;
    // - disabled: the constant value;
    // - at or before the first key, at or after the last: that key's value;
    // - otherwise the keys around the time joined as the interpolation type
    //   says (an unknown type holds each key's value like "None");
    // then combined with the constant value by the constant mode.
    // Only keys that have both a time and a value take part.
    void Sample(const EnvelopeState& state, T& out) const;

    // Appends a key; false (logged) when `time` is not after the last key's
    // time, or when memory runs out.
    bool AddKey(u32 time, const T& value, u8 flags = 0);

    // One value per key time.
    Dynarray<T>& Keys() { return m_keys; }
    const Dynarray<T>& Keys() const { return m_keys; }

private:
    // Number of keys with both a time and a value; logs a mismatch once.
    i32 PlayableKeyCount() const;
    void SampleBetweenKeys(const EnvelopeState& state, i32 count, T& out) const;
    void SampleBezier(const EnvelopeState& state, i32 count, i32 keyIndex, T& out) const;

    T m_constantValue{};
    Dynarray<T> m_keys;
};

extern template class TEnvelope<Vector>;
extern template class TEnvelope<HDRColor>;
