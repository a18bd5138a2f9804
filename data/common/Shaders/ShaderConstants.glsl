// Generated from the renderer's constant-block layouts (ShaderConstantRegistry): do not edit.
// Rewrite it with:
//   VX_REWRITE_SHADER_CONSTANTS=1 test_rendercore --gtest_filter='ShaderConstantHeader.*'
//
// Each member of a block is a macro named block_member that reads its registers in the
// stage's register file; per-frame members also have their bare names. A matrix is
// built from its four registers as columns (multiply matrix * vector); an array member
// takes the element index. Define USE_CONSTANTS_<prefix> before including this file for
// the bare names of that prefix's blocks where they are unambiguous.
#ifndef SHADER_CONSTANTS_GLSL
#define SHADER_CONSTANTS_GLSL

#ifdef VERTEX_SHADER

layout(std140) uniform VertexRegisters { vec4 c[258]; } vertexRegisters;

// GlobalVertexPerFrame: c0-c25 (416 bytes)
#define GlobalVertexPerFrame_ViewProjMatrix mat4(vertexRegisters.c[0], vertexRegisters.c[1], vertexRegisters.c[2], vertexRegisters.c[3])
#define GlobalVertexPerFrame_ViewMatrix mat4(vertexRegisters.c[4], vertexRegisters.c[5], vertexRegisters.c[6], vertexRegisters.c[7])
#define GlobalVertexPerFrame_InvTViewMatrix mat4(vertexRegisters.c[8], vertexRegisters.c[9], vertexRegisters.c[10], vertexRegisters.c[11])
#define GlobalVertexPerFrame_WorldSpaceToShadowMapSpace mat4(vertexRegisters.c[12], vertexRegisters.c[13], vertexRegisters.c[14], vertexRegisters.c[15])
#define GlobalVertexPerFrame_WorldSpaceEyePosition vertexRegisters.c[16]
#define GlobalVertexPerFrame_FrameTime vertexRegisters.c[17]
#define GlobalVertexPerFrame_GlobalDepthScaling vertexRegisters.c[18]
#define GlobalVertexPerFrame_GlobalFogParams vertexRegisters.c[19]
#define GlobalVertexPerFrame_CloudTextureProjection mat2x4(vertexRegisters.c[20], vertexRegisters.c[21])
#define GlobalVertexPerFrame_ViewZVector vertexRegisters.c[22]
#define GlobalVertexPerFrame_InvSunDiffuseDirection vertexRegisters.c[23]
#define GlobalVertexPerFrame_InvSunSpecularDirection vertexRegisters.c[24]
#define GlobalVertexPerFrame_SunSpecularColor vertexRegisters.c[25]
#define ViewProjMatrix GlobalVertexPerFrame_ViewProjMatrix
#define ViewMatrix GlobalVertexPerFrame_ViewMatrix
#define InvTViewMatrix GlobalVertexPerFrame_InvTViewMatrix
#define WorldSpaceToShadowMapSpace GlobalVertexPerFrame_WorldSpaceToShadowMapSpace
#define WorldSpaceEyePosition GlobalVertexPerFrame_WorldSpaceEyePosition
#define FrameTime GlobalVertexPerFrame_FrameTime
#define GlobalDepthScaling GlobalVertexPerFrame_GlobalDepthScaling
#define GlobalFogParams GlobalVertexPerFrame_GlobalFogParams
#define CloudTextureProjection GlobalVertexPerFrame_CloudTextureProjection
#define ViewZVector GlobalVertexPerFrame_ViewZVector
#define InvSunDiffuseDirection GlobalVertexPerFrame_InvSunDiffuseDirection
#define InvSunSpecularDirection GlobalVertexPerFrame_InvSunSpecularDirection
#define SunSpecularColor GlobalVertexPerFrame_SunSpecularColor

// BlurCompositionVertexPerDrawCall: c26-c29 (64 bytes)
#define BlurCompositionVertexPerDrawCall_ModelViewProjMatrix mat4(vertexRegisters.c[26], vertexRegisters.c[27], vertexRegisters.c[28], vertexRegisters.c[29])
#ifdef USE_CONSTANTS_BlurComposition
#define ModelViewProjMatrix BlurCompositionVertexPerDrawCall_ModelViewProjMatrix
#endif

// CollisionVisVertexPerObject: c46-c54 (144 bytes)
#define CollisionVisVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define CollisionVisVertexPerObject_ModelMatrix mat4(vertexRegisters.c[50], vertexRegisters.c[51], vertexRegisters.c[52], vertexRegisters.c[53])
#define CollisionVisVertexPerObject_ConstantColor vertexRegisters.c[54]
#ifdef USE_CONSTANTS_CollisionVis
#define ModelViewProjMatrix CollisionVisVertexPerObject_ModelViewProjMatrix
#define ModelMatrix CollisionVisVertexPerObject_ModelMatrix
#define ConstantColor CollisionVisVertexPerObject_ConstantColor
#endif

// FontVertexPerObject: c46-c50 (80 bytes)
#define FontVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define FontVertexPerObject_MappingTransform vertexRegisters.c[50]
#ifdef USE_CONSTANTS_Font
#define ModelViewProjMatrix FontVertexPerObject_ModelViewProjMatrix
#define MappingTransform FontVertexPerObject_MappingTransform
#endif

// GraphVertexPerObject: c46-c51 (96 bytes)
#define GraphVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define GraphVertexPerObject_GraphParams vertexRegisters.c[50]
#define GraphVertexPerObject_ConstantColor vertexRegisters.c[51]
// GraphVertexPerDrawCall: c26-c41 (256 bytes)
#define GraphVertexPerDrawCall_NodeParams(i) vertexRegisters.c[26 + (i)]
#ifdef USE_CONSTANTS_Graph
#define ModelViewProjMatrix GraphVertexPerObject_ModelViewProjMatrix
#define GraphParams GraphVertexPerObject_GraphParams
#define ConstantColor GraphVertexPerObject_ConstantColor
#define NodeParams(i) GraphVertexPerDrawCall_NodeParams(i)
#endif

// LightVertexPerDrawCall: c26-c29 (64 bytes)
#define LightVertexPerDrawCall_ModelViewProjMatrix mat4(vertexRegisters.c[26], vertexRegisters.c[27], vertexRegisters.c[28], vertexRegisters.c[29])
#ifdef USE_CONSTANTS_Light
#define ModelViewProjMatrix LightVertexPerDrawCall_ModelViewProjMatrix
#endif

// LightCubeVertexPerDrawCall: c26-c28 (48 bytes)
#define LightCubeVertexPerDrawCall_Dir vertexRegisters.c[26]
#define LightCubeVertexPerDrawCall_Up vertexRegisters.c[27]
#define LightCubeVertexPerDrawCall_Side vertexRegisters.c[28]
#ifdef USE_CONSTANTS_LightCube
#define Dir LightCubeVertexPerDrawCall_Dir
#define Up LightCubeVertexPerDrawCall_Up
#define Side LightCubeVertexPerDrawCall_Side
#endif

