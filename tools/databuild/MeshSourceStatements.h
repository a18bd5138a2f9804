#pragma once
#include "MeshSource.h"
#include "MeshSourceTokens.h"

// What the mesh source reader shares between its files.
namespace databuild::meshsource
{
// The palette index of the skeleton's bone `name`. False, with `problem`
// set, without a skeleton, for an unknown bone and for one that skins
// nothing.
bool FindPaletteBone(const MeshHierarchy* skeleton, const std::string& name, u8& palette,
                     std::string& problem);

// Whether `keyword` starts a material statement (see MeshSource.h).
bool IsMaterialStatement(const std::string& keyword);
// Applies a material statement (words[0] its keyword) to `material`. False,
// with `problem` set, when its words do not parse.
bool ApplyMaterialStatement(const Words& words, const MeshHierarchy* skeleton, MeshSourceMaterial& material,
                            std::string& problem);
} // namespace databuild::meshsource
