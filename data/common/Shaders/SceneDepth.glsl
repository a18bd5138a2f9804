// The scene depth as the screen passes after the G-buffer read it:
//   s10  with HARDWARE_DEPTH (or HARDWARE_DEPTH_RAWZ) the depth buffer itself
//        (0 at the near plane, 1 at the far one), turned into a view distance
//        with the frame's GlobalPosDecodingParams (z = 1 / (d zw.x + zw.y)
//        of the inverse projection's (2, 3) and (3, 3)); otherwise the
//        linear view depth the G-buffer wrote
// Include after ShaderConstants.glsl, in the pixel stage.

uniform sampler2D s10;

// A value read from s10 as a view depth.
float DecodeViewDepth(float stored)
{
#if defined(HARDWARE_DEPTH) || defined(HARDWARE_DEPTH_RAWZ)
    vec4 decoding = GlobalPixelPerFrame_GlobalPosDecodingParams;
    return 1.0 / (stored * decoding.z + decoding.w);
#else
    return stored;
#endif
}

// The view depth at texture place `uv`, read through s10's sampler.
float ViewDepth(vec2 uv)
{
    return DecodeViewDepth(texture(s10, uv).r);
}