// LightmapLightVertexPerDrawCall: c26-c27 (32 bytes)
#define LightmapLightVertexPerDrawCall_PosScaleOffset vertexRegisters.c[26]
#define LightmapLightVertexPerDrawCall_UVScaleOffset vertexRegisters.c[27]
#ifdef USE_CONSTANTS_LightmapLight
#define PosScaleOffset LightmapLightVertexPerDrawCall_PosScaleOffset
#define UVScaleOffset LightmapLightVertexPerDrawCall_UVScaleOffset
#endif

// MeshVertexPerObject: c46-c54 (144 bytes)
#define MeshVertexPerObject_ModelMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define MeshVertexPerObject_InvTModelMatrix mat4(vertexRegisters.c[50], vertexRegisters.c[51], vertexRegisters.c[52], vertexRegisters.c[53])
#define MeshVertexPerObject_DepthScaling vertexRegisters.c[54]
// MeshVertexPerDrawCall: c26-c28 (48 bytes)
#define MeshVertexPerDrawCall_DistortionParams vertexRegisters.c[26]
#define MeshVertexPerDrawCall_MappingTransform vertexRegisters.c[27]
#define MeshVertexPerDrawCall_DiffuseColor vertexRegisters.c[28]
#ifdef USE_CONSTANTS_Mesh
#define ModelMatrix MeshVertexPerObject_ModelMatrix
#define InvTModelMatrix MeshVertexPerObject_InvTModelMatrix
#define DepthScaling MeshVertexPerObject_DepthScaling
#define DistortionParams MeshVertexPerDrawCall_DistortionParams
#define MappingTransform MeshVertexPerDrawCall_MappingTransform
#define DiffuseColor MeshVertexPerDrawCall_DiffuseColor
#endif

// MeshOutlinesVertexPerDrawCall: c26-c31 (96 bytes)
#define MeshOutlinesVertexPerDrawCall_ModelViewProjMatrix mat4(vertexRegisters.c[26], vertexRegisters.c[27], vertexRegisters.c[28], vertexRegisters.c[29])
#define MeshOutlinesVertexPerDrawCall_VertexDenormalizationBox(i) vertexRegisters.c[30 + (i)]
#ifdef USE_CONSTANTS_MeshOutlines
#define ModelViewProjMatrix MeshOutlinesVertexPerDrawCall_ModelViewProjMatrix
#define VertexDenormalizationBox(i) MeshOutlinesVertexPerDrawCall_VertexDenormalizationBox(i)
#endif

// MeshWireframeVertexPerObject: c46-c49 (64 bytes)
#define MeshWireframeVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
// MeshWireframeVertexPerDrawCall: c26-c26 (16 bytes)
#define MeshWireframeVertexPerDrawCall_PlaceholderVariable vertexRegisters.c[26]
#ifdef USE_CONSTANTS_MeshWireframe
#define ModelViewProjMatrix MeshWireframeVertexPerObject_ModelViewProjMatrix
#define PlaceholderVariable MeshWireframeVertexPerDrawCall_PlaceholderVariable
#endif

// MobileFakeShadowVertexPerObject: c46-c49 (64 bytes)
#define MobileFakeShadowVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#ifdef USE_CONSTANTS_MobileFakeShadow
#define ModelViewProjMatrix MobileFakeShadowVertexPerObject_ModelViewProjMatrix
#endif

// MobileLightmapCompositionVertexPerObject: c46-c51 (96 bytes)
#define MobileLightmapCompositionVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define MobileLightmapCompositionVertexPerObject_CloudProjection(i) vertexRegisters.c[50 + (i)]
#ifdef USE_CONSTANTS_MobileLightmapComposition
#define ModelViewProjMatrix MobileLightmapCompositionVertexPerObject_ModelViewProjMatrix
#define CloudProjection(i) MobileLightmapCompositionVertexPerObject_CloudProjection(i)
#endif

// MobileMeshVertexPerObject: c46-c65 (320 bytes)
#define MobileMeshVertexPerObject_ModelMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define MobileMeshVertexPerObject_InvTModelMatrix mat4(vertexRegisters.c[50], vertexRegisters.c[51], vertexRegisters.c[52], vertexRegisters.c[53])
#define MobileMeshVertexPerObject_DepthScaling vertexRegisters.c[54]
#define MobileMeshVertexPerObject_LightmapUVMulAdd vertexRegisters.c[55]
#define MobileMeshVertexPerObject_LightProbe(i) vertexRegisters.c[56 + (i)]
#define MobileMeshVertexPerObject_LightProbeGradient(i) vertexRegisters.c[62 + (i)]
// MobileMeshVertexPerDrawCall: c26-c30 (80 bytes)
#define MobileMeshVertexPerDrawCall_DistortionParams vertexRegisters.c[26]
#define MobileMeshVertexPerDrawCall_MappingTransform vertexRegisters.c[27]
#define MobileMeshVertexPerDrawCall_DiffuseColor vertexRegisters.c[28]
#define MobileMeshVertexPerDrawCall_SunSpecularExp vertexRegisters.c[29]
#define MobileMeshVertexPerDrawCall_ComboMappingAnimationEdgeBlendRangeAnimationProgress vertexRegisters.c[30]
#ifdef USE_CONSTANTS_MobileMesh
#define ModelMatrix MobileMeshVertexPerObject_ModelMatrix
#define InvTModelMatrix MobileMeshVertexPerObject_InvTModelMatrix
#define DepthScaling MobileMeshVertexPerObject_DepthScaling
#define LightmapUVMulAdd MobileMeshVertexPerObject_LightmapUVMulAdd
#define LightProbe(i) MobileMeshVertexPerObject_LightProbe(i)
#define LightProbeGradient(i) MobileMeshVertexPerObject_LightProbeGradient(i)
#define DistortionParams MobileMeshVertexPerDrawCall_DistortionParams
#define MappingTransform MobileMeshVertexPerDrawCall_MappingTransform
#define DiffuseColor MobileMeshVertexPerDrawCall_DiffuseColor
#define SunSpecularExp MobileMeshVertexPerDrawCall_SunSpecularExp
#define ComboMappingAnimationEdgeBlendRangeAnimationProgress MobileMeshVertexPerDrawCall_ComboMappingAnimationEdgeBlendRangeAnimationProgress
#endif

