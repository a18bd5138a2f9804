/*
 * Holds the tree of behaviour nodes together and supplies the defaults that concrete nodes
 * override. A node owns its children and listeners, and m_parent leads back up. Per-agent data
 * lies outside the nodes, in a context buffer: AssignContextOffsets gives each node its place,
 * then InitInstanceData, PrepareInstance and later ReleaseInstanceData walk the same tree for one
 * context. Listenable properties are read through the ReadListened methods, which prefer a value
 * from the context's speaker table to the stored one. SetParentLinks has to run before those walks
 * when the child list may hold empty slots, because they call their children without a null test.
 */
#include "ai/nodes/BehaviourNode.h"

#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/SpeakerTable.h"
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"

#include <cstring>

static const RTTIRegistration<BehaviourNode> s_behaviourNodeRegistration;

namespace
{
// The list is passed without a count, so the null entry has to stay last.
const char* const kBreakpointNames[] = {"None", "Enter", "Exit", "Both", nullptr};

bool ContainsName(const DynarraySafe<NameString>& names, const char* name)
{
    for (const NameString& existing : names)
    {
        if (std::strcmp(existing.c_str(), name) == 0)
            return true;
    }
    return false;
}
} // namespace

void BehaviourNode::RegisterRTTI(RTTIClassBuilder<BehaviourNode>& builder)
{
    using T = BehaviourNode;
    builder.Add("GUID", &T::m_guid, 0x2);
    builder.Add("Name", &T::m_name, 0x100);
    // The names of the listenable properties are looked up again as text: IsInterruptible,
    // IsDisabledFor and GetWeight pass the same strings to the ReadListened methods, so a rename
    // must be made in both places.
    builder.Add("Interrupted", &T::m_interrupted, kBehaviourPropertyListenable);
    builder.Add("Disabled", &T::m_disabled, kBehaviourPropertyListenable);
    builder.Add("Collapsed", &T::m_collapsed, kBehaviourPropertyEditorOnly);
    builder.Add("Weight", &T::m_weight, kBehaviourPropertyListenable);
    builder.Add("Dev comments", &T::m_comment, 0x4100);
    builder.Add("Breakpoint", &T::m_breakpoint, kBehaviourPropertyEditorEnum, nullptr, kBreakpointNames);
    builder.AddPolyPointerArrayInXML("Listeners", &T::m_listeners, nullptr, "BehaviourTreePropertyListener",
                                     0x110000);
    builder.AddPolyPointerArrayInXML("BehaviourChildren", &T::m_children, nullptr, "BehaviourNode", 0);
}

BehaviourNode::BehaviourNode()
{
    m_guid.Generate();
}

BehaviourNode::~BehaviourNode()
{
    // A node deleted on its own leaves its parent's list here, so the parent does not keep a
    // pointer to a destroyed child.
    if (m_parent != nullptr)
        m_parent->m_children.RemoveAll(this);
    m_parent = nullptr;
    // A child's destructor leaves this list itself, so take each one out
    // first and destroy it from the last to the first.
    while (m_children.Size() > 0)
    {
        BehaviourNode* child = m_children.Last();
        m_children.RemoveAt(m_children.Size() - 1);
        if (child != nullptr)
        {
            // With the parent cleared, the child's destructor skips the search in this list, which
            // the child has already left.
            child->m_parent = nullptr;
            delete child;
        }
    }
    for (i32 i = 0; i < m_listeners.Size(); ++i)
        delete m_listeners[i];
    m_children.Free();
    m_listeners.Free();
    MemFree(m_name);
    m_name = nullptr;
    MemFree(m_comment);
    m_comment = nullptr;
}

// The recursive flag does not decide whether the children and listeners are reached; they always
// are, and the flag is only handed on.
void BehaviourNode::ResetSafePointers(bool recursive)
{
    RTTIPolyBaseClass::ResetSafePointers(recursive);
    for (BehaviourNode* child : m_children)
    {
        if (child != nullptr)
            child->ResetSafePointers(recursive);
    }
    for (BehaviourTreePropertyListener* listener : m_listeners)
    {
        if (listener != nullptr)
            listener->ResetSafePointers(recursive);
    }
}

