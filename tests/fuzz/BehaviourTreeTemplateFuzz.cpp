// Reads a behaviour-tree template from arbitrary bytes in its binary record
// form, links its trees, builds an instance of every tree and ticks it a few
// times, then releases it: nothing read from a file may crash the ticking.
//
// With VX_FUZZ_WRITE_SEED set, writes valid records there and exits.
#include "TemplateFuzzSeeds.h"
#include "ai/generic/BTTaskAction.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/generic/BTTaskPrioritySelector.h"
#include "ai/generic/BTTaskRandomSelector.h"
#include "ai/generic/BTTaskRootDecorators.h"
#include "ai/generic/BTTaskRotateSequence.h"
#include "ai/generic/BTTaskSequence.h"
#include "ai/generic/BTTaskSimpleDecorators.h"
#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "ai/trees/BehaviourTree.h"
#include "ai/trees/BehaviourTreeClasses.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "core/log/GameConsole.h"
#include "reflection/TemplateTypeTable.h"

namespace
{
BehaviourTree* NewTree(const char* name, BehaviourNode* root)
{
    auto* tree = new BehaviourTree();
    tree->SetTreeName(name);
    tree->SetRoot(root);
    return tree;
}

BehaviourNode* Leaf(const char* name)
{
    auto* action = new BTTaskAction();
    action->SetName(name);
    return action;
}

// A priority selector over a speaker scope whose sequence holds a listening
// leaf, a random selector, a rotating sequence under a change-state
// decorator, and a link to the template's second tree.
std::string SampleRecord()
{
    BehaviourTreeTemplate treeTemplate;
    treeTemplate.SetGUID(templatefuzz::GUIDOf(14));
    treeTemplate.SetTypeId(ENTITY_BEHAVIOUR_TREE);

    auto* choose = new BTTaskPrioritySelector();
    auto* scope = new BTTaskChangePropertyDecorator();
    auto* speaker = new BehaviourTreePropertySpeaker();
    speaker->SetListenerName("Calm");
    speaker->SetValue("1");
    scope->AddSpeaker(speaker);
    auto* settle = new BTTaskSequence();
    BehaviourNode* flee = Leaf("Flee");
    auto* listener = new BehaviourTreePropertyListener();
    listener->SetPropertyName("Disabled");
    listener->SetListenerName("Calm");
    flee->AddListener(listener);
    settle->AddChild(flee);
    settle->AddChild(Leaf("Rest"));
    scope->AddChild(settle);
    choose->AddChild(scope);

    auto* random = new BTTaskRandomSelector();
    random->AddChild(Leaf("Left"));
    random->AddChild(Leaf("Right"));
    choose->AddChild(random);

    auto* invert = new BTTaskChangeStateDecorator();
    auto* rotate = new BTTaskRotateSequence();
    rotate->AddChild(Leaf("One"));
    rotate->AddChild(Leaf("Two"));
    invert->AddChild(rotate);
    choose->AddChild(invert);

    auto* link = new BTTaskRootDecorator();
    link->SetTreeIndex(1);
    choose->AddChild(link);

    treeTemplate.AddTree(NewTree("Main", choose));
    treeTemplate.AddTree(NewTree("Linked", Leaf("Linked")));
    treeTemplate.AddTree(nullptr);
    Dynarray<u8> record;
    treeTemplate.WriteBinaryRecord(record);
    return std::string(reinterpret_cast<const char*>(record.Data), static_cast<size_t>(record.Size()));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LinkBehaviourTreeClasses();
    // The debug leaves log every call at severity 1; the fuzzer needs none of it.
    GameConsole::SetMinimumSeverity(2);
    templatefuzz::WriteSeedsIfAsked(SampleRecord());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    BehaviourTreeTemplate treeTemplate;
    if (!treeTemplate.ReadBinaryRecord(data, static_cast<u32>(size)))
        return 0;
    treeTemplate.BindTrees();
    for (i32 i = 0; i < treeTemplate.GetTreeCount(); ++i)
    {
        BehaviourTree* tree = treeTemplate.GetTree(i);
        if (tree == nullptr || tree->GetRoot() == nullptr)
            continue;
        BehaviourTreeInstance instance;
        if (!instance.ResizeContext(tree->GetTotalInstanceDataSize()))
            continue;
        tree->AssignContextOffsets(instance);
        tree->InitInstance(instance, 0);
        for (int tick = 0; tick < 4; ++tick)
            tree->Tick(instance);
        tree->CheckCondition(instance);
        tree->IsInterruptible(instance);
        tree->ReleaseInstance(instance, 0);
    }
    return 0;
}
