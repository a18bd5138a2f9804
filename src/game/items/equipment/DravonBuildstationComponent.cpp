/*
 * Takes a station through three states, not constructed, under construction and constructed, and
 * makes an entity in the scene look the part. Events drive the changes; each one sets m_state and
 * then has ApplyStateLook apply the preset and mesh lists that the configuration gives for that
 * state. Construction has to begin before it can be completed or cancelled, as both do nothing in
 * another state. Only the state is saved, and the look is worked out from it again after loading.
 */
#include "game/items/equipment/DravonBuildstationComponent.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"

#include <string>

static const RTTIRegistration<DravonBuildstationComponentConfig> s_buildstationConfigRegistration;
static const RTTIRegistration<DravonBuildstationComponent> s_buildstationComponentRegistration;

DravonBuildstationComponentConfig::DravonBuildstationComponentConfig()
{
    // Set before the properties are read, so a configuration that gives no ActionName keeps this
    // action.
    m_actionName.Set("UseCrafter");
}

// The strings are the names the values go by in the data, so a member can be renamed freely but a
// changed string no longer matches existing data.
void DravonBuildstationComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonBuildstationComponentConfig>& builder)
{
    using C = DravonBuildstationComponentConfig;
    builder.Add("ItemName", &C::m_itemName);
    builder.Add("ActionName", &C::m_actionName);
    builder.Add("ActionIconTexture", &C::m_actionIconTexture);
    builder.Add("ActionIconIndex", &C::m_actionIconIndex);
    builder.Add("OverrideActionAnimation", &C::m_overrideActionAnimation);
    builder.Add("EventOnComplete", &C::m_eventOnComplete);
    // The three looks, each under its heading in the editor.
    builder.AddGroup("NOTCONSTRUCTED", 3);
    builder.Add("NotConstructed_ShaderPresetName", &C::m_notConstructedShaderPresetName);
    builder.Add("NotConstructed_MeshToDisable", &C::m_notConstructedMeshToDisable);
    builder.Add("NotConstructed_MeshToEnable", &C::m_notConstructedMeshToEnable);
    // The 3 covers the three properties that follow; a further property for this look needs a
    // higher number to stay under its heading.
    builder.AddGroup("DURINGCONSTRUCTION", 3);
    builder.Add("DuringConstruction_ShaderPresetName", &C::m_duringConstructionShaderPresetName);
    builder.Add("DuringConstruction_MeshToDisable", &C::m_duringConstructionMeshToDisable);
    builder.Add("DuringConstruction_MeshToEnable", &C::m_duringConstructionMeshToEnable);
    builder.AddGroup("CONSTRUCTED", 3);
    builder.Add("Constructed_ShaderPresetName", &C::m_constructedShaderPresetName);
    builder.Add("Constructed_MeshToDisable", &C::m_constructedMeshToDisable);
    builder.Add("Constructed_MeshToEnable", &C::m_constructedMeshToEnable);
}

DravonComponent* DravonBuildstationComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonBuildstationComponent(this);
}

namespace BuildstationComponentParts
{
// What one state shows: its "~Base" preset and the meshes it hides and
// shows.
struct StateLook
{
    // These are references into the configuration, so a StateLook must not outlive it;
    // ApplyStateLook builds them anew for each call.
    const NameString& shaderPreset;
    const DynarraySafe<NameString>& meshesToDisable;
    const DynarraySafe<NameString>& meshesToEnable;
};

// Hides or shows (never recursively) the direct child "~" + each name of
// `names`; a name without such a child is logged and the rest still done.
void SetMeshesHidden(Entity& target, const DynarraySafe<NameString>& names, bool hidden)
{
    for (const NameString& name : names)
    {
        // The configured names leave out the prefix: "Lamp" looks for the child "~Lamp". The null
        // test is needed because a std::string operand must not be a null pointer.
        const std::string childName = std::string("~") + (name.c_str() != nullptr ? name.c_str() : "");
        Entity* child = target.GetChildByName(childName.c_str());
        if (child == nullptr)
        {
            const char* targetName = target.GetName().c_str();
            GameConsole::PrintMessage(0, 0, "[ERROR][DravonBuildstationComponent] Cant find %s in %s",
                                      childName.c_str(), targetName != nullptr ? targetName : "");
            continue;
        }
        if (hidden)
            child->RaiseFlag(ENTITYFLAG_HIDDEN, false);
        else
            child->ClearFlag(ENTITYFLAG_HIDDEN, false);
    }
}
} // namespace BuildstationComponentParts

DravonBuildstationComponent::DravonBuildstationComponent(DravonBuildstationComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_BEGIN_BS_CONSTRUCTION);
    SubscribeTo(DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION);
    SubscribeTo(DRAVON_EVENT_CANCEL_BS_CONSTRUCTION);
    SubscribeTo(DRAVON_EVENT_ONAFTERSETUPLAYERS);
    // The end of a day or night completes a running construction just as the explicit event does.
    SubscribeTo(DRAVON_EVENT_ONENDDAYORNIGHT);
}