// MobilePostprocessVertexPerDrawCall: c26-c31 (96 bytes)
#define MobilePostprocessVertexPerDrawCall_UserVSHParams(i) vertexRegisters.c[26 + (i)]
#define MobilePostprocessVertexPerDrawCall_UVOffset vertexRegisters.c[29]
#define MobilePostprocessVertexPerDrawCall_GlowUVOffset vertexRegisters.c[30]
#define MobilePostprocessVertexPerDrawCall_RGBShiftParams vertexRegisters.c[31]
#ifdef USE_CONSTANTS_MobilePostprocess
#define UserVSHParams(i) MobilePostprocessVertexPerDrawCall_UserVSHParams(i)
#define UVOffset MobilePostprocessVertexPerDrawCall_UVOffset
#define GlowUVOffset MobilePostprocessVertexPerDrawCall_GlowUVOffset
#define RGBShiftParams MobilePostprocessVertexPerDrawCall_RGBShiftParams
#endif

// MobilePostprocessOutlinesVertexPerDrawCall: c26-c26 (16 bytes)
#define MobilePostprocessOutlinesVertexPerDrawCall_OutlineUVOffset vertexRegisters.c[26]
#ifdef USE_CONSTANTS_MobilePostprocessOutlines
#define OutlineUVOffset MobilePostprocessOutlinesVertexPerDrawCall_OutlineUVOffset
#endif

// ParticleVertexPerObject: c46-c55 (160 bytes)
#define ParticleVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define ParticleVertexPerObject_FogParams vertexRegisters.c[50]
#define ParticleVertexPerObject_SoftnessParams vertexRegisters.c[51]
#define ParticleVertexPerObject_NodeColors(i) vertexRegisters.c[52 + (i)]
#ifdef USE_CONSTANTS_Particle
#define ModelViewProjMatrix ParticleVertexPerObject_ModelViewProjMatrix
#define FogParams ParticleVertexPerObject_FogParams
#define SoftnessParams ParticleVertexPerObject_SoftnessParams
#define NodeColors(i) ParticleVertexPerObject_NodeColors(i)
#endif

// PostprocessDilateVertexPerDrawCall: c26-c27 (32 bytes)
#define PostprocessDilateVertexPerDrawCall_PosToUV vertexRegisters.c[26]
#define PostprocessDilateVertexPerDrawCall_SampleOffsets vertexRegisters.c[27]
#ifdef USE_CONSTANTS_PostprocessDilate
#define PosToUV PostprocessDilateVertexPerDrawCall_PosToUV
#define SampleOffsets PostprocessDilateVertexPerDrawCall_SampleOffsets
#endif

// PostprocessFXAAVertexPerDrawCall: c26-c26 (16 bytes)
#define PostprocessFXAAVertexPerDrawCall_UVOffsets vertexRegisters.c[26]
#ifdef USE_CONSTANTS_PostprocessFXAA
#define UVOffsets PostprocessFXAAVertexPerDrawCall_UVOffsets
#endif

// PostprocessGaussBlurVertexPerDrawCall: c26-c29 (64 bytes)
#define PostprocessGaussBlurVertexPerDrawCall_PosToUV vertexRegisters.c[26]
#define PostprocessGaussBlurVertexPerDrawCall_KernelSize vertexRegisters.c[27]
#define PostprocessGaussBlurVertexPerDrawCall_BlurUVGenParams(i) vertexRegisters.c[28 + (i)]
#ifdef USE_CONSTANTS_PostprocessGaussBlur
#define PosToUV PostprocessGaussBlurVertexPerDrawCall_PosToUV
#define KernelSize PostprocessGaussBlurVertexPerDrawCall_KernelSize
#define BlurUVGenParams(i) PostprocessGaussBlurVertexPerDrawCall_BlurUVGenParams(i)
#endif

// PostprocessGlowSourceVertexPerDrawCall: c26-c27 (32 bytes)
#define PostprocessGlowSourceVertexPerDrawCall_UVOffsets vertexRegisters.c[26]
#define PostprocessGlowSourceVertexPerDrawCall_SampleOffsets vertexRegisters.c[27]
#ifdef USE_CONSTANTS_PostprocessGlowSource
#define UVOffsets PostprocessGlowSourceVertexPerDrawCall_UVOffsets
#define SampleOffsets PostprocessGlowSourceVertexPerDrawCall_SampleOffsets
#endif

// PostprocessOutlinesVertexPerDrawCall: c26-c27 (32 bytes)
#define PostprocessOutlinesVertexPerDrawCall_PosToUV vertexRegisters.c[26]
#define PostprocessOutlinesVertexPerDrawCall_OutlineUVOffset vertexRegisters.c[27]
#ifdef USE_CONSTANTS_PostprocessOutlines
#define PosToUV PostprocessOutlinesVertexPerDrawCall_PosToUV
#define OutlineUVOffset PostprocessOutlinesVertexPerDrawCall_OutlineUVOffset
#endif

// PostprocessRGBShiftVertexPerDrawCall: c26-c26 (16 bytes)
#define PostprocessRGBShiftVertexPerDrawCall_UVOffsets vertexRegisters.c[26]
#ifdef USE_CONSTANTS_PostprocessRGBShift
#define UVOffsets PostprocessRGBShiftVertexPerDrawCall_UVOffsets
#endif

// PostprocessSSAOBlurVertexPerDrawCall: c26-c26 (16 bytes)
#define PostprocessSSAOBlurVertexPerDrawCall_UVOffsets vertexRegisters.c[26]
#ifdef USE_CONSTANTS_PostprocessSSAOBlur
#define UVOffsets PostprocessSSAOBlurVertexPerDrawCall_UVOffsets
#endif

