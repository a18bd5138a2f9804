#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

#include <atomic>

// The arithmetic of the textured quad element, kept apart from drawing so that
// it can be checked on its own: flip-book frames, random frames, the alpha
// test's constants and the lens flare's placement and fade.

// Marsaglia's multiply-with-carry generator: two 16-bit lag halves, one
// 32-bit value per step. The states are atomics read and written relaxed: the
// main thread (element Init) and the render thread (element Update) share the
// one generator, and an interleaving only changes which random value either
// gets.
class MultiplyWithCarryRandom
{
public:
    // Seeded from the monotonic clock.
    MultiplyWithCarryRandom();
    explicit MultiplyWithCarryRandom(u32 z, u32 w) { Seed(z, w); }

    void Seed(u32 z, u32 w);
    u32 Next();

private:
    std::atomic<u32> m_z{0};
    std::atomic<u32> m_w{0};
};

// The generator every quad element draws its random frames from.
MultiplyWithCarryRandom& GetSFXQuadRandom();

// Where a quad's flip-book stands: the frame shown, the frame it blends
// towards and how far (0 to 1).
struct SFXQuadFrames
{
    u32 current = 0;
    u32 next = 0;
    float blend = 0.0f;
};

// Frames from the frame curve's value: the integer part picks the frame
// (wrapped by the count), the fraction blends towards the following one. A
// negative value counts as frame 0; a count of 0 as 1.
SFXQuadFrames SFXQuadFramesFromCurve(float value, u32 frameCount);

// A random frame other than `current` among `frameCount` (2 or more).
u32 SFXQuadPickOtherFrame(u32 current, u32 frameCount, MultiplyWithCarryRandom& random);

// One step of random frames: `timer` counts down by `dt`; while it stays at
// or above 0 the blend is 1 - timer / timeout; when it falls below, the next
// frame becomes current, a new next frame is picked, the blend is 0 and the
// timer restarts at `timeout`. With fewer than two frames everything stays at
// frame 0.
void SFXQuadStepRandomFrames(SFXQuadFrames& frames, float& timer, float dt, float timeout, u32 frameCount,
                             MultiplyWithCarryRandom& random);

// The alpha test's multiply and offset: a pixel survives where
// alpha * sign + term > 0. Mode 0 (none) passes everything (sign 0, term 1);
// 1 (greater) keeps alpha above the reference, 2 (less) below it.
struct SFXQuadAlphaTest
{
    float sign = 0.0f;
    float term = 1.0f;
};
SFXQuadAlphaTest SFXQuadAlphaTestFor(u32 mode, float reference);

// A lens flare placed in clip space from its source's projected position
// (x and y after the divide by w) and the flare distance: near the line
// through the screen centre for distances in (-0.99, 1], at the source
// otherwise. `fade` (0 to 1) multiplies the flare's alpha.
struct SFXLensFlarePlacement
{
    float x = 0.0f;
    float y = 0.0f;
    float fade = 1.0f;
};
SFXLensFlarePlacement SFXPlaceLensFlare(float projectedX, float projectedY, float flareDistance);
