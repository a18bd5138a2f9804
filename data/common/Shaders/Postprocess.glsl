// Tone mapping with colour grading: the first pass after the scene. It turns
// the linear scene colour into the picture's linear colour (the back buffer
// or the next pass's target encodes it).
//
// Inputs (phase 4 binds s0-s2, the chain s3-s6):
//   s0  the scene colour, linear, at the pixel's coordinate
//   s1  the blurred glow (reduced size)
//   s3  the colour lookup, 64 texels: texel u holds the grade of the value
//       whose encoding (4 v)^(1 / 2.2) / 4 is u's; the result is decoded
//       back with (4 g)^2.2 / 4, so a straight grading curve changes nothing
//   s4  the tone curve, 1024 texels over scene values 0..4, one per channel
//   s6  the overlay (reduced size, at the glow's coordinates): colour drawn
//       over transparent black, so premultiplied by its coverage in alpha.
//       It is laid over the scene colour before the tone curve, so what it
//       shows takes the scene's exposure, grading and vignette. The pass
//       binds a transparent texel there when nobody offers an overlay.
// Vertex constants (PostprocessStandardVertexPerDrawCall):
//   UVOffset, GlowUVOffset  texCoord0 * xy + zw: the scene's and the glow's
//                           coordinates
//   VignetteUVOffset        texCoord0 * xy + zw: the vignette's position,
//                           0 at the centre, stretched by the aspect
//   ScreenTopColor, ScreenBottomColor  the screen gradient, blended from the
//                           top to the bottom; rgb weighted by a over
//   ScreenNeutralColor      the colour multiplier (where a is 0)
// Pixel constants (PostprocessStandardPixelPerDrawCall):
//   GlowColorMult, NonGlowColorMult  the glow's and the graded scene's tints
//   VignetteAndNoiseParams  x, y: vignette = saturate(distance * x + y);
//                           z saturation; w contrast
//   LocalContrastParams     x the local-contrast exponent; y, z the least and
//                           most the local contrast may scale a pixel (x 2)
//   LookupExcludeColor0/1   colours (in value^(1 / 1.1)) the grading spares
//   LookupExcludeFalloff    xy distance scales, zw offsets: the grading's
//                           weight = saturate(distance * scale + offset)
//   SharpenParams           xy the sharpen taps' offset; z -strength;
//                           w the exposure
//   LowSpecColorMultiplier  LOW_SPEC_MODE's tint
// The layer-cloud and custom registers are uploaded for game shaders that
// replace this one; it does not read them.
//
// Options:
//   ENABLED         everything above; without it the pass copies s0 times
//                   the colour multiplier
//   LOCAL_CONTRAST  scales each pixel by its brightness against its
//                   neighbourhood
//   LOW_SPEC_MODE   no sharpening or local contrast; the low-spec tint
//   LUM_IN_ALPHA    the result's perceived brightness in alpha, for FXAA
#define USE_CONSTANTS_PostprocessStandard
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 sceneUv;
out vec2 glowUv;
out vec2 vignettePosition;
out vec3 gradient;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    sceneUv = texCoord0 * UVOffset.xy + UVOffset.zw;
    glowUv = texCoord0 * GlowUVOffset.xy + GlowUVOffset.zw;
    vignettePosition = texCoord0 * VignetteUVOffset.xy + VignetteUVOffset.zw;
#ifdef ENABLED
    vec4 band = mix(ScreenTopColor, ScreenBottomColor, texCoord0.y);
    gradient = band.rgb * band.a + ScreenNeutralColor.rgb * (1.0 - band.a);
#else
    gradient = ScreenNeutralColor.rgb;
#endif
}

#else

uniform sampler2D s0;
uniform sampler2D s6;
in vec2 sceneUv;
in vec2 glowUv;
in vec2 vignettePosition;
in vec3 gradient;
out vec4 result;

const vec3 kLumaWeights = vec3(0.2126, 0.7152, 0.0722);

// The scene colour with the overlay laid over it (premultiplied "over").
vec3 WithOverlay(vec3 scene)
{
    vec4 overlay = texture(s6, glowUv);
    return scene * (1.0 - overlay.a) + overlay.rgb;
}

