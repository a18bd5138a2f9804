#include "game/config/DravonSmartObjectsConfig.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/components/DravonSmartObjectsComponent.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "scene/entities/Entity.h"

static const RTTIRegistration<DravonSmartObjectsComponentConfig> s_smartObjectsConfigRegistration;

namespace
{
// Editor hint of the template list; part of the record's layout check value.
constexpr u32 kSmartObjectTemplatesHint = 0x10000;

bool IsSmartItemTemplateListed(const NameString& templateName)
{
    for (const NameString& listed : GetDravonSmartObjectsConfig().m_smartObjectTemplates)
    {
        if (listed == templateName)
            return true;
    }
    return false;
}

bool ContainsSmartItemTemplate(const DynarraySafe<NameString>& names, const NameString& templateName)
{
    for (const NameString& name : names)
    {
        if (name == templateName)
            return true;
    }
    return false;
}

// The smart-item templates of the scene, first met first: those of the
// live item entities whose template has an item action tree and is listed
// by the global configuration.
void CollectSceneSmartItemTemplates(DynarraySafe<NameString>& collected)
{
    for (const Entity* entity : GetLiveEntities())
    {
        if (entity == nullptr || !entity->IsInGroups(DRAVON_GROUP_ITEM))
            continue;
        const DravonItemEntityTemplate* itemTemplate = DravonItemEntityTemplate::Of(entity->GetTemplate());
        if (itemTemplate == nullptr || itemTemplate->m_itemActionBTreeName.IsEmpty())
            continue;
        const NameString templateName = GetSmartObjectTemplateName(entity);
        if (IsSmartItemTemplateListed(templateName) && !ContainsSmartItemTemplate(collected, templateName))
            collected.Add(templateName);
    }
}
} // namespace

void DravonSmartObjectsComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonSmartObjectsComponentConfig>& builder)
{
    using C = DravonSmartObjectsComponentConfig;
    builder.Add("SmartObjectTemplates", &C::m_smartObjectTemplates, kSmartObjectTemplatesHint);
    builder.Add("Probability", &C::m_probability);
    builder.Add("TimePeriod", &C::m_timePeriod);
}

DravonComponent* DravonSmartObjectsComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonSmartObjectsComponent(this);
}

void DravonSmartObjectsComponentConfig::OnOwnerPostUpdate()
{
    // The configurations are not read again here: a reload each frame would
    // cost every owner a pass over every file and would throw away what
    // scripts changed while the game runs.
    DynarraySafe<NameString> collected;
    CollectSceneSmartItemTemplates(collected);
    if (collected.IsEmpty())
    {
        m_smartObjectTemplates.Clear();
        return;
    }

    // Entries of templates that stay keep their settings and their order.
    for (i32 i = m_smartObjectTemplates.Size() - 1; i >= 0; --i)
    {
        if (!ContainsSmartItemTemplate(collected, m_smartObjectTemplates[i].m_templateName))
            m_smartObjectTemplates.RemoveAt(i);
    }
    for (const NameString& templateName : collected)
    {
        bool present = false;
        for (const DravonSmartObjectEntry& entry : m_smartObjectTemplates)
            present = present || entry.m_templateName == templateName;
        if (present)
            continue;
        const i32 added = m_smartObjectTemplates.Grow(1, true);
        if (added < 0)
            return;
        m_smartObjectTemplates[added].m_templateName = templateName;
    }
}
