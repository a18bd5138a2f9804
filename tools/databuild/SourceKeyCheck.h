#pragma once
#include <string>

class RTTIClass;
class TiXmlElement;

// The engine's XML reader passes over every key it does not know: a level
// naming a class that is not the object's, a property name the level does
// not have, an attribute no property of an attribute-form record carries. In
// an edited source such a key is a mistake (a misspelt property keeps its
// default without a word), so the data build refuses the source instead.
namespace databuild
{
// Parses `source` (an XML source, or a ".template" file whose stub header
// line is XML too) and walks every top-level element named after a
// reflected class as that class's reader would, through embedded objects,
// object pointers and arrays of records. True when every key is known.
// Otherwise false, with `error` holding one line per unknown key:
// "<sourceName>:<line>: unknown <what> "<key>" in <class>", followed by
// "; nearest known key "<key>"" (by edit distance, letter case ignored) when
// the class has keys. Text that does not parse is left to the conversion.
bool CheckSourceKeys(const std::string& source, const std::string& sourceName, std::string& error);

// The same for one object element read by a converter of its own (a scene's
// entities): `element` holds an object of `record`'s class. Appends a line to
// `report` for every unknown key.
void CheckObjectKeys(const RTTIClass& record, const TiXmlElement& element, const std::string& sourceName,
                     std::string& report);

// Edit distance between `a` and `b` with letter case ignored: the fewest
// insertions, deletions and substitutions that turn one into the other.
size_t KeyDistance(const std::string& a, const std::string& b);
} // namespace databuild
