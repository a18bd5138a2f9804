#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

class SequenceSystem;
class TiXmlElement;

namespace databuild
{
// The reflection's XML form does not carry arrays of polymorphic pointers,
// so a sequence source's actions are read here: every "Entry" of a track's
// "Actions" names its class in "Class" and holds the action's levels. Fills
// the tracks of `system` (already read from the same document, so its
// sequences and tracks exist) in document order, sequences matched by name.
// False, with `error` set, for an action whose class is not a sequence action.
bool ReadSequenceActions(const TiXmlElement& root, SequenceSystem& system, const std::string& sourceName,
                         std::string& error);

// A scene's sequence source ("<Scene>.BinarySequences.xml" beside
// "<Scene>.BinaryScene.xml", a "SequenceSystem" element) as the sequences
// block of its scene file: the sequence system's solid payload in mode 0
// without a file header, the form the scene reader hands to the sequence
// system. False, with `error` set, when the source does not parse, is not a
// sequence system, holds keys no reader takes or an action that is not a
// sequence action, or cannot be written.
bool ConvertSceneSequencesSource(const std::string& xml, const std::string& sourceName,
                                 std::vector<u8>& block, std::string& error);
} // namespace databuild
