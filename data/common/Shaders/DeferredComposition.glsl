// The deferred composition: one screen rectangle (position -1..1, texCoord0
// 0..1 from the top-left corner) over the scene colour target that lights
// the pixels the G-buffer holds. The depth-stencil state lets only pixels
// marked by the G-buffer's meshes through; the rest keep the clear colour.
//
// Inputs, read at the pixel's texCoord0:
//   s0   the G-buffer's diffuse colour
//   s6   the light target: rgb the diffuse light / 4, a the specular
//        intensity / 4 (the lights add into it at a quarter so that 8-bit
//        channels keep light up to four times white)
//   s10  the scene depth: the linear view depth the G-buffer wrote, or with
//        HARDWARE_DEPTH (and HARDWARE_DEPTH_RAWZ) the depth buffer itself,
//        turned into view depth with GlobalPosDecodingParams (z = 1 / (d
//        zw.x + zw.y) of the inverse projection's (2, 3) and (3, 3))
// Pixel constants (DeferredCompositionPixelPerDrawCall):
//   ViewSpaceSpread(0), (1)  the view-space points of the top-left and the
//                            bottom-right corner on the far plane
//   FogParamMul, FogParamAdd fog visibility = dot(view position, FogParamMul)
//                            + FogParamAdd.x (1 clear, 0 all fog)
// The frame's GlobalFogColor holds the fog colour with 1 - its opacity in w,
// the least visibility fog leaves.
//
// Result: diffuse x light x 4 + specular, mixed towards the fog colour by
// the fog, opaque.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 screenUv;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    screenUv = texCoord0;
}

#else

#include "SceneDepth.glsl"

uniform sampler2D s0;
uniform sampler2D s6;
in vec2 screenUv;
out vec4 result;

void pixel()
{
    vec4 diffuse = texture(s0, screenUv);
    vec4 light = texture(s6, screenUv);
    vec3 colour = diffuse.rgb * light.rgb * 4.0 + vec3(light.a * 4.0);

    vec4 topLeft = DeferredCompositionPixelPerDrawCall_ViewSpaceSpread(0);
    vec4 bottomRight = DeferredCompositionPixelPerDrawCall_ViewSpaceSpread(1);
    float farDepth = topLeft.z;
    float depth = ViewDepth(screenUv);
    // A projection without depth range leaves no position to rebuild.
    float along = abs(farDepth) > 1.0e-20 ? depth / farDepth : 0.0;
    vec3 viewPosition = vec3(mix(topLeft.xy, bottomRight.xy, screenUv), farDepth) * along;
    float visibility = dot(vec4(viewPosition, 1.0), DeferredCompositionPixelPerDrawCall_FogParamMul) +
                       DeferredCompositionPixelPerDrawCall_FogParamAdd.x;
    visibility = max(clamp(visibility, 0.0, 1.0), GlobalFogColor.w);
    result = vec4(mix(GlobalFogColor.rgb, colour, visibility), 1.0);
}

#endif
