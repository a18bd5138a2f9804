#pragma once
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class BehaviourNode;
class BehaviourTreeInstance;

// One named behaviour tree: a name and an owned root node. A tree is shared
// by every agent that runs it; what differs per agent lives in that agent's
// BehaviourTreeInstance, laid out by the tree's nodes. Trees are stored in a
// BehaviourTreeTemplate ("Trees"); the template resolves the links between
// trees before an instance is built (BindTrees).
//
// The instance operations below give their defaults for a tree without a
// root (size 0, failure, interruptible); an entity never starts such a tree.
// Main (game-update) thread only.
class BehaviourTree : public RTTIReflected<BehaviourTree, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "BehaviourTree";
    static void RegisterRTTI(RTTIClassBuilder<BehaviourTree>& builder);

    BehaviourTree() = default;
    // Destroys the root and with it the whole node tree.
    ~BehaviourTree() override;
    BehaviourTree(const BehaviourTree&) = delete;
    BehaviourTree& operator=(const BehaviourTree&) = delete;

    // Both pass on to the root.
    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;
    // Every node of a loaded tree learns its parent.
    void OnPostDeserialize(u32 mode) override;
    // Loads the templates the nodes link to.
    virtual void PreloadLinkedTemplates();

    // Null is the empty name.
    const char* GetTreeName() const { return m_treeName; }
    void SetTreeName(const char* name);
    BehaviourNode* GetRoot() const { return m_root; }
    // Takes ownership of `root` (may be null); the previous root is destroyed.
    void SetRoot(BehaviourNode* root);

    // ---- Work on one agent's instance ----

    // The bytes an instance's context needs, linked trees included.
    u32 GetTotalInstanceDataSize() const;
    // Lays the records out; the offsets land in the shared nodes and are the
    // same for every instance of the tree.
    void AssignContextOffsets(BehaviourTreeInstance& instance);
    // Initial record values, linked trees placed after this tree's records,
    // then the per-instance preparation (enabled-child lists).
    void InitInstance(BehaviourTreeInstance& instance, u32 base);
    // One tree tick (re-check and restart after a finished pass); the
    // instance's last status.
    i32 Tick(BehaviourTreeInstance& instance);
    // Whether the root could start now (0).
    i32 CheckCondition(BehaviourTreeInstance& instance);
    // Whether the running branch may be interrupted.
    bool IsInterruptible(BehaviourTreeInstance& instance);
    // Finishes running nodes as interrupted and frees per-instance lists.
    void ReleaseInstance(BehaviourTreeInstance& instance, u32 base);

private:
    RTTIText m_treeName = nullptr;
    BehaviourNode* m_root = nullptr;
};
