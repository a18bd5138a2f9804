#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonItemElementConfig;
class Entity;

// A defence slot's settings.
class DravonShelterDefenceComponentConfig
    : public RTTIReflected<DravonShelterDefenceComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterDefenceComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterDefenceComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonShelterDefenceComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // The shelter's last line of defence: the slot is offered for building
    // only while no other defence is unfinished (CountReachableSlots).
    bool m_lastDefense = false;
};

// A defence slot of the shelter: the fixed place where a barricade, bars
// or a reinforced door is built. The slot is open (nothing built), under
// construction, or complete; the construction site on the same entity
// moves it on with DRAVON_EVENT_BEGINDEFENCECONSTRUCTION (176),
// DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION (177) and
// DRAVON_EVENT_CANCELDEFENCECONSTRUCTION (178).
//
// The slot's visible part is its child entity "~Base", whose shader preset
// shows the state ("Default", "Crafting", "Complete"). The component keeps
// that child's template full name and binary image (BaseTemplate,
// BaseBuffer) in saved games, so that a host restored without the child
// gets it back.
//
// Two program-wide lists answer where a defence can be built: the open
// slots (State 0) and the unfinished defences (State 0 or 1), each in order
// of insertion. Every attached component is listed exactly as its State
// says, at most once per list, and a component leaves both lists when it is
// removed from its host or destroyed. Main thread only.
class DravonShelterDefenceComponent : public RTTIReflected<DravonShelterDefenceComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterDefenceComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterDefenceComponent>& builder);

    static constexpr u32 kStateOpen = 0;
    static constexpr u32 kStateUnderConstruction = 1;
    static constexpr u32 kStateComplete = 2;

    // The name of the slot's visible child.
    static constexpr const char* kBaseChildName = "~Base";

    // `config` may be null: the default settings then.
    explicit DravonShelterDefenceComponent(DravonShelterDefenceComponentConfig* config);
    // Leaves both lists, also when the host never removed the component.
    ~DravonShelterDefenceComponent() override;

    // The base subscription; keeps the "~Base" child, applies the state
    // look, enters the lists its State calls for and marks the host
    // savable.
    void OnAddToHost(DravonComponentHost& host) override;
    // Leaves both lists, then the base unsubscription. The host may be half
    // destroyed already: only the lists are touched.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    // The three construction events; the payload is not read.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    // After a saved state was read (attached components only): keeps the
    // "~Base" child, puts the lists right for the State read and applies
    // the state look.
    void OnPostDeserialize(u32 mode) override;

    // Sets the "~Base" child's shader preset from State: "Default" (0),
    // "Crafting" (1), "Complete" (2), the empty name (the mesh's own
    // default) for any other value. Nothing without the child or when it is
    // no mesh.
    void ApplyStateLook();

    // The number of open slots whose host's template full name is the
    // item's ShelterItemName. An empty ShelterItemName names no slot.
    static i32 CountOpenSlots(const DravonItemElementConfig& item);
    // The number of those open slots `dweller` can walk to over the running
    // scene's walking graph (no scene, graph or dweller: none).
    // `noUsableSlot` is true exactly when no matching slot is reachable and
    // no last-defence slot stopped the count: walking the open slots in
    // order, a matching slot marked LastDefense while more than one defence
    // is unfinished ends the walk at once with 0 and the flag false.
    static i32 CountReachableSlots(const DravonItemElementConfig& item, DravonGameEntity* dweller,
                                   bool& noUsableSlot);
    // The host entity of the matching open slot `dweller` can walk to whose
    // entity name is smallest in byte order; among equal names the one
    // earliest in the open list. LastDefense is not considered. Null when
    // none.
    static DravonGameEntity* FindSlotForItem(const DravonItemElementConfig& item, DravonGameEntity* dweller);

    // The program-wide lists, in order of insertion.
    static const Dynarray<DravonShelterDefenceComponent*>& GetOpenDefenceSlots()
    {
        return s_openDefenceSlots;
    }
    static const Dynarray<DravonShelterDefenceComponent*>& GetUnfinishedDefences()
    {
        return s_unfinishedDefences;
    }

    u32 GetState() const { return m_state; }
    const NameString& GetBaseTemplate() const { return m_baseTemplate; }
    const Dynarray<char>& GetBaseBuffer() const { return m_baseBuffer; }
    // The host as a game entity; null while detached.
    DravonGameEntity* GetHostEntity() const;

    // Saved state.
    u32 m_state = kStateOpen;
    NameString m_baseTemplate;
    Dynarray<char> m_baseBuffer;

private:
    const DravonShelterDefenceComponentConfig& Settings() const;
    // With a "~Base" child: remembers its template full name and image.
    // Without one: creates it from BaseTemplate under the host and reads
    // BaseBuffer into it.
    void KeepBaseChild();
    void RememberBaseChild(Entity& child);
    void RebuildBaseChild(DravonGameEntity& host);
    // Puts this component into the lists its State calls for (appended when
    // absent, its place kept when present) and out of the others. A
    // detached component is only taken out.
    void SyncListsWithState();
    // Takes this component out of both lists.
    void LeaveLists();

    // The three construction events (DravonShelterDefenceEvents.cpp).
    void BeginConstruction();
    void CompleteConstruction();
    void CancelConstruction();
    // The item definition whose ShelterItemName is the host's template full
    // name; null when there is none or no host.
    DravonItemElementConfig* FindHostItem() const;

    static Dynarray<DravonShelterDefenceComponent*> s_openDefenceSlots;
    static Dynarray<DravonShelterDefenceComponent*> s_unfinishedDefences;
};

// The full name of `entity`'s template ("Shelter/Barricade"), as the item
// definitions' ShelterItemName holds it; the empty name without a template.
NameString DravonShelterDefenceTemplateNameOf(const Entity& entity);
