/*
 * Runs a placed effect through a rendering context and a set of callbacks the entity schedules for
 * itself. InitInGame either starts the context or schedules a delayed start; Restart recreates the
 * context, posts the start and begins the deletion and bounds chains anew. Those chains come back
 * through OnPlaybackFinished, which schedules their next step, so part of the state lives in the
 * pending callbacks and not in the fields. Script calls are posted to the current context, and
 * BreakLoop and AdvanceTime also rewrite a pending start.
 */
#include "effects/sfx/SFXEntity.h"

#include "core/random/RandomLCG.h"
#include "effects/EffectEntityBoxes.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXTemplate.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"

#include <new>

static const RTTIRegistration<SFXEntity> s_sfxEntityRegistration;

namespace
{
// Editor hint of "Local bounding box", as the entity's other internal
// properties carry.
constexpr u32 kPropertyHiddenHint = 0x2;
// A start delay below this is no delay.
constexpr float kImmediateStartDelay = 0.001f;
// (s >> 16) times this is 0.2 × (s >> 16) / 65536 in single precision.
constexpr float kBoundsPollJitterStep = 3.0517579e-06f;
constexpr float kBoundsPollInterval = 0.2f;

// Element pass bits the managed enforced flags follow.
constexpr u32 kPassForward = 0x1;
constexpr u32 kPassGBuffer = 0x2;
constexpr u32 kPassSolidNonDeferred = 0x8;
constexpr u32 kPassImmediate = 0x10;
constexpr u32 kPassMesh = 0x20;
} // namespace

void SFXEntity::RegisterRTTI(RTTIClassBuilder<SFXEntity>& builder)
{
    // The accessors work on the stored box, because GetLocalBounds answers with the unit cube
    // whatever was computed.
    builder.AddSG<BoundingBox4>("Local bounding box", &SFXEntity::GetLocalBoundsProperty,
                                &SFXEntity::SetLocalBoundsProperty, kPropertyHiddenHint);
    builder.Add("Display real bounding box", &SFXEntity::m_displayRealBoundingBox);
    builder.Add("StartAtGameInit", &SFXEntity::m_startAtGameInit);
    builder.Add("DeleteAtStop", &SFXEntity::m_deleteAtStop);
}

const BoundingBox4* SFXEntity::GetLocalBoundsProperty(const SFXEntity& entity)
{
    return &entity.GetStoredLocalBounds();
}

void SFXEntity::SetLocalBoundsProperty(SFXEntity& entity, const BoundingBox4& box)
{
    entity.SetLocalBoundingBox(box);
}

SFXEntity* SFXEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SFXEntity*>(entity);
}

const SFXTemplate* SFXEntity::GetEffectTemplate() const
{
    return SFXTemplate::Of(GetTemplate());
}

SFXDefinition* SFXEntity::GetEffectDefinition() const
{
    const SFXTemplate* effectTemplate = GetEffectTemplate();
    return effectTemplate != nullptr ? effectTemplate->GetDefinition() : nullptr;
}

SFXContext* SFXEntity::GetEffectContext() const
{
    // Only this class makes the entity's contexts.
    return static_cast<SFXContext*>(GetRenderingContext());
}

bool SFXEntity::IsEffectFinished() const
{
    const SFXContext* context = GetEffectContext();
    return context != nullptr && context->IsFinished();
}

const BoundingBox4& SFXEntity::GetLocalBounds() const
{
    return BoundingBox4::UNITCUBE3D;
}

// ---- Rendering context ----

void SFXEntity::ApplyPassFlags()
{
    const SFXDefinition* definition = GetEffectDefinition();
    const u32 passes = definition != nullptr ? definition->GetPassMaskUnion() : 0;
    // Clearing the four managed bits first lets a pass the definition no longer has drop out,
    // while other flags, kSFXEnforcedBoundsKnown among them, survive. A union of 0x12 gives 0x40 |
    // 0x20 = 0x60, with 0x80 and 0x200 cleared.
    u32 enforced = GetEnforcedRenderingFlags() & ~kSFXEnforcedPassBits;
    if ((passes & kPassGBuffer) != 0)
        enforced |= kSFXEnforcedGBuffer;
    if ((passes & kPassSolidNonDeferred) != 0)
        enforced |= kSFXEnforcedSolidNonDeferred;
    if ((passes & (kPassForward | kPassImmediate)) != 0)
        enforced |= kSFXEnforcedForward;
    if ((passes & kPassMesh) != 0)
        enforced |= kSFXEnforcedMeshPass;
    SetEnforcedRenderingFlags(enforced);
}

