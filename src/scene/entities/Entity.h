#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "reflection/ReflectedEntity.h"
#include "reflection/SimpleGUID.h"
#include "script/ScriptObject.h"

class DebugDrawQueue;
class EntityGameplayDelegate;
class EntitySetList;
class SoundEmitter;

// Entity flags the game object reads.
inline constexpr u32 ENTITYFLAG_DISABLE_UPDATE = 0x400000;
// Keeps an entity out of the scene's in-game initialisation pass, as the
// compound parts are kept out.
inline constexpr u32 ENTITYFLAG_NO_SCENE_INIT = 0x800000;
inline constexpr u32 ENTITYFLAG_PARTOFCOMPOUND = 0x40000000;
// On the entity or on one debug drawing call: no set marker boxes.
inline constexpr u32 ENTITYFLAG_HIDE_SET_MARKERS = 0x800;

// The multiplayer id of an entity that has none.
inline constexpr u16 kNoMultiplayerId = 4095;

// The scene entity as the engine sees it: its identity (GUID) and kind (the
// template type id taken from its template), which entity references save and
// check; and what the game object's lists and passes use: its hierarchy,
// flags, multiplayer id, the marks of the lists it is registered in, and the
// operations the passes call. The scene's entity classes derive from it and
// override the operations; the bases here do nothing. Entities are made from
// templates, never by class name.
//
// Every live entity is in the global live-entity list from construction to
// destruction, in creation order. Main thread only.
class Entity : public RTTIReflected<Entity, ScriptObject>, public ReflectedEntity
{
public:
    static constexpr const char* kRTTIClassName = "Entity";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<Entity>&) {}

    Entity();
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const char* GetLuaClassName() const override { return "Entity"; }

    const SimpleGUID& GetGUID() const override { return m_guid; }
    void SetGUID(const SimpleGUID& guid) { m_guid = guid; }
    u32 GetEntityKind() const override { return m_entityKind; }
    void SetEntityKind(u32 kind) { m_entityKind = kind; }

    // Hierarchy. A child is owned by its parent's scene, not by the parent;
    // destroying either unlinks it.
    Entity* GetParent() const { return m_parent; }
    i32 GetChildCount() const { return m_children.Size(); }
    Entity* GetChild(i32 index) const { return m_children[index]; }
    void SetParent(Entity* parent);

    u32 GetFlags() const { return m_flags; }
    void SetFlags(u32 flags) { m_flags |= flags; }
    // Clears `flags` on this entity and, with `withChildren`, on its subtree.
    void ClearFlag(u32 flags, bool withChildren);

    u16 GetMultiplayerId() const { return m_multiplayerId; }
    // Moves the entity in the entity manager's id table to `id`.
    virtual void SetMultiplayerId(u16 id) { m_multiplayerId = id; }

    // In-game initialisation after creation or a scene load.
    virtual void InitInGame() {}
    // Asks the entity manager to destroy the entity; the entity may be gone
    // when this returns.
    virtual void DeleteMe() { delete this; }
    // Receives the scheduler's timed callbacks.
    virtual void OnPlaybackFinished(i32 code) { (void)code; }
    // The template's answer to "IsLoadedClientSide": false for entities a
    // network client does not load with the scene.
    virtual bool IsLoadedClientSide() const { return false; }
    // Mesh entities: the skeleton pose of the step, and the per-frame hand-over
    // of the animation state to a bound entity.
    virtual void Animate() {}
    virtual void PostUpdate() {}
    // The trigger re-check queued when the entity finished its in-game
    // initialisation.
    virtual void RunTriggerCheck() {}
    // The replicated property set: brings the entity to network time `timeUs`
    // and answers whether anything is still to update; commits the properties
    // of `mask` at `nowUs` with the hold time `holdUs`.
    virtual bool UpdateReplicatedState(i64 timeUs)
    {
        (void)timeUs;
        return false;
    }
    virtual void CommitChangedProperties(u64 mask, i64 nowUs, i64 holdUs)
    {
        (void)mask;
        (void)nowUs;
        (void)holdUs;
    }

    // The gameplay delegate, weakly held. With `owned` the entity deletes it
    // when it is replaced or the entity dies; a borrowed one only loses its
    // owner then. Attaching the delegate already attached changes only the
    // owned flag.
    void SetGameplayDelegate(EntityGameplayDelegate* gameplayDelegate, bool owned);
    EntityGameplayDelegate* GetGameplayDelegate() const;
    bool OwnsGameplayDelegate() const { return m_ownsGameplayDelegate; }

    // The sound emitter (null: none). The sound engine sets it when it creates
    // the entity's emitter; after that only the two calls below touch it.
    SoundEmitter* GetSoundEmitter() const { return m_soundEmitter; }
    void SetSoundEmitter(SoundEmitter* emitter) { m_soundEmitter = emitter; }
    // Posts the emitter's release to the sound thread and forgets it; nothing
    // without an emitter. Run by the entity's destruction.
    void ReleaseSoundEmitter();
    // Posts the world matrix to the emitter; nothing without an emitter. The
    // last step of the entity's reaction to a change of its location.
    void UpdateSoundEmitterMatrix();

    const Matrix& GetWorldMatrix() const { return m_worldMatrix; }
    void SetWorldMatrix(const Matrix& world) { m_worldMatrix = world; }

    // The sets the entity belongs to; with `create`, an empty list is made
    // when there is none. Null without one (or when memory runs out).
    EntitySetList* GetSetList(bool create);

    // Where the entity's set markers stand: writes up to kMaxSetMarkerPositions
    // positions and returns how many. By default one, the world position.
    static constexpr i32 kMaxSetMarkerPositions = 8;
    virtual i32 GetSetMarkerPositions(Vector* positions) const;
    // Debug drawing of the set markers at every marker position; nothing
    // without a set list or when ENTITYFLAG_HIDE_SET_MARKERS is in the
    // entity's flags or in `drawFlags`.
    void DrawSetMarkers(u32 drawFlags, DebugDrawQueue& queue, float helperScale) const;

    // Marks of the game object's lists; each ties the entity to at most one
    // entry of its list.
    bool TimedUpdateMark = false;
    bool ReplicateThisTickMark = false;
    // Set by the replication code while a network entity event is pending.
    bool NetworkEventMark = false;
    // Set while the entity waits in the trigger re-check queue.
    bool TriggerCheckMark = false;
    // Properties changed since the last network tick.
    u64 NetworkChangedMask = 0;

private:
    SimpleGUID m_guid;
    u32 m_entityKind = 0;
    Entity* m_parent = nullptr;
    Dynarray<Entity*> m_children;
    u32 m_flags = 0;
    u16 m_multiplayerId = kNoMultiplayerId;
    SafePointer<EntityGameplayDelegate> m_gameplayDelegate;
    bool m_ownsGameplayDelegate = false;
    SoundEmitter* m_soundEmitter = nullptr;
    Matrix m_worldMatrix = Matrix::ONE;
    EntitySetList* m_setList = nullptr;
};

// Every live entity in creation order. Main thread.
const Dynarray<Entity*>& GetLiveEntities();
