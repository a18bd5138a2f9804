#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// The scenes folder's light-probe map sources: "<Scene>[_varNN].lpd.xml"
// holds one "LightProbeMap" element and becomes the probe map
// "<Scene>[_varNN].lpd" that the renderer loads with the scene
// (renderer/lighting/LightProbeMapFile.h):
//
//   <LightProbeMap Width="3" Depth="2" Bounds="0 0 20 10">
//     <Layer>                                  four layers: heights 5, 15, 25, 35
//       <Probe Id="hall" Color="200 165 120" PosY="235 200 150" />
//       <Probe Id="edge" Color="60 58 62" />
//       <Row>hall edge edge</Row>              Depth rows, the first at minimum z,
//       <Row>edge edge edge</Row>              Width probe ids each, along x
//     </Layer>
//     ...
//   </LightProbeMap>
//
// Bounds are minimum x, minimum z, maximum x, maximum z in world units;
// cells are 10 units square from the minimum corner. A probe gives its six
// colours as "r g b" bytes (0 to 255, where 255 stands for 2.0 and 128 for
// about 1.0): Color sets all six, NegX, PosX, NegY, PosY, NegZ and PosZ set
// or override one side each. Ids belong to their layer. Anything the format
// does not name, a missing or extra layer or row, a row of the wrong length,
// an unknown or repeated id, a colour that is not three bytes, sides outside
// 1 to 65535 and bounds that are not an ordered box fail the conversion with
// a message, so a typo cannot produce a map that lights the scene wrongly.
namespace databuild
{
// Whether `xml`'s top element is a light-probe map source.
bool IsProbeMapSource(const std::string& xml);
// The packed name of a source: "<name>.lpd.xml" gives "<name>.lpd"; false
// for a source not named so.
bool ProbeMapFileName(const std::string& pathInMount, std::string& fileName);

// Converts one source into the bytes of its ".lpd" file. False, with `error`
// naming `sourceName` and the fault, when the source is not a valid map.
bool ConvertProbeMapSource(const std::string& xml, const std::string& sourceName, std::vector<u8>& image,
                           std::string& error);
} // namespace databuild
