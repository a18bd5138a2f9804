#pragma once
#include "core/containers/Dynarray.h"

class RTTIPolyBaseClass;

// The whole-document XML form of one object held in memory: a top element
// named after the object's class holding its levels (mode 0, no hooks), as
// RTTIPolyBaseClass::XMLSerializeToFile writes it. Serialisation runs on one
// thread at a time.

// Replaces `text` by the printed document (0-terminated; the terminator is
// not counted). False when memory runs out.
bool XMLSerializeToText(const RTTIPolyBaseClass& object, Dynarray<char>& text);

// Parses `text` (0-terminated) and applies the first top element named after
// the object's class. False, logged as an error naming `sourceName`, when the
// text nests elements deeper than kMaxXMLNesting (XMLNesting.h), does not
// parse or holds no such element; the object keeps its values. While the
// element is applied, `sourceName` is the source being read
// (SerializationSource.h).
// `directory`, `name` and `extension` only complete the missing-element
// message (null prints as empty).
bool XMLDeserializeFromText(RTTIPolyBaseClass& object, const char* text, const char* sourceName,
                            const char* name = nullptr, const char* extension = nullptr,
                            const char* directory = nullptr);

// RTTIPolyBaseClass::XMLDeserializeFromFile for names that come from data,
// scripts or mods: the file is opened through the file system's data entry
// point, so a path that could leave its mount is refused (logged) and
// nothing is read.
bool XMLDeserializeFromDataFile(RTTIPolyBaseClass& object, const char* name, const char* extension,
                                const char* directory);
