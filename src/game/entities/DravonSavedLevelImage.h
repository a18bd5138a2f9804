#pragma once
#include "platform/Types.h"

class FileReader;
class FileWriter;
class RTTIClass;

// One class level of an object in a saved game: what a game entity and each
// class derived from it store of their own properties, level by level, so
// that every class reads back exactly the part it wrote.
//
// Layout (the checked framing of the solid form): the payload size as a
// little-endian u32; when it is not 0, the level's layout check value and
// the payload's CRC, then the payload, that level's properties only. No
// serialisation hooks run.

// False when the writer failed or memory ran out.
bool WriteSavedLevelImage(FileWriter& writer, const RTTIClass& level, const void* object);
// Reads one image into `object` (its reflected address). False, with a
// logged error naming `ownerName`, when the stream ends early, the image
// belongs to another layout, its CRC fails, or its payload does not read to
// its end; `object` may then be partly read, so callers read into a scratch
// object.
bool ReadSavedLevelImage(FileReader& reader, const RTTIClass& level, void* object, const char* ownerName);
