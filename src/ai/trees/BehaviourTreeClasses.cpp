/*
 * Gathers the behaviour-tree classes into one function that refers to each of them, so that a
 * static link keeps their code and their class records get built.
 */
#include "ai/trees/BehaviourTreeClasses.h"

#include "ai/generic/BTTaskAction.h"
#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/generic/BTTaskPrioritySelector.h"
#include "ai/generic/BTTaskRandomSelector.h"
#include "ai/generic/BTTaskRootDecorators.h"
#include "ai/generic/BTTaskRotateSelector.h"
#include "ai/generic/BTTaskRotateSequence.h"
#include "ai/generic/BTTaskSelector.h"
#include "ai/generic/BTTaskSequence.h"
#include "ai/generic/BTTaskSimpleDecorators.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "ai/trees/BehaviourTree.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "ai/trees/BehaviourTreeTemplate.h"

// Call this before templates are read or objects are created by name. Both tables are
// function-local statics: the class records are requested on the first call, and later calls find
// them already built. The void casts only silence unused-variable warnings. A new generic node
// class needs its own GetStaticRTTIClass entry here, along with its include above; otherwise a
// statically linked program may drop its object file, and creating that class by name then depends
// on something else referring to it.
void LinkBehaviourTreeClasses()
{
    // The template's type registration lives in its file: this reference
    // brings that file in.
    static BehaviourTreeTemplate* (*const s_template)(EntityTemplate*) = &BehaviourTreeTemplate::Of;
    (void)s_template;
    // Building a class record registers the class with the class factory.
    static const RTTIClass* const s_classes[] = {
        BehaviourTreeTemplate::GetStaticRTTIClass(),
        BehaviourTree::GetStaticRTTIClass(),
        BehaviourTreeEntity::GetStaticRTTIClass(),
        BehaviourNode::GetStaticRTTIClass(),
        BehaviourTreePropertyListener::GetStaticRTTIClass(),
        BehaviourTreePropertySpeaker::GetStaticRTTIClass(),
        BTTaskAction::GetStaticRTTIClass(),
        BTTaskSelector::GetStaticRTTIClass(),
        BTTaskPrioritySelector::GetStaticRTTIClass(),
        BTTaskRandomSelector::GetStaticRTTIClass(),
        BTTaskRotateSelector::GetStaticRTTIClass(),
        BTTaskSequence::GetStaticRTTIClass(),
        BTTaskRotateSequence::GetStaticRTTIClass(),
        BTTaskDummyDecorator::GetStaticRTTIClass(),
        BTTaskRandomDecorator::GetStaticRTTIClass(),
        BTTaskAlwaysTrueActionDecorator::GetStaticRTTIClass(),
        BTTaskChangeStateDecorator::GetStaticRTTIClass(),
        BTTaskChangePropertyDecorator::GetStaticRTTIClass(),
        BTTaskRootDecorator::GetStaticRTTIClass(),
        BTTaskRootLinkDecorator::GetStaticRTTIClass(),
    };
    (void)s_classes;
}