const DravonBuildstationComponentConfig& DravonBuildstationComponent::Settings() const
{
    // One default configuration serves every component without its own, so callers can use the
    // result without a null test.
    static const DravonBuildstationComponentConfig s_defaults;
    const auto* config = static_cast<const DravonBuildstationComponentConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

DravonGameEntity* DravonBuildstationComponent::GetHostEntity() const
{
    // Gives null when there is no host or the host is not a game entity; callers have to allow for
    // that.
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonBuildstationComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    ApplyStateLook();
    if (DravonGameEntity* entity = GetHostEntity())
        entity->SetSavableFlag(true);
}

void DravonBuildstationComponent::OnPostDeserialize(u32 mode)
{
    DravonComponent::OnPostDeserialize(mode);
    // The state just read can differ from the one OnAddToHost showed, so the look is applied
    // again.
    ApplyStateLook();
}

void DravonBuildstationComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                  void* result)
{
    (void)host;
    (void)payload;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_BEGIN_BS_CONSTRUCTION:
        BeginConstruction();
        break;
    case DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION:
    // Day and night also end when nothing is being built; CompleteConstruction's state test makes
    // the event harmless then.
    case DRAVON_EVENT_ONENDDAYORNIGHT:
        CompleteConstruction();
        break;
    case DRAVON_EVENT_CANCEL_BS_CONSTRUCTION:
        CancelConstruction();
        break;
    case DRAVON_EVENT_ONAFTERSETUPLAYERS:
        // Changes no state: the look depends only on m_state and the configuration, so applying it
        // once more gives the same result.
        ApplyStateLook();
        break;
    default:
        break;
    }
}

// Unlike completing and cancelling, this does not test the current state, so the station shows the
// construction look from whichever state it was in.
void DravonBuildstationComponent::BeginConstruction()
{
    m_state = kStateDuringConstruction;
    ApplyStateLook();
}

void DravonBuildstationComponent::CompleteConstruction()
{
    // Lets the quest entry be logged once per construction; without it, each later end of a day or
    // night would log it again.
    if (m_state != kStateDuringConstruction)
        return;
    // Set before the quest entry is logged, so whatever reacts to the entry finds the station
    // constructed.
    m_state = kStateConstructed;
    // The story hears of the station even when its look cannot be shown.
    Settings().m_eventOnComplete.LogQuestEntry(GetHostEntity());
    ApplyStateLook();
}

void DravonBuildstationComponent::CancelConstruction()
{
    // A cancel that arrives after completion does not take a finished station back.
    if (m_state != kStateDuringConstruction)
        return;
    m_state = kStateNotConstructed;
    ApplyStateLook();
}

// A configured ItemName is binding: when no entity has that name, the result is null and not the
// host, and no look is applied. The host is used only when the name is empty.
Entity* DravonBuildstationComponent::FindLookEntity() const
{
    const NameString& itemName = Settings().m_itemName;
    if (!itemName.IsEmpty())
        return GetEntityManager().FindEntityByName(itemName.c_str());
    return GetHostEntity();
}

void DravonBuildstationComponent::ApplyStateLook()
{
    using BuildstationComponentParts::StateLook;
    Entity* target = FindLookEntity();
    if (target == nullptr)
        return;
    const DravonBuildstationComponentConfig& settings = Settings();
    // m_state is the index into this table, so the rows have to stay in the order of the state
    // values, and a new state needs a row of its own.
    const StateLook looks[] = {
        {settings.m_notConstructedShaderPresetName, settings.m_notConstructedMeshToDisable,
         settings.m_notConstructedMeshToEnable},
        {settings.m_duringConstructionShaderPresetName, settings.m_duringConstructionMeshToDisable,
         settings.m_duringConstructionMeshToEnable},
        {settings.m_constructedShaderPresetName, settings.m_constructedMeshToDisable,
         settings.m_constructedMeshToEnable},
    };
    // The table has 3 rows, so a state of 3 or more, for example from loaded data, leaves the look
    // as it is instead of reading past the end.
    if (m_state >= sizeof(looks) / sizeof(looks[0]))
        return;
    const StateLook& look = looks[m_state];
    // Hiding comes before showing, so a mesh named in both lists ends up visible.
    BuildstationComponentParts::SetMeshesHidden(*target, look.meshesToDisable, true);
    BuildstationComponentParts::SetMeshesHidden(*target, look.meshesToEnable, false);
    // Without a base mesh only the preset is skipped; the children have already been switched.
    if (MeshEntity* base = MeshEntity::From(target->GetChildByName(kBaseChildName)))
        base->SetShaderPreset(look.shaderPreset);
}

void DravonBuildstationComponent::RegisterRTTI(RTTIClassBuilder<DravonBuildstationComponent>& builder)
{
    // The look needs no saved data of its own, because OnPostDeserialize derives it from this
    // value.
    builder.Add("State", &DravonBuildstationComponent::m_state, kPropertySavedInGame);
}
