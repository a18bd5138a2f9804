#pragma once
#include "platform/Types.h"

// The numbers the renderer's data and callers speak: texture formats, vertex
// element types and usages, blend, compare, stencil and cull codes, primitive
// types, present intervals and device results, with the values of the
// original graphics interface. Content files, state keys and tables store
// these values; the OpenGL device translates them where it calls GL.
namespace d3d
{
// Texture and surface formats (the four-character codes are little-endian).
enum Format : u32
{
    kFormatUnknown = 0,
    kFormatR8G8B8 = 20,
    kFormatA8R8G8B8 = 21,
    kFormatX8R8G8B8 = 22,
    kFormatR5G6B5 = 23,
    kFormatA8 = 28,
    kFormatA8B8G8R8 = 32,
    kFormatG16R16 = 34,
    kFormatA2R10G10B10 = 35,
    kFormatA16B16G16R16 = 36,
    kFormatL8 = 50,
    kFormatA8L8 = 51,
    kFormatD24S8 = 75,
    kFormatD24X8 = 77,
    kFormatD16 = 80,
    kFormatIndex16 = 101,
    kFormatIndex32 = 102,
    kFormatR16F = 111,
    kFormatG16R16F = 112,
    kFormatA16B16G16R16F = 113,
    kFormatR32F = 114,
    kFormatG32R32F = 115,
    kFormatA32B32G32R32F = 116,
    kFormatDxt1 = 0x31545844, // "DXT1"
    kFormatDxt3 = 0x33545844, // "DXT3"
    kFormatDxt5 = 0x35545844, // "DXT5"
    kFormatIntz = 0x5A544E49, // "INTZ": a depth-stencil texture that can be sampled
    kFormatRawz = 0x5A574152, // "RAWZ"
};

// Vertex element types (D3DDECLTYPE).
enum DeclType : u8
{
    kDeclFloat1 = 0,
    kDeclFloat2 = 1,
    kDeclFloat3 = 2,
    kDeclFloat4 = 3,
    kDeclColor = 4, // four bytes in memory order B, G, R, A, read as 0..1
    kDeclUByte4 = 5,
    kDeclShort2 = 6,
    kDeclShort4 = 7,
    kDeclUByte4N = 8,
    kDeclShort2N = 9,
    kDeclShort4N = 10,
    kDeclUShort2N = 11,
    kDeclUShort4N = 12,
    kDeclUDec3 = 13,
    kDeclDec3N = 14,
    kDeclFloat16x2 = 15,
    kDeclFloat16x4 = 16,
    kDeclUnused = 17,
};

// Vertex element usages (D3DDECLUSAGE).
enum DeclUsage : u8
{
    kUsagePosition = 0,
    kUsageBlendWeight = 1,
    kUsageBlendIndices = 2,
    kUsageNormal = 3,
    kUsagePointSize = 4,
    kUsageTexCoord = 5,
    kUsageTangent = 6,
    kUsageBinormal = 7,
    kUsageTessFactor = 8,
    kUsagePositionT = 9,
    kUsageColor = 10,
    kUsageFog = 11,
    kUsageDepth = 12,
    kUsageSample = 13,
};

// Blend factors (D3DBLEND).
enum BlendFactor : u32
{
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
    kBlendDestAlpha = 7,
    kBlendInvDestAlpha = 8,
    kBlendDestColor = 9,
    kBlendInvDestColor = 10,
};

// Blend operations (D3DBLENDOP).
enum BlendOp : u32
{
    kBlendOpAdd = 1,
    kBlendOpSubtract = 2,
    kBlendOpRevSubtract = 3,
    kBlendOpMin = 4,
    kBlendOpMax = 5,
};

// Compare functions (D3DCMPFUNC).
enum CompareFunc : u32
{
    kCmpNever = 1,
    kCmpLess = 2,
    kCmpEqual = 3,
    kCmpLessEqual = 4,
    kCmpGreater = 5,
    kCmpNotEqual = 6,
    kCmpGreaterEqual = 7,
    kCmpAlways = 8,
};

// Stencil operations (D3DSTENCILOP).
enum StencilOp : u32
{
    kStencilKeep = 1,
    kStencilZero = 2,
    kStencilReplace = 3,
    kStencilIncrSat = 4,
    kStencilDecrSat = 5,
    kStencilInvert = 6,
    kStencilIncr = 7,
    kStencilDecr = 8,
};

// Cull modes (D3DCULL): which winding, as seen on screen, is dropped.
// Clockwise is the front face.
enum CullMode : u32
{
    kCullNone = 1,
    kCullCw = 2,
    kCullCcw = 3,
};

// Primitive types (D3DPRIMITIVETYPE).
enum PrimitiveType : u32
{
    kPointList = 1,
    kLineList = 2,
    kLineStrip = 3,
    kTriangleList = 4,
    kTriangleStrip = 5,
    kTriangleFan = 6,
};

// Present intervals and the one swap effect the device uses.
constexpr u32 kPresentIntervalDefault = 0;
constexpr u32 kPresentIntervalOne = 1;
constexpr u32 kPresentIntervalImmediate = 0x80000000u;
constexpr u32 kSwapEffectDiscard = 1;

// Results of device calls, as the log prints them.
constexpr u32 kResultOk = 0;
constexpr u32 kErrorOutOfVideoMemory = 0x8876017Cu;
constexpr u32 kErrorDriverInternalError = 0x88760827u;
constexpr u32 kErrorDeviceLost = 0x88760868u;
constexpr u32 kErrorDeviceNotReset = 0x88760869u;
constexpr u32 kErrorInvalidCall = 0x8876086Cu;
constexpr u32 kErrorDeviceRemoved = 0x88760870u;
} // namespace d3d
