// The item action's life: creation's hooks, Begin, Complete, Interrupt and
// the per-update hook.
#include "game/items/VCDravonItemAction.h"

#include "audio/SoundEntriesContainer.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "script/LuaWrapper.h"

namespace
{
// UI sounds play without a source, at once, at full volume.
constexpr i32 kUISoundChannel = 0;
constexpr float kUISoundStartDelay = 0.0f;
constexpr float kUISoundVolume = 1.0f;

// Asks the owner's components whether the action may be used: they clear
// `Allowed` to refuse and name the failure line in `Reason`.
DravonCanUseItemQuery AskOwner(DravonItemEntity* owner)
{
    DravonCanUseItemQuery query;
    if (owner != nullptr)
        owner->SendGameEvent(DRAVON_EVENT_CAN_USE_ITEM, &query, false);
    return query;
}
} // namespace

void VCDravonItemAction::Initialise()
{
    CallHook("OnInit", 0, 0);
    m_isRunning = false;
}

bool VCDravonItemAction::Begin(DravonGameEntity* user)
{
    const SafePointer<VCDravonItemAction> alive(this);
    if (!IsEnabled(user) || !alive)
        return false;
    const DravonCanUseItemQuery query = AskOwner(GetOwner());
    if (!alive)
        return false;
    m_user = user;
    if (!query.Allowed)
    {
        Complete(kResultRefused, -1);
        return false;
    }

    m_paused = false;
    m_isRunning = true;
    // The item tree the user's AI was told to run is this action's business
    // from now on.
    if (user != nullptr)
        user->SetItemTreeToRun(NameString(), NameString(), nullptr);
    g_luaWrapper.PushObject(user);
    CallHook("OnBegin", 1, 0);
    if (!alive)
        return false;
    RefreshOwnerContextMenu();
    if (!alive)
        return true;

    if (DravonGameEntity* current = GetUser())
    {
        SafePointer<VCDravonItemAction> self(this);
        current->SendGameEvent(DRAVON_EVENT_BEGINITEMACTION, &self, false);
        // A user busy with such an action may no longer hold the player's
        // focus: it moves on when he has it.
        if (alive && m_unFocusDwellerOnAction && GetUser() != nullptr)
            GetUser()->Unfocus();
    }
    return true;
}

void VCDravonItemAction::Complete(i32 result, i32 speechIndex)
{
    const SafePointer<VCDravonItemAction> alive(this);
    // Scripts see the result as unsigned, as the hook always had it.
    g_luaWrapper.PushUInt(static_cast<u32>(result));
    CallHook("OnComplete", 1, 0);
    if (!alive)
        return;
    m_lastResult = result;
    // A refusal never began: nobody is told that it finished.
    if (result != kResultRefused && !SendFinishRecord(result))
        return;

    m_paused = false;
    m_isRunning = false;
    if (!m_progressPersistent)
        UpdateProgress(0.0f);

    // An action with an icon tells the player that it failed: the icon on
    // screen blinks, and the failure sound plays for an action given an
    // icon picture (shown or not).
    if (result != kResultCompleted)
        BlinkFailure();
    if (result != kResultCompleted && !m_iconTextureName.IsEmpty())
    {
        const char* sound = m_soundOnFailure.IsEmpty() ? kDefaultFailureSound : m_soundOnFailure.c_str();
        SoundEntriesContainer::_PlaySoundEntry(sound, nullptr, kUISoundChannel, kUISoundStartDelay, kUISoundVolume,
                                               nullptr, 0);
    }

    // The failure line: a negative index is the owner's components' choice.
    u32 lineIndex = static_cast<u32>(speechIndex);
    if (speechIndex < 0)
    {
        lineIndex = AskOwner(GetOwner()).Reason;
        if (!alive)
            return;
    }
    const bool failed = result == kResultRefused || result == kResultFailed;
    if (GetUser() != nullptr && failed && lineIndex < static_cast<u32>(m_speechesOnFailure.Size()))
    {
        GetUser()->Speak(m_speechesOnFailure[static_cast<i32>(lineIndex)], nullptr);
        if (!alive)
            return;
    }

    // Without a following action the user's movement ends this one; the
    // payload is the action's class name as text.
    if (GetUser() != nullptr && m_followingActionTag.IsEmpty())
        GetUser()->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, const_cast<char*>(GetLuaClassName()), false);
}

void VCDravonItemAction::Interrupt()
{
    if (!m_isRunning)
        return;
    const SafePointer<VCDravonItemAction> alive(this);
    CallHook("OnInterrupt", 0, 0);
    if (!alive)
        return;
    m_lastResult = kResultInterrupted;
    if (!SendFinishRecord(kResultInterrupted))
        return;
    m_isRunning = false;
    m_paused = false;
    RefreshOwnerContextMenu();
    if (alive)
        m_specialAnimation = NameString();
}

void VCDravonItemAction::Update()
{
    for (i32 i = m_reservations.Size() - 1; i >= 0; --i)
    {
        if (m_reservations[i].Get() == nullptr)
            m_reservations.RemoveAt(i);
    }
    if (m_isRunning && !m_paused)
        CallHook("OnUpdate", 0, 0);
}

void VCDravonItemAction::RefreshOwnerContextMenu()
{
    if (DravonItemEntity* owner = GetOwner())
        owner->RefreshContextMenu(true, false);
}

bool VCDravonItemAction::SendFinishRecord(i32 result)
{
    const SafePointer<VCDravonItemAction> alive(this);
    DravonItemActionFinishRecord record;
    record.ActionName = NameString(GetLuaClassName());
    record.Result = result;
    record.Action = this;
    if (DravonGameEntity* user = GetUser())
        user->SendGameEvent(DRAVON_EVENT_FINISHITEMACTION, &record, false);
    if (!alive)
        return false;
    if (DravonItemEntity* owner = GetOwner())
        owner->SendGameEvent(DRAVON_EVENT_FINISHITEMACTION, &record, false);
    return static_cast<bool>(alive);
}
