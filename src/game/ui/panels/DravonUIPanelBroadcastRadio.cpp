/*
 * Drives a radio panel on which the player picks one news note and broadcasts it, moving it
 * through the radio config and redrawing the log and news lists. Bind finds the elements, Open
 * starts with no note chosen and the broadcast button off, and choosing a note turns the button
 * on. m_selected is a position in m_newsButtons, while the number given to the config is stored on
 * the button itself, so the two must not be mixed. Pointer callbacks drive the selection only
 * while m_gamepadNavigation is off. Close undoes the modal state and ambient sound of Open, then
 * tells the script action, if there is one.
 */
#include "game/ui/panels/DravonUIPanelBroadcastRadio.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/story/DravoBroadcastRadioEntry.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "script/LuaWrapper.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIScrollPane.h"

#include <cstring>

namespace DravonUIPanelBroadcastRadioLocal
{
// Mode 2: presses outside the panel are kept out.
constexpr u32 kModalMode = 2;
constexpr u32 kGeneralEventFlags = 0;
// The tags the second story gives the broadcaster for the days it went
// without broadcasting.
constexpr const char* kDaysWithoutBroadcastingTags[] = {"1DayWithoutBroadcasting", "2DaysWithoutBroadcasting",
                                                        "3AndMoreDaysWithoutBroadcasting"};

// Yields null for an element of another kind, so the casts to UIScrollPane further down need only
// a null check.
UIElement* FindOfKind(UIElement& root, const char* name, bool (UIElement::*isKind)() const)
{
    UIElement* found = root.FindElementByName(name);
    return found != nullptr && (found->*isKind)() ? found : nullptr;
}
} // namespace DravonUIPanelBroadcastRadioLocal

void DravonUIPanelBroadcastRadio::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace DravonUIPanelBroadcastRadioLocal;
    DravonUIPanelController::Bind(screen, root);
    m_selected = -1;
    m_action = nullptr;
    m_gamepadNavigation = false;
    m_stickLatch = false;
    if (root == nullptr)
        return;
    m_broadcastButton = root->FindButtonAndAddCallback(kBroadcastButtonName, this, &OnBroadcastClicked,
                                                       UIEVENT_ACTION, 0, true);
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, m_broadcastButton.Get());
    m_exitButton =
        root->FindButtonAndAddCallback(kExitButtonName, this, &OnExitClicked, UIEVENT_ACTION, 0, true);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, m_exitButton.Get());
    m_logPanel = FindOfKind(*root, kLogPanelName, &UIElement::IsUIScrollPane);
    m_newsPanel = FindOfKind(*root, kNewsPanelName, &UIElement::IsUIScrollPane);
    m_logLayout = FindOfKind(*root, kLogLayoutName, &UIElement::IsUILayout);
    m_newsLayout = FindOfKind(*root, kNewsLayoutName, &UIElement::IsUILayout);
    if (UIElement* pane = m_logPanel.Get())
        AddScrollTarget(pane);
    if (UIElement* pane = m_newsPanel.Get())
        AddScrollTarget(pane);
}

void DravonUIPanelBroadcastRadio::Open(DravonUIPanelParams* params)
{
    if (UIElement* root = GetRootElement())
        root->SetModal(DravonUIPanelBroadcastRadioLocal::kModalMode);
    DravonUIPanelController::Open(params);
    GetDravonBroadcastRadioConfig().OnPanelOpened();
    m_action = nullptr;
    // The match is on the exact class name. Params reporting another name, or none at all, leave
    // m_action null, and Close then calls no script.
    if (params != nullptr && std::strcmp(params->GetClassName(), "DravonUIPanelBroadcastRadioParams") == 0)
        m_action = static_cast<DravonUIPanelBroadcastRadioParams*>(params)->m_action.Get();
    // Paired with the RemoveGroupEntries call in Close, which names the same group; change the
    // group in both places or the ambience will not be stopped.
    GetDravonSoundGroupPlayer().PlayGroupSound(NameString(kAmbientGroup), NameString());
    m_selected = -1;
    m_gamepadNavigation = false;
    m_stickLatch = false;
    RefreshNewsScroll();
    // Nothing is selected yet, so the button stays off until SelectNews or the gamepad branch of
    // Broadcast turns it on.
    EnableBroadcast(false);
    RebuildLog();
    RebuildNews();
}