EntityRenderingContext* SFXEntity::CreateRenderingContext()
{
    const SFXTemplate* effectTemplate = GetEffectTemplate();
    if (effectTemplate == nullptr || effectTemplate->GetDefinition() == nullptr)
        return nullptr;
    // kSFXActivityTimerGame sets neither clock bit. Offscreen processing is inverted: the stop bit
    // is set when the template has it off, which is its default.
    u32 flags = 0;
    if (effectTemplate->GetActivityTimer() == kSFXActivityTimerGameplay)
        flags |= kSFXFlagGameplayClock;
    else if (effectTemplate->GetActivityTimer() == kSFXActivityTimerSystem)
        flags |= kSFXFlagSystemClock;
    if (!effectTemplate->IsOffscreenProcessing())
        flags |= kSFXFlagStopWhenNotDrawn;
    auto* context = new (std::nothrow) SFXContext(GetReusableId(), this, effectTemplate, flags, false);
    if (context == nullptr)
        return nullptr;
    // Elements are built at the matrix the entity has now, and the pass flags are taken again to
    // match the definition just used. Starting is left to the caller, through PostStart.
    context->BuildElementContexts(effectTemplate->GetDefinition(), GetGlobalLocationMatrix(), false, 0);
    ApplyPassFlags();
    return context;
}

void SFXEntity::NotifyMeshTemplateChanged(MeshTemplate& meshTemplate)
{
    if (SFXContext* context = GetEffectContext())
        context->NotifyMeshTemplateChanged(meshTemplate);
}

void SFXEntity::RefreshRenderingState()
{
    SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() | kSFXEnforcedForward | kSFXEnforcedGBuffer |
                              kSFXEnforcedSolidNonDeferred | kSFXEnforcedBoundsKnown);
    if (SFXContext* context = GetEffectContext())
        context->PostStart(1, 0);
}

// ---- Entity operations ----

void SFXEntity::OnPropertyChanged(const char* propertyName)
{
    Entity::OnPropertyChanged(propertyName);
    // Any change restarts the effect from the beginning, whichever property it was.
    Restart(0, true);
}

void SFXEntity::OnPostDeserialize(u32 mode)
{
    Entity::OnPostDeserialize(mode);
    if (EntityRenderingContext* context = GetRenderingContext())
    {
        context->PostSetLocation(GetGlobalLocationMatrix(), GetInversedGlobalLocationMatrix(),
                                 (GetEnforcedRenderingFlags() & kEnforcedRenderingMirrored) != 0,
                                 GetStoredLocalBounds());
    }
    RefreshWorldBounds();
}

void SFXEntity::InitInGame()
{
    ApplyPassFlags();
    const SFXTemplate* effectTemplate = GetEffectTemplate();
    const float startDelay = effectTemplate != nullptr ? effectTemplate->GetActivationAtStartDelay() : 0.0f;
    // Without a context this block is skipped and no callback is scheduled. A delay under 0.001
    // counts as none: 0.0005 starts now, while 2.0 stops the effect and schedules its start 2
    // seconds of game time ahead. With m_startAtGameInit off it is stopped and no start is
    // scheduled.
    if (GetRenderingContext() != nullptr)
    {
        if (m_startAtGameInit && startDelay < kImmediateStartDelay)
        {
            RecreateRenderingContext(true);
            if (SFXContext* context = GetEffectContext())
                context->PostStart(1, 0);
            if (m_deleteAtStop)
                ScheduleDeletionCheck();
            RequestBounds();
        }
        else
        {
            GetEffectContext()->PostStop();
            // The deletion check is not begun here; Restart does that when the delayed start runs,
            // so the check does not run against an effect still waiting to play.
            if (m_startAtGameInit)
                EntityScriptHooks::ScheduleCallback(this, kSFXCallbackDelayedStart, startDelay,
                                                    SCRIPTCALL_GAMETIME);
        }
    }
    Entity::InitInGame();
}

