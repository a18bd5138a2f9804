#pragma once
#include "platform/Types.h"

class ResourceList;

// Loads the preloaded sections of a resource list on the calling thread (the
// resource worker, for a scene's list), in this order: shaders, textures,
// animations, sounds, templates. Every listed resource is created with its
// entry's flags and loaded directly; no reference is kept, so the resources
// stay evictable until something asks for them. A resource that cannot be
// created or loaded is skipped; the rest of the list goes on.
//
// Textures, animations and sounds read one entry ahead: while entry k loads,
// entry k + 1 is the manager's next-to-preheat resource, whose file the
// file system starts opening once entry k's own file is open.
//
// Template entries count only when their name starts with "templates/" (any
// letter case, either separator); the rest of the name is the template's path in the template
// directory, and the template stays loaded in its directory entry.
void PreloadResources(const ResourceList& list);

// Adjusts a shader's resource name (zero-terminated in a buffer of `size`
// bytes) to the current global shader options before it is looked up. The
// renderer, a later library, installs it; without one, names are used as
// listed.
using ShaderNameAdjuster = void (*)(char* name, u32 size);
void SetShaderNameAdjuster(ShaderNameAdjuster adjuster);