// PostprocessStandardVertexPerDrawCall: c26-c43 (288 bytes)
#define PostprocessStandardVertexPerDrawCall_UVOffset vertexRegisters.c[26]
#define PostprocessStandardVertexPerDrawCall_GlowUVOffset vertexRegisters.c[27]
#define PostprocessStandardVertexPerDrawCall_VignetteUVOffset vertexRegisters.c[28]
#define PostprocessStandardVertexPerDrawCall_ScreenTopColor vertexRegisters.c[29]
#define PostprocessStandardVertexPerDrawCall_ScreenBottomColor vertexRegisters.c[30]
#define PostprocessStandardVertexPerDrawCall_SceneInvViewProjMatrix mat4(vertexRegisters.c[31], vertexRegisters.c[32], vertexRegisters.c[33], vertexRegisters.c[34])
#define PostprocessStandardVertexPerDrawCall_WorldSpaceEyePostion vertexRegisters.c[35]
#define PostprocessStandardVertexPerDrawCall_LayerCloudsTransformation(i) vertexRegisters.c[36 + (i)]
#define PostprocessStandardVertexPerDrawCall_LayerCloudsProjectionParams vertexRegisters.c[38]
#define PostprocessStandardVertexPerDrawCall_ScreenNeutralColor vertexRegisters.c[39]
#define PostprocessStandardVertexPerDrawCall_CustomParams(i) vertexRegisters.c[40 + (i)]
#ifdef USE_CONSTANTS_PostprocessStandard
#define UVOffset PostprocessStandardVertexPerDrawCall_UVOffset
#define GlowUVOffset PostprocessStandardVertexPerDrawCall_GlowUVOffset
#define VignetteUVOffset PostprocessStandardVertexPerDrawCall_VignetteUVOffset
#define ScreenTopColor PostprocessStandardVertexPerDrawCall_ScreenTopColor
#define ScreenBottomColor PostprocessStandardVertexPerDrawCall_ScreenBottomColor
#define SceneInvViewProjMatrix PostprocessStandardVertexPerDrawCall_SceneInvViewProjMatrix
#define WorldSpaceEyePostion PostprocessStandardVertexPerDrawCall_WorldSpaceEyePostion
#define LayerCloudsTransformation(i) PostprocessStandardVertexPerDrawCall_LayerCloudsTransformation(i)
#define LayerCloudsProjectionParams PostprocessStandardVertexPerDrawCall_LayerCloudsProjectionParams
#define ScreenNeutralColor PostprocessStandardVertexPerDrawCall_ScreenNeutralColor
#define CustomParams(i) PostprocessStandardVertexPerDrawCall_CustomParams(i)
#endif

// PostprocessZoomBlurVertexPerDrawCall: c26-c27 (32 bytes)
#define PostprocessZoomBlurVertexPerDrawCall_UVOffsets vertexRegisters.c[26]
#define PostprocessZoomBlurVertexPerDrawCall_ZoomStrength vertexRegisters.c[27]
#ifdef USE_CONSTANTS_PostprocessZoomBlur
#define UVOffsets PostprocessZoomBlurVertexPerDrawCall_UVOffsets
#define ZoomStrength PostprocessZoomBlurVertexPerDrawCall_ZoomStrength
#endif

// SFXQuadVertexPerObject: c46-c53 (128 bytes)
#define SFXQuadVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define SFXQuadVertexPerObject_SoftnessVector vertexRegisters.c[50]
#define SFXQuadVertexPerObject_MappingScale vertexRegisters.c[51]
#define SFXQuadVertexPerObject_MappingOffset vertexRegisters.c[52]
#define SFXQuadVertexPerObject_ConstantColor vertexRegisters.c[53]
#ifdef USE_CONSTANTS_SFXQuad
#define ModelViewProjMatrix SFXQuadVertexPerObject_ModelViewProjMatrix
#define SoftnessVector SFXQuadVertexPerObject_SoftnessVector
#define MappingScale SFXQuadVertexPerObject_MappingScale
#define MappingOffset SFXQuadVertexPerObject_MappingOffset
#define ConstantColor SFXQuadVertexPerObject_ConstantColor
#endif

// ShadowVertexPerObject: c46-c51 (96 bytes)
#define ShadowVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define ShadowVertexPerObject_DistortionParams vertexRegisters.c[50]
#define ShadowVertexPerObject_MappingTransform vertexRegisters.c[51]
#ifdef USE_CONSTANTS_Shadow
#define ModelViewProjMatrix ShadowVertexPerObject_ModelViewProjMatrix
#define DistortionParams ShadowVertexPerObject_DistortionParams
#define MappingTransform ShadowVertexPerObject_MappingTransform
#endif

// SimpleVertexPerDrawCall: c26-c31 (96 bytes)
#define SimpleVertexPerDrawCall_ModelViewProjMatrix mat4(vertexRegisters.c[26], vertexRegisters.c[27], vertexRegisters.c[28], vertexRegisters.c[29])
#define SimpleVertexPerDrawCall_MappingTransform vertexRegisters.c[30]
#define SimpleVertexPerDrawCall_Color vertexRegisters.c[31]
#ifdef USE_CONSTANTS_Simple
#define ModelViewProjMatrix SimpleVertexPerDrawCall_ModelViewProjMatrix
#define MappingTransform SimpleVertexPerDrawCall_MappingTransform
#define Color SimpleVertexPerDrawCall_Color
#endif

// UIVertexPerObject: c46-c49 (64 bytes)
#define UIVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#ifdef USE_CONSTANTS_UI
#define ModelViewProjMatrix UIVertexPerObject_ModelViewProjMatrix
#endif

// VideoVertexPerObject: c46-c50 (80 bytes)
#define VideoVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], vertexRegisters.c[47], vertexRegisters.c[48], vertexRegisters.c[49])
#define VideoVertexPerObject_UVOffsets vertexRegisters.c[50]
#ifdef USE_CONSTANTS_Video
#define ModelViewProjMatrix VideoVertexPerObject_ModelViewProjMatrix
#define UVOffsets VideoVertexPerObject_UVOffsets
#endif

#else

layout(std140) uniform PixelRegisters { vec4 c[224]; } pixelRegisters;

// GlobalPixelPerFrame: c0-c13 (224 bytes)
#define GlobalPixelPerFrame_GlobalGBufferScale pixelRegisters.c[0]
#define GlobalPixelPerFrame_GlobalGBufferOffset pixelRegisters.c[1]
#define GlobalPixelPerFrame_GlobalPosDecodingParams pixelRegisters.c[2]
#define GlobalPixelPerFrame_GlobalFogColor pixelRegisters.c[3]
#define GlobalPixelPerFrame_ComboLightmapDiffuseBoostFakeNDotLScaleBias pixelRegisters.c[4]
#define GlobalPixelPerFrame_SunFrontColor pixelRegisters.c[5]
#define GlobalPixelPerFrame_SunMiddleColor pixelRegisters.c[6]
#define GlobalPixelPerFrame_SunBackColor pixelRegisters.c[7]
#define GlobalPixelPerFrame_CloudColor pixelRegisters.c[8]
#define GlobalPixelPerFrame_ShadowParams pixelRegisters.c[9]
#define GlobalPixelPerFrame_RefractionBufferScale pixelRegisters.c[10]
#define GlobalPixelPerFrame_InvSunDiffuseDirection pixelRegisters.c[11]
#define GlobalPixelPerFrame_InvSunSpecularDirection pixelRegisters.c[12]
#define GlobalPixelPerFrame_SunSpecularColor pixelRegisters.c[13]
#define GlobalGBufferScale GlobalPixelPerFrame_GlobalGBufferScale
#define GlobalGBufferOffset GlobalPixelPerFrame_GlobalGBufferOffset
#define GlobalPosDecodingParams GlobalPixelPerFrame_GlobalPosDecodingParams
#define GlobalFogColor GlobalPixelPerFrame_GlobalFogColor
#define ComboLightmapDiffuseBoostFakeNDotLScaleBias GlobalPixelPerFrame_ComboLightmapDiffuseBoostFakeNDotLScaleBias
#define SunFrontColor GlobalPixelPerFrame_SunFrontColor
#define SunMiddleColor GlobalPixelPerFrame_SunMiddleColor
#define SunBackColor GlobalPixelPerFrame_SunBackColor
#define CloudColor GlobalPixelPerFrame_CloudColor
#define ShadowParams GlobalPixelPerFrame_ShadowParams
#define RefractionBufferScale GlobalPixelPerFrame_RefractionBufferScale
#define InvSunDiffuseDirection GlobalPixelPerFrame_InvSunDiffuseDirection
#define InvSunSpecularDirection GlobalPixelPerFrame_InvSunSpecularDirection
#define SunSpecularColor GlobalPixelPerFrame_SunSpecularColor