void BehaviourNode::ForwardToOwnedObjects()
{
    for (BehaviourNode* child : m_children)
    {
        if (child != nullptr)
            child->ForwardToOwnedObjects();
    }
}

const char* BehaviourNode::GetClassName() const
{
    const RTTIClass* record = GetRTTIClass();
    return record != nullptr ? record->GetClassName() : kRTTIClassName;
}

// Binds this node's own listeners, not those of its children. The number returned is the size of
// the list, empty slots included.
i32 BehaviourNode::BindListeners()
{
    for (BehaviourTreePropertyListener* listener : m_listeners)
    {
        if (listener != nullptr)
            listener->SetOwnerNode(this);
    }
    return m_listeners.Size();
}

// Adds nothing for the node itself; an override such as the one in BTTaskRootLinkDecorator is
// where templates can enter the list.
void BehaviourNode::CollectLinkedTemplates(Dynarray<BehaviourTreeTemplate*>& templates)
{
    for (BehaviourNode* child : m_children)
        child->CollectLinkedTemplates(templates);
}

// The base node has no per-agent list of enabled children, so every child counts as enabled and
// the index is the same as for GetChild.
BehaviourNode* BehaviourNode::GetEnabledChild(BehaviourTreeInstance& ctx, u32 base, i32 index)
{
    (void)ctx;
    (void)base;
    return GetChild(index);
}

BehaviourNode* BehaviourNode::GetChild(i32 index) const
{
    if (index < 0 || index >= m_children.Size())
        return nullptr;
    return m_children[index];
}

i32 BehaviourNode::GetEnabledChildCount(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    return GetChildCount();
}

i32 BehaviourNode::GetChildCount() const
{
    return m_children.Size();
}

// Walks upwards from this node, so the answer is true when the argument is this node or stands
// above it, not below it. A null argument gives false.
bool BehaviourNode::IsSelfOrAncestor(const BehaviourNode* node) const
{
    for (const BehaviourNode* walk = this; walk != nullptr; walk = walk->m_parent)
    {
        if (walk == node)
            return true;
    }
    return false;
}

bool BehaviourNode::AddChildFirst(BehaviourNode* child)
{
    // The first ancestry test refuses a child that is this node or stands above it, which would
    // close a loop; the second refuses one that is already somewhere below.
    if (child == nullptr || IsSelfOrAncestor(child) || child->IsSelfOrAncestor(this))
        return false;
    return InsertChildAt(child, 0);
}

bool BehaviourNode::AddChild(BehaviourNode* child)
{
    if (child == nullptr || IsSelfOrAncestor(child) || child->IsSelfOrAncestor(this))
        return false;
    return InsertChildAt(child, m_children.Size());
}

bool BehaviourNode::InsertChildAt(BehaviourNode* child, i32 index)
{
    // The parent link is set only after the insertion has worked, so a false result leaves the
    // child's old link in place.
    if (m_children.InsertAt(child, index) < 0)
        return false;
    child->m_parent = this;
    return true;
}

// After true the node owns the listener and deletes it in its destructor; after false the listener
// has not been added.
bool BehaviourNode::AddListener(BehaviourTreePropertyListener* listener)
{
    if (listener == nullptr || m_listeners.Add(listener) < 0)
        return false;
    listener->SetOwnerNode(this);
    return true;
}

// Gives out offsets depth first, parent before children. With aligned sizes of 32 for this node
// and 16 for each of two leaf children, a counter of 0 gives offsets 0, 32 and 48 and ends at 64.
void BehaviourNode::AssignContextOffsets(BehaviourTreeInstance& ctx, i32& counter)
{
    m_contextOffset = counter;
    counter += static_cast<i32>(GetAlignedInstanceDataSize());
    for (BehaviourNode* child : m_children)
        child->AssignContextOffsets(ctx, counter);
}

