#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/templates/MeshTemplate.h"

#include <cstring>

// The animation names the movement builds from data (prefixes, action and
// exit names, enter-idle-exit triples), the follow-up queues of animation
// requests, and the ends of simple animations and the action animation's
// change, which play through them.

namespace DravonNewMovementComponentAnimationQueue
{
constexpr const char* kQueueRootNode = "root";
// The tag and the animation-name prefix of the story character that plays
// its own animation set.
constexpr const char* kStoryCharacterTag = "StoryCharacterZofia";
constexpr const char* kStoryCharacterPrefix = "zofia-";
constexpr size_t kStoryCharacterStem = 5;
constexpr const char* kPrefixHeritageCarrierTag = "HeritageCarrier";
constexpr const char* kHeritageCarrierPrefix = "Carrier-";
constexpr const char* kHeritageCarrierStem = "Carrier";

constexpr const char* kExitSuffix = "-exit";
constexpr const char* kTripleSuffixes[3] = {"-enter", "-idle", "-exit"};

// The start request of the first animation on the mesh's "root" that is not
// finishing; null without one.
const AnimationParams* FirstRunningRootParams(const MeshEntity& mesh)
{
    const MeshHierarchyInstance* instance = mesh.GetHierarchyInstance();
    const i32 count = instance != nullptr ? instance->GetNodeAnimationCount(0) : 0;
    for (i32 i = 0; i < count; ++i)
    {
        const BaseAnimation* animation = instance->GetNodeAnimation(0, i);
        if (animation != nullptr && !animation->IsFinishing())
            return &animation->GetParams();
    }
    return nullptr;
}

bool BeginsWith(const char* text, const char* start, size_t length)
{
    return std::strncmp(text, start, length) == 0;
}
} // namespace DravonNewMovementComponentAnimationQueue

const char* DravonNewMovementComponent::GetAnimationPrefix(const char* name,
                                                           const DravonGameEntity* character)
{
    using namespace DravonNewMovementComponentAnimationQueue;
    if (name == nullptr || character == nullptr)
        return "";
    // A name that already bears the prefix gets none: prefixing twice
    // never doubles it.
    if (character->HasTag(kStoryCharacterTag))
        return BeginsWith(name, kStoryCharacterPrefix, kStoryCharacterStem) ? "" : kStoryCharacterPrefix;
    if (character->HasTag(kPrefixHeritageCarrierTag))
        return BeginsWith(name, kHeritageCarrierStem, std::strlen(kHeritageCarrierStem))
                   ? ""
                   : kHeritageCarrierPrefix;
    return "";
}

void DravonNewMovementComponent::ChangeActionAnimation(const char* name)
{
    using namespace DravonNewMovementComponentAnimationQueue;
    VCDravonItemAction* action = m_currentAction.Get();
    if (action == nullptr || !action->GetIsRunning())
        return;
    m_actionAnimationName = NameString(name != nullptr ? name : "");

    const i32 old = m_movementState;
    // Leaving suffering stops the movement, which stands the character in
    // its idle: that comes first, so that the entry's animation is the one
    // the state waits for (after it the idle would never end the entry).
    if (old == DravonMovementState::Suffer)
    {
        StopMovement(false, false, false, true);
        if (m_sufferState == kSuffering)
            m_sufferState = kSufferNone;
    }

    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimActionEnter);
    params.Flags |= ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
    if (m_actionAnimationName.IsEmpty())
    {
        PlayAnimation(nullptr, params, true, nullptr, nullptr);
    }
    else
    {
        // PlayAnimation puts the character's prefix in front.
        DravonAnimationName actionName;
        ComposeDravonAnimationName(actionName, "action-", "", m_actionAnimationName.c_str());
        DravonAnimationName enterName;
        ComposeDravonAnimationName(enterName, actionName, "", "-enter");
        PlayAnimation(enterName, params, true, nullptr, nullptr);
    }

    if (old != DravonMovementState::ActionEnter)
        m_previousMovementState = old;
    m_movementState = DravonMovementState::ActionEnter;
}

void DravonNewMovementComponent::EndSimpleAnimation(DravonSimpleAnimationRequest& request, bool queue)
{
    using namespace DravonNewMovementComponentAnimationQueue;
    m_animationEvents.Reset();
    DravonAnimationName exitName;
    ComposeDravonAnimationName(exitName, m_simpleAnimation.Name.c_str(), "", kExitSuffix);
    // `request` may be the playing request itself: what is kept of it is
    // taken before anything changes it.
    const DravonSimpleAnimationRequest next = request;
    const bool chainNext = queue && !next.Name.IsEmpty();

    MeshEntity* mesh = GetMesh();
    bool hasExit = false;
    if (mesh != nullptr)
    {
        const MeshTemplate* source = MeshTemplate::Of(mesh->GetAnimationSourceTemplate());
        DravonAnimationName playedExit;
        ComposeDravonAnimationName(playedExit, GetAnimationPrefix(exitName, GetEntity()), "", exitName);
        hasExit = source != nullptr &&
                  source->FindAnimationIndexQuiet(playedExit, mesh->GetAnimationPresetName().GetText()) >= 0;
        // A queued sequence still on its first entry has not got to the
        // loop its exit leaves: it ends without one.
        const AnimationParams* running = FirstRunningRootParams(*mesh);
        if (running != nullptr && (running->Flags & ANIMFLAG_QUEUE) != 0 && running->FollowUpIndex == 0)
            hasExit = false;
    }

    if (!hasExit)
    {
        SetMovementState(DravonMovementState::Idle);
        if (chainNext)
            PlaySimpleAnimation(request, false);
        else
            PlayIdleAnimation(false, true);
        return;
    }

    mesh->StopAllAnimations(kQueueRootNode, next.BlendTime);
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimSimpleExit);
    params.AttackTime = next.BlendTime;
    params.AutoFinishTime = next.BlendTime;
    PlayAnimation(exitName, params, true, nullptr, nullptr);
    SetMovementState(DravonMovementState::SimpleAnimationChain);
    if (chainNext)
        m_queuedSimpleAnimation = next;
    m_simpleAnimationEnding = true;
    request.Accepted = 1;
}

void DravonNewMovementComponent::AddAnimationTriple(DynarraySafe<NameString>& names, const char* base)
{
    using namespace DravonNewMovementComponentAnimationQueue;
    for (const char* suffix : kTripleSuffixes)
    {
        DravonAnimationName name;
        ComposeDravonAnimationName(name, base != nullptr ? base : "", "", suffix);
        names.Add(NameString(name));
    }
}

void DravonNewMovementComponent::AppendQueuedAnimation(AnimationParams& params,
                                                       const AnimationFollowUp& entry)
{
    // The entry may be one of the queue's own: it is copied whole before
    // the queue grows under it.
    const AnimationFollowUp copy = entry;
    params.FollowUps.Add(copy);
}

void DravonNewMovementComponent::ReleaseRootAnimations(bool rotationToo)
{
    using namespace DravonNewMovementComponentAnimationQueue;
    if (MeshEntity* mesh = GetMesh())
        mesh->StopAnimationDrive(kQueueRootNode, rotationToo);
}