// BlurCompositionPixelPerDrawCall: c26-c27 (32 bytes)
#define BlurCompositionPixelPerDrawCall_ScreenPosToUV pixelRegisters.c[26]
#define BlurCompositionPixelPerDrawCall_Saturation pixelRegisters.c[27]
#ifdef USE_CONSTANTS_BlurComposition
#define ScreenPosToUV BlurCompositionPixelPerDrawCall_ScreenPosToUV
#define Saturation BlurCompositionPixelPerDrawCall_Saturation
#endif

// CollisionVisPixelPerObject: c46-c47 (32 bytes)
#define CollisionVisPixelPerObject_ColorA pixelRegisters.c[46]
#define CollisionVisPixelPerObject_ColorB pixelRegisters.c[47]
#ifdef USE_CONSTANTS_CollisionVis
#define ColorA CollisionVisPixelPerObject_ColorA
#define ColorB CollisionVisPixelPerObject_ColorB
#endif

// DeferredCompositionPixelPerDrawCall: c26-c29 (64 bytes)
#define DeferredCompositionPixelPerDrawCall_ViewSpaceSpread(i) pixelRegisters.c[26 + (i)]
#define DeferredCompositionPixelPerDrawCall_FogParamMul pixelRegisters.c[28]
#define DeferredCompositionPixelPerDrawCall_FogParamAdd pixelRegisters.c[29]
#ifdef USE_CONSTANTS_DeferredComposition
#define ViewSpaceSpread(i) DeferredCompositionPixelPerDrawCall_ViewSpaceSpread(i)
#define FogParamMul DeferredCompositionPixelPerDrawCall_FogParamMul
#define FogParamAdd DeferredCompositionPixelPerDrawCall_FogParamAdd
#endif

// FontPixelPerObject: c46-c46 (16 bytes)
#define FontPixelPerObject_OutlineColor pixelRegisters.c[46]
#ifdef USE_CONSTANTS_Font
#define OutlineColor FontPixelPerObject_OutlineColor
#endif

// LightPixelPerDrawCall: c26-c36 (176 bytes)
#define LightPixelPerDrawCall_ViewSpaceSpread(i) pixelRegisters.c[26 + (i)]
#define LightPixelPerDrawCall_LightColor pixelRegisters.c[28]
#define LightPixelPerDrawCall_LightSpecularColor pixelRegisters.c[29]
#define LightPixelPerDrawCall_ViewSpaceLightPosition pixelRegisters.c[30]
#define LightPixelPerDrawCall_FalloffFactors pixelRegisters.c[31]
#define LightPixelPerDrawCall_Direction pixelRegisters.c[32]
#define LightPixelPerDrawCall_MaskProjectionMatrix mat4(pixelRegisters.c[33], pixelRegisters.c[34], pixelRegisters.c[35], pixelRegisters.c[36])
#ifdef USE_CONSTANTS_Light
#define ViewSpaceSpread(i) LightPixelPerDrawCall_ViewSpaceSpread(i)
#define LightColor LightPixelPerDrawCall_LightColor
#define LightSpecularColor LightPixelPerDrawCall_LightSpecularColor
#define ViewSpaceLightPosition LightPixelPerDrawCall_ViewSpaceLightPosition
#define FalloffFactors LightPixelPerDrawCall_FalloffFactors
#define Direction LightPixelPerDrawCall_Direction
#define MaskProjectionMatrix LightPixelPerDrawCall_MaskProjectionMatrix
#endif

// LightCubePixelPerDrawCall: c26-c34 (144 bytes)
#define LightCubePixelPerDrawCall_LightDirection pixelRegisters.c[26]
#define LightCubePixelPerDrawCall_LightColor pixelRegisters.c[27]
#define LightCubePixelPerDrawCall_LightSecondaryColor pixelRegisters.c[28]
#define LightCubePixelPerDrawCall_LightMiddleColor pixelRegisters.c[29]
#define LightCubePixelPerDrawCall_LightParams pixelRegisters.c[30]
#define LightCubePixelPerDrawCall_MaskProjectionMatrix mat4(pixelRegisters.c[31], pixelRegisters.c[32], pixelRegisters.c[33], pixelRegisters.c[34])
#ifdef USE_CONSTANTS_LightCube
#define LightDirection LightCubePixelPerDrawCall_LightDirection
#define LightColor LightCubePixelPerDrawCall_LightColor
#define LightSecondaryColor LightCubePixelPerDrawCall_LightSecondaryColor
#define LightMiddleColor LightCubePixelPerDrawCall_LightMiddleColor
#define LightParams LightCubePixelPerDrawCall_LightParams
#define MaskProjectionMatrix LightCubePixelPerDrawCall_MaskProjectionMatrix
#endif

