#pragma once
#include "scene/animation/MeshHierarchy.h"

// The consistency rules every way into a MeshHierarchy applies (the binary
// reader, the builders). Each answers false after logging one error on
// channel 2 that names what is wrong.

// At most MeshHierarchy::kMaxBones bones.
bool CheckMeshBoneCount(u32 boneCount);
// Bone `index`: its parent comes before it (or it has none) and its palette
// index, when not negative, is below `paletteCount`.
bool CheckMeshBone(const MeshBone& bone, u32 index, u32 paletteCount);
// Node `index` of `nodeCount`: its bones lie inside the `boneCount` bones,
// its parent is an earlier node (or none) and its first child and next
// sibling are later nodes (or none), so that every walk along the links ends.
bool CheckAnimationTreeNode(const AnimationTreeNode& node, u32 index, u32 nodeCount, u32 boneCount);
