// Particle quads: four vertices a particle, built on the processor, coloured
// here from the system's four node colours.
//
// Vertex inputs:
//   position   the corner, in world axes or the emitter's (the model matrix
//              in ModelViewProjMatrix places it)
//   color0     x the colour segment s / 255 (0, 1 or 2), y the fraction f
//              into it, z the frame blend (256 x the frame phase's fraction,
//              / 255), w 1 - f
//   texCoord0  xy the corner in the current atlas frame, zw in the next one
// Vertex constants (ParticleVertexPerObject):
//   ModelViewProjMatrix  model, view and projection
//   FogParams            dot with the position: the fog visibility (1 clear,
//                        0 all fog)
//   SoftnessParams       dot with the position: minus the view depth over the
//                        effect softness distance; the length of its xyz is
//                        one over that distance
//   NodeColors(0..3)     the node colours (times the owner's colour)
// Pixel constants (ParticlePixelPerObject): ComboDesaturationAlphaTest
//   x the desaturation, y the alpha test sign, z its offset.
//
// Result: node colour s weighted by w plus node colour s + 1 weighted by y,
// times the texel of s0 at the current frame, with
//   TEXTURE_FRAME_INTERPOLATION  the texel blended towards the next frame's
//                                by the frame blend
//   TEXTURE_DESATURATION         the texel moved towards its luminance by x
//   ALPHA_TEST                   pixels with alpha * y + z <= 0 dropped
//   SOFTNESS                     faded where the particle comes close to the
//                                scene behind it (s10, the scene depth);
//                                without a scene depth there nothing fades
//   FOG                          the fog: blended systems (BLEND_ALPHA) move
//                                towards the fog colour, additive ones fade
// TEXTURE_ANIMATION, HARDWARE_DEPTH and HARDWARE_DEPTH_RAWZ need nothing
// more here (the processor places the frames; SceneDepth.glsl decodes).
#define USE_CONSTANTS_Particle
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position; // w is 1: the layout gives three components
in vec4 color0;
in vec4 texCoord0;
out vec4 particleColor;
out vec4 frameUv;
out float frameBlend;
#ifdef FOG
out float fogVisibility;
#endif
#ifdef SOFTNESS
out float softDepth;
flat out float softScale;
#endif

void vertex()
{
    vec4 p = vec4(position.xyz, 1.0);
    gl_Position = ModelViewProjMatrix * p;
    int segment = clamp(int(color0.x * 255.0 + 0.5), 0, 2);
    particleColor = NodeColors(segment) * color0.w + NodeColors(segment + 1) * color0.y;
    frameUv = texCoord0;
    frameBlend = color0.z * (255.0 / 256.0);
#ifdef FOG
    fogVisibility = dot(FogParams, p);
#endif
#ifdef SOFTNESS
    softDepth = -dot(SoftnessParams, p);
    softScale = length(SoftnessParams.xyz);
#endif
}

#else

#ifdef SOFTNESS
#include "SceneDepth.glsl"
#endif

uniform sampler2D s0;
in vec4 particleColor;
in vec4 frameUv;
in float frameBlend;
#ifdef FOG
in float fogVisibility;
#endif
#ifdef SOFTNESS
in float softDepth;
flat in float softScale;
#endif
out vec4 result;

void pixel()
{
    vec4 combo = ComboDesaturationAlphaTest;
    vec4 texel = texture(s0, frameUv.xy);
#ifdef TEXTURE_FRAME_INTERPOLATION
    texel = mix(texel, texture(s0, frameUv.zw), clamp(frameBlend, 0.0, 1.0));
#endif
#ifdef TEXTURE_DESATURATION
    float luminance = dot(texel.rgb, vec3(0.2126, 0.7152, 0.0722));
    texel.rgb = mix(texel.rgb, vec3(luminance), clamp(combo.x, 0.0, 1.0));
#endif
    vec4 colour = texel * particleColor;
#ifdef ALPHA_TEST
    if (colour.a * combo.y + combo.z <= 0.0)
        discard;
#endif
    float fade = 1.0;
#ifdef SOFTNESS
    float sceneDepth = ViewDepth(gl_FragCoord.xy / vec2(textureSize(s10, 0)));
    // Nothing stored there (no depth target, or the sky): no fading.
    if (sceneDepth > 0.0)
        fade = clamp(sceneDepth * softScale - softDepth, 0.0, 1.0);
#endif
#ifdef FOG
    float visibility = max(clamp(fogVisibility, 0.0, 1.0), GlobalFogColor.w);
#endif
#ifdef BLEND_ALPHA
#ifdef FOG
    colour.rgb = mix(GlobalFogColor.rgb, colour.rgb, visibility);
#endif
    colour.a *= fade;
#else
#ifdef FOG
    colour.rgb *= visibility;
#endif
    colour *= fade;
#endif
    result = colour;
}

#endif