u32 BehaviourNode::InitInstanceData(BehaviourTreeInstance& ctx, u32 base, u32 nextFree)
{
    ResetInstanceData(ctx, base);
    // The base node takes nothing from nextFree, but an override below may. Its return value has
    // to reach the next sibling, or two sub-trees could be given the same space.
    for (BehaviourNode* child : m_children)
        nextFree = child->InitInstanceData(ctx, base, nextFree);
    return nextFree;
}

void BehaviourNode::PrepareInstance(BehaviourTreeInstance& ctx, u32 base)
{
    // The order matters to overrides: the enabled list is built before the children are prepared,
    // and the hook at the end finds the whole branch ready.
    BuildEnabledChildList(ctx, base);
    for (BehaviourNode* child : m_children)
        child->PrepareInstance(ctx, base);
    OnInstanceDataInitialised(ctx, base);
}

void BehaviourNode::BuildEnabledChildList(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
}

void BehaviourNode::ResetInstanceData(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
}

void BehaviourNode::CollectListenerNames(DynarraySafe<NameString>& names)
{
    for (const BehaviourTreePropertyListener* listener : m_listeners)
    {
        const char* name = listener != nullptr ? listener->GetListenerName() : "";
        // Names already in the array count as duplicates too, so one found in a parent is not
        // added again for a child. The name must not be a null pointer, as its first character is
        // read.
        if (name[0] != '\0' && !ContainsName(names, name))
            names.Add(NameString(name));
    }
    CollectChildListenerNames(names);
}

void BehaviourNode::CollectChildListenerNames(DynarraySafe<NameString>& names)
{
    for (BehaviourNode* child : m_children)
        child->CollectListenerNames(names);
}

// Goes from the most derived class up to the base, so a BTTaskRandomDecorator lists Probability
// before Interrupted, Disabled and Weight.
void BehaviourNode::GetListenablePropertyNames(DynarraySafe<NameString>& names)
{
    const i32 before = names.Size();
    for (const RTTIClass* level = GetRTTIClass(); level != nullptr; level = level->GetBaseClass())
    {
        for (const RTTIProperty* property : level->GetProperties())
        {
            if ((property->GetFlags() & kBehaviourPropertyListenable) != 0)
                names.Add(NameString(property->GetName()));
        }
    }
    // Compared with the size at entry because the caller's array may already hold names; the
    // placeholder is added only when this call found none.
    if (names.Size() == before)
        names.Add(NameString("Empty"));
}

bool BehaviourNode::IsLeaf() const
{
    return m_children.Size() == 0;
}

bool BehaviourNode::IsInterruptible(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return ReadListenedBool(&ctx, "Interrupted", m_interrupted);
}

// The default answers for this node alone and does not look at a running child.
bool BehaviourNode::IsRunningBranchInterruptible(BehaviourTreeInstance& ctx, u32 base)
{
    return IsInterruptible(ctx, base);
}

void BehaviourNode::ResolveLinks(BehaviourTreeTemplate* owner)
{
    for (BehaviourNode* child : m_children)
        child->ResolveLinks(owner);
}

u32 BehaviourNode::GetLocalInstanceDataSize()
{
    u32 size = GetAlignedInstanceDataSize();
    for (BehaviourNode* child : m_children)
        size += child->GetLocalInstanceDataSize();
    return size;
}

// Gives the same sum as GetLocalInstanceDataSize here; BaseBehaviourRootDecorator overrides both,
// so the two can differ where a tree is linked in.
u32 BehaviourNode::GetTotalInstanceDataSize()
{
    u32 size = GetAlignedInstanceDataSize();
    for (BehaviourNode* child : m_children)
        size += child->GetTotalInstanceDataSize();
    return size;
}

u32 BehaviourNode::GetAlignedInstanceDataSize()
{
    // Rounds up to a multiple of 16: 0 stays 0, 16 stays 16 and 20 becomes 32. Offsets and size
    // sums both use this figure, so they agree on where a branch ends.
    return (GetInstanceDataSize() + 15u) & ~15u;
}

u32 BehaviourNode::GetInstanceDataSize()
{
    return 0;
}