// LightFinalPixelPerDrawCall: c26-c45 (320 bytes)
#define LightFinalPixelPerDrawCall_SunInvLightDirection pixelRegisters.c[26]
#define LightFinalPixelPerDrawCall_SunInvSpecularDirection pixelRegisters.c[27]
#define LightFinalPixelPerDrawCall_SunColor pixelRegisters.c[28]
#define LightFinalPixelPerDrawCall_SunSecondaryColor pixelRegisters.c[29]
#define LightFinalPixelPerDrawCall_SunMiddleColor pixelRegisters.c[30]
#define LightFinalPixelPerDrawCall_SunSpecularColor pixelRegisters.c[31]
#define LightFinalPixelPerDrawCall_ShadowParams pixelRegisters.c[32]
#define LightFinalPixelPerDrawCall_CloudTextureProjection mat2x4(pixelRegisters.c[33], pixelRegisters.c[34])
#define LightFinalPixelPerDrawCall_ViewSpaceToShadowMapSpace mat4(pixelRegisters.c[35], pixelRegisters.c[36], pixelRegisters.c[37], pixelRegisters.c[38])
#define LightFinalPixelPerDrawCall_ViewSpaceSpread(i) pixelRegisters.c[39 + (i)]
#define LightFinalPixelPerDrawCall_InvViewMatrix mat4(pixelRegisters.c[41], pixelRegisters.c[42], pixelRegisters.c[43], pixelRegisters.c[44])
#define LightFinalPixelPerDrawCall_CloudColor pixelRegisters.c[45]
#ifdef USE_CONSTANTS_LightFinal
#define SunInvLightDirection LightFinalPixelPerDrawCall_SunInvLightDirection
#define SunInvSpecularDirection LightFinalPixelPerDrawCall_SunInvSpecularDirection
#define SunColor LightFinalPixelPerDrawCall_SunColor
#define SunSecondaryColor LightFinalPixelPerDrawCall_SunSecondaryColor
// SunMiddleColor: ambiguous here, use LightFinalPixelPerDrawCall_SunMiddleColor
// SunSpecularColor: ambiguous here, use LightFinalPixelPerDrawCall_SunSpecularColor
// ShadowParams: ambiguous here, use LightFinalPixelPerDrawCall_ShadowParams
#define CloudTextureProjection LightFinalPixelPerDrawCall_CloudTextureProjection
#define ViewSpaceToShadowMapSpace LightFinalPixelPerDrawCall_ViewSpaceToShadowMapSpace
#define ViewSpaceSpread(i) LightFinalPixelPerDrawCall_ViewSpaceSpread(i)
#define InvViewMatrix LightFinalPixelPerDrawCall_InvViewMatrix
// CloudColor: ambiguous here, use LightFinalPixelPerDrawCall_CloudColor
#endif

// LightmapComposePixelPerDrawCall: c26-c30 (80 bytes)
#define LightmapComposePixelPerDrawCall_DLColorMult pixelRegisters.c[26]
#define LightmapComposePixelPerDrawCall_ILColorMult pixelRegisters.c[27]
#define LightmapComposePixelPerDrawCall_Saturation pixelRegisters.c[28]
#define LightmapComposePixelPerDrawCall_AOInfluence pixelRegisters.c[29]
#define LightmapComposePixelPerDrawCall_TexParams pixelRegisters.c[30]
#ifdef USE_CONSTANTS_LightmapCompose
#define DLColorMult LightmapComposePixelPerDrawCall_DLColorMult
#define ILColorMult LightmapComposePixelPerDrawCall_ILColorMult
#define Saturation LightmapComposePixelPerDrawCall_Saturation
#define AOInfluence LightmapComposePixelPerDrawCall_AOInfluence
#define TexParams LightmapComposePixelPerDrawCall_TexParams
#endif

// LightmapFloodFillPixelPerDrawCall: c26-c30 (80 bytes)
#define LightmapFloodFillPixelPerDrawCall_TexOffset(i) pixelRegisters.c[26 + (i)]
#define LightmapFloodFillPixelPerDrawCall_FillValue pixelRegisters.c[30]
#ifdef USE_CONSTANTS_LightmapFloodFill
#define TexOffset(i) LightmapFloodFillPixelPerDrawCall_TexOffset(i)
#define FillValue LightmapFloodFillPixelPerDrawCall_FillValue
#endif

// LightmapILGatherPixelPerDrawCall: c26-c26 (16 bytes)
#define LightmapILGatherPixelPerDrawCall_TexScale pixelRegisters.c[26]
#ifdef USE_CONSTANTS_LightmapILGather
#define TexScale LightmapILGatherPixelPerDrawCall_TexScale
#endif

// LightmapILPrepassPixelPerDrawCall: c26-c26 (16 bytes)
#define LightmapILPrepassPixelPerDrawCall_AOFactorParams pixelRegisters.c[26]
#ifdef USE_CONSTANTS_LightmapILPrepass
#define AOFactorParams LightmapILPrepassPixelPerDrawCall_AOFactorParams
#endif

// LightmapLightPixelPerDrawCall: c26-c30 (80 bytes)
#define LightmapLightPixelPerDrawCall_LightColor pixelRegisters.c[26]
#define LightmapLightPixelPerDrawCall_LightPosWS pixelRegisters.c[27]
#define LightmapLightPixelPerDrawCall_FalloffFactors pixelRegisters.c[28]
#define LightmapLightPixelPerDrawCall_SpotDirection pixelRegisters.c[29]
#define LightmapLightPixelPerDrawCall_TubeDirectionAndLength pixelRegisters.c[30]
#ifdef USE_CONSTANTS_LightmapLight
#define LightColor LightmapLightPixelPerDrawCall_LightColor
#define LightPosWS LightmapLightPixelPerDrawCall_LightPosWS
#define FalloffFactors LightmapLightPixelPerDrawCall_FalloffFactors
#define SpotDirection LightmapLightPixelPerDrawCall_SpotDirection
#define TubeDirectionAndLength LightmapLightPixelPerDrawCall_TubeDirectionAndLength
#endif

// LightmapLightFinalComponentsPixelPerDrawCall: c26-c34 (144 bytes)
#define LightmapLightFinalComponentsPixelPerDrawCall_InvSunLightDirection pixelRegisters.c[26]
#define LightmapLightFinalComponentsPixelPerDrawCall_SunColor pixelRegisters.c[27]
#define LightmapLightFinalComponentsPixelPerDrawCall_SunSecondaryColor pixelRegisters.c[28]
#define LightmapLightFinalComponentsPixelPerDrawCall_SunMiddleColor pixelRegisters.c[29]
#define LightmapLightFinalComponentsPixelPerDrawCall_WorldSpaceToShadowMapSpace mat4(pixelRegisters.c[30], pixelRegisters.c[31], pixelRegisters.c[32], pixelRegisters.c[33])
#define LightmapLightFinalComponentsPixelPerDrawCall_ShadowParams pixelRegisters.c[34]
#ifdef USE_CONSTANTS_LightmapLightFinalComponents
#define InvSunLightDirection LightmapLightFinalComponentsPixelPerDrawCall_InvSunLightDirection
#define SunColor LightmapLightFinalComponentsPixelPerDrawCall_SunColor
#define SunSecondaryColor LightmapLightFinalComponentsPixelPerDrawCall_SunSecondaryColor
// SunMiddleColor: ambiguous here, use LightmapLightFinalComponentsPixelPerDrawCall_SunMiddleColor
#define WorldSpaceToShadowMapSpace LightmapLightFinalComponentsPixelPerDrawCall_WorldSpaceToShadowMapSpace
// ShadowParams: ambiguous here, use LightmapLightFinalComponentsPixelPerDrawCall_ShadowParams
#endif

