#pragma once
#include "platform/Types.h"

class Resource;

// The program-wide list of custom portrait textures: the pictures the custom
// content manager made textures of while the menus were shown. The list
// holds one reference to each until it is released (a new game's scene
// start and the program's close release it), so the pictures stay loaded
// while the menus offer them. Main thread only.

// Takes over the caller's reference to `texture` (null is ignored).
void HoldCustomPortraitTexture(Resource* texture);
// Releases every held texture and empties the list.
void ReleaseCustomPortraitTextures();
u32 GetHeldCustomPortraitTextureCount();