// A node that overrides neither method passes its condition check and then fails when ticked.
i32 BehaviourNode::Tick(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    return kBehaviourFailure;
}

i32 BehaviourNode::CheckCondition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    return kBehaviourSuccess;
}

void BehaviourNode::ReleaseInstanceData(BehaviourTreeInstance& ctx, u32 base)
{
    // Children are released before their parent, and the enabled list goes last, so the abort step
    // and the release hook can still use it.
    for (BehaviourNode* child : m_children)
        child->ReleaseInstanceData(ctx, base);
    AbortIfRunning(ctx, base);
    OnInstanceDataReleased(ctx, base);
    FreeEnabledChildList(ctx, base);
}

void BehaviourNode::OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
}

void BehaviourNode::OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
}

void BehaviourNode::AbortIfRunning(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
}

void BehaviourNode::FreeEnabledChildList(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
}

bool BehaviourNode::CheckLinkCycles(Dynarray<BehaviourNode*>& visited)
{
    // The base node looks itself up in the path but does not add itself. A false from any child
    // ends the walk at once.
    if (visited.Find(this) >= 0)
        return false;
    for (BehaviourNode* child : m_children)
    {
        if (!child->CheckLinkCycles(visited))
            return false;
    }
    return true;
}

void BehaviourNode::OnTreeRemoved(i32 index)
{
    for (BehaviourNode* child : m_children)
        child->OnTreeRemoved(index);
}

// A null context is accepted and gives the stored weight, as FindSpokenListener then finds no
// listener.
u32 BehaviourNode::GetWeight(BehaviourTreeInstance* ctx)
{
    return static_cast<u32>(ReadListenedInt(ctx, "Weight", static_cast<i32>(m_weight)));
}

void BehaviourNode::PreloadLinkedTemplates()
{
    for (BehaviourNode* child : m_children)
        child->PreloadLinkedTemplates();
}

const char* BehaviourNode::GetDebugValue() const
{
    return GetPropertyValueAsString("Name");
}

// Leaves both buffers untouched, so the caller has to give them their initial text.
void BehaviourNode::FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity, char* value,
                                  u32 valueCapacity)
{
    (void)ctx;
    (void)label;
    (void)labelCapacity;
    (void)value;
    (void)valueCapacity;
}

// Counts levels that branch, not plain nesting: a node with two leaves gives 1, its single parent
// gives 2, and a chain of single children ending in a leaf gives 0. A collapsed node hides what is
// below it and gives 0.
u32 BehaviourNode::GetExpandedBranchDepth() const
{
    if (m_collapsed)
        return 0;
    u32 deepest = 0;
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        const BehaviourNode* child = GetChild(i);
        // GetChild can give null where a root decorator's linked tree is not resolved, so the
        // folding methods test each child.
        const u32 depth = child != nullptr ? child->GetExpandedBranchDepth() : 0;
        deepest = depth > deepest ? depth : deepest;
    }
    if (deepest != 0)
        return deepest + 1;
    return GetChildCount() > 1 ? 1 : 0;
}

// Counts from 1 at a collapsed node itself, so a collapsed child gives 2 and a collapsed
// grandchild 3. Zero means that none was found, which is why it is kept out of the minimum.
u32 BehaviourNode::GetNearestCollapsedDistance() const
{
    if (m_collapsed)
        return 1;
    u32 nearest = 0;
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        const BehaviourNode* child = GetChild(i);
        const u32 distance = child != nullptr ? child->GetNearestCollapsedDistance() : 0;
        if (distance != 0 && (nearest == 0 || distance < nearest))
            nearest = distance;
    }
    return nearest != 0 ? nearest + 1 : 0;
}

void BehaviourNode::CollapseAtDepth(u32 levels)
{
    // An already collapsed node ends the descent, so folding states hidden below it stay as they
    // are. With levels 1 on an expanded node, its children are collapsed, but only those with more
    // than one child of their own.
    if (levels != 0 && !m_collapsed)
    {
        for (i32 i = 0; i < GetChildCount(); ++i)
        {
            if (BehaviourNode* child = GetChild(i))
                child->CollapseAtDepth(levels - 1);
        }
        return;
    }
    if (GetChildCount() > 1)
        m_collapsed = true;
}

