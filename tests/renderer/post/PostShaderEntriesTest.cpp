// The post-processing shader table: every entry's family, options, blend
// mode, vertex layout and set, with the project's settings at their
// defaults, with glow clamping off and with named families.
#include "renderer/post/PostShaderEntries.h"

#include <gtest/gtest.h>

#include <string>

namespace postentries
{
// Compares DescribePostShaderEntry with hand-written rows that hold the full expected description
// of an entry. The default test reads the rows as they stand; the clamping test reuses them and
// cuts the clamp word from the expected options, so an edit to a row's options moves both tests.
// The named-family and past-the-end tests keep their own settings and expectations. No test shares
// mutable state with another, so they can run in any order.
struct ExpectedEntry
{
    u32 entry;
    const char* debugName;
    const char* family;
    // The comparison is exact, so word order and the space after the last word both matter. In
    // rows 16-31 the offset from 16 acts as bits: 1 ENABLED, 2 LOCAL_CONTRAST, 4 LOW_SPEC_MODE, 8
    // LUM_IN_ALPHA. Row 27 is offset 11 = 8 + 2 + 1, hence ENABLED LOCAL_CONTRAST LUM_IN_ALPHA.
    // With bit 1 clear the other bits add no word, so the even rows hold the clamp word alone.
    const char* options;
    u32 blendMode;
    u32 declaration;
    bool lowEnd;
};

// Entries 9 to 15 expect the position-only layout; the others expect position and texture
// coordinates.
constexpr u32 kPT = kPostDeclarationPositionTexture;
constexpr u32 kP = kPostDeclarationPosition;

// Glow clamping on (the default), no project names.
const ExpectedEntry kDefaultTable[] = {
    {0, "PostprocessGaussBlur", "GaussBlur", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {1, "PostprocessGlowSource", "GlowSource", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {2, "PostprocessZoomBlur", "ZoomBlur", "", 0, kPT, false},
    {3, "PostprocessFXAA", "FXAA", "", 0, kPT, false},
    {4, "PostprocessRGBShift", "RGBShift", "", 0, kPT, false},
    {5, "PostprocessSSAOPrepare", "SSAOPrepare", "", 0, kPT, false},
    {6, "PostprocessSSAOPrepare", "SSAOPrepare", "USE_NORMAL_MAPS ", 0, kPT, false},
    {7, "PostprocessSSAOBlur", "SSAOBlur", "", 0, kPT, false},
    {8, "PostprocessSSAOBlur", "SSAOBlur", "FINAL_PASS ", 6, kPT, false},
    {9, "PostprocessDilate", "Dilate", "", 0, kP, false},
    {10, "PostprocessDilate", "Dilate", "MOBILEVIS ", 0, kP, true},
    {11, "PostprocessOutlines", "PostprocessOutlines", "", 2, kP, false},
    {12, "PostprocessOutlines", "PostprocessOutlines", "LUM_IN_ALPHA ", 2, kP, false},
    {13, "PostprocessOutlines", "PostprocessOutlines", "LOW_SPEC_MODE ", 2, kP, false},
    {14, "PostprocessOutlines", "PostprocessOutlines", "LOW_SPEC_MODE LUM_IN_ALPHA ", 2, kP, false},
    {15, "MobilePostprocessOutlines", "MobilePostprocessOutlines", "", 2, kP, true},
    {16, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {17, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ENABLED ", 0, kPT, false},
    {18, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {19, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ENABLED LOCAL_CONTRAST ", 0, kPT, false},
    {20, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {21, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ENABLED LOW_SPEC_MODE ", 0, kPT, false},
    {22, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {23, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ENABLED LOCAL_CONTRAST LOW_SPEC_MODE ", 0,
     kPT, false},
    {24, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {25, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ENABLED LUM_IN_ALPHA ", 0, kPT, false},
    {26, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {27, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ENABLED LOCAL_CONTRAST LUM_IN_ALPHA ", 0, kPT,
     false},
    {28, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {29, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ENABLED LOW_SPEC_MODE LUM_IN_ALPHA ", 0, kPT,
     false},
    {30, "PostprocessStandard", "Postprocess", "GLOW_BLUR_CLAMP ", 0, kPT, false},
    {31, "PostprocessStandard", "Postprocess",
     "GLOW_BLUR_CLAMP ENABLED LOCAL_CONTRAST LOW_SPEC_MODE LUM_IN_ALPHA ", 0, kPT, false},
    {32, "MobilePostprocess", "MobilePostprocess", "GLOW_BLUR_CLAMP ", 0, kPT, true},
    {33, "MobilePostprocess", "MobilePostprocess", "GLOW_BLUR_CLAMP ENABLED ", 0, kPT, true},
    {34, "MobilePostprocess", "MobilePostprocess", "GLOW_BLUR_CLAMP ", 0, kPT, true},
    {35, "MobilePostprocess", "MobilePostprocess", "GLOW_BLUR_CLAMP ENABLED ZOOM_BLUR ", 0, kPT, true},
    {36, "MobilePostprocess", "MobilePostprocess", "GLOW_BLUR_CLAMP ", 0, kPT, true},
    {37, "MobilePostprocess", "MobilePostprocess", "GLOW_BLUR_CLAMP ENABLED RGB_SHIFT ", 0, kPT, true},
    {38, "MobilePostprocess", "MobilePostprocess", "GLOW_BLUR_CLAMP ", 0, kPT, true},
    {39, "MobilePostprocess", "MobilePostprocess", "GLOW_BLUR_CLAMP ENABLED ZOOM_BLUR RGB_SHIFT ", 0, kPT,
     true},
};
// A new entry without a row stops the build here. The check compares counts alone: a repeated or
// skipped entry number with the right total would still compile.
static_assert(sizeof(kDefaultTable) / sizeof(kDefaultTable[0]) == kPostShaderEntryCount);

TEST(PostShaderEntriesTest, TheDefaultTableNamesEveryEntry)
{
    // The rows rely on the default-constructed settings having glow clamping on and no project
    // names.
    const PostShaderTableSettings settings;
    for (const ExpectedEntry& expected : kDefaultTable)
    {
        // The checks below sit on the same lines for every row, so the trace is what tells which
        // entry failed.
        SCOPED_TRACE(expected.entry);
        const PostShaderEntryDescription d = DescribePostShaderEntry(expected.entry, settings);
        // Compares the characters; EXPECT_EQ on two char pointers would compare their addresses.
        EXPECT_STREQ(d.debugName, expected.debugName);
        EXPECT_EQ(d.family, expected.family);
        EXPECT_EQ(d.options, expected.options);
        EXPECT_EQ(d.blendMode, expected.blendMode);
        EXPECT_EQ(d.declaration, expected.declaration);
        EXPECT_EQ(d.lowEnd, expected.lowEnd);
    }
}

// Without glow clamping only entries 0, 1 and 16-39 change, each by losing
// its leading clamp word.
TEST(PostShaderEntriesTest, GlowClampingOffDropsOnlyTheClampWord)
{
    PostShaderTableSettings off;
    off.glowClamping = false;
    // The trailing space is part of the word: erasing it too turns "GLOW_BLUR_CLAMP ENABLED " into
    // "ENABLED " with no space left in front.
    const std::string clamp = "GLOW_BLUR_CLAMP ";
    for (const ExpectedEntry& expected : kDefaultTable)
    {
        SCOPED_TRACE(expected.entry);
        std::string options = expected.options;
        // Worked out from the entry number and not from the row's text, so a row with the word
        // missing or misplaced is caught by the next check.
        const bool clamped =
            expected.entry <= kPostEntryGlowSource || expected.entry >= kPostEntryStandardFirst;
        // rfind with position 0 can match at the start only, which makes it a prefix test. It is
        // an ASSERT because the erase below cuts a fixed length and would damage options that lack
        // the word.
        ASSERT_EQ(options.rfind(clamp, 0) == 0, clamped);
        if (clamped)
            options.erase(0, clamp.size());
        const PostShaderEntryDescription d = DescribePostShaderEntry(expected.entry, off);
        EXPECT_EQ(d.options, options);
        // Switching clamping off must leave the choice of family alone.
        EXPECT_EQ(d.family, expected.family);
    }
}

// The project's names: the glow source family with its options after the
// clamp word, the postprocess family for the standard set and, prefixed by
// "Mobile", for the low-end set, or plain on a simplified device.
TEST(PostShaderEntriesTest, ProjectNamesChooseTheGlowAndPostprocessFamilies)
{
    PostShaderTableSettings named;
    named.glowSourceShader = "ShelterGlow";
    // The options are joined on unchanged after the clamp word, so the trailing space comes from
    // this string.
    named.glowSourceShaderOptions = "SOFT WIDE ";
    named.postprocessShader = "ShelterPost";
    struct Case
    {
        u32 entry;
        bool simplified;
        const char* family;
        const char* options;
    };
    // Low-end offsets are bits as well: 1 ENABLED, 2 ZOOM_BLUR, 4 RGB_SHIFT, so offset 5 gives
    // ENABLED RGB_SHIFT. That entry appears twice to show that the simplified flag alone drops the
    // "Mobile" prefix. The blur and outline cases show families that the project names leave
    // untouched.
    const Case cases[] = {
        {kPostEntryGlowSource, false, "ShelterGlow", "GLOW_BLUR_CLAMP SOFT WIDE "},
        {kPostEntryGaussBlur, false, "GaussBlur", "GLOW_BLUR_CLAMP "},
        {kPostEntryStandardFirst + 3, false, "ShelterPost", "GLOW_BLUR_CLAMP ENABLED LOCAL_CONTRAST "},
        {kPostEntryMobileFirst + 5, false, "MobileShelterPost", "GLOW_BLUR_CLAMP ENABLED RGB_SHIFT "},
        {kPostEntryMobileFirst + 5, true, "ShelterPost", "GLOW_BLUR_CLAMP ENABLED RGB_SHIFT "},
        {kPostEntryStandardFirst + 1, true, "ShelterPost", "GLOW_BLUR_CLAMP ENABLED "},
        {kPostEntryMobileOutlines, true, "MobilePostprocessOutlines", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        // The settings object is shared by the cases, so the flag has to be written on every pass
        // or it would keep the previous case's value.
        named.simplifiedPipeline = c.simplified;
        const PostShaderEntryDescription d = DescribePostShaderEntry(c.entry, named);
        EXPECT_EQ(d.family, c.family);
        EXPECT_EQ(d.options, c.options);
    }
    // The default names on a simplified device: the plain postprocess family.
    PostShaderTableSettings simplified;
    simplified.simplifiedPipeline = true;
    EXPECT_EQ(DescribePostShaderEntry(kPostEntryMobileFirst + 1, simplified).family, "Postprocess");
}

TEST(PostShaderEntriesTest, AnEntryPastTheTableNamesNoFamily)
{
    // The entry count is the first number past the last row. An empty family marks it as no entry,
    // which is unambiguous because every row of the table has a family name.
    const PostShaderEntryDescription d =
        DescribePostShaderEntry(kPostShaderEntryCount, PostShaderTableSettings());
    EXPECT_TRUE(d.family.empty());
    EXPECT_TRUE(d.options.empty());
}
} // namespace postentries
