#pragma once
#include "core/names/NameString.h"
#include "scene/templates/CompoundTemplate.h"

// The template of ambient sounds (kind ENTITY_AMBIENTSOUND, a compound kind):
// a compound template that also names a sound entry. Its entities are
// AmbientSoundEntity objects, which replay the entry at random intervals.
// Elements, definition and bounds behave as the compound template's.
class AmbientSoundTemplate : public RTTIReflected<AmbientSoundTemplate, CompoundTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "AmbientSoundTemplate";
    static void RegisterRTTI(RTTIClassBuilder<AmbientSoundTemplate>& builder);

    AmbientSoundTemplate();
    ~AmbientSoundTemplate() override;
    AmbientSoundTemplate(const AmbientSoundTemplate&) = delete;
    AmbientSoundTemplate& operator=(const AmbientSoundTemplate&) = delete;

    // The ambient sound template behind `entityTemplate`; null when it is
    // none.
    static AmbientSoundTemplate* Of(EntityTemplate* entityTemplate);
    static const AmbientSoundTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "AmbientSoundTemplate"; }
    // A new AmbientSoundEntity, without parts.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "AmbientSoundEntity"; }
    // Preloads the sounds of "Sound entry" (nothing when it is empty). The
    // element templates' dependencies are not requested: the sound is what
    // an ambient sound needs ready.
    void RequestDependencies() override;

    // "Sound entry": the name of an entry of the sound entries container.
    const NameString& GetSoundEntry() const { return m_soundEntry; }
    void SetSoundEntry(const char* name) { m_soundEntry.Set(name); }

private:
    NameString m_soundEntry;
};