void BehaviourNode::ExpandAtDepth(u32 levels)
{
    if (levels == 0)
    {
        m_collapsed = false;
        return;
    }
    // Nodes under a collapsed one are not reached, so they keep their own state until that one is
    // expanded.
    if (m_collapsed)
        return;
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        if (BehaviourNode* child = GetChild(i))
            child->ExpandAtDepth(levels - 1);
    }
}

// The match is exact and the first one wins, so a second listener on the same property has no
// effect. Gives -1 for a null name or no match.
i32 BehaviourNode::FindListener(const char* propertyName) const
{
    if (propertyName == nullptr)
        return -1;
    for (i32 i = 0; i < m_listeners.Size(); ++i)
    {
        if (m_listeners[i] != nullptr && std::strcmp(m_listeners[i]->GetPropertyName(), propertyName) == 0)
            return i;
    }
    return -1;
}

// A listener is returned only when the context and its speaker table exist and the table contains
// the listener's name. The ReadListened methods rely on this and use both pointers without testing
// them again.
const BehaviourTreePropertyListener* BehaviourNode::FindSpokenListener(BehaviourTreeInstance* ctx,
                                                                       const char* propertyName) const
{
    if (m_listeners.Size() == 0 || ctx == nullptr || ctx->GetSpeakerTable() == nullptr)
        return nullptr;
    const i32 index = FindListener(propertyName);
    if (index < 0)
        return nullptr;
    const BehaviourTreePropertyListener* listener = m_listeners[index];
    return ctx->GetSpeakerTable()->Contains(listener->GetListenerName()) ? listener : nullptr;
}

bool BehaviourNode::ReadListenedBool(BehaviourTreeInstance* ctx, const char* propertyName, bool stored) const
{
    const BehaviourTreePropertyListener* listener = FindSpokenListener(ctx, propertyName);
    return listener != nullptr ? ctx->GetSpeakerTable()->GetBool(listener->GetListenerName()) : stored;
}

// With a stored value of 1 and a listener whose name holds 4 in the speaker table, the result is
// 4; when the table lacks that name, it is 1.
i32 BehaviourNode::ReadListenedInt(BehaviourTreeInstance* ctx, const char* propertyName, i32 stored) const
{
    const BehaviourTreePropertyListener* listener = FindSpokenListener(ctx, propertyName);
    return listener != nullptr ? ctx->GetSpeakerTable()->GetInt(listener->GetListenerName()) : stored;
}

float BehaviourNode::ReadListenedFloat(BehaviourTreeInstance* ctx, const char* propertyName,
                                       float stored) const
{
    const BehaviourTreePropertyListener* listener = FindSpokenListener(ctx, propertyName);
    return listener != nullptr ? ctx->GetSpeakerTable()->GetFloat(listener->GetListenerName()) : stored;
}

bool BehaviourNode::IsDisabledFor(BehaviourTreeInstance* ctx) const
{
    return ReadListenedBool(ctx, "Disabled", m_disabled);
}

void BehaviourNode::SetParentLinks()
{
    // A child whose class could not be made leaves an empty slot; ticking
    // and instance building assume every slot holds a node.
    for (i32 i = m_children.Size() - 1; i >= 0; --i)
    {
        if (m_children[i] == nullptr)
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Behaviour node %s: a child that could not be created is left out",
                                           m_name ? m_name : "");
            // Going from the last slot down means a removal moves only slots already tested: in A,
            // null, B the entry B moves to place 1 and the loop goes on at 0.
            m_children.RemoveAt(i);
        }
    }
    for (BehaviourNode* child : m_children)
    {
        // The empty slots are gone by now, so the link and the recursion need no null test.
        child->m_parent = this;
        child->SetParentLinks();
    }
}

// The destructor frees m_name with MemFree, so the member must not be pointed directly at text the
// caller owns.
void BehaviourNode::SetName(const char* name)
{
    MemReplaceText(m_name, name);
}
