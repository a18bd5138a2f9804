/*
 * Makes the root of another tree act as the only child of a decorator. The shared class keeps in
 * its record the base at which the linked tree's records start, and passes that base, not its own,
 * to the linked root's per-agent calls. The two concrete classes differ in GetLinkedRoot: one
 * looks up an index, the other a name, in the template stored by ResolveLinks, which therefore has
 * to run first. CheckLinkCycles drops links that lead back into themselves.
 */
#include "ai/generic/BTTaskRootDecorators.h"

#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/trees/BehaviourTree.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "core/memory/Memory.h"
#include "resources/templates/TemplateManager.h"

static const RTTIRegistration<BTTaskRootDecorator> s_btTaskRootDecoratorRegistration;
static const RTTIRegistration<BTTaskRootLinkDecorator> s_btTaskRootLinkDecoratorRegistration;

namespace
{
// Folder hint of a template reference, read by the editor.
constexpr u32 kPropertyTemplateReference = 0x200000;
} // namespace

// ---- Shared part ----

BaseBehaviourRootDecorator::~BaseBehaviourRootDecorator() = default;

BehaviourTreeTemplate* BaseBehaviourRootDecorator::GetLinkedTemplate() const
{
    return m_linkedTemplate.Get();
}

void BaseBehaviourRootDecorator::SetLinkedTemplate(BehaviourTreeTemplate* linkedTemplate)
{
    m_linkedTemplate = linkedTemplate;
}

// Children cannot be added, since the linked root takes their place. The offered node is
// destroyed, so the caller must not use it after the false answer; AddChild does the same.
bool BaseBehaviourRootDecorator::AddChildFirst(BehaviourNode* child)
{
    delete child;
    return false;
}

bool BaseBehaviourRootDecorator::AddChild(BehaviourNode* child)
{
    delete child;
    return false;
}

u32 BaseBehaviourRootDecorator::GetSubTreeBase(BehaviourTreeInstance& ctx, u32 base) const
{
    const TreeContextOffset* data = GetDataRecord(ctx, base);
    return data != nullptr ? static_cast<u32>(data->subTreeBase) : 0;
}

BehaviourNode* BaseBehaviourRootDecorator::GetEnabledChild(BehaviourTreeInstance& ctx, u32 base, i32 index)
{
    (void)index;
    // The index is ignored, so a caller has to stay below the count itself.
    return GetEnabledChildCount(ctx, base) == 1 ? GetLinkedRoot() : nullptr;
}

BehaviourNode* BaseBehaviourRootDecorator::GetChild(i32 index) const
{
    (void)index;
    return GetLinkedRoot();
}

i32 BaseBehaviourRootDecorator::GetEnabledChildCount(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const BehaviourNode* root = GetLinkedRoot();
    // The linked root can be disabled for one agent and enabled for another, so this count depends
    // on the context while GetChildCount does not.
    return root != nullptr && !root->IsDisabledFor(&ctx) ? 1 : 0;
}

i32 BaseBehaviourRootDecorator::GetChildCount() const
{
    return GetLinkedRoot() != nullptr ? 1 : 0;
}

bool BaseBehaviourRootDecorator::IsLeaf() const
{
    return GetLinkedRoot() == nullptr;
}

void BaseBehaviourRootDecorator::AssignContextOffsets(BehaviourTreeInstance& ctx, i32& counter)
{
    // The outer numbering moves on by this node's own record only. The linked tree is numbered
    // from 0, because its offsets are relative to its own base. With a 32-byte record at offset
    // 64, the next outer node gets 96, whatever the size of the linked tree.
    SetContextOffset(counter);
    counter += static_cast<i32>(GetAlignedInstanceDataSize());
    if (BehaviourNode* root = GetLinkedRoot())
    {
        i32 linkedCounter = 0;
        root->AssignContextOffsets(ctx, linkedCounter);
    }
}

u32 BaseBehaviourRootDecorator::InitInstanceData(BehaviourTreeInstance& ctx, u32 base, u32 nextFree)
{
    ResetInstanceData(ctx, base);
    // The base is written after the reset so that the reset cannot undo it. With nextFree at 400
    // and a linked root whose local size is 120, the linked tree starts at 400 and anything nested
    // in it from 520 on.
    if (TreeContextOffset* data = GetDataRecord(ctx, base))
        data->subTreeBase = static_cast<i32>(nextFree);
    BehaviourNode* root = GetLinkedRoot();
    if (root == nullptr)
        return nextFree;
    return root->InitInstanceData(ctx, nextFree, nextFree + root->GetLocalInstanceDataSize());
}