#ifdef ENABLED
uniform sampler2D s1;
uniform sampler2D s3;
uniform sampler2D s4;

// u in 0..1 onto a one-row lookup's texel centres.
vec2 LookupCoordinate(sampler2D lookup, float u)
{
    float texels = float(textureSize(lookup, 0).x);
    return vec2(clamp(u, 0.0, 1.0) * (texels - 1.0) / texels + 0.5 / texels, 0.5);
}

vec3 ToneCurve(vec3 x)
{
    return vec3(texture(s4, LookupCoordinate(s4, x.r * 0.25)).r, texture(s4, LookupCoordinate(s4, x.g * 0.25)).g,
                texture(s4, LookupCoordinate(s4, x.b * 0.25)).b);
}

vec3 Grade(vec3 v)
{
    vec3 g = vec3(texture(s3, LookupCoordinate(s3, v.r)).r, texture(s3, LookupCoordinate(s3, v.g)).g,
                  texture(s3, LookupCoordinate(s3, v.b)).b);
    return pow(max(4.0 * g, vec3(0.0)), vec3(2.2)) * 0.25;
}

vec3 Neighbourhood(vec2 offset)
{
    return 0.25 * (texture(s0, sceneUv + offset).rgb + texture(s0, sceneUv - offset).rgb +
                   texture(s0, sceneUv + vec2(offset.x, -offset.y)).rgb +
                   texture(s0, sceneUv + vec2(-offset.x, offset.y)).rgb);
}

float ExclusionWeight(vec3 key, vec4 colour, float scale, float offset)
{
    return clamp(length(key - colour.rgb) * scale + offset, 0.0, 1.0);
}
#endif

void pixel()
{
    vec3 scene = texture(s0, sceneUv).rgb;
#ifdef ENABLED
#ifndef LOW_SPEC_MODE
    scene += (Neighbourhood(SharpenParams.xy) - scene) * SharpenParams.z;
#ifdef LOCAL_CONTRAST
    // The neighbourhood eight texels out on both diagonals.
    float local = dot(Neighbourhood(SharpenParams.xy * 16.0), kLumaWeights) + 0.0001;
    float own = dot(scene, kLumaWeights) + 0.0001;
    scene *= clamp(pow(own / local, LocalContrastParams.x - 1.0), 2.0 * LocalContrastParams.y,
                   2.0 * LocalContrastParams.z);
#endif
#endif
    // After the sharpening and local contrast, which read the scene's own
    // neighbourhood: an overlay edge must not ring against it.
    scene = WithOverlay(scene);
    vec3 toned = ToneCurve(max(scene, vec3(0.0)) * SharpenParams.w);
    vec3 graded = Grade(toned);
    float grey = dot(graded, kLumaWeights);
    graded = mix(vec3(grey), graded, VignetteAndNoiseParams.z);
    // Contrast about the middle of the perceived range.
    vec3 perceived = sqrt(max(graded, vec3(0.0)));
    perceived = max((perceived - 0.5) * VignetteAndNoiseParams.w + 0.5, vec3(0.0));
    graded = perceived * perceived;
#ifdef LOW_SPEC_MODE
    graded *= LowSpecColorMultiplier.rgb;
#endif
    vec3 key = pow(toned, vec3(1.0 / 1.1));
    float weight = ExclusionWeight(key, LookupExcludeColor0, LookupExcludeFalloff.x, LookupExcludeFalloff.z) *
                   ExclusionWeight(key, LookupExcludeColor1, LookupExcludeFalloff.y, LookupExcludeFalloff.w);
    vec3 colour = mix(toned, graded, weight) * NonGlowColorMult.rgb;
    colour += texture(s1, glowUv).rgb * GlowColorMult.rgb;
    float vignette =
        clamp(length(vignettePosition) * VignetteAndNoiseParams.x + VignetteAndNoiseParams.y, 0.0, 1.0);
    colour *= vignette * gradient;
#else
    vec3 colour = WithOverlay(scene) * gradient;
#endif
    float alpha = 1.0;
#ifdef LUM_IN_ALPHA
    alpha = dot(sqrt(clamp(colour, 0.0, 1.0)), kLumaWeights);
#endif
    result = vec4(colour, alpha);
}

#endif
