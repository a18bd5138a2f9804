#pragma once
#include "platform/Types.h"

#include <string>

// The post-processing chain's shader table: forty entries, each one shader
// family with its option words, a blend mode and a vertex layout. The
// standard set serves the full chain, the low-end set the reduced chain and
// the simplified dilation; this device loads both.
enum PostShaderEntry : u32
{
    kPostEntryGaussBlur = 0,
    kPostEntryGlowSource = 1,
    kPostEntryZoomBlur = 2,
    kPostEntryFXAA = 3,
    kPostEntryRGBShift = 4,
    kPostEntrySSAOPrepare = 5,
    kPostEntrySSAOPrepareNormalMaps = 6,
    kPostEntrySSAOBlur = 7,
    kPostEntrySSAOBlurFinal = 8,
    kPostEntryDilate = 9,
    kPostEntryDilateMobile = 10,
    // 11 + the outline option bits: 1 LUM_IN_ALPHA, 2 LOW_SPEC_MODE.
    kPostEntryOutlinesFirst = 11,
    kPostEntryMobileOutlines = 15,
    // 16 + the tone-mapping variant (kToneMapVariant* bits).
    kPostEntryStandardFirst = 16,
    // 32 + the reduced tone-mapping variant (kMobileVariant* bits).
    kPostEntryMobileFirst = 32,
    kPostShaderEntryCount = 40,
};

// Bits of the tone-mapping variant v (entry 16 + v).
enum ToneMapVariant : u32
{
    kToneMapVariantEnabled = 1,
    kToneMapVariantLocalContrast = 2,
    kToneMapVariantLowSpec = 4,
    kToneMapVariantLumInAlpha = 8,
};

// Bits of the reduced tone-mapping variant v (entry 32 + v).
enum MobileVariant : u32
{
    kMobileVariantEnabled = 1,
    kMobileVariantZoomBlur = 2,
    kMobileVariantRGBShift = 4,
};

// Vertex layouts of the entries.
enum PostDeclaration : u32
{
    // POSITION float3, TEXCOORD0 float2; stride 20.
    kPostDeclarationPositionTexture = 0,
    // POSITION float3; stride 12.
    kPostDeclarationPosition = 1,
};

// What one entry loads and how it draws.
struct PostShaderEntryDescription
{
    // "Postprocess<...>" debug name of the entry's pipeline state.
    const char* debugName = "";
    // The family (the project's names for the glow source and the
    // postprocess shader, already resolved).
    std::string family;
    // Option words, each followed by a space; empty for none.
    std::string options;
    u32 blendMode = 0;
    u32 declaration = kPostDeclarationPositionTexture;
    // The entry belongs to the low-end set.
    bool lowEnd = false;
};

// The project settings the table reads.
struct PostShaderTableSettings
{
    bool glowClamping = true;
    // Empty: "GlowSource" / "Postprocess".
    std::string glowSourceShader;
    std::string glowSourceShaderOptions;
    std::string postprocessShader;
    // The device draws through the simplified pipeline: the low-end
    // postprocess family is the plain postprocess name.
    bool simplifiedPipeline = false;
};

// The description of `entry` (< kPostShaderEntryCount).
PostShaderEntryDescription DescribePostShaderEntry(u32 entry, const PostShaderTableSettings& settings);
