#pragma once
#include "platform/Types.h"

// The light-probe map file ("<scene>[_varNN].lpd" in the "scenes" mount),
// little-endian, no padding:
//
//   offset  size  field
//        0     4  magic, u32 kLightProbeFileMagic (bytes 00 44 50 4C)
//        4     2  u16 version, kLightProbeFileVersion
//        6     2  u16 layer count, kLightProbeFileLayers
//        8     2  u16 width (cells along x)
//       10     2  u16 depth (cells along z)
//       12    16  four u32 probe counts, layer 0 first
//       28    16  four f32 bounds: minimum x, minimum z, maximum x, maximum z
//       44   ...  per layer 0 to 3 in turn: width x depth u32 probe indices
//                 (entry x + z * width), then count x 18-byte probe records
//
// A probe record is six colours of three bytes (r, g, b) in the order -x, +x,
// -y, +y, -z, +z; byte b stands for b * 2 / 255. The reader
// (LightProbeMap) and the data build's converter share these numbers.
inline constexpr u32 kLightProbeFileMagic = 0x4C504400u;
inline constexpr u16 kLightProbeFileVersion = 4;
inline constexpr u16 kLightProbeFileLayers = 4;
inline constexpr u32 kLightProbeFileHeaderBytes = 44;
inline constexpr u32 kLightProbeRecordBytes = 18;
inline constexpr const char* kLightProbeFileExtension = "lpd";
inline constexpr const char* kLightProbeFileMount = "scenes";