void DravonUIPanelBroadcastRadio::Close(void* pointer)
{
    if (UIElement* root = GetRootElement())
        root->SetModal(0);
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
        screen->ClearPressedElement();
    DravonUIPanelController::Close(pointer);
    GetDravonSoundGroupPlayer().RemoveGroupEntries(NameString(kAmbientGroup));
    // Told once per opening: a second close while the first is pending
    // (the back key after the exit button) must not run the script twice.
    VCDravonItemAction* action = m_action.Get();
    m_action = nullptr;
    // The steps above run on each call to Close; only the script call is limited to one per
    // opening, through the cleared pointer. It is also skipped while Lua is not open.
    if (action == nullptr || !g_luaWrapper.IsOpen())
        return;
    // An action without the method hears nothing, and nothing is reported.
    if (g_luaWrapper.HasClassMethod(static_cast<ScriptObject*>(action), action->GetLuaClassName(),
                                    kCloseMethod))
        g_luaWrapper.CallObjectMethod(action, kCloseMethod, 0, 0);
}

void DravonUIPanelBroadcastRadio::Broadcast()
{
    using namespace DravonUIPanelBroadcastRadioLocal;
    // The result is null for position -1, for a position past the end of the list, and for a
    // button that no longer exists. In each case nothing is broadcast and the button goes off.
    UIElement* note = GetNewsButton(m_selected);
    if (note == nullptr)
    {
        EnableBroadcast(false);
        return;
    }
    // Read before RebuildNews replaces the list. It is the announcement's own number, which need
    // not equal m_selected: the note at position 0 may carry 4, and then 4 is what gets logged.
    const i32 index = static_cast<i32>(note->GetUserValue());
    DravonBroadcastRadioConfig& radio = GetDravonBroadcastRadioConfig();
    // Held weakly: what the diary's events set off may end the dweller.
    const SafePointer<DravonGameEntity> broadcaster(FindBroadcasterInScene());
    // A refused announcement stops here, before the lists, the tags, the diary or the config's
    // broadcast event are touched.
    if (!radio.LogAnnouncement(index, broadcaster.Get()))
    {
        EnableBroadcast(false);
        return;
    }
    RebuildLog();
    RebuildNews();
    // The old position refers to the list as it was before the rebuild. Left in place, it could
    // point at a different note and broadcast that one on the next press.
    m_selected = -1;
    EnableBroadcast(false);
    // With the gamepad, the first remaining note is selected at once so that the next broadcast
    // needs no fresh choice. If the list is now empty, the selection stays -1 and the button stays
    // off.
    if (m_gamepadNavigation)
    {
        RefreshNewsScroll();
        if (!m_newsButtons.IsEmpty())
        {
            m_selected = 0;
            MarkSelectedNews(0);
            EnableBroadcast(true);
        }
    }
    // Only the tags depend on the second story; the logging above and the diary entry below happen
    // on every timeline.
    if (GetDravonGameDelegate().GetTimelineName() == NameString(kSecondStoryTimeline))
    {
        if (DravonGameEntity* dweller = broadcaster.Get())
        {
            for (const char* tag : kDaysWithoutBroadcastingTags)
            {
                const NameString name(tag);
                if (dweller->HasTagName(name))
                    dweller->RemoveTag(name);
            }
            // Added after the loop, so the broadcaster ends up with this tag and none of the three
            // that count silent days.
            dweller->AddTag(NameString(kUsedRadioTag));
        }
        else
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "Broadcast radio: no broadcaster in the scene, its tags stay");
        }
    }
    // The weak handle is read again here, so the diary call receives null if the broadcaster has
    // ended since, or if none was found. The entry and the config's event do not depend on there
    // being one.
    GetDravonDiary().AddQuestEntry(broadcaster.Get(), NameString(kGeneralEventGroup),
                                   NameString(kGeneralEvent), kGeneralEventFlags);
    radio.OnRadioBroadcast();
}