// MeshPixelPerObject: c46-c65 (320 bytes)
#define MeshPixelPerObject_ForwardLightingParams pixelRegisters.c[46]
#define MeshPixelPerObject_ForwardSunColor pixelRegisters.c[47]
#define MeshPixelPerObject_ForwardSunSecondaryColor pixelRegisters.c[48]
#define MeshPixelPerObject_ForwardSunMiddleColor pixelRegisters.c[49]
#define MeshPixelPerObject_ForwardLights(i) pixelRegisters.c[50 + (i)]
// MeshPixelPerDrawCall: c26-c36 (176 bytes)
#define MeshPixelPerDrawCall_SpecularLightingMask pixelRegisters.c[26]
#define MeshPixelPerDrawCall_DiffuseColorMask pixelRegisters.c[27]
#define MeshPixelPerDrawCall_EnvMapMask pixelRegisters.c[28]
#define MeshPixelPerDrawCall_MaskOffsetParams pixelRegisters.c[29]
#define MeshPixelPerDrawCall_ComboSpecularExponentOcclusionIntensity pixelRegisters.c[30]
#define MeshPixelPerDrawCall_ComboDesaturationAlphaTest pixelRegisters.c[31]
#define MeshPixelPerDrawCall_RefractionParams pixelRegisters.c[32]
#define MeshPixelPerDrawCall_RefractionBlendParams pixelRegisters.c[33]
#define MeshPixelPerDrawCall_HighlightColor pixelRegisters.c[34]
#define MeshPixelPerDrawCall_EnvMapColor pixelRegisters.c[35]
#define MeshPixelPerDrawCall_ComboEnvMapBlendingDiffuseContrastPowerAndOffset pixelRegisters.c[36]
#ifdef USE_CONSTANTS_Mesh
#define ForwardLightingParams MeshPixelPerObject_ForwardLightingParams
#define ForwardSunColor MeshPixelPerObject_ForwardSunColor
#define ForwardSunSecondaryColor MeshPixelPerObject_ForwardSunSecondaryColor
#define ForwardSunMiddleColor MeshPixelPerObject_ForwardSunMiddleColor
#define ForwardLights(i) MeshPixelPerObject_ForwardLights(i)
#define SpecularLightingMask MeshPixelPerDrawCall_SpecularLightingMask
#define DiffuseColorMask MeshPixelPerDrawCall_DiffuseColorMask
#define EnvMapMask MeshPixelPerDrawCall_EnvMapMask
#define MaskOffsetParams MeshPixelPerDrawCall_MaskOffsetParams
#define ComboSpecularExponentOcclusionIntensity MeshPixelPerDrawCall_ComboSpecularExponentOcclusionIntensity
#define ComboDesaturationAlphaTest MeshPixelPerDrawCall_ComboDesaturationAlphaTest
#define RefractionParams MeshPixelPerDrawCall_RefractionParams
#define RefractionBlendParams MeshPixelPerDrawCall_RefractionBlendParams
#define HighlightColor MeshPixelPerDrawCall_HighlightColor
#define EnvMapColor MeshPixelPerDrawCall_EnvMapColor
#define ComboEnvMapBlendingDiffuseContrastPowerAndOffset MeshPixelPerDrawCall_ComboEnvMapBlendingDiffuseContrastPowerAndOffset
#endif

// MeshWireframePixelPerDrawCall: c26-c26 (16 bytes)
#define MeshWireframePixelPerDrawCall_Color pixelRegisters.c[26]
#ifdef USE_CONSTANTS_MeshWireframe
#define Color MeshWireframePixelPerDrawCall_Color
#endif

// MobilePostprocessPixelPerDrawCall: c26-c30 (80 bytes)
#define MobilePostprocessPixelPerDrawCall_UserPSHParams(i) pixelRegisters.c[26 + (i)]
#ifdef USE_CONSTANTS_MobilePostprocess
#define UserPSHParams(i) MobilePostprocessPixelPerDrawCall_UserPSHParams(i)
#endif

// MobilePostprocessOutlinesPixelPerDrawCall: c26-c28 (48 bytes)
#define MobilePostprocessOutlinesPixelPerDrawCall_HostileColor pixelRegisters.c[26]
#define MobilePostprocessOutlinesPixelPerDrawCall_FriendlyColor pixelRegisters.c[27]
#define MobilePostprocessOutlinesPixelPerDrawCall_NeutralColor pixelRegisters.c[28]
#ifdef USE_CONSTANTS_MobilePostprocessOutlines
#define HostileColor MobilePostprocessOutlinesPixelPerDrawCall_HostileColor
#define FriendlyColor MobilePostprocessOutlinesPixelPerDrawCall_FriendlyColor
#define NeutralColor MobilePostprocessOutlinesPixelPerDrawCall_NeutralColor
#endif

// ParticlePixelPerObject: c46-c46 (16 bytes)
#define ParticlePixelPerObject_ComboDesaturationAlphaTest pixelRegisters.c[46]
#ifdef USE_CONSTANTS_Particle
#define ComboDesaturationAlphaTest ParticlePixelPerObject_ComboDesaturationAlphaTest
#endif

// PostprocessDilatePixelPerDrawCall: c26-c29 (64 bytes)
#define PostprocessDilatePixelPerDrawCall_OutlineColor(i) pixelRegisters.c[26 + (i)]
#ifdef USE_CONSTANTS_PostprocessDilate
#define OutlineColor(i) PostprocessDilatePixelPerDrawCall_OutlineColor(i)
#endif

// PostprocessFXAAPixelPerDrawCall: c26-c32 (112 bytes)
#define PostprocessFXAAPixelPerDrawCall_TexelSize pixelRegisters.c[26]
#define PostprocessFXAAPixelPerDrawCall_RcpFrameOpt pixelRegisters.c[27]
#define PostprocessFXAAPixelPerDrawCall_RcpFrameOpt2 pixelRegisters.c[28]
#define PostprocessFXAAPixelPerDrawCall_XRcpFrameOpt2 pixelRegisters.c[29]
#define PostprocessFXAAPixelPerDrawCall_XConstDir pixelRegisters.c[30]
#define PostprocessFXAAPixelPerDrawCall_Params pixelRegisters.c[31]
#define PostprocessFXAAPixelPerDrawCall_ConsoleParams pixelRegisters.c[32]
#ifdef USE_CONSTANTS_PostprocessFXAA
#define TexelSize PostprocessFXAAPixelPerDrawCall_TexelSize
#define RcpFrameOpt PostprocessFXAAPixelPerDrawCall_RcpFrameOpt
#define RcpFrameOpt2 PostprocessFXAAPixelPerDrawCall_RcpFrameOpt2
#define XRcpFrameOpt2 PostprocessFXAAPixelPerDrawCall_XRcpFrameOpt2
#define XConstDir PostprocessFXAAPixelPerDrawCall_XConstDir
#define Params PostprocessFXAAPixelPerDrawCall_Params
#define ConsoleParams PostprocessFXAAPixelPerDrawCall_ConsoleParams
#endif

