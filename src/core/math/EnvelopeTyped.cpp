#include "core/math/EnvelopeTyped.h"

#include "core/log/GameConsole.h"

#include <cmath>
#include <new>

namespace
{
// The arithmetic of each value type: linear blend, the four-term Bezier sum
// and the two ways the constant combines.

void Lerp(Vector& out, const Vector& from, const Vector& to, float u)
{
    out = from * (1.0f - u) + to * u;
}

void Lerp(HDRColor& out, const HDRColor& from, const HDRColor& to, float u)
{
    HDRColor::Lerp(out, from, to, u);
}

void BezierSum(Vector& out, const Vector* values, const float* weights)
{
    out = values[0] * weights[0] + values[1] * weights[1] + values[2] * weights[2] + values[3] * weights[3];
}

void BezierSum(HDRColor& out, const HDRColor* values, const float* weights)
{
    HDRColor::Scale(out, values[0], weights[0]);
    for (int i = 1; i < 4; ++i)
        out.AddScaled(values[i], weights[i]);
}

void Multiply(Vector& value, const Vector& constant)
{
    value = Vector::Mul4(value, constant);
}

void Multiply(HDRColor& value, const HDRColor& constant)
{
    value.Modulate(constant);
}

void Add(Vector& value, const Vector& constant)
{
    value += constant;
}

void Add(HDRColor& value, const HDRColor& constant)
{
    value.AddSaturate(constant);
}

// Key times that are not strictly increasing (bad data) make the blend
// weights infinite or NaN; such a weight holds the earlier key instead.
float FiniteOrZero(float weight)
{
    return std::isfinite(weight) ? weight : 0.0f;
}

float KeySeconds(u32 keyTime)
{
    return static_cast<float>(keyTime) * kEnvelopeSecondsPerTick;
}
} // namespace

template <class T> Envelope* TEnvelope<T>::Clone() const
{
    TEnvelope<T>* copy = new TEnvelope<T>();
    if (copy == nullptr || !copy->CopyFrom(*this))
    {
        delete copy;
        GameConsole::PrintErrorMessage(kChannelGeneral, "Out of memory cloning an envelope");
        return nullptr;
    }
    return copy;
}

template <class T> bool TEnvelope<T>::CopyFrom(const Envelope& other)
{
    if (!Envelope::CopyFrom(other))
        return false;
    const auto* typed = dynamic_cast<const TEnvelope<T>*>(&other);
    if (typed == nullptr || typed == this)
        return true;
    m_constantValue = typed->m_constantValue;
    return m_keys.Assign(typed->m_keys);
}

template <class T> bool TEnvelope<T>::AddKey(u32 time, const T& value, u8 flags)
{
    const i32 count = m_keyTimes.Size();
    if (!AppendKeyTime(time, flags))
        return false;
    if (m_keys.Add(value) < 0)
    {
        m_keyTimes.SetSize(count);
        m_keyFlags.SetSize(count);
        return false;
    }
    return true;
}

template <class T> i32 TEnvelope<T>::PlayableKeyCount() const
{
    const i32 times = m_keyTimes.Size();
    const i32 values = m_keys.Size();
    if (times == values)
        return times;
    const i32 count = times < values ? times : values;
    if (FirstReport(kFaultKeyCountMismatch))
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "Envelope has %d key times but %d key values: only the first %d keys play",
            times, values, count);
    }
    return count;
}

template <class T> void TEnvelope<T>::Sample(const EnvelopeState& state, T& out) const
{
    // Without keys, or disabled, the curve is its constant value, not
    // combined with itself.
    const i32 count = PlayableKeyCount();
    if (count == 0 || !m_enabled)
    {
        out = m_constantValue;
        return;
    }

    const u32 k = SecondsToKeyTime(state.m_time);
    if (k <= m_keyTimes[0])
        out = m_keys[0];
    else if (k >= m_keyTimes[count - 1])
        out = m_keys[count - 1];
    else
        SampleBetweenKeys(state, count, out);

    if (m_constantMode == kEnvelopeConstantMultiply)
        Multiply(out, m_constantValue);
    else if (m_constantMode == kEnvelopeConstantAdd)
        Add(out, m_constantValue);
}

template <class T> void TEnvelope<T>::SampleBetweenKeys(const EnvelopeState& state, i32 count, T& out) const
{
    // count >= 2 here. The index comes from the caller's state, which may
    // belong to another curve: keep it on a key that has a successor.
    i32 i = state.m_keyIndex;
    if (i < 0)
        i = 0;
    if (i > count - 2)
        i = count - 2;

    switch (m_interpolationType)
    {
    case kEnvelopeInterpolationLinear:
    {
        const float from = KeySeconds(m_keyTimes[i]);
        const float to = KeySeconds(m_keyTimes[i + 1]);
        Lerp(out, m_keys[i], m_keys[i + 1], FiniteOrZero((state.m_time - from) / (to - from)));
        return;
    }
    case kEnvelopeInterpolationCubicBezier:
        SampleBezier(state, count, i, out);
        return;
    default:
        out = m_keys[i];
        return;
    }
}

template <class T>
void TEnvelope<T>::SampleBezier(const EnvelopeState& state, i32 count, i32 keyIndex, T& out) const
{
    // Segments are four keys: an anchor at a multiple of 3, two control keys,
    // the next anchor. A key count not of the form 3n + 1 leaves the last
    // segment short; it reuses the last key for the missing ones.
    const i32 first = keyIndex / 3 * 3;
    if ((count - 1) % 3 != 0 && first + 3 > count - 1 && FirstReport(kFaultBezierKeyCount))
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "Envelope has %d Bezier keys, not 3n + 1: its last segment ends at key %d",
            count, count - 1);
    }

    float times[4];
    T values[4];
    for (i32 j = 0; j < 4; ++j)
    {
        const i32 key = first + j < count ? first + j : count - 1;
        times[j] = KeySeconds(m_keyTimes[key]);
        values[j] = m_keys[key];
    }

    float x = state.m_time;
    if (x < times[0])
        x = times[0];
    if (x > times[3])
        x = times[3];
    const float u = FiniteOrZero(SolveBezierTime(times[0], times[1], times[2], times[3], x));
    const float v = 1.0f - u;
    const float weights[4] = {v * v * v, 3.0f * u * v * v, 3.0f * u * u * v, u * u * u};
    BezierSum(out, values, weights);
}

template class TEnvelope<Vector>;
template class TEnvelope<HDRColor>;
