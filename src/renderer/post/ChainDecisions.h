#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The choices the post-processing chain makes before it draws: which chain
// runs, which optional passes follow tone mapping, the tone-mapping variant,
// the RGB shift amount and the render-phase arguments of every pass. Pure
// functions of the frame's inputs, so that the rules are checked without a
// device.

// The chain for this frame: the reduced one on a simplified device or in
// visualisation mode 1, else the full one.
bool UsesReducedChain(bool simplifiedDevice, u32 visualisationMode);

// Below this quality level the chain draws in its low-spec form and skips
// RGB shift and zoom blur; FXAA needs kFXAAQualityLevel.
constexpr u32 kChainLowSpecBelowQuality = 2;
constexpr u32 kFXAAQualityLevel = 3;
// Magnitudes at or below these leave their pass out.
constexpr float kRGBShiftThreshold = 0.01f;
constexpr float kZoomBlurThreshold = 0.0001f;
constexpr float kLocalContrastThreshold = 0.0001f;
// The RGB shift table spans this many seconds of engine time, repeating.
constexpr float kRGBShiftPeriod = 5.0f;

// The RGB shift table's value at `engineSeconds`: the table's 64 samples
// (63 intervals) span kRGBShiftPeriod seconds, read with linear
// interpolation. Negative or non-finite times read as time 0.
float SampleRGBShiftTable(const float* table, float engineSeconds);

// What the full chain is told about the frame.
struct FullChainInputs
{
    // Render task 23's bits (kPostFlag*).
    u32 flags = 0;
    // The device settings' outline switch.
    bool outlinesEnabled = false;
    // The outline grid's present bits: non-zero when anything is outlined.
    u32 outlineGridPresentBits = 0;
    bool deviceAllowsFXAA = true;
    // The scene's "FXAA enabled".
    bool sceneFXAAEnabled = false;
    u32 qualityLevel = 0;
    // The scene's RGB shift table (64 samples) and the engine time.
    const float* rgbShiftTable = nullptr;
    float engineSeconds = 0.0f;
    // The renderer's camera value (render task 28), added to the RGB shift.
    float cameraValue = 0.0f;
    float zoomBlurStrength = 0.0f;
    float imageLocalContrast = 1.0f;
};

// The full chain's decisions.
struct FullChainDecisions
{
    bool effects = false;
    bool outlineComposite = false;
    bool fxaa = false;
    bool rgbShift = false;
    // The RGB shift amount (table value plus the camera value).
    float rgbShiftAmount = 0.0f;
    bool zoomBlur = false;
    // The passes drawn after the scene: tone mapping, FXAA, RGB shift and
    // two zoom-blur passes, as decided.
    u32 passCount = 1;
    // Bits kToneMapVariant*: the tone-mapping entry is 16 + this.
    u32 toneMapVariant = 0;
    // Quality below kChainLowSpecBelowQuality with effects on: the low-spec
    // multipliers apply to contrast and saturation.
    bool lowSpec = false;
};

FullChainDecisions DecideFullChain(const FullChainInputs& inputs);

// The passes of the full chain after the glow, each with its render phase
// and the phase's argument (the passes left including this one; 0 or 1
// makes the pass write the back buffer).
enum ChainPassKind : u32
{
    kChainPassToneMap = 0,
    kChainPassFXAA = 1,
    kChainPassRGBShift = 2,
    kChainPassZoomBlur = 3,
};

struct ChainPassStep
{
    u32 kind = kChainPassToneMap;
    u32 phase = 4;
    u32 argument = 1;
};

struct ChainPassPlan
{
    static constexpr u32 kMaxSteps = 5;
    ChainPassStep steps[kMaxSteps];
    u32 count = 0;
};

ChainPassPlan PlanFullChainPasses(const FullChainDecisions& decisions);

// What the reduced chain is told about the frame.
struct ReducedChainInputs
{
    u32 flags = 0;
    float zoomBlurStrength = 0.0f;
    // The renderer's camera value (render task 28).
    float cameraValue = 0.0f;
    Vector glowColour{};
    // The game delegate's answer to whether it wants the glow (asked only
    // when the glow colour has no positive channel).
    bool delegateWantsGlow = false;
};

struct ReducedChainDecisions
{
    bool effects = false;
    bool glow = false;
    // Bits kMobileVariant*: the entry is 32 + this.
    u32 variant = 0;
    // The vertical RGB shift in picture heights (camera value / 1080) with
    // the RGB shift variant, else 0.
    float rgbShift = 0.0f;
};

// The reduced chain draws the glow when its colour has a positive channel
// (the delegate is asked otherwise).
bool HasGlowColour(const Vector& glowColour);

ReducedChainDecisions DecideReducedChain(const ReducedChainInputs& inputs);
