// Effect quads: the renderer's unit quad (x and y from 0 to 1), placed by the
// quad matrix, textured by one frame of a flip-book and coloured by the
// element's colour.
//
// Vertex inputs:
//   position   the unit quad's corner
//   texCoord0  its texture coordinates (0 to 1)
// Vertex constants (SFXQuadVertexPerObject):
//   ModelViewProjMatrix  the quad matrix with the view and projection (a lens
//                        flare's is already in clip space)
//   SoftnessVector       dot with the position: minus the view depth over the
//                        effect softness distance; the length of its xyz is
//                        one over that distance
//   MappingScale         xy the size of a frame in the texture, zw again
//   MappingOffset        xy the current frame's corner, zw the next frame's
//   ConstantColor        the element's colour (linear, alpha included)
// Pixel constants (SFXQuadPixelPerObject):
//   AnimationFrameFactor  x how far the current frame blends to the next
//   RefractionParams      x how far the texture bends what lies behind, y the
//                         granularity (how many texture repeats the bending
//                         pattern has over the quad)
//   RefractionBlendParams x how much the quad's colour covers what it
//                         refracts (by its alpha), y how much it adds to it
//   AlphaTest             pixels with alpha * x + y <= 0 are dropped
//
// Options:
//   TEXTURE_ANIMATION  the current frame blended towards the next
//   ALPHA_TEST         the alpha test above
//   SOFTNESS           faded where the quad comes close to the scene behind
//                      it (s10, the scene depth); without a scene depth
//                      nothing fades
//   REFRACTION         the scene copy behind the quad (s9) read at the
//                      pixel's window place moved by the texel's red and
//                      green, the quad's colour over it; the result is opaque
// HARDWARE_DEPTH and HARDWARE_DEPTH_RAWZ only change how SceneDepth.glsl
// decodes.
#define USE_CONSTANTS_SFXQuad
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position; // w is 1: the layout gives three components
in vec2 texCoord0;
out vec4 frameUv;
out vec2 quadUv;
flat out vec4 quadColor;
#ifdef SOFTNESS
out float softDepth;
flat out float softScale;
#endif

void vertex()
{
    vec4 p = vec4(position.xyz, 1.0);
    gl_Position = ModelViewProjMatrix * p;
    frameUv = texCoord0.xyxy * MappingScale + MappingOffset;
    quadUv = texCoord0;
    quadColor = ConstantColor;
#ifdef SOFTNESS
    softDepth = -dot(SoftnessVector, p);
    softScale = length(SoftnessVector.xyz);
#endif
}

#else

#ifdef SOFTNESS
#include "SceneDepth.glsl"
#endif

uniform sampler2D s0;
#ifdef REFRACTION
uniform sampler2D s9;
#endif
in vec4 frameUv;
in vec2 quadUv;
flat in vec4 quadColor;
#ifdef SOFTNESS
in float softDepth;
flat in float softScale;
#endif
out vec4 result;

void pixel()
{
    vec4 texel = texture(s0, frameUv.xy);
#ifdef TEXTURE_ANIMATION
    texel = mix(texel, texture(s0, frameUv.zw), clamp(AnimationFrameFactor.x, 0.0, 1.0));
#endif
    vec4 colour = texel * quadColor;
#ifdef ALPHA_TEST
    if (colour.a * AlphaTest.x + AlphaTest.y <= 0.0)
        discard;
#endif
#ifdef SOFTNESS
    float sceneDepth = ViewDepth(gl_FragCoord.xy / vec2(textureSize(s10, 0)));
    // Nothing stored there (no depth target, or the sky): no fading.
    if (sceneDepth > 0.0)
        colour.a *= clamp(sceneDepth * softScale - softDepth, 0.0, 1.0);
#endif
#ifdef REFRACTION
    vec2 bend = texture(s0, fract(quadUv * max(RefractionParams.y, 0.0001))).rg * 2.0 - 1.0;
    vec2 behind = gl_FragCoord.xy / vec2(textureSize(s9, 0)) + bend * RefractionParams.x * texel.a;
    vec3 scene = texture(s9, behind).rgb;
    float cover = clamp(colour.a, 0.0, 1.0) * RefractionBlendParams.x;
    colour = vec4(mix(scene, colour.rgb, cover) + colour.rgb * colour.a * RefractionBlendParams.y, 1.0);
#endif
    result = colour;
}

#endif