void SFXEntity::OnPlaybackFinished(i32 code, i32 first, i32 second)
{
    switch (code)
    {
    case kSFXCallbackDelayedStart:
        Restart(0, true);
        return;
    case kSFXCallbackDelayedStartBreakLoops:
    {
        // Restart comes first because it replaces the context; a break posted before it would go
        // to the old one.
        Restart(0, true);
        if (SFXContext* context = GetEffectContext())
            context->PostBreakLoop(nullptr);
        // A plain delayed start still pending would restart the effect with its loops intact, so
        // it is exchanged for the loop-breaking code with its remaining time kept.
        const float pending = PendingTime(kSFXCallbackDelayedStart);
        if (pending >= 0.0f)
        {
            EntityScriptHooks::CancelCallback(this, kSFXCallbackDelayedStart);
            EntityScriptHooks::ScheduleCallback(this, kSFXCallbackDelayedStartBreakLoops, pending,
                                                SCRIPTCALL_GAMETIME);
        }
        return;
    }
    case kSFXCallbackDeletionCheck:
        // While the effect runs and m_deleteAtStop holds, the check reschedules itself. Once
        // finished, it hands over to kSFXCallbackDelete after the definition's timeout, or 0
        // without a definition. An entity without a context counts as not finished, so its check
        // goes on.
        if (IsEffectFinished())
        {
            const SFXDefinition* definition = GetEffectDefinition();
            const float timeout = definition != nullptr ? definition->GetDeleteTimeout() : 0.0f;
            EntityScriptHooks::ScheduleCallback(this, kSFXCallbackDelete, timeout, SCRIPTCALL_GAMETIME);
        }
        else if (m_deleteAtStop)
        {
            ScheduleDeletionCheck();
        }
        return;
    case kSFXCallbackDelete:
        // The flag is read again because SetDeleteAtStop(false) cancels the check but leaves a
        // deletion that is already scheduled.
        if (m_deleteAtStop)
            DeleteMe();
        return;
    case kSFXCallbackFetchBounds:
        // A failed fetch is retried with no delay. After a success polling ends, unless the
        // template asks for constant updates.
        if (UpdateBoundsFromRenderingContext(0, 0))
        {
            SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() | kSFXEnforcedBoundsKnown);
            const SFXTemplate* effectTemplate = GetEffectTemplate();
            if (effectTemplate != nullptr && effectTemplate->IsConstantBoundingBoxUpdateEnabled())
            {
                // Polls come 0.2 to just under 0.4 seconds apart: a random 32768 adds 32768 ×
                // kBoundsPollJitterStep = 0.1, giving 0.3. The jitter keeps effects started
                // together from polling in step.
                const float delay =
                    kBoundsPollInterval + static_cast<float>(RandomLCG()) * kBoundsPollJitterStep;
                EntityScriptHooks::ScheduleCallback(this, kSFXCallbackFetchBounds, delay,
                                                    SCRIPTCALL_SYSTEMTIME);
            }
        }
        else
        {
            // Not drawn yet: ask again at the next step.
            EntityScriptHooks::ScheduleCallback(this, kSFXCallbackFetchBounds, 0.0f, SCRIPTCALL_SYSTEMTIME);
        }
        return;
    default:
        Entity::OnPlaybackFinished(code, first, second);
        return;
    }
}

void SFXEntity::DrawEditorHelpers(u32 drawFlags)
{
    Entity::DrawEditorHelpers(drawFlags);
    DrawEffectEntityBoxes(*this, drawFlags, m_displayRealBoundingBox);
}

// ---- Scheduling ----

void SFXEntity::ScheduleDeletionCheck()
{
    const float r = static_cast<float>(RandomLCG()) / 65536.0f;
    EntityScriptHooks::ScheduleCallback(this, kSFXCallbackDeletionCheck, 1.0f + r, SCRIPTCALL_GAMETIME);
}

void SFXEntity::RequestBounds()
{
    // Cancelling first keeps a poll that is already pending from being doubled; the stored box
    // then counts as unknown until the new poll succeeds.
    EntityScriptHooks::CancelCallback(this, kSFXCallbackFetchBounds);
    SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() & ~kSFXEnforcedBoundsKnown);
    EntityScriptHooks::ScheduleCallback(this, kSFXCallbackFetchBounds, 0.0f, SCRIPTCALL_SYSTEMTIME);
}

float SFXEntity::PendingTime(i32 code)
{
    // A callback that fell due while the game was paused is still pending:
    // it runs at the next step, so nothing of its delay is left.
    float remaining = 0.0f;
    // -1 means no such callback and must stay apart from 0, which callers take as due now. Without
    // the clamp below, an overdue -0.3 would read as nothing pending.
    if (!EntityScriptHooks::FindCallbackRemainingTime(this, code, SCRIPTCALL_GAMETIME, remaining))
        return -1.0f;
    return remaining > 0.0f ? remaining : 0.0f;
}

// ---- Script operations ----

