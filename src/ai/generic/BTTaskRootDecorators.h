#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"
#include "core/weak/SafePointer.h"
#include "reflection/RTTIRegistration.h"

class BehaviourTreeTemplate;

// Runs another tree in place of a child. The linked tree's records live in
// the same context buffer, from this node's sub-tree base (kept in its
// record), and every call into the linked tree passes that base. The start,
// execute and finish steps are never used: the record stays idle. Such a
// node accepts no children: the editing operations destroy the node offered.
class BaseBehaviourRootDecorator : public BaseBehaviourDecorator<TreeContextOffset>
{
public:
    ~BaseBehaviourRootDecorator() override;

    // The root of the linked tree; null while it cannot be resolved.
    virtual BehaviourNode* GetLinkedRoot() const = 0;
    BehaviourTreeTemplate* GetLinkedTemplate() const;

    bool AddChildFirst(BehaviourNode* child) override;
    bool AddChild(BehaviourNode* child) override;
    BehaviourNode* GetEnabledChild(BehaviourTreeInstance& ctx, u32 base, i32 index) override;
    BehaviourNode* GetChild(i32 index) const override;
    i32 GetEnabledChildCount(BehaviourTreeInstance& ctx, u32 base) override;
    i32 GetChildCount() const override;
    bool IsLeaf() const override;
    // The editor's folding reaches the linked root through GetChild, as if it
    // were the only child.
    // The linked tree's offsets count from its sub-tree base.
    void AssignContextOffsets(BehaviourTreeInstance& ctx, i32& counter) override;
    u32 InitInstanceData(BehaviourTreeInstance& ctx, u32 base, u32 nextFree) override;
    void PrepareInstance(BehaviourTreeInstance& ctx, u32 base) override;
    u32 GetLocalInstanceDataSize() override;
    u32 GetTotalInstanceDataSize() override;
    i32 Tick(BehaviourTreeInstance& ctx, u32 base) override;
    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override;
    void ReleaseInstanceData(BehaviourTreeInstance& ctx, u32 base) override;
    bool IsRunningBranchInterruptible(BehaviourTreeInstance& ctx, u32 base) override;
    // Own listeners' names (not de-duplicated), then the linked tree's.
    void CollectListenerNames(DynarraySafe<NameString>& names) override;

protected:
    u32 GetSubTreeBase(BehaviourTreeInstance& ctx, u32 base) const;
    void SetLinkedTemplate(BehaviourTreeTemplate* linkedTemplate);

private:
    SafePointer<BehaviourTreeTemplate> m_linkedTemplate;
};

// Runs tree "TreeIndex" of the template it belongs to.
class BTTaskRootDecorator : public RTTIReflectedNode<BTTaskRootDecorator, BaseBehaviourRootDecorator>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskRootDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskRootDecorator>& builder);

    BehaviourNode* GetLinkedRoot() const override;
    void ResolveLinks(BehaviourTreeTemplate* owner) override;
    // Cuts the link ("TreeIndex" -1) where following it would come back to
    // a root decorator already on the path; always true.
    bool CheckLinkCycles(Dynarray<BehaviourNode*>& visited) override;
    // Follows the removal of tree `index` from the template.
    void OnTreeRemoved(i32 index) override;

    i32 GetTreeIndex() const { return m_treeIndex; }
    void SetTreeIndex(i32 index) { m_treeIndex = index; }

private:
    i32 m_treeIndex = -1;
};

// Runs the tree named "Tree name" of the template "Template path" (loaded
// through the template manager when needed), or of its own template when the
// path is the null GUID.
class BTTaskRootLinkDecorator : public RTTIReflectedNode<BTTaskRootLinkDecorator, BaseBehaviourRootDecorator>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskRootLinkDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskRootLinkDecorator>& builder);

    BTTaskRootLinkDecorator() = default;
    ~BTTaskRootLinkDecorator() override;

    BehaviourNode* GetLinkedRoot() const override;
    void ResolveLinks(BehaviourTreeTemplate* owner) override;
    // Drops the resolved link where following it would come back to a root
    // decorator already on the path; always true.
    bool CheckLinkCycles(Dynarray<BehaviourNode*>& visited) override;
    void PreloadLinkedTemplates() override;
    void CollectLinkedTemplates(Dynarray<BehaviourTreeTemplate*>& templates) override;

    const SimpleGUID& GetTemplatePath() const { return m_templatePath; }
    void SetTemplatePath(const SimpleGUID& guid) { m_templatePath = guid; }
    const char* GetTreeName() const { return m_treeName != nullptr ? m_treeName : ""; }
    void SetTreeName(const char* name);

private:
    // The template of "Template path", loaded when needed; null when unknown.
    BehaviourTreeTemplate* FindPathTemplate() const;

    SimpleGUID m_templatePath;
    RTTIText m_treeName = nullptr;
};
