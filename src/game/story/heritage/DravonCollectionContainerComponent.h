#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonCollectionContainerComponentConfig;
class DravonGameEntity;
class DravonItemEntity;
class Entity;
class SafePointerRoot;
class VCDravonItemAction;
struct DravonUIPanelResult;
struct Vector;

// The container states. Script constants of
// "DravonCollectionContainerComponent" (CONTAINER_STATE_*).
inline constexpr u32 kContainerStateSafe = 0;
inline constexpr u32 kContainerStateFloodingStarted = 1;
inline constexpr u32 kContainerStateFlooded = 2;
inline constexpr u32 kContainerStateEndangered = 3;
inline constexpr u32 kContainerStateDestroyed = 4;
inline constexpr u32 kContainerStateInactive = 5;

// An entity of the scene as a container of heritage items: the place where
// items wait to be secured, the shelter's collection or the evacuation
// truck (its configuration's mode). It holds item ids, offers the packing
// and burning points where dwellers work, and reacts to the story events
// that activate, flood and destroy it. Item states belong to the heritage
// manager: every change here goes through it.
//
// Created from its configuration: copies the initial items, registers with
// the heritage manager (unregisters when destroyed) and subscribes to
// DRAVON_EVENT_DAYBEGIN and DRAVON_EVENT_ONSTORYEVENT, which run UpdateState.
// Script-driven: its script class hears "InitCollectionContainer", "Update"
// and "UpdateContainerAfterLoad". The held ids, the state and the three
// once-only flags are saved with the host.
//
// Main thread only.
class DravonCollectionContainerComponent
    : public RTTIReflected<DravonCollectionContainerComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCollectionContainerComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonCollectionContainerComponent>& builder);

    explicit DravonCollectionContainerComponent(DravonCollectionContainerComponentConfig* config);
    ~DravonCollectionContainerComponent() override;

    // The host's mode tag, the packing and burning points with their
    // actions, a pending activation, the spawn line, the script's
    // "InitCollectionContainer" and the tag "ReceiveStoryEvents".
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    // After a load of the saved properties: the script's
    // "UpdateContainerAfterLoad".
    void OnPostDeserialize(u32 mode) override;

    // ---- Queries ----
    u32 GetContainerMode() const;
    u32 GetContainerState() const { return m_containerState; }
    u32 GetHeritageCount() const { return static_cast<u32>(m_heritages.Size()); }
    // The id at `index`; null with an error line outside the list.
    const NameString* GetHeritage(i32 index) const;
    // The held items in the securing-prep or evacuating-prep states.
    u32 GetHeritageCountInPackingState() const;
    bool HasHeritage(const NameString& id) const;
    const DynarraySafe<NameString>& GetHeritages() const { return m_heritages; }
    // The host as a game entity, or null while detached.
    DravonGameEntity* GetHostEntity() const;
    // ---- End of queries ----

    // ---- The list ----
    // Appends with no duplicate check.
    void AddHeritage(const NameString& id);
    // Removes the id; the first time the list runs empty, raises the
    // on-empty event when it is set and has not happened.
    void RemoveHeritage(const NameString& id);
    // Every held item is removed and destroyed.
    void DestroyContents();
    // ---- End of the list ----

    // ---- Story events and rooms ----
    // Activation, flooding started, flooded, destroyed, each once; then the
    // script's "Update".
    void UpdateState();
    void Collapse();
    void SetEndangered();
    void SetReinforced();
    // ---- End of story events and rooms ----

    // ---- Packing and burning ----
    // The items prepared for the mode leave with `carrier`, then the
    // script's "Update". An item the heritage manager does not let go (a
    // null carrier) stays in the list.
    void PackingComplete(DravonGameEntity* carrier);
    // The items `carrier` holds enter the container, then "Update". An item
    // the manager does not let enter in the container's state (one on its
    // way to another kind of container) stays with the carrier.
    void UnpackingComplete(DravonGameEntity* carrier);
    void CancelBurning();
    // The first item being prepared for burning burns: `fuelItem` items (the
    // entry's `FuelCount`) go into the container's dropped box, made at the
    // point (x, y) of `frame` (null: the host) when there is none.
    void FinishBurning(const NameString& fuelItem, float x, float y, Entity* frame);
    // A free point of `points` (drawn with the shared multiply-with-carry
    // generator), marked "Reserved", and its first action tagged
    // `actionTag`; with none free, the host's own first such action. Null
    // when there is no such action.
    VCDravonItemAction* ReserveActionPoint(const Dynarray<DravonItemEntity*>& points,
                                           const NameString& actionTag);
    const DynarraySafe<SafePointer<DravonItemEntity>>& GetPackingPoints() const { return m_packingPoints; }
    const DynarraySafe<SafePointer<DravonItemEntity>>& GetBurningPoints() const { return m_burningPoints; }
    // ---- End of packing and burning ----

    // ---- Confirmation ----
    // Opens the "MessageBox" panel (mode 1) with `text`; a result of 1
    // raises the event (group id, event id).
    void ShowConfirmationDialogWithEvent(const NameString& text, const NameString& groupId,
                                         const NameString& eventId);
    // The panel's completion: raises the pending event on result 1, then
    // clears it.
    void OnConfirmationComplete(i32 result);
    // ---- End of confirmation ----

    // Saved.
    DynarraySafe<NameString> m_heritages;
    u32 m_containerState = kContainerStateSafe;
    bool m_floodingStartedEventOccurred = false;
    bool m_floodingEventOccurred = false;
    bool m_destructionEventOccurred = false;

private:
    // The host entity's name for messages; empty while detached.
    const char* GetHostName() const;
    // Finds each named point, gives it the packing (or burning) action
    // owned by this component and keeps it in `points`; missing and wrong
    // entities are logged and skipped.
    void AttachActionPoints(const DynarraySafe<NameString>& names, bool packing,
                            DynarraySafe<SafePointer<DravonItemEntity>>& points);
    // The first held item in the burning-prep state, or null.
    const NameString* FindHeritageBeingPreparedForBurning() const;
    // The container's dropped box, made at `dropPlace` when there is none.
    DravonItemEntity* GetOrCreateDroppedBox(const Vector& dropPlace);
    // The "MessageBox" panel's completion callback; `target` is the
    // component.
    static void OnConfirmationPanelComplete(SafePointerRoot* target, DravonUIPanelResult* result);

    DravonCollectionContainerComponentConfig* m_containerConfig;
    // Not saved.
    SafePointer<DravonItemEntity> m_droppedBox;
    DynarraySafe<SafePointer<DravonItemEntity>> m_packingPoints;
    DynarraySafe<SafePointer<DravonItemEntity>> m_burningPoints;
    NameString m_pendingEventGroupId;
    NameString m_pendingEventId;
};
