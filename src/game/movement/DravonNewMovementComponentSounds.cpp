/*
 * Keeps one footstep sound per character, plays one-off sounds and works out where they are heard
 * from. SetLocomotion ends the old footstep sound and starts the next as the kind of movement
 * changes, and both steps zero the footstep distance that CheckRunStop reads. Footsteps and
 * one-off sounds share GetSoundPosition, which follows a mesh node where there is one and
 * otherwise falls back to the entity's own position.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "core/random/RandomLCG.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "scene/MeshEntity.h"

namespace
{
constexpr const char* kPocketsAnimationTag = "Pockets";
} // namespace

void DravonNewMovementComponent::StartFootstepSound()
{
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* entity = GetEntity();
    // One loop at a time: a sound still kept would play on unheard of.
    if (scene != nullptr && m_footstepSound)
        scene->FinishSound(m_footstepSound.Get());
    m_footstepSound = nullptr;
    // The go-to mode picks the sound, not m_locomotion, so the mode has to be up to date before
    // this runs. Every mode other than RUN gets the walk sound.
    const NameString& sound = m_goToMode == DravonGoToMode::RUN ? m_runSound : m_walkSound;
    if (scene != nullptr && entity != nullptr)
        m_footstepSound = scene->StartSound(GetSoundPosition(), entity, sound, NameString());
    // Reset even when no sound could be started, since CheckRunStop takes a distance under 2 as a
    // run that has barely begun.
    m_footstepDistance = 0.0f;

    if (entity == nullptr || !entity->IsInGroups(DRAVON_GROUP_DWELLER) ||
        GetDravonGameDelegate().IsScavenge())
        return;
    // A random value of 16384 gives a draw of 0.25: it passes a chance of 0.3 but not one of 0.25,
    // as the test below is strict.
    const float draw = static_cast<float>(RandomLCG()) / 65536.0f;
    if (draw >= GetDravonMainParams().m_chanceToPutHandsIntoPockets)
        return;
    const NameString pockets(kPocketsAnimationTag);
    // A passed draw flips the tag rather than setting it, so the hands stay as they are until a
    // later start of movement passes again.
    if (entity->HasAnimationTag(pockets))
        entity->RemoveAnimationTag(pockets);
    else
        entity->AddAnimationTag(pockets);
}

void DravonNewMovementComponent::StopFootstepSound()
{
    if (m_footstepSound)
    {
        if (DravonScene* scene = GetRunningDravonScene())
            scene->FinishSound(m_footstepSound.Get());
    }
    m_footstepSound = nullptr;
    m_footstepDistance = 0.0f;
}

void DravonNewMovementComponent::PlaySound(const NameString& soundId)
{
    DravonGameEntity* entity = GetEntity();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->StartSound(GetSoundPosition(), entity, soundId, NameString());
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // The null test comes first because a null entity would otherwise match an empty focus.
    if (entity == nullptr || delegate.GetFocusData().GetFocusedDweller() != entity)
        return;
    // Both motors at the fall strength for the fall duration; the third
    // strength is not used by a fall.
    const DravonMainParams& params = GetDravonMainParams();
    delegate.VibrateGamepad(params.m_gamepadVibrationDwellerFallStrength,
                            params.m_gamepadVibrationDwellerFallStrength, 0.0f,
                            params.m_gamepadVibrationDwellerFallDuration);
}

Vector DravonNewMovementComponent::GetSoundPosition() const
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return Vector(0.0f, 0.0f, 0.0f, 1.0f);
    MeshEntity* mesh = entity->GetCollidableChild();
    if (mesh == nullptr || m_beingNodeIndex < 0)
    {
        Vector position = entity->GetGlobalPosition();
        position.w = 1.0f;
        return position;
    }
    // The "being" node's place in the mesh, carried into the world.
    const Matrix being = mesh->GetLocalHierarchyPosition(m_beingNodeIndex);
    Vector position = being[3];
    position.Transform3D(mesh->GetGlobalLocationMatrix());
    // An item entity's sounds sit off that node by its template's offset,
    // laid out in the character's own frame.
    const DravonItemEntityTemplate* itemTemplate = DravonItemEntityTemplate::Of(entity->GetTemplate());
    if (itemTemplate != nullptr)
    {
        const Matrix& world = entity->GetGlobalLocationMatrix();
        Matrix toLocal;
        toLocal.Inverse(world);
        // The offset is added in local space so that it turns with the character: at unit scale, a
        // node at world x 10 with offset x 1 ends at 11 unturned, but at 9 after a half turn.
        position.Transform3D(toLocal);
        position.x += itemTemplate->m_soundPositionOffset.x;
        position.y += itemTemplate->m_soundPositionOffset.y;
        position.z += itemTemplate->m_soundPositionOffset.z;
        position.Transform3D(world);
    }
    position.w = 1.0f;
    return position;
}