void BaseBehaviourRootDecorator::PrepareInstance(BehaviourTreeInstance& ctx, u32 base)
{
    if (BehaviourNode* root = GetLinkedRoot())
        root->PrepareInstance(ctx, GetSubTreeBase(ctx, base));
    OnInstanceDataInitialised(ctx, base);
}

u32 BaseBehaviourRootDecorator::GetLocalInstanceDataSize()
{
    // The linked tree is not counted here since it lives at a base of its own;
    // GetTotalInstanceDataSize adds it.
    return GetAlignedInstanceDataSize();
}

u32 BaseBehaviourRootDecorator::GetTotalInstanceDataSize()
{
    const BehaviourNode* root = GetLinkedRoot();
    return GetAlignedInstanceDataSize() +
           (root != nullptr ? const_cast<BehaviourNode*>(root)->GetTotalInstanceDataSize() : 0);
}

i32 BaseBehaviourRootDecorator::Tick(BehaviourTreeInstance& ctx, u32 base)
{
    SwallowInterruption(ctx, base);
    // The decorator's own Start, Execute and Finish take no part in a tick; the linked root's
    // answer is returned as it is.
    BehaviourNode* root = GetLinkedRoot();
    if (root == nullptr || GetEnabledChildCount(ctx, base) == 0)
        return kBehaviourFailure;
    return root->Tick(ctx, GetSubTreeBase(ctx, base));
}

i32 BaseBehaviourRootDecorator::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    BehaviourNode* root = GetLinkedRoot();
    // The decorator's own condition is asked before the linked tree's, and both must hold.
    if (GetEnabledChildCount(ctx, base) == 0 || Condition(ctx, base) != kBehaviourSuccess || root == nullptr)
        return kBehaviourFailure;
    return root->CheckCondition(ctx, GetSubTreeBase(ctx, base));
}

void BaseBehaviourRootDecorator::ReleaseInstanceData(BehaviourTreeInstance& ctx, u32 base)
{
    // The linked tree is released first, because its base is read from this node's record.
    if (BehaviourNode* root = GetLinkedRoot())
        root->ReleaseInstanceData(ctx, GetSubTreeBase(ctx, base));
    OnInstanceDataReleased(ctx, base);
}

bool BaseBehaviourRootDecorator::IsRunningBranchInterruptible(BehaviourTreeInstance& ctx, u32 base)
{
    if (!IsInterruptible(ctx, base))
        return false;
    // With nothing enabled below, the decorator's own answer is enough.
    if (GetEnabledChildCount(ctx, base) == 0)
        return true;
    return GetLinkedRoot()->IsRunningBranchInterruptible(ctx, GetSubTreeBase(ctx, base));
}

void BaseBehaviourRootDecorator::CollectListenerNames(DynarraySafe<NameString>& names)
{
    for (const BehaviourTreePropertyListener* listener : GetListeners())
    {
        if (listener != nullptr && listener->GetListenerName()[0] != '\0')
            names.Add(NameString(listener->GetListenerName()));
    }
    // The linked tree's names are added to the decorator's own, so the outer tree sees what the
    // linked one listens to.
    if (BehaviourNode* root = GetLinkedRoot())
        root->CollectListenerNames(names);
}

// ---- Root decorator ----

void BTTaskRootDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskRootDecorator>& builder)
{
    builder.Add("TreeIndex", &BTTaskRootDecorator::m_treeIndex);
}

BehaviourNode* BTTaskRootDecorator::GetLinkedRoot() const
{
    const BehaviourTreeTemplate* linkedTemplate = GetLinkedTemplate();
    if (linkedTemplate == nullptr)
        return nullptr;
    const BehaviourTree* tree = linkedTemplate->GetTree(m_treeIndex);
    return tree != nullptr ? tree->GetRoot() : nullptr;
}

void BTTaskRootDecorator::ResolveLinks(BehaviourTreeTemplate* owner)
{
    // The index refers to a tree of the owning template itself.
    SetLinkedTemplate(owner);
}

