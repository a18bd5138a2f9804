#include "game/movement/DravonNewMovementComponent.h"

#include "core/random/RandomLCG.h"
#include "game/characters/DravonWalkerMiscInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/AnimationItemEffect.h"
#include "ui/UIElement.h"

namespace
{
// The mesh node the cold-breath effects hang on.
constexpr const char* kBreathNodeName = "glowa";
constexpr const char* kBeingNodeName = "being";
constexpr const char* kStaminaBarElementName = "BarElement";

// A unit draw of the shared LCG, in [0, 1).
float LifecycleUnitDraw()
{
    return static_cast<float>(RandomLCG()) / 65536.0f;
}

// One breath effect of the template `name` as a child of `body`, hung on its
// head node; null when the name is empty or the template is unknown (the
// entity manager logs that).
Entity* MakeBreathEffect(const NameString& name, MeshEntity& body)
{
    if (name.IsEmpty())
        return nullptr;
    return GetEntityManager().CreateEntityInGame(name.c_str(), &body, Matrix::ONE, 0);
}
} // namespace

void DravonNewMovementComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // GetGlobalRotation refreshes the cached rotation when it is stale.
    const float yaw = entity->GetGlobalRotation().z;
    m_yawInterpolator.SetCurrentValue(yaw);
    m_speedInterpolator.SetCurrentValue(m_currentSpeed);
    if (MeshEntity* mesh = entity->GetCollidableChild())
        m_beingNodeIndex = mesh->GetHierarchySubobjectIndex(kBeingNodeName);
    PlayIdleAnimation(true, true);
    if (entity->IsInGroups(DRAVON_GROUP_DWELLER) && !GetDravonMainParams().m_hideStaminaBar)
    {
        DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
        MeshEntity* body = entity->GetCollidableChild();
        UIElement* bar = screen != nullptr && body != nullptr ? screen->CreateStaminaBar(body) : nullptr;
        m_staminaBar = bar;
        m_staminaBarElement = bar != nullptr ? bar->FindElementByName(kStaminaBarElementName) : nullptr;
    }
    m_slopeReference = entity->GetGlobalPosition();
    m_lastStepPosition = entity->GetGlobalPosition();
    m_gamepadModeChangeTime = GetGameplayTicks();
}

void DravonNewMovementComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    SetCurrentAction(nullptr);
    // A looping footstep sound lasts until it is finished: the scene would
    // keep it playing for a character that no longer walks.
    StopFootstepSound();
    if (m_reservedLinkIndex >= 0)
        DravonMovementOccupancy::FreeLink(m_reservedLinkIndex);
    m_reservedLinkIndex = -1;
    // A character that leaves goes nowhere: its destination is free for
    // the others.
    ReleaseDestinationNode();
    DravonComponent::OnRemoveFromHost(host);
}

void DravonNewMovementComponent::OnAfterInit(DravonComponentHost& host)
{
    // Only this entity's own components answer: a child character's walker
    // settings are not this walker's. Nobody answering keeps what was sent.
    DravonWalkerMiscInfo misc;
    misc.RunSound = NameString("Run");
    misc.WalkSound = NameString("Walk");
    misc.FallSound = NameString("Fall");
    misc.IgnoreDoors = false;
    misc.OneAtATime = true;
    misc.AddIgnoreMask = 0;
    host.SendGameEvent(DRAVON_EVENT_GET_WALKER_MISC_CONFIG, &misc, false);
    m_runSound = misc.RunSound;
    m_walkSound = misc.WalkSound;
    m_fallSound = misc.FallSound;
    m_ignoreDoors = misc.IgnoreDoors;
    m_oneAtATime = misc.OneAtATime;
    m_addIgnoreMask = static_cast<i32>(misc.AddIgnoreMask);

    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* entity = GetEntity();
    if (scene != nullptr && scene->IsWinterEffects() && !m_ignoreDoors)
    {
        const DravonWinterConfig& winter = GetDravonWinterConfig();
        m_breathTimer = winter.m_steamFrequency + winter.m_steamRand * (1.0f - 2.0f * LifecycleUnitDraw());
        MeshEntity* body = entity != nullptr ? entity->GetCollidableChild() : nullptr;
        if (body != nullptr)
        {
            Entity* effects[kBreathEffectCount] = {MakeBreathEffect(winter.m_steamTemplate, *body),
                                                   MakeBreathEffect(winter.m_steamTemplateLocomotion, *body)};
            for (i32 i = 0; i < kBreathEffectCount; ++i)
                m_breathEffects[i] = effects[i];
            if (effects[0] != nullptr && effects[1] != nullptr)
            {
                for (Entity* effect : effects)
                {
                    body->MountEntity(effect, NameString(kBreathNodeName), Matrix::ONE);
                    // The puffs are started and stopped again all game long.
                    if (auto* sfx = dynamic_cast<AnimationItemEffect*>(effect))
                        sfx->SetDeleteAtStop(false);
                }
            }
        }
    }
    if (scene != nullptr && entity != nullptr)
    {
        if (const Dravon* world = scene->GetDravonObject())
        {
            const Vector& position = entity->GetGlobalPosition();
            m_occupiedNode = world->FindClosestWalkingNode(position.x, position.y, position.z, false);
        }
    }
}

void DravonNewMovementComponent::ReserveLink(i32 linkId)
{
    if (linkId == m_reservedLinkIndex)
        return;
    if (m_reservedLinkIndex >= 0)
        DravonMovementOccupancy::FreeLink(m_reservedLinkIndex);
    m_reservedLinkIndex = linkId;
    if (linkId >= 0)
        DravonMovementOccupancy::OccupyLink(linkId);
}
