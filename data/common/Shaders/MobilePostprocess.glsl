// The reduced chain's only pass: the scene colour (s0) tinted, with the glow
// (s1) added, saturation and a squared contrast, the screen gradient, and
// optionally a zoom blur and colour fringes. Written straight to the back
// buffer.
//
// Vertex constants (MobilePostprocessVertexPerDrawCall):
//   UserVSHParams(0), (1)  the screen gradient's top and bottom colours, rgb
//                          weighted by a over white
//   UserVSHParams(2)       x: the zoom blur's step between taps as a share of
//                          the distance to the centre
//   UVOffset               texCoord0 * xy + zw: the scene's coordinate
//   GlowUVOffset           zw: the glow's texel offset
//   RGBShiftParams         xy: the fringes' shift (x scaled to the aspect)
// Pixel constants (MobilePostprocessPixelPerDrawCall):
//   UserPSHParams(0)  the scene's tint; (1) the glow's tint
//   UserPSHParams(2)  x saturation; (3) xyz the squared-contrast share
//   UserPSHParams(4)  x the zoom blur's blurred share, y the unblurred share
// Options: ENABLED (without it: a plain copy of s0), ZOOM_BLUR, RGB_SHIFT.
#define USE_CONSTANTS_MobilePostprocess
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 sceneUv;
out vec2 glowUv;
out vec3 gradient;
flat out vec2 shift;
flat out float zoomStep;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    sceneUv = texCoord0 * UVOffset.xy + UVOffset.zw;
    glowUv = texCoord0 + GlowUVOffset.zw;
    vec4 band = mix(UserVSHParams(0), UserVSHParams(1), texCoord0.y);
    gradient = band.rgb * band.a + vec3(1.0 - band.a);
    shift = RGBShiftParams.xy;
    zoomStep = UserVSHParams(2).x;
}

#else

uniform sampler2D s0;
uniform sampler2D s1;
in vec2 sceneUv;
in vec2 glowUv;
in vec3 gradient;
flat in vec2 shift;
flat in float zoomStep;
out vec4 result;

vec3 Scene(vec2 uv)
{
#ifdef RGB_SHIFT
    return vec3(texture(s0, uv + shift).r, texture(s0, uv).g, texture(s0, uv - shift).b);
#else
    return texture(s0, uv).rgb;
#endif
}

void pixel()
{
#ifdef ENABLED
    vec3 scene = Scene(sceneUv);
#ifdef ZOOM_BLUR
    vec2 towardsPixel = sceneUv - vec2(0.5);
    vec3 blurred = vec3(0.0);
    for (int i = 0; i < 4; ++i)
        blurred += Scene(vec2(0.5) + towardsPixel * (1.0 + zoomStep * float(2 * i)));
    scene = 0.25 * blurred * UserPSHParams(4).x + scene * UserPSHParams(4).y;
#endif
    vec3 colour = scene * UserPSHParams(0).rgb + texture(s1, glowUv).rgb * UserPSHParams(1).rgb;
    float grey = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    colour = mix(vec3(grey), colour, UserPSHParams(2).x);
    colour = mix(colour, colour * colour, UserPSHParams(3).xyz);
    result = vec4(colour * gradient, 1.0);
#else
    result = vec4(texture(s0, sceneUv).rgb, 1.0);
#endif
}

#endif