bool BTTaskRootDecorator::CheckLinkCycles(Dynarray<BehaviourNode*>& visited)
{
    // The list holds the links on the current path. Meeting itself there means that this link
    // leads back to itself, so it gives up its index. True tells the caller that the loop is
    // already cut, which keeps the links further up intact.
    if (visited.Find(this) >= 0)
    {
        m_treeIndex = -1;
        return true;
    }
    if (visited.Add(this) < 0)
        return true;
    BehaviourNode* root = GetLinkedRoot();
    if (root != nullptr && !root->CheckLinkCycles(visited))
        m_treeIndex = -1;
    // Taken off again on the way out, so two separate links to one tree are not mistaken for a
    // loop.
    visited.RemoveAll(this);
    return true;
}

void BTTaskRootDecorator::OnTreeRemoved(i32 index)
{
    // Keeps the link on the same tree while the list closes up. For index 3, removing tree 1 gives
    // 2, removing tree 3 gives -1, and removing tree 5 changes nothing.
    if (m_treeIndex == index)
        m_treeIndex = -1;
    else if (m_treeIndex > index)
        --m_treeIndex;
}

// ---- Root-link decorator ----

void BTTaskRootLinkDecorator::RegisterRTTI(RTTIClassBuilder<BTTaskRootLinkDecorator>& builder)
{
    using T = BTTaskRootLinkDecorator;
    builder.Add("Template path", &T::m_templatePath, kPropertyTemplateReference, nullptr, "Templates");
    builder.Add("Tree name", &T::m_treeName);
}

BTTaskRootLinkDecorator::~BTTaskRootLinkDecorator()
{
    MemFree(m_treeName);
    m_treeName = nullptr;
}

void BTTaskRootLinkDecorator::SetTreeName(const char* name)
{
    MemReplaceText(m_treeName, name);
}

BehaviourNode* BTTaskRootLinkDecorator::GetLinkedRoot() const
{
    const BehaviourTreeTemplate* linkedTemplate = GetLinkedTemplate();
    if (linkedTemplate == nullptr)
        return nullptr;
    // The tree is looked up by name at each call and not cached, so a changed tree name takes
    // effect at once.
    const BehaviourTree* tree = linkedTemplate->FindTree(GetTreeName());
    return tree != nullptr ? tree->GetRoot() : nullptr;
}

BehaviourTreeTemplate* BTTaskRootLinkDecorator::FindPathTemplate() const
{
    return BehaviourTreeTemplate::Of(GetTemplateManager().GetTemplateByGUID(m_templatePath, true));
}

void BTTaskRootLinkDecorator::ResolveLinks(BehaviourTreeTemplate* owner)
{
    // Without a path the name is searched in the owning template, which needs no further binding
    // from here.
    if (m_templatePath.IsNull())
    {
        SetLinkedTemplate(owner);
        return;
    }
    BehaviourTreeTemplate* linkedTemplate = FindPathTemplate();
    // Stored even when null, so a failed lookup also clears an earlier link. A template that was
    // found then binds its own trees, since they may contain links too.
    SetLinkedTemplate(linkedTemplate);
    if (linkedTemplate != nullptr)
        linkedTemplate->BindTrees();
}

bool BTTaskRootLinkDecorator::CheckLinkCycles(Dynarray<BehaviourNode*>& visited)
{
    // A link back into a tree already on the path would lay out and tick the
    // same records without end: such a link is dropped (until the next
    // binding resolves it again and drops it again).
    if (visited.Find(this) >= 0)
    {
        SetLinkedTemplate(nullptr);
        return true;
    }
    if (visited.Add(this) < 0)
        return true;
    BehaviourNode* root = GetLinkedRoot();
    if (root != nullptr && !root->CheckLinkCycles(visited))
        SetLinkedTemplate(nullptr);
    visited.RemoveAll(this);
    return true;
}

void BTTaskRootLinkDecorator::PreloadLinkedTemplates()
{
    // The returned template is not needed; the call is made for the lookup itself.
    if (!m_templatePath.IsNull())
        FindPathTemplate();
    BaseBehaviourRootDecorator::PreloadLinkedTemplates();
}

void BTTaskRootLinkDecorator::CollectLinkedTemplates(Dynarray<BehaviourTreeTemplate*>& templates)
{
    // A link into the owning template adds a null entry, and so does a lookup that finds nothing,
    // so readers of the list must expect nulls.
    templates.Add(m_templatePath.IsNull() ? nullptr : FindPathTemplate());
    BaseBehaviourRootDecorator::CollectLinkedTemplates(templates);
}
