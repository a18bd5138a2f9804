// One direction of the two-stage Gaussian blur of a reduced-size target
// (s0): the glow and the UI's blurred backgrounds. The quad comes as clip
// positions only; the texture position follows from them.
//
// Vertex constants (PostprocessGaussBlurVertexPerDrawCall):
//   PosToUV             u = x * PosToUV.x + PosToUV.z, v = y * PosToUV.y +
//                       PosToUV.w (rows from the top)
//   KernelSize.xy       one tap's step in texture units, along the blurred
//                       direction
//   BlurUVGenParams(0)  the signed tap distances of the three fetches before
//                       the centre (xyz), BlurUVGenParams(1) of the three
//                       after it; each fetch lies between two taps so that
//                       bilinear filtering weighs the pair
// Pixel constants (PostprocessGaussBlurPixelPerDrawCall):
//   Weights             x the outer pair's weight, y the middle pair's, z the
//                       inner pair's, w the centre's
//
// Result: the weighted sum of the centre and the six fetches; with
// GLOW_BLUR_CLAMP clamped to 0..1, for targets that can hold more.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
out vec2 centreUv;
out vec2 beforeUv[3];
out vec2 afterUv[3];

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    vec4 toUv = PostprocessGaussBlurVertexPerDrawCall_PosToUV;
    centreUv = vec2(position.x * toUv.x + toUv.z, position.y * toUv.y + toUv.w);
    vec2 stepUv = PostprocessGaussBlurVertexPerDrawCall_KernelSize.xy;
    vec4 before = PostprocessGaussBlurVertexPerDrawCall_BlurUVGenParams(0);
    vec4 after = PostprocessGaussBlurVertexPerDrawCall_BlurUVGenParams(1);
    // Outer, middle and inner fetch before the centre; inner, middle and
    // outer after it.
    for (int i = 0; i < 3; ++i)
    {
        beforeUv[i] = centreUv + stepUv * before[i];
        afterUv[i] = centreUv + stepUv * after[i];
    }
}

#else

uniform sampler2D s0;
in vec2 centreUv;
in vec2 beforeUv[3];
in vec2 afterUv[3];
out vec4 result;

void pixel()
{
    vec4 weights = PostprocessGaussBlurPixelPerDrawCall_Weights;
    vec4 colour = texture(s0, centreUv) * weights.w;
    // beforeUv[0] and afterUv[2] are the outer pair, [1] the middle ones,
    // beforeUv[2] and afterUv[0] the inner pair.
    colour += (texture(s0, beforeUv[0]) + texture(s0, afterUv[2])) * weights.x;
    colour += (texture(s0, beforeUv[1]) + texture(s0, afterUv[1])) * weights.y;
    colour += (texture(s0, beforeUv[2]) + texture(s0, afterUv[0])) * weights.z;
#ifdef GLOW_BLUR_CLAMP
    colour = clamp(colour, 0.0, 1.0);
#endif
    result = colour;
}

#endif