// PostprocessGaussBlurPixelPerDrawCall: c26-c26 (16 bytes)
#define PostprocessGaussBlurPixelPerDrawCall_Weights pixelRegisters.c[26]
#ifdef USE_CONSTANTS_PostprocessGaussBlur
#define Weights PostprocessGaussBlurPixelPerDrawCall_Weights
#endif

// PostprocessGlowSourcePixelPerDrawCall: c26-c26 (16 bytes)
#define PostprocessGlowSourcePixelPerDrawCall_ThresholdX_ExpositionY pixelRegisters.c[26]
#ifdef USE_CONSTANTS_PostprocessGlowSource
#define ThresholdX_ExpositionY PostprocessGlowSourcePixelPerDrawCall_ThresholdX_ExpositionY
#endif

// PostprocessOutlinesPixelPerDrawCall: c26-c26 (16 bytes)
#define PostprocessOutlinesPixelPerDrawCall_OutlineParams pixelRegisters.c[26]
#ifdef USE_CONSTANTS_PostprocessOutlines
#define OutlineParams PostprocessOutlinesPixelPerDrawCall_OutlineParams
#endif

// PostprocessRGBShiftPixelPerDrawCall: c26-c26 (16 bytes)
#define PostprocessRGBShiftPixelPerDrawCall_RGBOffset pixelRegisters.c[26]
#ifdef USE_CONSTANTS_PostprocessRGBShift
#define RGBOffset PostprocessRGBShiftPixelPerDrawCall_RGBOffset
#endif

// PostprocessSSAOBlurPixelPerDrawCall: c26-c28 (48 bytes)
#define PostprocessSSAOBlurPixelPerDrawCall_UserParams(i) pixelRegisters.c[26 + (i)]
#ifdef USE_CONSTANTS_PostprocessSSAOBlur
#define UserParams(i) PostprocessSSAOBlurPixelPerDrawCall_UserParams(i)
#endif

// PostprocessSSAOPreparePixelPerDrawCall: c26-c34 (144 bytes)
#define PostprocessSSAOPreparePixelPerDrawCall_UserParams pixelRegisters.c[26]
#define PostprocessSSAOPreparePixelPerDrawCall_SampleOffsets(i) pixelRegisters.c[27 + (i)]
#ifdef USE_CONSTANTS_PostprocessSSAOPrepare
#define UserParams PostprocessSSAOPreparePixelPerDrawCall_UserParams
#define SampleOffsets(i) PostprocessSSAOPreparePixelPerDrawCall_SampleOffsets(i)
#endif

// PostprocessStandardPixelPerDrawCall: c26-c39 (224 bytes)
#define PostprocessStandardPixelPerDrawCall_GlowColorMult pixelRegisters.c[26]
#define PostprocessStandardPixelPerDrawCall_VignetteAndNoiseParams pixelRegisters.c[27]
#define PostprocessStandardPixelPerDrawCall_LocalContrastParams pixelRegisters.c[28]
#define PostprocessStandardPixelPerDrawCall_LookupExcludeColor0 pixelRegisters.c[29]
#define PostprocessStandardPixelPerDrawCall_LookupExcludeColor1 pixelRegisters.c[30]
#define PostprocessStandardPixelPerDrawCall_LookupExcludeFalloff pixelRegisters.c[31]
#define PostprocessStandardPixelPerDrawCall_SharpenParams pixelRegisters.c[32]
#define PostprocessStandardPixelPerDrawCall_LayerCloudColor pixelRegisters.c[33]
#define PostprocessStandardPixelPerDrawCall_LowSpecColorMultiplier pixelRegisters.c[34]
#define PostprocessStandardPixelPerDrawCall_NonGlowColorMult pixelRegisters.c[35]
#define PostprocessStandardPixelPerDrawCall_CustomParams(i) pixelRegisters.c[36 + (i)]
#ifdef USE_CONSTANTS_PostprocessStandard
#define GlowColorMult PostprocessStandardPixelPerDrawCall_GlowColorMult
#define VignetteAndNoiseParams PostprocessStandardPixelPerDrawCall_VignetteAndNoiseParams
#define LocalContrastParams PostprocessStandardPixelPerDrawCall_LocalContrastParams
#define LookupExcludeColor0 PostprocessStandardPixelPerDrawCall_LookupExcludeColor0
#define LookupExcludeColor1 PostprocessStandardPixelPerDrawCall_LookupExcludeColor1
#define LookupExcludeFalloff PostprocessStandardPixelPerDrawCall_LookupExcludeFalloff
#define SharpenParams PostprocessStandardPixelPerDrawCall_SharpenParams
#define LayerCloudColor PostprocessStandardPixelPerDrawCall_LayerCloudColor
#define LowSpecColorMultiplier PostprocessStandardPixelPerDrawCall_LowSpecColorMultiplier
#define NonGlowColorMult PostprocessStandardPixelPerDrawCall_NonGlowColorMult
#define CustomParams(i) PostprocessStandardPixelPerDrawCall_CustomParams(i)
#endif

// PostprocessZoomBlurPixelPerDrawCall: c26-c26 (16 bytes)
#define PostprocessZoomBlurPixelPerDrawCall_ZoomBlurParams pixelRegisters.c[26]
#ifdef USE_CONSTANTS_PostprocessZoomBlur
#define ZoomBlurParams PostprocessZoomBlurPixelPerDrawCall_ZoomBlurParams
#endif

// SFXQuadPixelPerObject: c46-c49 (64 bytes)
#define SFXQuadPixelPerObject_AnimationFrameFactor pixelRegisters.c[46]
#define SFXQuadPixelPerObject_RefractionParams pixelRegisters.c[47]
#define SFXQuadPixelPerObject_RefractionBlendParams pixelRegisters.c[48]
#define SFXQuadPixelPerObject_AlphaTest pixelRegisters.c[49]
#ifdef USE_CONSTANTS_SFXQuad
#define AnimationFrameFactor SFXQuadPixelPerObject_AnimationFrameFactor
#define RefractionParams SFXQuadPixelPerObject_RefractionParams
#define RefractionBlendParams SFXQuadPixelPerObject_RefractionBlendParams
#define AlphaTest SFXQuadPixelPerObject_AlphaTest
#endif

// ShadowPixelPerObject: c46-c46 (16 bytes)
#define ShadowPixelPerObject_AlphaTest pixelRegisters.c[46]
#ifdef USE_CONSTANTS_Shadow
#define AlphaTest ShadowPixelPerObject_AlphaTest
#endif

// UIPixelPerObject: c46-c46 (16 bytes)
#define UIPixelPerObject_MiscParams pixelRegisters.c[46]
#ifdef USE_CONSTANTS_UI
#define MiscParams UIPixelPerObject_MiscParams
#endif

#endif

#endif
