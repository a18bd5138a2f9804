/*
 * Shows one request of a non-player character and carries out the answer given to it. Open takes
 * the parameters over and hands the window data to ShowRequest, which fills the shared dialogue
 * and chooses the buttons; a button comes back through OnButton to Answer, which closes the window
 * first and only then changes the quest and the window data. The raw window data pointer is valid
 * only as long as its quest, so after the opening it is read through GetWindowData.
 */
#include "game/ui/panels/DravonUIPanelNPCSpeechWindow.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/characters/DravonNPCSpeechWindowData.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

namespace DravonUIPanelNPCSpeechWindowLocal
{
// The yes event shows in the day log.
constexpr bool kYesEventInDayLog = true;
constexpr u32 kYesEventFlags = 0;
} // namespace DravonUIPanelNPCSpeechWindowLocal

// The tests run in order of precedence: a request that cannot be paid gets its own set whatever
// the quest allows, and a quest with both allowDecline and onlyYes set gets the set with the
// decline.
const char* DravonUIPanelNPCSpeechWindow::ChooseButtonSet(bool canPay, bool allowDecline, bool onlyYes)
{
    if (!canPay)
        return kKindCantPay;
    if (allowDecline)
        return kKindPayOrNot;
    return onlyYes ? kKindOnlyYes : kKindPay;
}

void DravonUIPanelNPCSpeechWindow::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    m_dialogue.Bind(root);
    SetOpenSound(DravonUIVisitDialogue::kOpenSound);
    SetBackCallback(nullptr);
}

DravonNPCSpeechQuest* DravonUIPanelNPCSpeechWindow::GetQuest() const
{
    return m_quest.Get();
}

DravonNPCSpeechWindowData* DravonUIPanelNPCSpeechWindow::GetWindowData() const
{
    // Three cases: no quest was given, and the data is used as it is; the quest still lives, and
    // its data with it; the quest has gone, and the pointer must not be followed.
    return !m_questGiven || m_quest.Get() != nullptr ? m_windowData : nullptr;
}

void DravonUIPanelNPCSpeechWindow::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    m_answered = false;
    const auto* windowParams = dynamic_cast<const DravonUIPanelNPCSpeechWindowParams*>(params);
    m_npc = windowParams != nullptr ? windowParams->m_npc : nullptr;
    m_dweller = windowParams != nullptr ? windowParams->m_user : nullptr;
    m_windowData = windowParams != nullptr ? windowParams->m_windowData : nullptr;
    m_quest = windowParams != nullptr ? windowParams->m_quest : nullptr;
    // Kept apart from m_quest, because a weak pointer that reads null cannot tell a quest that has
    // gone from one that was never given.
    m_questGiven = windowParams != nullptr && windowParams->m_quest != nullptr;
    // Done even when no window data follows, so that the buttons of the last opening cannot answer
    // for this one.
    m_dialogue.ClearButtonSet(*this);
    if (m_windowData != nullptr)
        ShowRequest(*m_windowData);
}

void DravonUIPanelNPCSpeechWindow::ShowRequest(DravonNPCSpeechWindowData& data)
{
    // Two sets of personal information are needed: the dweller's picks the form of the
    // description, the NPC's goes to the portrait and the name.
    DravonPersonalInfo dwellerInfo;
    DravonUIVisitDialogue::AskPersonalInfo(m_dweller.Get(), dwellerInfo);
    m_dialogue.ShowDescription(data.m_questDescription, dwellerInfo.m_isMale);
    DravonPersonalInfo npcInfo;
    DravonUIVisitDialogue::AskPersonalInfo(m_npc.Get(), npcInfo);
    m_dialogue.ShowPortrait(data.m_portraitTextureName, data.m_portraitTextureTileData, npcInfo);
    DravonUIVisitDialogue::SetTitleAndName(data.m_questTitle, npcInfo);

    DynarraySafe<DravonSimpleItemListEntry> items;
    data.ListDemandedItems(items);
    UIElement* root = GetRootElement();
    if (items.IsEmpty())
    {
        m_dialogue.ClearItemsLine();
        if (UIElement* shown = root != nullptr ? root->FindElementByName(kItemsElement) : nullptr)
            shown->SetVisible(false);
    }
    else
    {
        m_dialogue.FillItemsLine(items);
        if (root != nullptr)
            root->ApplyRecipePreset(kDemandPreset, true, 0.0f, 0, 0, true, true);
    }

    const DravonNPCSpeechQuest* quest = m_quest.Get();
    const bool allowDecline = quest != nullptr && quest->GetQuestConfig().m_allowDecline;
    const bool onlyYes = quest != nullptr && quest->GetQuestConfig().m_onlyYes;
    // Chosen once per opening: if CanAccept changes while the window is up, the buttons stay as
    // they are.
    m_dialogue.ShowButtonSet(*this, ChooseButtonSet(data.CanAccept(), allowDecline, onlyYes), "",
                             &DravonUIPanelNPCSpeechWindow::OnButton);
}

void DravonUIPanelNPCSpeechWindow::Answer(DravonUIVisitDialogue::Answer answer)
{
    if (m_answered)
        return;
    // Set before Close, so that a second press, or a call that comes back in while closing, finds
    // the answer already given. Open clears it.
    m_answered = true;
    if (DravonGameEntity* npc = m_npc.Get())
        npc->AddTag(NameString(kSpokenTag));
    // Close may destroy this panel; no member may be touched after it until the weak pointer has
    // been tested.
    SafePointer<DravonUIPanelNPCSpeechWindow> self(this);
    Close(nullptr);
    if (!self)
        return;
    // Asked for after Close, not before: if the quest went away during the closing, this is null
    // and the data is left alone.
    DravonNPCSpeechWindowData* data = GetWindowData();
    switch (answer)
    {
    case DravonUIVisitDialogue::kAnswerOk:
        CompleteQuest();
        if (data != nullptr)
            data->Accept();
        break;
    case DravonUIVisitDialogue::kAnswerExit:
        if (data != nullptr)
            data->Decline();
        break;
    case DravonUIVisitDialogue::kAnswerWait:
    case DravonUIVisitDialogue::kAnswerCantHelp:
        if (data != nullptr)
            data->Postpone();
        break;
    default:
        break;
    }
}

void DravonUIPanelNPCSpeechWindow::CompleteQuest()
{
    namespace L = DravonUIPanelNPCSpeechWindowLocal;
    DravonNPCSpeechQuest* quest = m_quest.Get();
    if (quest == nullptr)
        return;
    // Marked before the event is looked at, so a quest without a yes event, or with an event that
    // lacks a group, still counts as completed.
    quest->SetCompleted(true);
    const DravonNPCSpeechQuestConfig& config = quest->GetQuestConfig();
    if (config.m_eventAfterYesAnswer.IsEmpty())
        return;
    if (config.m_eventGroupAfterYesAnswer.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[ERROR] NULL GROUP FOR EVENT %s",
                                       config.m_eventAfterYesAnswer.c_str());
        return;
    }
    GetDravonDiary().LogQuestEvent(config.m_eventGroupAfterYesAnswer, config.m_eventAfterYesAnswer,
                                   L::kYesEventInDayLog, L::kYesEventFlags);
}

void DravonUIPanelNPCSpeechWindow::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelNPCSpeechWindow*>(target);
    // The button carries its answer as a number in userData; one at or above kAnswerCount names no
    // answer and is dropped before the cast.
    if (panel != nullptr && info != nullptr && info->userData < DravonUIVisitDialogue::kAnswerCount)
        panel->Answer(static_cast<DravonUIVisitDialogue::Answer>(info->userData));
}
