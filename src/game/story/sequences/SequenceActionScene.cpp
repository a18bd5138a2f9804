/*
 * Carries out the cutscene steps that touch the scene: blending its look, restarting an effect,
 * switching layers, starting mesh animations. Each OnBegin does its work in one call, ignoring
 * both the sequence and whether it is being skipped, and reads the members that RegisterRTTI
 * exposes by property name. Entities and templates are looked up by name on every begin, so no
 * pointer is kept between steps. A failed lookup ends in a console message and an early return,
 * and the sequence is not told of it.
 */
#include "game/story/sequences/SequenceActionScene.h"

#include "core/log/GameConsole.h"
#include "effects/sfx/SFXEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/templates/SceneParametersTemplate.h"

// The flag is or-ed into the default parameters, so any flags set by default stay on. Nothing is
// logged here: the result goes back to the caller, which knows the entity's name and can word its
// own message.
bool StartSequenceMeshAnimation(MeshEntity& mesh, const NameString& animation)
{
    AnimationParams params;
    params.Flags |= ANIMFLAG_WRAPTIME;
    return mesh.StartAnimation("root", animation.c_str(), &params);
}

void SequenceActionActivateFSE::RegisterRTTI(RTTIClassBuilder<SequenceActionActivateFSE>& builder)
{
    builder.Add("FSETemplate", &SequenceActionActivateFSE::m_fseTemplate);
    builder.Add("BlendTime", &SequenceActionActivateFSE::m_blendTime);
}

void SequenceActionActivateFSE::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // Only a scene-parameters template can be blended to; another kind under
    // that name is as good as none.
    auto* look = m_fseTemplate.IsEmpty() ? nullptr
                                         : dynamic_cast<SceneParametersTemplate*>(
                                               GetTemplateManager().GetTemplate(m_fseTemplate.c_str(), true));
    // An empty name, an unknown template and a template of another kind all arrive here as null
    // and share one message.
    if (look == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "BTTaskDravonActivateFSE: Coudn't find %s template",
                                       m_fseTemplate.c_str());
        return;
    }
    look->ApplySceneParameters(0, m_blendTime);
}

void SequenceActionSfxStart::RegisterRTTI(RTTIClassBuilder<SequenceActionSfxStart>& builder)
{
    builder.Add("Target entity name", &SequenceActionSfxStart::m_targetEntityName);
}

void SequenceActionSfxStart::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    Entity* entity = m_targetEntityName.IsEmpty()
                         ? nullptr
                         : GetEntityManager().FindEntityByName(m_targetEntityName.c_str());
    if (entity == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[SequenceActionSfxStart] Could not find entity with name %s.",
                                       m_targetEntityName.c_str());
        return;
    }
    // Finding an entity under the name is not enough: it must also be an effect. The two failures
    // have separate messages, so the console tells a wrong name from a wrong kind of entity.
    SFXEntity* effect = SFXEntity::From(entity);
    if (effect == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[SequenceActionSfxStart] Entity with name %s is not a SFX.",
                                       m_targetEntityName.c_str());
        return;
    }
    effect->Restart(0, true);
}

void SequenceActionShowOrHideLayer::RegisterRTTI(RTTIClassBuilder<SequenceActionShowOrHideLayer>& builder)
{
    builder.Add("Layer Name", &SequenceActionShowOrHideLayer::m_layerName);
    builder.Add("Show", &SequenceActionShowOrHideLayer::m_show);
}

void SequenceActionShowOrHideLayer::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    DravonGlobalState& state = GetDravonGlobalState();
    // Recording has to come before applying, because applying replays the recorded list. In the
    // other order this step's own change would show only at the next replay.
    state.AddLayerVisibility(m_layerName, m_show);
    state.ApplyLayerVisibility(false);
}

void SequenceActionStartMeshAnimation::RegisterRTTI(
    RTTIClassBuilder<SequenceActionStartMeshAnimation>& builder)
{
    builder.Add("Mesh entity name", &SequenceActionStartMeshAnimation::m_meshEntityName);
    builder.Add("Animation name", &SequenceActionStartMeshAnimation::m_animationName);
}

void SequenceActionStartMeshAnimation::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    // An unset name counts as nothing to do and passes without a message, whereas a name that is
    // set but matches no entity is warned about below.
    if (m_meshEntityName.IsEmpty() || m_animationName.IsEmpty())
        return;
    Entity* entity = GetEntityManager().FindEntityByName(m_meshEntityName.c_str());
    if (entity == nullptr)
    {
        GameConsole::PrintWarningMessage(
            kChannelEngine, "[SequenceActionStartMeshAnimation] Couldn't find mesh entity with name '%s'.",
            m_meshEntityName.c_str());
        return;
    }
    // The lookup returns entities of any kind, so the cast decides whether this one can be
    // animated; for another kind it gives null.
    auto* mesh = dynamic_cast<MeshEntity*>(entity);
    if (mesh == nullptr)
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "[SequenceActionStartMeshAnimation] Entity with name '%s' is not a mesh entity.",
            m_meshEntityName.c_str());
        return;
    }
    // The mesh itself can still refuse the animation. The warning then names both the animation
    // and the entity, since either may be the cause.
    if (!StartSequenceMeshAnimation(*mesh, m_animationName))
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "[SequenceActionStartMeshAnimation] There was a problem with "
                                         "starting animation '%s' on entity '%s'.",
                                         m_animationName.c_str(), m_meshEntityName.c_str());
}

void SequenceActionTest::RegisterRTTI(RTTIClassBuilder<SequenceActionTest>& builder)
{
    (void)builder;
}

void SequenceActionTest::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
    GameConsole::PrintMessage(0, kChannelEngine, "Hello, world!");
}
