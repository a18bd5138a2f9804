/*
 * Runs one tree for one agent. SetTree finds the tree by name in the entity's template,
 * BuildInstance binds links and creates the agent's state, and UpdateTree ticks it until StopTree
 * or another SetTree drops it. The tree pointer is weak while the instance is owned, so the
 * methods that run the tree check both before use.
 */
#include "ai/trees/BehaviourTreeEntity.h"

#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTree.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "core/log/GameConsole.h"

#include <new>

static const RTTIRegistration<BehaviourTreeEntity> s_behaviourTreeEntityRegistration;

void BehaviourTreeEntity::RegisterRTTI(RTTIClassBuilder<BehaviourTreeEntity>& builder)
{
    (void)builder;
}

BehaviourTreeEntity::~BehaviourTreeEntity()
{
    // The instance has to be released while the weak tree pointer is still a live member, since
    // finishing the nodes goes through it.
    StopTree();
    RTTIValueTraits<RTTIText>::Release(m_treeName);
}

BehaviourTreeTemplate* BehaviourTreeEntity::GetTreeTemplate() const
{
    return BehaviourTreeTemplate::Of(GetTemplate());
}

void BehaviourTreeEntity::DropInstance()
{
    if (m_instance == nullptr)
        return;
    // A tree its template already unloaded has no nodes left to finish.
    if (BehaviourTree* tree = m_tree.Get())
        tree->ReleaseInstance(*m_instance, 0);
    delete m_instance;
    m_instance = nullptr;
}

void BehaviourTreeEntity::BuildInstance()
{
    // Callers guarantee a live tree with a root: SetTree checks for both, RestartTree checks
    // HasTree.
    BehaviourTree* tree = m_tree.Get();
    // Links are bound before the size is asked for, because the size includes linked trees.
    if (BehaviourTreeTemplate* treeTemplate = GetTreeTemplate())
        treeTemplate->BindTrees();
    auto* instance = new (std::nothrow) BehaviourTreeInstance(this);
    if (instance == nullptr || !instance->ResizeContext(tree->GetTotalInstanceDataSize()))
    {
        GameConsole::PrintErrorMessage(kChannelScriptFiles, "Out of memory for behaviour tree %s",
                                       tree->GetTreeName() != nullptr ? tree->GetTreeName() : "");
        delete instance;
        // Forgetting the tree makes HasTree false, so a failed build leaves the entity in the
        // plain "no tree" state.
        m_tree.Release();
        return;
    }
    m_instance = instance;
    // Offsets come first: InitInstance writes the records at the places assigned here.
    tree->AssignContextOffsets(*m_instance);
    tree->InitInstance(*m_instance, 0);
}

void BehaviourTreeEntity::SetTree(const char* name)
{
    // The old instance goes first, while m_tree still points at the tree whose nodes must finish.
    DropInstance();
    // A caller may pass GetTreeName() back in. The text is then kept, as releasing it would leave
    // `name` dangling for the FindTree call below.
    if (name != m_treeName)
    {
        RTTIValueTraits<RTTIText>::Release(m_treeName);
        if (name != nullptr)
            RTTIValueTraits<RTTIText>::FromString(name, m_treeName);
    }
    m_tree.Release();
    BehaviourTreeTemplate* treeTemplate = GetTreeTemplate();
    BehaviourTree* tree = treeTemplate != nullptr ? treeTemplate->FindTree(name) : nullptr;
    // A tree without a root has nothing to run: it counts as not found.
    if (tree == nullptr || tree->GetRoot() == nullptr)
        return;
    m_tree = tree;
    BuildInstance();
}

void BehaviourTreeEntity::RestartTree()
{
    if (!HasTree())
        return;
    DropInstance();
    BuildInstance();
    // Unpausing happens even when the rebuild ran out of memory and left no tree.
    m_paused = 0;
}

void BehaviourTreeEntity::StopTree()
{
    if (m_instance != nullptr)
    {
        // DropInstance reads m_tree, so the pointer is released only afterwards.
        DropInstance();
        m_tree.Release();
    }
    m_paused = 0;
}

void BehaviourTreeEntity::PauseTree()
{
    if (HasTree())
        m_paused = 1;
}

void BehaviourTreeEntity::ResumeTree()
{
    if (HasTree())
        m_paused = 0;
}

i32 BehaviourTreeEntity::UpdateTree()
{
    BehaviourTree* tree = m_tree.Get();
    // Paused gives the same result as having no tree; callers that must tell them apart ask
    // IsPaused.
    if (tree == nullptr || m_instance == nullptr || m_paused != 0)
        return kBehaviourFailure;
    return tree->Tick(*m_instance);
}

i32 BehaviourTreeEntity::CheckTreeCondition()
{
    BehaviourTree* tree = m_tree.Get();
    // The pause flag is not looked at: a paused tree still answers condition and interrupt
    // queries.
    if (tree == nullptr || m_instance == nullptr)
        return kBehaviourFailure;
    return tree->CheckCondition(*m_instance);
}

bool BehaviourTreeEntity::IsTreeInterruptible()
{
    BehaviourTree* tree = m_tree.Get();
    if (tree == nullptr || m_instance == nullptr)
        return true;
    return tree->IsInterruptible(*m_instance);
}
