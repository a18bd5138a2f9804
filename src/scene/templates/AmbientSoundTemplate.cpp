/*
 * Registers the ambient sound kind during static initialisation, then supplies what sets it apart
 * from a compound: its own type id, its entity class and the preloading of one sound entry. The
 * rest of its behaviour comes from the compound base class.
 */
#include "scene/templates/AmbientSoundTemplate.h"

#include "audio/SoundEntriesContainer.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/AmbientSoundEntity.h"

#include <new>

static const RTTIRegistration<AmbientSoundTemplate> s_ambientSoundTemplateRegistration;
// Parent ENTITY_COMPOUND: ambient sounds count as compounds in every kind
// test.
static const TemplateTypeRegistration s_ambientSoundTemplateType(ENTITY_AMBIENTSOUND, ENTITY_COMPOUND,
                                                                 "AmbientSoundTemplate");

void AmbientSoundTemplate::RegisterRTTI(RTTIClassBuilder<AmbientSoundTemplate>& builder)
{
    builder.Add("Sound entry", &AmbientSoundTemplate::m_soundEntry);
}

AmbientSoundTemplate::AmbientSoundTemplate()
{
    // The base constructor has already set ENTITY_COMPOUND; this later call replaces it.
    SetTypeId(ENTITY_AMBIENTSOUND);
}

AmbientSoundTemplate::~AmbientSoundTemplate() = default;

AmbientSoundTemplate* AmbientSoundTemplate::Of(EntityTemplate* entityTemplate)
{
    // IsKindOf also accepts derived classes, so the cast below holds for them too.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<AmbientSoundTemplate*>(entityTemplate);
}

const AmbientSoundTemplate* AmbientSoundTemplate::Of(const EntityTemplate* entityTemplate)
{
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* AmbientSoundTemplate::CreateEntity()
{
    // Null when memory runs out, so callers must test the result.
    return new (std::nothrow) AmbientSoundEntity();
}

void AmbientSoundTemplate::RequestDependencies()
{
    if (!m_soundEntry.IsEmpty())
        SoundEntriesContainer::LoadEntrySounds(m_soundEntry.c_str());
}
