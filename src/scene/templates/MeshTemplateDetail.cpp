/*
 * Owns the mesh data and hierarchies of the detail levels and decides which level is current. The
 * per-level arrays hold ownership; m_currentMeshData and m_currentHierarchy are aliases into them,
 * so whatever replaces or frees a level must also update the aliases. The preset searches work on
 * the current level, so the indices they return belong to that level only.
 */
#include "reflection/NameCompare.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/templates/MeshTemplate.h"

namespace
{
// Mesh data is retired at the render-task stream's current point: contexts
// drawing it finish with the tasks written before.
void RetireMeshData(MeshTemplateRenderingData* data)
{
    if (data != nullptr)
        data->Destroy(true, false);
}
} // namespace

void MeshTemplate::SelectDetailLevel(i32 level, bool force)
{
    if (m_meshData[0] == nullptr)
        return;
    // A repeated request ends here, so a level filled later through SetMeshData is picked up by
    // the same request only with force.
    if (level == m_requestedDetailLevel && !force)
        return;
    m_requestedDetailLevel = level;
    i32 found = level < kDetailLevelCount ? level : kDetailLevelCount - 1;
    // Walks down to the nearest level that has mesh data. With data at levels 0 and 1, a request
    // for 2 ends at 1.
    while (found > 0 && m_meshData[found] == nullptr)
        --found;
    if (found < 0)
        found = 0;
    if (found == m_effectiveDetailLevel && !force)
        return;
    MakeLevelCurrent(found);
    // The heads come from the current hierarchy, so they are computed after the switch.
    ComputeFakeShadowHeads();
}

void MeshTemplate::MakeLevelCurrent(i32 level)
{
    m_effectiveDetailLevel = level;
    m_currentMeshData = m_meshData[level];
    m_currentHierarchy = m_hierarchies[level];
}

MeshTemplateRenderingData* MeshTemplate::GetMeshData(i32 level) const
{
    return level >= 0 && level < kDetailLevelCount ? m_meshData[level] : nullptr;
}

MeshHierarchy* MeshTemplate::GetHierarchy(i32 level) const
{
    return level >= 0 && level < kDetailLevelCount ? m_hierarchies[level] : nullptr;
}

// Takes ownership of the data in every case: with a level out of range it is retired at once, so
// the caller must not use it afterwards.
void MeshTemplate::SetMeshData(i32 level, MeshTemplateRenderingData* data)
{
    if (level < 0 || level >= kDetailLevelCount)
    {
        RetireMeshData(data);
        return;
    }
    // Setting the same pointer again must not retire the data that stays in use.
    if (m_meshData[level] != data)
        RetireMeshData(m_meshData[level]);
    m_meshData[level] = data;
    // The level's mesh data is this one now: a block written for it before
    // would be saved in its place.
    m_writtenMeshData[level].Free();
    if (level == m_effectiveDetailLevel)
        m_currentMeshData = data;
}

void MeshTemplate::SetHierarchy(i32 level, MeshHierarchy* hierarchy)
{
    if (level < 0 || level >= kDetailLevelCount)
    {
        delete hierarchy;
        return;
    }
    if (m_hierarchies[level] != hierarchy)
        delete m_hierarchies[level];
    m_hierarchies[level] = hierarchy;
    if (level == m_effectiveDetailLevel)
        m_currentHierarchy = hierarchy;
}

// Keeps a copy of an already written block, which SaveBinaryExtra prefers over live mesh data.
// Size 0 just clears the old block and succeeds.
bool MeshTemplate::SetWrittenMeshData(i32 level, const u8* block, u32 size)
{
    if (level < 0 || level >= kDetailLevelCount)
        return false;
    Dynarray<u8>& written = m_writtenMeshData[level];
    written.Free();
    return size == 0 || written.Append(block, static_cast<i32>(size));
}

void MeshTemplate::FreeLevels()
{
    for (i32 level = 0; level < kDetailLevelCount; ++level)
    {
        m_writtenMeshData[level].Free();
        RetireMeshData(m_meshData[level]);
        m_meshData[level] = nullptr;
        delete m_hierarchies[level];
        m_hierarchies[level] = nullptr;
    }
    // The aliases would otherwise point at freed levels.
    m_currentMeshData = nullptr;
    m_currentHierarchy = nullptr;
}

i32 MeshTemplate::FindShaderPreset(const NameString& name) const
{
    if (m_currentMeshData == nullptr || name.IsEmpty())
        return -1;
    const DynarraySafe<MeshShaderPreset>& presets = m_currentMeshData->m_shaderPresets;
    for (i32 i = 0; i < presets.Size(); ++i)
    {
        if (presets[i].m_name == name)
            return i;
    }
    return -1;
}

i32 MeshTemplate::FindShaderPresetNoCase(const char* name) const
{
    return m_currentMeshData != nullptr ? m_currentMeshData->FindShaderPresetNoCase(name) : -1;
}

i32 MeshTemplate::FindSkinningPreset(const NameString& name) const
{
    if (m_currentMeshData == nullptr || name.IsEmpty())
        return -1;
    const DynarraySafe<MeshSkinningPreset>& presets = m_currentMeshData->m_skinningPresets;
    for (i32 i = 0; i < presets.Size(); ++i)
    {
        if (presets[i].m_name == name)
            return i;
    }
    return -1;
}

void MeshTemplate::ListBoneNames(DynarraySafe<NameString>& out, bool skinnedOnly) const
{
    // Cleared first, so a level without a hierarchy gives an empty list. The level is the global
    // one, not the template's current one.
    out.Clear();
    const MeshHierarchy* hierarchy = GetHierarchy(GetGlobalMeshDetailLevel());
    if (hierarchy != nullptr)
        hierarchy->ListBoneNames(out, skinnedOnly);
}
