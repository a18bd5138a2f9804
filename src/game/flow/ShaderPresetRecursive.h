#pragma once
#include "core/names/NameString.h"

class Entity;

// Switches every mesh entity of the tree under `root` (the root included,
// depth first in child order) to the shader preset `presetName` of its
// template: the "Shader preset" property takes the name and the mesh shows
// that preset, its template's "Default" one when it has none of that name.
// A custom preset set before does not override it. Entities that are no
// meshes (by their template type) are passed through to their children.
// The placement modes show an item as "Ghost" or "GhostDisabled" and give
// it back its own look with the empty name. Nothing for a null root.
void SetShaderPresetRecursive(Entity* root, const NameString& presetName);