void SFXEntity::Restart(u8 startByte, bool requestBounds)
{
    RecreateRenderingContext(true);
    if (SFXContext* context = GetEffectContext())
        context->PostStart(1, startByte);
    // Both deletion codes belong to the previous run. A leftover kSFXCallbackDelete could remove
    // the entity while the new run plays, and a leftover check would double the chain started
    // below.
    EntityScriptHooks::CancelCallback(this, kSFXCallbackDeletionCheck);
    EntityScriptHooks::CancelCallback(this, kSFXCallbackDelete);
    if (m_deleteAtStop)
        ScheduleDeletionCheck();
    EntityScriptHooks::CancelCallback(this, kSFXCallbackFetchBounds);
    SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() & ~kSFXEnforcedBoundsKnown);
    if (requestBounds)
        EntityScriptHooks::ScheduleCallback(this, kSFXCallbackFetchBounds, 0.0f, SCRIPTCALL_SYSTEMTIME);
}

void SFXEntity::BreakLoop(const char* loop)
{
    if (SFXContext* context = GetEffectContext())
        context->PostBreakLoop(loop);
    // A named loop is broken in the current context only. A null break must also reach a pending
    // delayed start, whose Restart makes a new context that has not received it. So the code is
    // swapped and the time kept: 1.5 seconds left on kSFXCallbackDelayedStart become 1.5 on
    // kSFXCallbackDelayedStartBreakLoops.
    if (loop != nullptr)
        return;
    const float pending = PendingTime(kSFXCallbackDelayedStart);
    if (pending < 0.0f)
        return;
    EntityScriptHooks::CancelCallback(this, kSFXCallbackDelayedStart);
    EntityScriptHooks::ScheduleCallback(this, kSFXCallbackDelayedStartBreakLoops, pending,
                                        SCRIPTCALL_GAMETIME);
}

void SFXEntity::ActivateLoop(const char* loop)
{
    if (SFXContext* context = GetEffectContext())
        context->PostActivateLoop(loop);
}

void SFXEntity::AdvanceTime(float seconds)
{
    // The first pending start found takes the whole step and ends the call; the context is
    // advanced directly only when neither code is pending.
    for (const i32 code : {kSFXCallbackDelayedStart, kSFXCallbackDelayedStartBreakLoops})
    {
        const float pending = PendingTime(code);
        if (pending < 0.0f)
            continue;
        EntityScriptHooks::CancelCallback(this, code);
        // With 2.0 pending, a step of 0.5 reschedules the start 1.5 seconds ahead. With 0.75
        // pending, a step of 1.0 leaves -0.25: the effect starts now and is advanced by the 0.25
        // that lies beyond its start. At exactly 0 it just starts.
        const float left = pending - seconds;
        if (left > 0.0f)
        {
            EntityScriptHooks::ScheduleCallback(this, code, left, SCRIPTCALL_GAMETIME);
            return;
        }
        Restart(0, true);
        if (code == kSFXCallbackDelayedStartBreakLoops)
        {
            // The start that was due breaks every loop as it begins.
            if (SFXContext* context = GetEffectContext())
                context->PostBreakLoop(nullptr);
        }
        if (left < 0.0f)
        {
            if (SFXContext* context = GetEffectContext())
                context->PostAdvanceTime(-left);
        }
        return;
    }
    if (SFXContext* context = GetEffectContext())
        context->PostAdvanceTime(seconds);
}

void SFXEntity::SetDeleteAtStop(bool deleteAtStop)
{
    // The equality test keeps a repeated true from starting a second chain of checks beside the
    // running one.
    if (deleteAtStop == m_deleteAtStop)
        return;
    m_deleteAtStop = deleteAtStop;
    if (deleteAtStop)
        ScheduleDeletionCheck();
    else
        EntityScriptHooks::CancelCallback(this, kSFXCallbackDeletionCheck);
}

// The entity keeps no copy of the multiplier, so CreateRenderingContext cannot hand it to a later
// context. The same holds for the other multipliers and the element colour below.
void SFXEntity::SetSpeedMultiplier(float multiplier)
{
    if (SFXContext* context = GetEffectContext())
        context->PostSpeedMultiplier(multiplier);
}

void SFXEntity::SetSpawnRateMultiplier(float multiplier)
{
    if (SFXContext* context = GetEffectContext())
        context->PostSpawnRateMultiplier(multiplier);
}

void SFXEntity::SetElementSpeedMultiplier(const char* element, float multiplier)
{
    if (SFXContext* context = GetEffectContext())
        context->PostElementSpeedMultiplier(element, multiplier);
}

void SFXEntity::SetElementLocalColor(const char* element, const Vector& colour)
{
    if (SFXContext* context = GetEffectContext())
        context->PostElementLocalColor(element, colour);
}
