// The post-processing shader table.
#include "renderer/post/PostShaderEntries.h"

namespace
{
constexpr u32 kBlendNone = 0;
constexpr u32 kBlendAdd = 2;
constexpr u32 kBlendMultiplyDestination = 6;

// Each option word carries its own trailing space because words are joined by plain concatenation,
// so a new word added without one would fuse with the next.
const char* const kClampWord = "GLOW_BLUR_CLAMP ";

// The option words of the tone-mapping variants, by bit.
const char* const kStandardVariantWords[] = {"ENABLED ", "LOCAL_CONTRAST ", "LOW_SPEC_MODE ",
                                             "LUM_IN_ALPHA "};
// Three bits give variants 0 to 7, which fill entries 32 to 39 exactly. A fourth word here would
// need eight more entries in the table.
const char* const kMobileVariantWords[] = {"ENABLED ", "ZOOM_BLUR ", "RGB_SHIFT "};

// The words of variant v: none for even v (never selected, and the plain
// variant 0 has none), else one per set bit.
template <u32 N> std::string VariantWords(u32 v, const char* const (&words)[N])
{
    std::string text;
    // Bit 0 is the ENABLED bit, and the other bits count for nothing without it: v = 6 gives an
    // empty string although bits 1 and 2 are set.
    if ((v & 1u) == 0)
        return text;
    // Words come out in ascending bit order, whatever the variant. With the standard words, v = 5
    // (bits 0 and 2) gives "ENABLED LOW_SPEC_MODE ".
    for (u32 bit = 0; bit < N; ++bit)
    {
        if ((v & (1u << bit)) != 0)
            text += words[bit];
    }
    return text;
}

std::string NameOr(const std::string& name, const char* fallback)
{
    return name.empty() ? std::string(fallback) : name;
}
} // namespace

// Entries with a fixed meaning have their own case, while the three numbered ranges are decoded in
// the default branch by subtracting the first entry of the range. Fields a case doesn't set keep
// the defaults of the struct. debugName points at string literals, so it stays valid after the
// settings are gone.
PostShaderEntryDescription DescribePostShaderEntry(u32 entry, const PostShaderTableSettings& settings)
{
    PostShaderEntryDescription d;
    // The clamp word goes to the Gauss blur, the glow source and both tone-mapping ranges; the
    // remaining entries ignore the setting.
    const std::string clamp = settings.glowClamping ? kClampWord : "";
    switch (entry)
    {
    case kPostEntryGaussBlur:
        d.debugName = "PostprocessGaussBlur";
        d.family = "GaussBlur";
        d.options = clamp;
        break;
    case kPostEntryGlowSource:
        d.debugName = "PostprocessGlowSource";
        d.family = NameOr(settings.glowSourceShader, "GlowSource");
        // The project's option text is appended unchanged after the clamp word, so it has to bring
        // its own separating spaces.
        d.options = clamp + settings.glowSourceShaderOptions;
        break;
    case kPostEntryZoomBlur:
        d.debugName = "PostprocessZoomBlur";
        d.family = "ZoomBlur";
        break;
    case kPostEntryFXAA:
        d.debugName = "PostprocessFXAA";
        d.family = "FXAA";
        break;
    case kPostEntryRGBShift:
        d.debugName = "PostprocessRGBShift";
        d.family = "RGBShift";
        break;
    case kPostEntrySSAOPrepare:
    case kPostEntrySSAOPrepareNormalMaps:
        d.debugName = "PostprocessSSAOPrepare";
        d.family = "SSAOPrepare";
        d.options = entry == kPostEntrySSAOPrepareNormalMaps ? "USE_NORMAL_MAPS " : "";
        break;
    case kPostEntrySSAOBlur:
    case kPostEntrySSAOBlurFinal:
        d.debugName = "PostprocessSSAOBlur";
        d.family = "SSAOBlur";
        d.options = entry == kPostEntrySSAOBlurFinal ? "FINAL_PASS " : "";
        // The final pass multiplies the light target by the occlusion.
        d.blendMode = entry == kPostEntrySSAOBlurFinal ? kBlendMultiplyDestination : kBlendNone;
        break;
    case kPostEntryDilate:
    case kPostEntryDilateMobile:
        d.debugName = "PostprocessDilate";
        d.family = "Dilate";
        d.options = entry == kPostEntryDilateMobile ? "MOBILEVIS " : "";
        d.declaration = kPostDeclarationPosition;
        d.lowEnd = entry == kPostEntryDilateMobile;
        break;
    case kPostEntryMobileOutlines:
        d.debugName = "MobilePostprocessOutlines";
        d.family = "MobilePostprocessOutlines";
        d.blendMode = kBlendAdd;
        d.declaration = kPostDeclarationPosition;
        d.lowEnd = true;
        break;
    default:
        // This range covers 11 to 14, matching the four strings below, so the index stays within 0
        // to 3. Entry 13 gives index 2, "LOW_SPEC_MODE ".
        if (entry >= kPostEntryOutlinesFirst && entry < kPostEntryMobileOutlines)
        {
            static const char* const kOutlineOptions[] = {"", "LUM_IN_ALPHA ", "LOW_SPEC_MODE ",
                                                          "LOW_SPEC_MODE LUM_IN_ALPHA "};
            d.debugName = "PostprocessOutlines";
            d.family = "PostprocessOutlines";
            d.options = kOutlineOptions[entry - kPostEntryOutlinesFirst];
            d.blendMode = kBlendAdd;
            d.declaration = kPostDeclarationPosition;
        }
        else if (entry >= kPostEntryStandardFirst && entry < kPostEntryMobileFirst)
        {
            d.debugName = "PostprocessStandard";
            d.family = NameOr(settings.postprocessShader, "Postprocess");
            // The offset is the variant's bit set: entry 25 is v = 9, bits 0 and 3, which gives
            // "ENABLED LUM_IN_ALPHA " after any clamp word.
            d.options = clamp + VariantWords(entry - kPostEntryStandardFirst, kStandardVariantWords);
        }
        else if (entry >= kPostEntryMobileFirst && entry < kPostShaderEntryCount)
        {
            const std::string name = NameOr(settings.postprocessShader, "Postprocess");
            d.debugName = "MobilePostprocess";
            // The prefix is applied after the fallback name is resolved, so an empty setting gives
            // "MobilePostprocess", or "Postprocess" on the simplified pipeline.
            d.family = settings.simplifiedPipeline ? name : "Mobile" + name;
            d.options = clamp + VariantWords(entry - kPostEntryMobileFirst, kMobileVariantWords);
            d.lowEnd = true;
        }
        // Past the table: an empty family, which loads nothing.
        break;
    }
    return d;
}
