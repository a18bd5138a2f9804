// The post-processing chain's decisions: which chain and tone-mapping entry
// a frame uses, which optional passes follow with which phase arguments,
// the RGB shift's table reading and threshold, and the reduced chain's
// variant.
#include "renderer/post/ChainDecisions.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/post/PostShaderEntries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace chaindecisionstest
{
// Stands in for an entry number when no draw happens, so "nothing drawn" can be compared in the
// same column as real entries.
constexpr u32 kNothingDrawn = ~0u;
constexpr u32 kFSE = kPostFlagFullScreenEffects;
constexpr u32 kFSEAndFXAA = kPostFlagFullScreenEffects | kPostFlagFXAA;

// A table of zeros takes the time-based colour shift out of a case, leaving the camera value as
// the only source of one.
const float kZeroShift[64] = {};

// Rows fill this struct by position, so a field added in the middle shifts every value after it in
// the case table.
struct FrameCase
{
    const char* name;
    u32 flags;
    u32 quality;
    bool sceneFXAA;
    float localContrast;
    u32 visualisationMode;
    bool simplifiedDevice;
    // The tone-mapping entry drawn (kNothingDrawn: none) and the passes.
    u32 entry;
    u32 passes;
};

// The entry a frame's tone mapping draws with, as the chain chooses it.
u32 ChosenEntry(const FrameCase& frame, u32& passes)
{
    // Preset for the reduced chain, which never writes it here. That is why its rows expect 1
    // pass, even the row that draws nothing.
    passes = 1;
    // Only the device and the visualisation mode pick the chain; the flags and the quality level
    // play no part in it.
    if (UsesReducedChain(frame.simplifiedDevice, frame.visualisationMode))
    {
        ReducedChainInputs inputs;
        // The flags are all that is handed over, so a row's quality, FXAA and local contrast
        // cannot affect a reduced chain result.
        inputs.flags = frame.flags;
        const ReducedChainDecisions decisions = DecideReducedChain(inputs);
        return decisions.effects ? kPostEntryMobileFirst + decisions.variant : kNothingDrawn;
    }
    FullChainInputs inputs;
    inputs.flags = frame.flags;
    inputs.qualityLevel = frame.quality;
    inputs.sceneFXAAEnabled = frame.sceneFXAA;
    inputs.imageLocalContrast = frame.localContrast;
    inputs.rgbShiftTable = kZeroShift;
    const FullChainDecisions decisions = DecideFullChain(inputs);
    passes = decisions.passCount;
    // The variant is a sum of bits on top of 16: 1 for effects, 2 for local contrast, 4 for low
    // spec, 8 for FXAA. Local contrast with FXAA is 16 + 1 + 2 + 8 = 27.
    return kPostEntryStandardFirst + decisions.toneMapVariant;
}

TEST(ChainDecisions, TheFrameChoosesItsChainAndToneMappingEntry)
{
    // Most neighbouring rows isolate one condition. The first row asks for local contrast 1.5 yet
    // expects the plain 16, because that bit also needs the effects flag. Contrast counts by its
    // distance from 1, so 0.5 sets the bit while 1.00005 does not.
    const FrameCase cases[] = {
        {"effects off: plain variant", 0, 3, true, 1.5f, 0, false, 16, 1},
        {"effects on", kFSE, 3, false, 1.0f, 0, false, 17, 1},
        {"FXAA at quality 3: luma in alpha", kFSEAndFXAA, 3, true, 1.0f, 0, false, 25, 2},
        {"FXAA needs quality 3", kFSEAndFXAA, 2, true, 1.0f, 0, false, 17, 1},
        {"FXAA needs the game's switch", kFSE, 4, true, 1.0f, 0, false, 17, 1},
        {"FXAA needs the scene's switch", kFSEAndFXAA, 4, false, 1.0f, 0, false, 17, 1},
        {"local contrast with FXAA", kFSEAndFXAA, 3, true, 1.5f, 0, false, 27, 2},
        {"local contrast exactly 1", kFSE, 3, false, 1.0f, 0, false, 17, 1},
        {"local contrast within its threshold", kFSE, 3, false, 1.00005f, 0, false, 17, 1},
        {"local contrast below 1", kFSE, 3, false, 0.5f, 0, false, 19, 1},
        {"quality 1: low spec, no FXAA", kFSEAndFXAA, 1, true, 1.5f, 0, false, 23, 1},
        {"quality 0: low spec", kFSE, 0, false, 1.0f, 0, false, 21, 1},
        {"visualisation mode 1: reduced chain", kFSE, 3, true, 1.5f, 1, false, 33, 1},
        {"visualisation mode 1 without effects: nothing", 0, 3, true, 1.0f, 1, false, kNothingDrawn, 1},
        {"simplified device: reduced chain", kFSEAndFXAA, 4, true, 1.0f, 0, true, 33, 1},
        {"visualisation mode 2 keeps the full chain", kFSE, 3, false, 1.0f, 2, false, 17, 1},
    };
    for (const FrameCase& frame : cases)
    {
        SCOPED_TRACE(frame.name);
        u32 passes = 0;
        // This call also fills in passes, so it has to come before the check of the count.
        EXPECT_EQ(ChosenEntry(frame, passes), frame.entry);
        EXPECT_EQ(passes, frame.passes);
    }
}

// One inputs object is carried through the steps, each changing a little of what the last one
// left. Reordering them changes what is tested.
TEST(ChainDecisions, OptionalPassesFollowQualityThresholdsAndTheOutlineGrid)
{
    FullChainInputs inputs;
    inputs.flags = kFSE;
    inputs.qualityLevel = 2;
    inputs.rgbShiftTable = kZeroShift;

    inputs.zoomBlurStrength = 0.0001f; // not above the threshold
    EXPECT_FALSE(DecideFullChain(inputs).zoomBlur);
    inputs.zoomBlurStrength = 0.0002f;
    FullChainDecisions decisions = DecideFullChain(inputs);
    EXPECT_TRUE(decisions.zoomBlur);
    // Tone mapping plus zoom blur, which takes two passes: 1 + 2 = 3.
    EXPECT_EQ(decisions.passCount, 3u);
    // The strength stays at the value that just passed, so the quality level alone turns the blur
    // off.
    inputs.qualityLevel = 1;
    EXPECT_FALSE(DecideFullChain(inputs).zoomBlur);

    // The camera value alone shifts the colours.
    inputs.zoomBlurStrength = 0.0f;
    inputs.qualityLevel = 2;
    inputs.cameraValue = 0.02f;
    decisions = DecideFullChain(inputs);
    EXPECT_TRUE(decisions.rgbShift);
    // The amount is the table's 0 plus the camera's 0.02.
    EXPECT_FLOAT_EQ(decisions.rgbShiftAmount, 0.02f);
    inputs.qualityLevel = 1;
    EXPECT_FALSE(DecideFullChain(inputs).rgbShift);

    // Quality is still 1 from the step above, so the checks below also show that the outline
    // composite runs at a level where zoom blur and RGB shift do not.
    inputs.cameraValue = 0.0f;
    inputs.outlinesEnabled = true;
    EXPECT_FALSE(DecideFullChain(inputs).outlineComposite) << "nothing outlined";
    inputs.outlineGridPresentBits = 0x4;
    EXPECT_TRUE(DecideFullChain(inputs).outlineComposite);
    // The grid bits stay set, so this shows the switch is needed as well as the bits.
    inputs.outlinesEnabled = false;
    EXPECT_FALSE(DecideFullChain(inputs).outlineComposite);

    // Without the effects bit nothing optional runs whatever else is asked.
    inputs = FullChainInputs();
    inputs.flags = kPostFlagFXAA;
    inputs.qualityLevel = 4;
    inputs.sceneFXAAEnabled = true;
    inputs.outlinesEnabled = true;
    inputs.outlineGridPresentBits = 1;
    inputs.cameraValue = 1.0f;
    inputs.zoomBlurStrength = 1.0f;
    decisions = DecideFullChain(inputs);
    EXPECT_FALSE(decisions.outlineComposite || decisions.fxaa || decisions.rgbShift || decisions.zoomBlur);
    // Tone mapping itself still runs, with variant 0, which is entry 16 in the table of the first
    // test.
    EXPECT_EQ(decisions.passCount, 1u);
    EXPECT_EQ(decisions.toneMapVariant, 0u);
}

TEST(ChainDecisions, PassesCountDownToTheBackBuffer)
{
    struct PlanCase
    {
        const char* name;
        bool fxaa, rgbShift, zoomBlur;
        // The last number of each step is how many passes remain, itself included. It starts at
        // the pass count and reaches 1 on the final step, as in 5, 4, 3, 2, 1 for "everything".
        std::vector<ChainPassStep> steps;
    };
    const PlanCase cases[] = {
        {"tone mapping alone", false, false, false, {{kChainPassToneMap, 4, 1}}},
        {"FXAA", true, false, false, {{kChainPassToneMap, 4, 2}, {kChainPassFXAA, 5, 1}}},
        {"RGB shift", false, true, false, {{kChainPassToneMap, 4, 2}, {kChainPassRGBShift, 5, 1}}},
        {"zoom blur",
         false,
         false,
         true,
         {{kChainPassToneMap, 4, 3}, {kChainPassZoomBlur, 5, 2}, {kChainPassZoomBlur, 5, 1}}},
        {"everything",
         true,
         true,
         true,
         {{kChainPassToneMap, 4, 5},
          {kChainPassFXAA, 5, 4},
          {kChainPassRGBShift, 5, 3},
          {kChainPassZoomBlur, 5, 2},
          {kChainPassZoomBlur, 5, 1}}},
    };
    for (const PlanCase& planCase : cases)
    {
        SCOPED_TRACE(planCase.name);
        // The decisions are filled in by hand instead of coming from DecideFullChain, so the plan
        // is tested apart from the thresholds.
        FullChainDecisions decisions;
        decisions.effects = true;
        decisions.fxaa = planCase.fxaa;
        decisions.rgbShift = planCase.rgbShift;
        decisions.zoomBlur = planCase.zoomBlur;
        // Must agree with the switches above, zoom blur counting twice: all three on give 1 + 1 +
        // 1 + 2 = 5.
        decisions.passCount =
            1 + (planCase.fxaa ? 1 : 0) + (planCase.rgbShift ? 1 : 0) + (planCase.zoomBlur ? 2 : 0);
        const ChainPassPlan plan = PlanFullChainPasses(decisions);
        // An ASSERT, since the loop below indexes the expected steps up to plan.count and a longer
        // plan would read past their end.
        ASSERT_EQ(plan.count, planCase.steps.size());
        for (u32 i = 0; i < plan.count; ++i)
        {
            EXPECT_EQ(plan.steps[i].kind, planCase.steps[i].kind) << "step " << i;
            EXPECT_EQ(plan.steps[i].phase, planCase.steps[i].phase) << "step " << i;
            EXPECT_EQ(plan.steps[i].argument, planCase.steps[i].argument) << "step " << i;
        }
    }
}

TEST(ChainDecisions, TheRGBShiftTableIsReadOverFiveRepeatingSeconds)
{
    // A ramp of 0.01 per sample: linear reading gives 0.126 per second.
    float ramp[64];
    for (u32 i = 0; i < 64; ++i)
        ramp[i] = 0.01f * static_cast<float>(i);
    struct TimeCase
    {
        float seconds;
        float expected;
    };
    // The 64 samples span five seconds in 63 intervals, 12.6 per second. At 2.5 s the position is
    // 31.5, halfway between 0.31 and 0.32, hence 0.315. NaN reads as 0.
    const TimeCase times[] = {
        {0.0f, 0.0f},
        {1.0f, 0.126f},
        {2.5f, 0.315f},
        {6.0f, 0.126f},      // repeats every five seconds
        {-1.0f, 0.504f},     // before the start: four seconds in
        {4.9999995f, 0.63f}, // the last interval, not past the table
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const TimeCase& time : times)
        EXPECT_NEAR(SampleRGBShiftTable(ramp, time.seconds), time.expected, 1e-4f) << "at " << time.seconds;

    // Between two samples of a step the value is interpolated, not held.
    float step[64] = {};
    for (u32 i = 32; i < 64; ++i)
        step[i] = 1.0f;
    // The time that lands on position 31.5, midway between the last 0 at sample 31 and the first 1
    // at sample 32. Holding a sample would give 0 or 1 instead of 0.5.
    const float halfway = 31.5f / 12.6f;
    EXPECT_NEAR(SampleRGBShiftTable(step, halfway), 0.5f, 1e-3f);
    // A missing table is accepted and counts as no shift.
    EXPECT_EQ(SampleRGBShiftTable(nullptr, 1.0f), 0.0f);
}

TEST(ChainDecisions, AnRGBShiftOfExactlyTheThresholdIsLeftOut)
{
    struct ShiftCase
    {
        float tableValue;
        float cameraValue;
        bool shifted;
    };
    // The sum of table and camera value is compared by magnitude: 0.005 + 0.0051 passes although
    // neither would alone, and 0.02 - 0.02 cancels out.
    const ShiftCase cases[] = {
        {0.01f, 0.0f, false},   {-0.01f, 0.0f, false},   {0.0101f, 0.0f, true},
        {-0.0101f, 0.0f, true}, {0.005f, 0.0051f, true}, {0.02f, -0.02f, false},
    };
    for (const ShiftCase& shift : cases)
    {
        // Every sample holds the same value, so the engine time set below does not decide the
        // result. The table is local to this iteration and must outlive the DecideFullChain call
        // that reads it through inputs.
        float table[64];
        for (float& value : table)
            value = shift.tableValue;
        FullChainInputs inputs;
        inputs.flags = kFSE;
        inputs.qualityLevel = 3;
        inputs.rgbShiftTable = table;
        inputs.engineSeconds = 1.7f;
        inputs.cameraValue = shift.cameraValue;
        EXPECT_EQ(DecideFullChain(inputs).rgbShift, shift.shifted)
            << shift.tableValue << " + " << shift.cameraValue;
    }
}

TEST(ChainDecisions, TheReducedChainPicksItsVariantShiftAndGlow)
{
    struct ReducedCase
    {
        const char* name;
        float zoom;
        float cameraValue;
        Vector glow;
        bool delegateWantsGlow;
        u32 entry;
        float shift;
        bool glowDrawn;
    };
    // Alpha is 1 here and 0 in the glow colour row, so alpha alone must not switch the glow on.
    const Vector black(0.0f, 0.0f, 0.0f, 1.0f);
    // Zoom blur adds 2 to the entry and RGB shift adds 4, so both give 33 + 2 + 4 = 39; the glow
    // leaves the entry alone. The shift is the camera value divided by 1080, so -540 becomes -0.5.
    const ReducedCase cases[] = {
        {"zoom at its threshold, no shift", 0.0001f, 0.0f, black, false, 33, 0.0f, false},
        {"zoom blur", 0.01f, 0.0f, black, false, 35, 0.0f, false},
        {"RGB shift from the camera value", 0.0f, 1080.0f, black, false, 37, 1.0f, false},
        {"both", 0.5f, -540.0f, black, false, 39, -0.5f, false},
        {"a glow colour", 0.0f, 0.0f, Vector(0.0f, 0.2f, 0.0f, 0.0f), false, 33, 0.0f, true},
        {"the game asks for the glow", 0.0f, 0.0f, black, true, 33, 0.0f, true},
    };
    for (const ReducedCase& reduced : cases)
    {
        SCOPED_TRACE(reduced.name);
        ReducedChainInputs inputs;
        // Without this flag the reduced chain draws nothing, as the first test shows, and the
        // entries below would mean nothing.
        inputs.flags = kFSE;
        inputs.zoomBlurStrength = reduced.zoom;
        inputs.cameraValue = reduced.cameraValue;
        inputs.glowColour = reduced.glow;
        inputs.delegateWantsGlow = reduced.delegateWantsGlow;
        const ReducedChainDecisions decisions = DecideReducedChain(inputs);
        EXPECT_EQ(kPostEntryMobileFirst + decisions.variant, reduced.entry);
        EXPECT_NEAR(decisions.rgbShift, reduced.shift, 1e-6f);
        EXPECT_EQ(decisions.glow, reduced.glowDrawn);
    }
}
} // namespace chaindecisionstest
