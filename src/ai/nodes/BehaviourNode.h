#pragma once
#include "ai/nodes/BehaviourStatus.h"
#include "ai/nodes/BehaviourTreeInstance.h"
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class BehaviourNode;
class BehaviourTreeInstance;
class BehaviourTreePropertyListener;
class BehaviourTreeTemplate;

// The part of every per-agent record that the node templates share; the
// template's Data follows it (BehaviourRecord<Data>).
struct BehaviourRecordHeader
{
    // kBehaviourStateIdle, 1 while an action or decorator runs, or the index
    // of a composite's running child.
    i32 state;
    // Indices of the enabled children, owned; null when every child is.
    u8* enabledChildren;
    u8 enabledChildCount;
};

// One node of a shared behaviour tree. The node itself is read-only while
// agents tick it: every per-agent value lives in the agent's instance, in the
// node's record at base + contextOffset (base is 0 in the instance's own tree
// and a linked tree's sub-tree base inside it). A node owns its children and
// its listeners.
//
// Virtual operations are declared in their fixed slot order; per-agent
// operations take the instance and the base and pass the base on unchanged
// to the nodes of the same tree.
class BehaviourNode : public RTTIReflected<BehaviourNode, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "BehaviourNode";
    static void RegisterRTTI(RTTIClassBuilder<BehaviourNode>& builder);

    BehaviourNode();
    // Leaves the parent's child list first, then destroys the children from
    // the last to the first, then the listeners.
    ~BehaviourNode() override;
    BehaviourNode(const BehaviourNode&) = delete;
    BehaviourNode& operator=(const BehaviourNode&) = delete;

    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;

    // The name of the class record of the object's own class.
    virtual const char* GetClassName() const;
    // Makes this node the owner of its listeners; answers their count.
    virtual i32 BindListeners();
    virtual void CollectLinkedTemplates(Dynarray<BehaviourTreeTemplate*>& templates);
    virtual BehaviourNode* GetEnabledChild(BehaviourTreeInstance& ctx, u32 base, i32 index);
    virtual BehaviourNode* GetChild(i32 index) const;
    virtual i32 GetEnabledChildCount(BehaviourTreeInstance& ctx, u32 base);
    virtual i32 GetChildCount() const;
    // Both refuse the node itself, a node already below this one and any
    // ancestor of this one, so no tree ever holds a cycle; the refused child
    // and this node stay unchanged.
    virtual bool AddChildFirst(BehaviourNode* child);
    virtual bool AddChild(BehaviourNode* child);
    // Gives this node the record at `counter` and moves the counter past it,
    // then does the same for the children in order.
    virtual void AssignContextOffsets(BehaviourTreeInstance& ctx, i32& counter);
    // Writes initial record values; linked trees are placed from `nextFree`,
    // which comes back past them.
    virtual u32 InitInstanceData(BehaviourTreeInstance& ctx, u32 base, u32 nextFree);
    virtual void PrepareInstance(BehaviourTreeInstance& ctx, u32 base);
    virtual void BuildEnabledChildList(BehaviourTreeInstance& ctx, u32 base);
    virtual void ResetInstanceData(BehaviourTreeInstance& ctx, u32 base);
    virtual void EmptyOperation() {}
    virtual void CollectListenerNames(DynarraySafe<NameString>& names);
    virtual void CollectChildListenerNames(DynarraySafe<NameString>& names);
    virtual void GetListenablePropertyNames(DynarraySafe<NameString>& names);
    virtual bool IsLeaf() const;
    virtual bool IsInterruptible(BehaviourTreeInstance& ctx, u32 base);
    virtual bool IsRunningBranchInterruptible(BehaviourTreeInstance& ctx, u32 base);
    virtual void ResolveLinks(BehaviourTreeTemplate* owner);
    virtual u32 GetLocalInstanceDataSize();
    virtual u32 GetTotalInstanceDataSize();
    virtual u32 GetAlignedInstanceDataSize();
    virtual u32 GetInstanceDataSize();
    virtual i32 Tick(BehaviourTreeInstance& ctx, u32 base);
    virtual i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base);
    // Children first, then this node's AbortIfRunning, OnInstanceDataReleased
    // and FreeEnabledChildList.
    virtual void ReleaseInstanceData(BehaviourTreeInstance& ctx, u32 base);
    virtual void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base);
    virtual void OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base);
    virtual void AbortIfRunning(BehaviourTreeInstance& ctx, u32 base);
    virtual void FreeEnabledChildList(BehaviourTreeInstance& ctx, u32 base);
    // False when this node is among `visited` (the root decorators already on
    // the path); else false as soon as a child answers false.
    virtual bool CheckLinkCycles(Dynarray<BehaviourNode*>& visited);
    virtual void OnTreeRemoved(i32 index);
    // Listener-driven "Weight" (ctx may be null: the stored value).
    virtual u32 GetWeight(BehaviourTreeInstance* ctx);
    virtual void PreloadLinkedTemplates();
    virtual bool HasDebugValue() const { return false; }
    virtual const char* GetDebugValue() const;
    virtual const char* GetDebugLabel() const { return "Value"; }
    // Writes a label and a value text (each cut to its capacity, terminated).
    virtual void FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                               u32 valueCapacity);
    // Editor folding.
    virtual u32 GetExpandedBranchDepth() const;
    virtual u32 GetNearestCollapsedDistance() const;
    virtual void CollapseAtDepth(u32 levels);
    virtual void ExpandAtDepth(u32 levels);

    // The record's address, null while no record is assigned. Inline: every
    // node operation of every agent tick starts here.
    u8* GetRecord(BehaviourTreeInstance& ctx, u32 base) const
    {
        if (m_contextOffset < 0)
            return nullptr;
        return ctx.GetContext() + base + static_cast<u32>(m_contextOffset);
    }
    BehaviourRecordHeader* GetRecordHeader(BehaviourTreeInstance& ctx, u32 base) const
    {
        return reinterpret_cast<BehaviourRecordHeader*>(GetRecord(ctx, base));
    }
    // Index of the first listener whose "Property" equals the name exactly, or -1.
    i32 FindListener(const char* propertyName) const;
    // Listener-driven "Disabled".
    bool IsDisabledFor(BehaviourTreeInstance* ctx) const;
    // Listener-driven reads of input `propertyName`: the speaker table's value
    // of the listener's name when a listener for the input exists and the
    // table in force holds that name, else `stored`.
    bool ReadListenedBool(BehaviourTreeInstance* ctx, const char* propertyName, bool stored) const;
    i32 ReadListenedInt(BehaviourTreeInstance* ctx, const char* propertyName, i32 stored) const;
    float ReadListenedFloat(BehaviourTreeInstance* ctx, const char* propertyName, float stored) const;
    // The listener for `propertyName` whose name the table in force holds; null otherwise.
    const BehaviourTreePropertyListener* FindSpokenListener(BehaviourTreeInstance* ctx,
                                                            const char* propertyName) const;
    // Sets every child's parent to this node, recursively (after loading).
    void SetParentLinks();
    // True when `node` is this node or one of its ancestors.
    bool IsSelfOrAncestor(const BehaviourNode* node) const;

    BehaviourNode* GetParent() const { return m_parent; }
    void SetParent(BehaviourNode* parent) { m_parent = parent; }
    const SimpleGUID& GetGUID() const { return m_guid; }
    const char* GetName() const { return m_name != nullptr ? m_name : ""; }
    void SetName(const char* name);
    const char* GetComment() const { return m_comment != nullptr ? m_comment : ""; }
    i32 GetContextOffset() const { return m_contextOffset; }
    void SetContextOffset(i32 offset) { m_contextOffset = offset; }
    bool GetInterruptedField() const { return m_interrupted; }
    void SetInterruptedField(bool interrupted) { m_interrupted = interrupted; }
    bool GetDisabledField() const { return m_disabled; }
    void SetDisabledField(bool disabled) { m_disabled = disabled; }
    u32 GetWeightField() const { return m_weight; }
    void SetWeightField(u32 weight) { m_weight = weight; }
    bool IsCollapsed() const { return m_collapsed; }
    void SetCollapsed(bool collapsed) { m_collapsed = collapsed; }
    u32 GetBreakpoint() const { return m_breakpoint; }

    // The owned children and listeners, for editing operations and loading.
    Dynarray<BehaviourNode*>& GetChildren() { return m_children; }
    const Dynarray<BehaviourNode*>& GetChildren() const { return m_children; }
    Dynarray<BehaviourTreePropertyListener*>& GetListeners() { return m_listeners; }
    const Dynarray<BehaviourTreePropertyListener*>& GetListeners() const { return m_listeners; }
    // Takes ownership of `listener`.
    bool AddListener(BehaviourTreePropertyListener* listener);

protected:
    // Inserts without the ancestry checks; the caller has made them.
    bool InsertChildAt(BehaviourNode* child, i32 index);

private:
    SimpleGUID m_guid;
    BehaviourNode* m_parent = nullptr;
    RTTIText m_name = nullptr;
    RTTIText m_comment = nullptr;
    Dynarray<BehaviourNode*> m_children;
    i32 m_contextOffset = -1;
    bool m_interrupted = true;
    bool m_disabled = false;
    bool m_collapsed = false;
    u32 m_weight = 1;
    u32 m_breakpoint = kBehaviourBreakpointNone;
    Dynarray<BehaviourTreePropertyListener*> m_listeners;
};