void DravonUIPanelBroadcastRadio::SelectNews(i32 position)
{
    // A negative position clears every mark but leaves the broadcast button as it was; a press on
    // it then finds no note, and Broadcast turns the button off.
    m_selected = position;
    if (position >= 0)
        EnableBroadcast(true);
    MarkSelectedNews(position);
}

UIElement* DravonUIPanelBroadcastRadio::GetNewsButton(i32 position) const
{
    return position >= 0 && position < m_newsButtons.Size() ? m_newsButtons[position].Get() : nullptr;
}

VCDravonItemAction* DravonUIPanelBroadcastRadio::GetAction() const
{
    return m_action.Get();
}

float DravonUIPanelBroadcastRadio::GetFrameSeconds() const
{
    return GetGame().GetFrameTime();
}

void DravonUIPanelBroadcastRadio::OnExitClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonUIPanelBroadcastRadio*>(target)->Close(nullptr);
}

void DravonUIPanelBroadcastRadio::OnBroadcastClicked(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonUIPanelBroadcastRadio*>(target)->Broadcast();
}

void DravonUIPanelBroadcastRadio::OnNewsSelected(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = static_cast<DravonUIPanelBroadcastRadio*>(target);
    // The user data is taken as a position in m_newsButtons, not as the announcement number that
    // Broadcast reads from the button. In gamepad mode the callback is ignored, so it can't
    // override the position chosen there.
    if (!panel->m_gamepadNavigation && info != nullptr)
        panel->SelectNews(static_cast<i32>(info->userData));
}

void DravonUIPanelBroadcastRadio::OnNewsUnselected(SafePointerRoot* target, UIEventInfo*)
{
    auto* panel = static_cast<DravonUIPanelBroadcastRadio*>(target);
    // Only the button is switched off; m_selected keeps its old value, so it may still name a note
    // that is no longer highlighted.
    if (!panel->m_gamepadNavigation)
        panel->EnableBroadcast(false);
}

void DravonUIPanelBroadcastRadio::EnableBroadcast(bool enable) const
{
    if (UIElement* button = m_broadcastButton.Get())
        button->SetEnable(enable);
}

void DravonUIPanelBroadcastRadio::RefreshNewsScroll() const
{
    if (UIElement* pane = m_newsPanel.Get())
        static_cast<UIScrollPane*>(pane)->RefreshScrollPosition();
}

void DravonUIPanelBroadcastRadio::ScrollNews(float dy) const
{
    if (UIElement* pane = m_newsPanel.Get())
        static_cast<UIScrollPane*>(pane)->ScrollBy(Vector(0.0f, dy, 0.0f, 0.0f));
}

void DravonUIPanelBroadcastRadio::MarkSelectedNews(i32 position) const
{
    for (i32 i = 0; i < m_newsButtons.Size(); ++i)
    {
        UIElement* button = m_newsButtons[i].Get();
        if (button == nullptr)
            continue;
        // Callbacks are held back around SetSelect so that marking can't re-enter through
        // OnNewsSelected or OnNewsUnselected. The earlier setting is restored rather than cleared,
        // which keeps a button that was already suppressed that way.
        const bool suppressed = button->GetSuppressCallbacks();
        button->SetSuppressCallbacks(true);
        // One pass both selects and unselects: with four buttons and position 2, button 2 is
        // selected and 0, 1 and 3 are not. Position -1 matches no index and so unselects them all.
        button->SetSelect(i == position);
        button->SetSuppressCallbacks(suppressed);
    }
}
