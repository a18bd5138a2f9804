#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// The scenes folder's scene sources: "<Scene>.BinaryScene.xml" holds a
// "BinaryScene" element and becomes the scene file "<Scene>.BinaryScene"
// that the entity manager loads, written with the engine's serialisers:
//
//   <BinaryScene>
//     <Layers> the layer system's levels (<Properties ClassName=...>) </Layers>
//     <Root> the scene entity's levels </Root>
//     <Entity Template="Shelter/Lamp" Filter="0xFFFFFFFF"> the entity's levels </Entity>
//     <Set> the entity set's levels </Set>
//     <WalkMap Origin="x y z w" TileSize="1"> <Row>..##..</Row> ... </WalkMap>
//   </BinaryScene>
//
// The scene's cinematic sequences come from the sequence source beside it
// ("<Scene>.BinarySequences.xml") into the file's sequences block, which is
// empty for a scene without one.
//
// Every part is optional: missing layers and root are written as new ones,
// a missing walk map as none. Entities name their template by its path below
// the templates folder; the template's class makes the entity's class. Entity
// references ("Parent entity", a set's "Entities") name entities of the same
// source by GUID, in any order. Walk map rows run along X, the first row at
// the origin's Z; "." is a walkable tile, "#" one that is not. Filter
// defaults to every bit.
namespace databuild
{
// Whether `xml`'s top element is a scene source.
bool IsSceneSource(const std::string& xml);

// Converts one scene source; `templatesFolder` is the host folder of the
// template sources it names, `sequencesBlock` the scene's sequences block
// (ConvertSceneSequencesSource, SequenceConversion.h), empty for a scene
// without sequences. False, with `error` set, for a source that does not
// parse, an unknown template, an entity class that cannot be made, or a walk
// map whose rows differ in length or hold other characters.
bool ConvertSceneSource(const std::string& xml, const std::string& sourceName,
                        const std::string& templatesFolder, const std::vector<u8>& sequencesBlock,
                        std::vector<u8>& image, std::string& error);

// The sequence source that travels with a scene source: "Shelter.BinaryScene.xml"
// gives "Shelter.BinarySequences.xml"; empty for a name of another form.
std::string SceneSequencesSourceName(const std::string& sceneSourceName);
} // namespace databuild
