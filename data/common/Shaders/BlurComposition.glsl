// Lays a blurred copy of the screen (s0) over the screen: UI blur panels and
// the field of vision's hidden areas. The quad is placed by
// BlurCompositionVertexPerDrawCall's matrix; s0 is read at the pixel's window
// position (top-left origin, pixel centres at .5) * ScreenPosToUV.xy +
// ScreenPosToUV.zw and tinted by the vertex colour (color0).
//   SATURATION  first mixes the blurred colour with its grey by
//               Saturation.x (0 grey, 1 as blurred)
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec4 color0;
out vec4 tint;

void vertex()
{
    gl_Position = BlurCompositionVertexPerDrawCall_ModelViewProjMatrix * position;
    tint = color0;
}

#else

uniform sampler2D s0;
in vec4 tint;
out vec4 result;

void pixel()
{
    vec4 mapping = BlurCompositionPixelPerDrawCall_ScreenPosToUV;
    vec4 blurred = texture(s0, gl_FragCoord.xy * mapping.xy + mapping.zw);
#ifdef SATURATION
    // Linear-light luminance weights.
    float grey = dot(blurred.rgb, vec3(0.2126, 0.7152, 0.0722));
    blurred.rgb = mix(vec3(grey), blurred.rgb, BlurCompositionPixelPerDrawCall_Saturation.x);
#endif
    result = blurred * tint;
}

#endif
