#pragma once
#include "platform/Types.h"

struct RandomState;

// One-dimensional value noise with octaves: an integer hash mapped to -1 .. 1,
// smoothed with its two neighbours, interpolated linearly between integers
// and summed over octaves of doubling frequency and falling amplitude.
//
// The noise functions are pure functions of their argument and of the
// configuration below, callable from any thread. Integer arguments wrap
// around (unsigned 32-bit arithmetic), so n - 1 of 0 is 0xFFFFFFFF. The seed
// is kept for the record but the functions do not read it: the sequence is
// the same in every run.
class Noise1D
{
public:
    static constexpr float kDefaultFrequency = 1.0f;
    static constexpr float kDefaultAmplitude = 1.0f;
    static constexpr float kDefaultPersistence = 0.5f;
    static constexpr u32 kDefaultOctaves = 8;
    static constexpr float kDefaultScale = 0.03125f;

    constexpr Noise1D() = default;

    // The hashed value of one integer, in -1 .. 1.
    float Noise(u32 n) const;
    // Noise(n) / 2 + Noise(n - 1) / 4 + Noise(n + 1) / 4.
    float SmoothedNoise(u32 n) const;
    // Linear blend of the smoothed values of the two integers around x. The
    // integer part truncates towards zero (not the floor), so a negative x
    // blends SmoothedNoise(i) and SmoothedNoise(i + 1) with a negative weight.
    float InterpolatedNoise(float x) const;
    // Sum over the octaves of the interpolated noise at frequency * x * scale,
    // the frequency doubling and the amplitude multiplied by the persistence
    // from one octave to the next. 0 when there are no octaves.
    float OctaveNoise(float x) const;

    // The start-up seeding step: advances words 1 and 2 of `state` once in
    // place by their multiply-with-carry steps (36969 and 18000) and sets the
    // seed from the two new words. `state` must already be seeded.
    void SeedFrom(RandomState& state);

    u32 GetSeed() const { return m_seed; }
    float GetFrequency() const { return m_frequency; }
    float GetAmplitude() const { return m_amplitude; }
    float GetPersistence() const { return m_persistence; }
    u32 GetOctaves() const { return m_octaves; }
    float GetScale() const { return m_scale; }

    // Configuration; set up before the generator is shared between threads.
    void SetFrequency(float frequency) { m_frequency = frequency; }
    void SetAmplitude(float amplitude) { m_amplitude = amplitude; }
    void SetPersistence(float persistence) { m_persistence = persistence; }
    void SetOctaves(u32 octaves) { m_octaves = octaves; }
    void SetScale(float scale) { m_scale = scale; }

private:
    u32 m_seed = 0;
    float m_frequency = kDefaultFrequency;
    float m_amplitude = kDefaultAmplitude;
    float m_persistence = kDefaultPersistence;
    u32 m_octaves = kDefaultOctaves;
    float m_scale = kDefaultScale;
};

// The game's generator. Constant-initialised with the defaults above, so it
// is usable from any static initialiser; the start-up code seeds it once from
// the shell's random state and never changes it afterwards.
extern Noise1D g_noise1D;
