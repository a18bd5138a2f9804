#pragma once
#include "core/containers/RandomState.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"

#include <cstdio>

// Engine-wide constants and states that exist before the program entry runs.

// Three rows of an affine transform (the fourth column implied).
struct Transform3x4
{
    Vector rows[3];
};

inline constexpr float kLargestFloat = 3.4028235e38f;

// The start value of every bounds accumulation: any point replaces it.
inline constexpr BoundingBox4 kEmptyBoundingBox4{
    Vector(kLargestFloat, kLargestFloat, kLargestFloat, kLargestFloat),
    Vector(-kLargestFloat, -kLargestFloat, -kLargestFloat, -kLargestFloat)};
inline constexpr BoundingBox4 kAllSpaceBoundingBox4{
    Vector(-kLargestFloat, -kLargestFloat, -kLargestFloat, -kLargestFloat),
    Vector(kLargestFloat, kLargestFloat, kLargestFloat, kLargestFloat)};
inline constexpr BoundingBox4 kUnitBoundingBox4{Vector(-1.0f, -1.0f, -1.0f, 1.0f),
                                                Vector(1.0f, 1.0f, 1.0f, 1.0f)};
inline constexpr BoundingBox4 kZeroBoundingBox4{Vector(0.0f, 0.0f, 0.0f, 0.0f),
                                                Vector(0.0f, 0.0f, 0.0f, 0.0f)};

inline constexpr Transform3x4 kIdentityTransform3x4{
    {Vector(1.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 1.0f, 0.0f)}};
inline constexpr Transform3x4 kZeroTransform3x4{
    {Vector(0.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 0.0f, 0.0f)}};

// The shell's random state: seeded from five clock readings before the
// program entry, after which the value-noise generator takes its seed from
// it (advancing words 1 and 2 once). Main thread.
RandomState& GetStartupRandomState();

// The start-up log ("init.txt" in console modes): closed until the program
// entry opens it. Main thread.
class StartupLog
{
public:
    StartupLog() = default;
    ~StartupLog() { Close(); }
    StartupLog(const StartupLog&) = delete;
    StartupLog& operator=(const StartupLog&) = delete;

    // `path` is a host path; the file is created anew. False when it cannot be.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    // Appends the text and a line feed; nothing while closed.
    void WriteLine(const char* text);

private:
    std::FILE* m_file = nullptr;
};

extern StartupLog g_startupLog;
