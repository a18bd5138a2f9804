#pragma once
#include "filesystem/path/LogicalPath.h"
#include "platform/Types.h"

class DravonCustomContentConfig;

// The folder an upload is staged in: WorkshopDirectoriesExtraPath + "/" +
// WorkshopTemporaryDirectory of the custom content configuration. Every
// upload deletes it with everything in it and fills it anew, and the
// workshop publishes whatever it holds, so a configuration (which a mod may
// replace) must not be able to point it at the player's files: the folder
// must lie inside "locals" (the extra path "locals" or a folder inside it,
// the directory one plain folder name), never be "locals" itself, and not
// be, lie inside or hold a folder that scripts may not touch (the player's
// custom content, the mods, the language packs, the store...). An accepted
// folder joins the files scripts may not touch, so no script can slip files
// into an upload.

// The staging folder's logical path in `out`; false, `out` empty and an
// error logged on the general channel ("CUSTOM CONTENT:: refusing workshop
// staging folder [%s/%s]: ..."), when the configuration's names break the
// rule above. A configuration that names neither has no staging folder
// (false, nothing logged).
bool ResolveWorkshopStagingFolder(const DravonCustomContentConfig& config, char (&out)[kMaxPathLength]);
