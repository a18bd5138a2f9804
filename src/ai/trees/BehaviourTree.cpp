/*
 * Holds one tree's name and root node and hands each operation on to that root. A loaded or newly
 * set root first gets its parent links. For an agent, GetTotalInstanceDataSize gives the buffer
 * size, AssignContextOffsets lays out the records, InitInstance fills them, and Tick may then run
 * until ReleaseInstance. Per-agent state stays in the BehaviourTreeInstance passed in, so several
 * agents can use the same nodes.
 */
#include "ai/trees/BehaviourTree.h"

#include "ai/nodes/BehaviourNode.h"
#include "ai/nodes/BehaviourTreeInstance.h"

static const RTTIRegistration<BehaviourTree> s_behaviourTreeRegistration;

namespace
{
// Editor hint of "Tree Name", carried in the class record.
constexpr u32 kPropertyTreeNameHint = 0x100;
} // namespace

void BehaviourTree::RegisterRTTI(RTTIClassBuilder<BehaviourTree>& builder)
{
    using T = BehaviourTree;
    builder.Add("Tree Name", &T::m_treeName, kPropertyTreeNameHint);
    builder.AddPolyPointer("Root", &T::m_root, BehaviourNode::kRTTIClassName);
}

BehaviourTree::~BehaviourTree()
{
    delete m_root;
    m_root = nullptr;
    RTTIValueTraits<RTTIText>::Release(m_treeName);
}

void BehaviourTree::ResetSafePointers(bool recursive)
{
    RTTIPolyBaseClass::ResetSafePointers(recursive);
    if (m_root != nullptr)
        m_root->ResetSafePointers(recursive);
}

void BehaviourTree::ForwardToOwnedObjects()
{
    if (m_root != nullptr)
        m_root->ForwardToOwnedObjects();
}

void BehaviourTree::OnPostDeserialize(u32 mode)
{
    RTTIPolyBaseClass::OnPostDeserialize(mode);
    // Parent links are rebuilt here from the root down, once the nodes have been read.
    if (m_root != nullptr)
        m_root->SetParentLinks();
}

void BehaviourTree::PreloadLinkedTemplates()
{
    if (m_root != nullptr)
        m_root->PreloadLinkedTemplates();
}

void BehaviourTree::SetTreeName(const char* name)
{
    RTTIValueTraits<RTTIText>::Release(m_treeName);
    if (name != nullptr)
        RTTIValueTraits<RTTIText>::FromString(name, m_treeName);
}

void BehaviourTree::SetRoot(BehaviourNode* root)
{
    // Setting the current root again must do nothing: going on would delete the node and then
    // store a pointer to freed memory.
    if (root == m_root)
        return;
    delete m_root;
    m_root = root;
    if (m_root != nullptr)
    {
        // The new root may have been a child elsewhere. Its parent is cleared before the links
        // below it are set.
        m_root->SetParent(nullptr);
        m_root->SetParentLinks();
    }
}

u32 BehaviourTree::GetTotalInstanceDataSize() const
{
    return m_root != nullptr ? m_root->GetTotalInstanceDataSize() : 0;
}

void BehaviourTree::AssignContextOffsets(BehaviourTreeInstance& instance)
{
    if (m_root == nullptr)
        return;
    // The counter is passed on by the root call and starts at 0 for each layout, so repeated
    // layouts of an unchanged tree give the same offsets.
    i32 counter = 0;
    m_root->AssignContextOffsets(instance, counter);
}

void BehaviourTree::InitInstance(BehaviourTreeInstance& instance, u32 base)
{
    if (m_root == nullptr)
        return;
    // The third argument is the size of this tree's own records: with base 0 and 48 bytes of
    // records, 48 is passed, and linked trees' data follows those records. PrepareInstance comes
    // second because it works on initialised records.
    m_root->InitInstanceData(instance, base, m_root->GetLocalInstanceDataSize());
    m_root->PrepareInstance(instance, base);
}

i32 BehaviourTree::Tick(BehaviourTreeInstance& instance)
{
    if (m_root == nullptr)
    {
        // The status is stored as well as returned, so the instance's last status agrees with what
        // the caller sees.
        instance.SetLastStatus(kBehaviourFailure);
        return kBehaviourFailure;
    }
    return instance.TickTree(m_root);
}

i32 BehaviourTree::CheckCondition(BehaviourTreeInstance& instance)
{
    return m_root != nullptr ? m_root->CheckCondition(instance, 0) : kBehaviourFailure;
}

bool BehaviourTree::IsInterruptible(BehaviourTreeInstance& instance)
{
    return m_root != nullptr ? m_root->IsRunningBranchInterruptible(instance, 0) : true;
}

void BehaviourTree::ReleaseInstance(BehaviourTreeInstance& instance, u32 base)
{
    if (m_root != nullptr)
        m_root->ReleaseInstanceData(instance, base);
}
