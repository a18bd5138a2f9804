#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonAIConstantEntry.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonTagEntry.h"
#include "scene/templates/CompoundTemplate.h"

// The template of game entities (kind 769, a compound kind): a compound
// template that also makes its entities actors of the game. It lists the
// component configurations its entities' components are built from, the
// tags they start with, their archetype and behaviour trees, their named AI
// constants, whether they are saved, whether they vanish at death, how often
// their AI may think and the morale class of the character.
//
// Loaded and owned by the template manager and shared by every entity made
// from it; its configurations live as long as it does. Reloading it, or
// editing its AI constants, updates the live entities' AI constants at once;
// other properties take effect for entities initialised afterwards.
// Main thread, except loading (see CompoundTemplate).
class DravonGameEntityTemplate : public RTTIReflected<DravonGameEntityTemplate, CompoundTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameEntityTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameEntityTemplate>& builder);

    // The morale classes of "Morale Entity".
    enum MoraleEntity : u32
    {
        kMoraleUnknown = 0,
        kMoraleSoldier = 1,
        kMoraleBandit = 2,
        kMoraleCivilian = 3,
        kMoraleDefencelessVictim = 4,
        kMoraleQuest = 5,
        kMoraleMax = 6,
    };

    DravonGameEntityTemplate();
    ~DravonGameEntityTemplate() override;
    DravonGameEntityTemplate(const DravonGameEntityTemplate&) = delete;
    DravonGameEntityTemplate& operator=(const DravonGameEntityTemplate&) = delete;

    // The game entity template behind `entityTemplate` (any class derived
    // from this one); null when it is none.
    static DravonGameEntityTemplate* Of(EntityTemplate* entityTemplate);
    static const DravonGameEntityTemplate* Of(const EntityTemplate* entityTemplate);
    // "Morale Entity" of the entity's template; kMoraleUnknown for an entity
    // without a game entity template.
    static u32 GetMoraleEntity(const Entity* entity);

    // Detaches, then forwards the call to every configuration.
    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;
    // The compound template's work; then, for no name or "AIConstants", the
    // live entities of this template take the constants again.
    void OnPropertyChanged(const char* propertyName) override;
    // Empties the lists first, so that loading replaces them.
    void OnPreDeserialize(u32 mode) override;
    // The live entities of this template take the constants again (a
    // template no entity uses yet has none to update).
    void OnPostDeserialize(u32 mode) override;
    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonGameEntity, without parts.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonGameEntity"; }
    // The compound template's requests, then every configuration's.
    void RequestDependencies() override;

    // Deletes the configurations and empties "Components", "AdditionalTags"
    // and "AIConstants".
    void Clear();

    DynarrayOfPointers<DravonComponentConfig>& GetComponents() { return m_components; }
    const DynarrayOfPointers<DravonComponentConfig>& GetComponents() const { return m_components; }
    const NameString& GetBehaviourTreeName() const { return m_behaviourTreeName; }
    const NameString& GetArchetypeName() const { return m_archetypeName; }
    const DynarraySafe<NameString>& GetAdditionalBehaviourTreeNames() const
    {
        return m_additionalBehaviourTreeNames;
    }
    bool IsSavable() const { return m_savable; }
    bool IsSavableInShelter() const { return m_savableInShelter; }
    const DynarraySafe<DravonTagEntry>& GetAdditionalTags() const { return m_additionalTags; }
    bool DestroysOnDeath() const { return m_destroyOnDeath; }
    const DynarraySafe<DravonAIConstantEntry>& GetAIConstants() const { return m_aiConstants; }
    u32 GetMoraleEntity() const { return m_moraleEntity; }
    float GetMinAITickTimeInterval() const { return m_minAITickTimeInterval; }

private:
    // Every live entity made from this template, in list order, takes the
    // template's AI constants again.
    void SyncLiveEntitiesAIConstants();

    DynarrayOfPointers<DravonComponentConfig> m_components;
    NameString m_behaviourTreeName;
    NameString m_archetypeName;
    DynarraySafe<NameString> m_additionalBehaviourTreeNames;
    bool m_savable = false;
    bool m_savableInShelter = false;
    DynarraySafe<DravonTagEntry> m_additionalTags;
    bool m_destroyOnDeath = false;
    DynarraySafe<DravonAIConstantEntry> m_aiConstants;
    u32 m_moraleEntity = kMoraleUnknown;
    float m_minAITickTimeInterval = 0.0f;
};
