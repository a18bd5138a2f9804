#pragma once
#include <string>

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
} // namespace databuild
