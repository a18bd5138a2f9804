#pragma once
#include "filesystem/path/LogicalPath.h"
#include "platform/Types.h"

class DravonCustomContentConfig;
class DravonCustomContentDweller;

// Where the player's custom content lives, as logical paths made from the
// custom content configuration:
//
//   content folder     ContentExtraPath + "/" + ContentDirectory
//   portraits folder   ContentExtraPath + "/" + PortraitsDirectory
//   built-in packs     "programDir" + "/" + ContentDirectory
//
// A mod may replace the configuration, so the names are checked before any
// folder is made of them: ContentExtraPath must be the user mount "locals"
// or a folder inside it, and ContentDirectory and PortraitsDirectory single
// path components (no "/", "\", ":", "." or ".."). A folder built from a
// refused name is left empty; the refusal is logged once per resolution.
struct CustomContentFolders
{
    char content[kMaxPathLength] = {};
    char portraits[kMaxPathLength] = {};
    char builtInPacks[kMaxPathLength] = {};

    bool HasContent() const { return content[0] != '\0'; }
    bool HasPortraits() const { return portraits[0] != '\0'; }
    bool HasBuiltInPacks() const { return builtInPacks[0] != '\0'; }
};

// The three folders of `config` (empty where refused, logged as errors on
// the general channel).
CustomContentFolders ResolveCustomContentFolders(const DravonCustomContentConfig& config);

// Whether `path` is "locals" or a folder inside it: components that are not
// empty, ".", ".." and hold no "\" or ":".
bool IsUserContentPath(const char* path);
// Whether `name` is one plain path component (not empty, ".", ".."; no "/",
// "\" or ":").
bool IsSinglePathComponent(const char* name);

// Keeps a custom character's two portrait names only where they are allowed
// to point: a built-in portrait of the configuration, a picture inside the
// portraits folder (a bare file name is taken as one there and written out
// as its full path), or, for a character from the workshop, its
// GUID-named file in the content folder. Any other name (absolute, with
// "..", or elsewhere) is logged as a warning and cleared: no portrait.
// Answers whether both names were kept as given.
bool KeepAllowedCustomPortraits(DravonCustomContentDweller& dweller, const CustomContentFolders& folders,
                                const DravonCustomContentConfig& config);
