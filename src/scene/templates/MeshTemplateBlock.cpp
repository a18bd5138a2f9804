#include "core/log/GameConsole.h"
#include "reflection/SolidStream.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/templates/MeshTemplate.h"

#include <new>

// The binary mesh block follows the template's reflected data: per detail
// level a mesh-data flag byte (and the mesh data block, read with the data
// version and the template's name), a hierarchy flag byte (and the hierarchy
// with its tree records), then the four block values as they lie in memory,
// never byte-swapped.

bool MeshTemplate::LoadBinaryExtra(SolidReader& reader, u32 version)
{
    if (!EntityTemplate::LoadBinaryExtra(reader, version))
        return false;
    if (ReadMeshBlock(reader, version))
        return true;
    if (reader.HasFailed())
        GameConsole::PrintErrorMessage(kChannelEngine, "Mesh template %s: the mesh block is cut short",
                                       GetName() != nullptr ? GetName() : "");
    FreeLevels();
    return false;
}

bool MeshTemplate::ReadMeshBlock(SolidReader& reader, u32 version)
{
    FreeLevels();
    for (i32 level = 0; level < kDetailLevelCount; ++level)
    {
        u8 meshDataFlag = 0;
        if (!reader.ReadU8(meshDataFlag))
            return false;
        if (meshDataFlag > 1)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "Mesh template %s: level %d has mesh data flag %u",
                                           GetName() != nullptr ? GetName() : "", level, meshDataFlag);
            return false;
        }
        if (meshDataFlag == 1)
        {
            auto* data = new (std::nothrow) MeshTemplateRenderingData();
            if (data == nullptr)
                return false;
            // Held before it is read: a damaged block retires it with the
            // device objects it made so far.
            m_meshData[level] = data;
            if (!data->LoadBinary(reader, version, GetName() != nullptr ? GetName() : ""))
                return false;
        }
        u8 hierarchyFlag = 0;
        if (!reader.ReadU8(hierarchyFlag))
            return false;
        if (hierarchyFlag == 0)
            continue;
        if (hierarchyFlag != 1)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "Mesh template %s: level %d has hierarchy flag %u",
                                           GetName() != nullptr ? GetName() : "", level, hierarchyFlag);
            return false;
        }
        auto* hierarchy = new (std::nothrow) MeshHierarchy();
        if (hierarchy == nullptr)
            return false;
        m_hierarchies[level] = hierarchy;
        if (!hierarchy->Read(reader, version))
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Mesh template %s: the hierarchy of level %d is damaged",
                                           GetName() != nullptr ? GetName() : "", level);
            return false;
        }
    }
    if (!reader.ReadBytes(m_meshBlockValues, sizeof(m_meshBlockValues)))
        return false;
    m_currentMeshData = m_meshData[0];
    m_currentHierarchy = m_hierarchies[0];
    ComputeFakeShadowHeads();
    return true;
}

bool MeshTemplate::SaveBinaryExtra(Dynarray<u8>& record, u32 flags)
{
    if (!EntityTemplate::SaveBinaryExtra(record, flags))
        return false;
    for (i32 level = 0; level < kDetailLevelCount; ++level)
    {
        // A block written by a content tool stands for the level's live mesh
        // data, which a tool cannot read back without a device.
        const Dynarray<u8>& written = m_writtenMeshData[level];
        const u8 meshDataFlag = !written.IsEmpty() || m_meshData[level] != nullptr ? 1 : 0;
        if (!record.Append(&meshDataFlag, 1) || !record.Append(written.Data, written.Size()))
            return false;
        if (written.IsEmpty() && meshDataFlag != 0 && !m_meshData[level]->SaveBinary(record, flags))
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Mesh template %s: the mesh data of level %d cannot be written",
                                           GetName() != nullptr ? GetName() : "", level);
            return false;
        }
        const u8 hierarchyFlag = m_hierarchies[level] != nullptr ? 1 : 0;
        if (!record.Append(&hierarchyFlag, 1))
            return false;
        if (hierarchyFlag != 0 && !m_hierarchies[level]->Write(record, flags))
            return false;
    }
    return record.Append(reinterpret_cast<const u8*>(m_meshBlockValues), sizeof(m_meshBlockValues));
}
