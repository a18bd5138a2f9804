#pragma once
#include "ai/nodes/BehaviourStatus.h"
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"

class BehaviourNode;
class Entity;
class SpeakerTable;

// The per-agent state of one running tree: one byte buffer (the context)
// that holds every node's record, linked trees included, laid out once when
// the instance is built. Ticks never allocate.
//
// Destroying the instance frees the context and a speaker table still
// attached to it; it does not finish running nodes (the owner releases the
// tree's instance data first).
class BehaviourTreeInstance
{
public:
    explicit BehaviourTreeInstance(Entity* owner = nullptr);
    ~BehaviourTreeInstance();
    BehaviourTreeInstance(const BehaviourTreeInstance&) = delete;
    BehaviourTreeInstance& operator=(const BehaviourTreeInstance&) = delete;

    // Sizes the context to the root's total size, assigns the offsets,
    // writes the initial records and prepares them (enabled-children lists).
    // A null root leaves an empty context. False when memory runs out
    // (logged); the instance must not be ticked then.
    bool Build(BehaviourNode* root);
    // Resizes the context; growing keeps the old bytes and sets the capacity
    // to exactly `size`, shrinking only lowers the size.
    bool ResizeContext(u32 size);

    // The tree tick, timed under "BTTick": a running tree ticks its root; a
    // finished one is re-checked and ticked again only when its condition
    // passes. Answers and stores the status.
    i32 TickTree(BehaviourNode* root);

    u8* GetContext() { return m_context.begin(); }
    u32 GetContextSize() const { return static_cast<u32>(m_context.Size()); }
    Entity* GetOwner() const;
    void SetOwner(Entity* owner);

    SpeakerTable* GetSpeakerTable() const { return m_speakerTable; }
    void SetSpeakerTable(SpeakerTable* table) { m_speakerTable = table; }

    bool IsInterruptFlagSet() const { return m_interruptFlag != 0; }
    void SetInterruptFlag(bool set) { m_interruptFlag = set ? 1 : 0; }

    i32 GetLastStatus() const { return m_lastStatus; }
    void SetLastStatus(i32 status) { m_lastStatus = status; }

private:
    Dynarray<u8> m_context;
    SafePointer<Entity> m_owner;
    SpeakerTable* m_speakerTable = nullptr;
    u8 m_interruptFlag = 0;
    i32 m_lastStatus = kBehaviourFailure;
};
