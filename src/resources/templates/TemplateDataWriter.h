#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class EntityTemplate;

// What the data build makes of template sources, with the engine's own
// serialisers. A template source is a ".template" file: its first line is
// the stub header (<TemplateStub GUID="..." Type="..."/>), the rest the
// template object as XML (a top element named after the template's class).
// Main thread of a tool or test.

// One template of the directory: its path below the templates folder
// (folder names and the template's name joined by "/", no extension).
struct TemplateIndexEntry
{
    const char* path;
    SimpleGUID guid;
    u32 typeId;
};

// The directory index ("Templates/TemplateInfo.Bin"): the stub records in
// GUID order, then the folder tree under a root named `rootName`, folders and
// stubs sorted by name ignoring case. False (logged) for a duplicated GUID,
// an empty path component, or when memory runs out.
bool WriteTemplateIndex(const TemplateIndexEntry* entries, u32 count, const char* rootName,
                        Dynarray<u8>& out);

// Reads a template source into its binary record ("BinaryTemplate"), and
// answers the GUID and type id of its header. False, logged with
// `sourceName`, when the header or the XML cannot be read or no template
// class is registered for the type id.
bool ConvertTemplateSource(const char* text, const char* sourceName, SimpleGUID& guid, u32& typeId,
                           Dynarray<u8>& record);

// Runs on the template read from its source before its record is written, so
// that a tool can add what the XML form does not carry (a mesh template's
// skeleton from a side file). False stops the conversion; the hook reports why.
using TemplateSourceHook = bool (*)(EntityTemplate& entityTemplate, const char* sourceName, void* context);
// As above, with `hook` (may be null) called with `context`.
bool ConvertTemplateSource(const char* text, const char* sourceName, SimpleGUID& guid, u32& typeId,
                           Dynarray<u8>& record, TemplateSourceHook hook, void* context);
