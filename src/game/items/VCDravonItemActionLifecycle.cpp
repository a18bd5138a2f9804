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
    if (!IsEnabled(user))
        return false;
    const DravonCanUseItemQuery query = AskOwner(GetOwner());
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
    RefreshOwnerContextMenu();

    if (user != nullptr)
    {
        SafePointer<VCDravonItemAction> self(this);
        user->SendGameEvent(DRAVON_EVENT_BEGINITEMACTION, &self, false);
        // A user busy with such an action may no longer hold the player's
        // focus: it moves on when he has it.
        if (m_unFocusDwellerOnAction)
            user->Unfocus();
    }
    return true;
}

void VCDravonItemAction::Complete(i32 result, i32 speechIndex)
{
    // Scripts see the result as unsigned, as the hook always had it.
    g_luaWrapper.PushUInt(static_cast<u32>(result));
    CallHook("OnComplete", 1, 0);
    m_lastResult = result;
    // A refusal never began: nobody is told that it finished.
    if (result != kResultRefused)
        SendFinishRecord(result);

    m_paused = false;
    m_isRunning = false;

    // An action with an icon tells the player that it failed. The icons
    // come with the action icons' display: until then an action has an
    // icon when it was given an icon texture.
    if (result != kResultCompleted && !m_iconTextureName.IsEmpty())
    {
        const char* sound = m_soundOnFailure.IsEmpty() ? kDefaultFailureSound : m_soundOnFailure.c_str();
        SoundEntriesContainer::_PlaySoundEntry(sound, nullptr, kUISoundChannel, kUISoundStartDelay, kUISoundVolume,
                                               nullptr, 0);
    }

    // The failure line: a negative index is the owner's components' choice.
    u32 lineIndex = static_cast<u32>(speechIndex);
    if (speechIndex < 0)
        lineIndex = AskOwner(GetOwner()).Reason;
    DravonGameEntity* user = GetUser();
    const bool failed = result == kResultRefused || result == kResultFailed;
    if (user != nullptr && failed && lineIndex < static_cast<u32>(m_speechesOnFailure.Size()))
        user->Speak(m_speechesOnFailure[static_cast<i32>(lineIndex)], nullptr);

    // Without a following action the user's movement ends this one; the
    // payload is the action's class name as text.
    if (user != nullptr && m_followingActionTag.IsEmpty())
        user->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, const_cast<char*>(GetLuaClassName()), false);
}

void VCDravonItemAction::Interrupt()
{
    if (!m_isRunning)
        return;
    CallHook("OnInterrupt", 0, 0);
    m_lastResult = kResultInterrupted;
    SendFinishRecord(kResultInterrupted);
    m_isRunning = false;
    m_paused = false;
    RefreshOwnerContextMenu();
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

void VCDravonItemAction::SendFinishRecord(i32 result)
{
    DravonItemActionFinishRecord record;
    record.ActionName = NameString(GetLuaClassName());
    record.Result = result;
    record.Action = this;
    if (DravonGameEntity* user = GetUser())
        user->SendGameEvent(DRAVON_EVENT_FINISHITEMACTION, &record, false);
    if (DravonItemEntity* owner = GetOwner())
        owner->SendGameEvent(DRAVON_EVENT_FINISHITEMACTION, &record, false);
}
