/*
 * Publishes a layer's properties to reflection and keeps its derived state in step with them. The
 * id is mirrored in EntityLayerTable, so changes go through SetId, which releases the old entry
 * before claiming the new one. The colour flag is recomputed whenever "Color" is reported as
 * changed.
 */
#include "scene/layers/EntityLayer.h"

#include "core/memory/Memory.h"
#include "scene/layers/EntityLayerTable.h"

#include <cstring>

static const RTTIRegistration<EntityLayer> s_entityLayerRegistration;

void EntityLayer::RegisterRTTI(RTTIClassBuilder<EntityLayer>& builder)
{
    builder.Add("Name", &EntityLayer::m_name);
    builder.Add("GUID", &EntityLayer::m_guid);
    builder.Add("Visible", &EntityLayer::m_visible);
    builder.Add("Frozen", &EntityLayer::m_frozen);
    builder.Add("Visible in game", &EntityLayer::m_visibleInGame);
    builder.Add("Persistent", &EntityLayer::m_persistent, 0x2);
    builder.Add("Proprietary color set", &EntityLayer::m_proprietaryColorSet, 0x2);
    builder.Add("Selection editor selected", &EntityLayer::m_selectionEditorSelected, 0x2);
    builder.Add("Color", &EntityLayer::m_color, 0x8);
    // Unlike the plain fields, the id is written through SetId; storing it directly would leave
    // the table pointing at the old id.
    builder.AddSG<u8>(
        "Id", [](const EntityLayer& layer) { return &layer.m_id; },
        [](EntityLayer& layer, const u8& id) { layer.SetId(id); }, 0x6);
    builder.Add("Optimization sector size", &EntityLayer::m_optimizationSectorSize);
    builder.Add("UserData", &EntityLayer::m_userData);
    builder.Add("Scene variation mask", &EntityLayer::m_sceneVariationMask, 0x2);
    builder.AddGroup("Platforms", 2);
    builder.Add("Present in iPhone build", &EntityLayer::m_presentInIPhoneBuild);
    builder.Add("Present in iPad build", &EntityLayer::m_presentInIPadBuild);
    builder.Add("Required distro tag", &EntityLayer::m_requiredDistroTags);
}

EntityLayer::~EntityLayer()
{
    EntityLayerTable::Release(m_id, this);
    MemFree(m_name);
    m_name = nullptr;
}

void EntityLayer::OnPropertyChanged(const char* propertyName)
{
    if (propertyName != nullptr && std::strcmp(propertyName, "Color") == 0)
    {
        m_proprietaryColorSet = ComputeProprietaryColorFlag(m_color);
    }
}

void EntityLayer::SetName(const char* name)
{
    // The copy is made before the old name is freed, so passing the layer's own GetName() result
    // works. Null and empty text are both stored as null.
    char* copy = (name != nullptr && name[0] != 0) ? MemCopyText(name) : nullptr;
    MemFree(m_name);
    m_name = copy;
}

void EntityLayer::SetId(u8 id)
{
    if (id == m_id)
    {
        return;
    }
    // Has to run while m_id still holds the old id, which names the entry to release.
    EntityLayerTable::Release(m_id, this);
    m_id = id;
    EntityLayerTable::Claim(m_id, this);
}

void EntityLayer::SetColor(const HDRColor& color)
{
    m_color = color;
    OnPropertyChanged("Color");
}

bool EntityLayer::ComputeProprietaryColorFlag(const HDRColor& color)
{
    // Red 10 with intensity 1 gives false; red 10 with intensity 0, or black at any intensity,
    // gives true. Alpha is not considered.
    const bool tinted = color.r != 0 || color.g != 0 || color.b != 0;
    return !(tinted && color.intensity != 0.0f);
}
