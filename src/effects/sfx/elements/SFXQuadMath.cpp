/*
 * Computes what a textured quad's draw needs without touching the device: random numbers,
 * flip-book frame pairs, alpha test constants and a flare's position with its fade. The frame
 * functions keep no state of their own, so the caller hands the frames and timer back in at each
 * step. In the draw, the current and next frames become UV offsets and the blend mixes them.
 */
#include "effects/sfx/elements/SFXQuadMath.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

MultiplyWithCarryRandom::MultiplyWithCarryRandom()
{
    const u64 ticks = static_cast<u64>(platform::ReadMonotonicClock());
    Seed(static_cast<u32>(ticks), static_cast<u32>(ticks >> 32) ^ 0x9E3779B9u);
}

void MultiplyWithCarryRandom::Seed(u32 z, u32 w)
{
    // A zero half would stay zero for ever.
    m_z.store(z != 0 ? z : 362436069u, std::memory_order_relaxed);
    m_w.store(w != 0 ? w : 521288629u, std::memory_order_relaxed);
}

u32 MultiplyWithCarryRandom::Next()
{
    u32 z = m_z.load(std::memory_order_relaxed);
    u32 w = m_w.load(std::memory_order_relaxed);
    // The low 16 bits are multiplied and the high 16 added as carry; 36969 * 65535 + 65535 still
    // fits 32 bits, so no carry is lost.
    z = 36969u * (z & 0xFFFFu) + (z >> 16);
    w = 18000u * (w & 0xFFFFu) + (w >> 16);
    m_z.store(z, std::memory_order_relaxed);
    m_w.store(w, std::memory_order_relaxed);
    return (z << 16) + w;
}

MultiplyWithCarryRandom& GetSFXQuadRandom()
{
    static MultiplyWithCarryRandom s_random;
    return s_random;
}

SFXQuadFrames SFXQuadFramesFromCurve(float value, u32 frameCount)
{
    const u32 count = std::max(frameCount, 1u);
    SFXQuadFrames frames;
    // Negative and non-finite positions stand on frame 0; huge ones are cut
    // where the conversion stays defined.
    const float clamped = value > 0.0f ? std::min(value, 4294967040.0f) : 0.0f;
    // With 4 frames, 5.25 gives current 1, next 2, blend 0.25; 3.5 wraps to next 0.
    const u32 whole = static_cast<u32>(clamped);
    frames.blend = clamped - static_cast<float>(whole);
    frames.current = whole % count;
    frames.next = (frames.current + 1) % count;
    return frames;
}

u32 SFXQuadPickOtherFrame(u32 current, u32 frameCount, MultiplyWithCarryRandom& random)
{
    if (frameCount < 2)
        return 0;
    // Draws from one value fewer and steps over the current frame: of 4 frames with current 1,
    // draws 0, 1, 2 become 0, 2, 3.
    const u32 r = random.Next() % (frameCount - 1);
    return r >= current ? r + 1 : r;
}

void SFXQuadStepRandomFrames(SFXQuadFrames& frames, float& timer, float dt, float timeout, u32 frameCount,
                             MultiplyWithCarryRandom& random)
{
    if (frameCount < 2)
    {
        frames = SFXQuadFrames{};
        return;
    }
    timer -= dt;
    if (timer >= 0.0f)
    {
        frames.blend = timeout > 0.0f ? 1.0f - timer / timeout : 0.0f;
        return;
    }
    // The old target becomes current, so the picture doesn't jump. A long dt still advances a
    // single pair, as the overshoot is dropped.
    frames.current = frames.next % frameCount;
    frames.next = SFXQuadPickOtherFrame(frames.current, frameCount, random);
    frames.blend = 0.0f;
    timer = timeout;
}

SFXQuadAlphaTest SFXQuadAlphaTestFor(u32 mode, float reference)
{
    SFXQuadAlphaTest test;
    if (mode == 0)
        return test;
    test.sign = mode == 1 ? 1.0f : -1.0f;
    test.term = -test.sign * reference;
    return test;
}

SFXLensFlarePlacement SFXPlaceLensFlare(float projectedX, float projectedY, float flareDistance)
{
    SFXLensFlarePlacement placement;
    const float h = std::max(std::fabs(projectedX), std::fabs(projectedY));
    float fade = 1.0f;
    // Distance 1 mirrors the source through the centre, 0 sits on it. Fade peaks for h from 0.4 to
    // 0.6: 0.8 gives 0.5, 0.2 gives 0.8.
    if (flareDistance > -0.99f && flareDistance <= 1.0f)
    {
        placement.x = -projectedX * flareDistance;
        placement.y = -projectedY * flareDistance;
        if (h > 0.6f)
            fade = (1.0f - h) * 2.5f;
        else if (h < 0.4f)
            fade = h + 0.6f;
    }
    else
    {
        placement.x = projectedX;
        placement.y = projectedY;
        if (h > 0.9f)
            fade = (1.0f - h) * 10.0f;
    }
    placement.fade = std::clamp(fade, 0.0f, 1.0f);
    return placement;
}
