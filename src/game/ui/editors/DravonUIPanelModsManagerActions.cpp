// The modding centre's changes to the mods list (enable or disable, the
// priority moves, delete) and the publishing of a local mod.
#include "game/ui/editors/DravonUIPanelModsManager.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentMod.h"
#include "game/content/DravonModEntry.h"
#include "game/content/DravonModsManager.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelCustomContentWorkshopParams.h"
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"

#include <cstring>

namespace ModsManagerActions
{
constexpr i64 kAnswerYes = 1;
constexpr u64 kLastRefreshingEvent = 2;
constexpr const char* kModContentKind = "Mod";

// `text` (UTF-8, as the mods list holds it) as the upload dialog's start
// text.
Dynarray<u16> WideOf(const char* text)
{
    return WorkshopTextFromUtf8(text, static_cast<u32>(std::strlen(text)));
}
} // namespace ModsManagerActions

void DravonUIPanelModsManager::ShowRestartNotice()
{
    menupanels::SetVisible(m_restartNotice.Get(), true);
}

void DravonUIPanelModsManager::OnEnableDisable()
{
    DravonModEntry* mod = ListedSelection();
    if (mod == nullptr)
        return;
    mod->m_enabled = !mod->m_enabled;
    ShowEnabledState(m_selectedButton.Get(), *mod);
    ShowRestartNotice();
}

void DravonUIPanelModsManager::OnPriorityUp()
{
    DravonModEntry* mod = ListedSelection();
    if (mod == nullptr)
        return;
    // The mods manager's "down" is towards the last index, the highest
    // priority.
    FillModList(GetDravonModsManager().MoveModDown(mod->m_key));
    ShowRestartNotice();
}

void DravonUIPanelModsManager::OnPriorityDown()
{
    DravonModEntry* mod = ListedSelection();
    if (mod == nullptr)
        return;
    FillModList(GetDravonModsManager().MoveModUp(mod->m_key));
    ShowRestartNotice();
}

void DravonUIPanelModsManager::OnDelete()
{
    if (ListedSelection() == nullptr)
        return;
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = NameString(kConfirmDeleteKey);
    params.CompletionTarget = this;
    params.CompletionCallback = &OnDeleteQuestionClosed;
    // The list stays shown under the question.
    OpenPanel(kMessageBoxPanel, &params);
}

void DravonUIPanelModsManager::OnDeleteQuestionClosed(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (auto* panel = dynamic_cast<DravonUIPanelModsManager*>(target))
        panel->OnDeleteAnswer(result != nullptr ? result->Result : 0);
}

void DravonUIPanelModsManager::OnDeleteAnswer(i64 answer)
{
    DravonModEntry* mod = ListedSelection();
    if (answer != ModsManagerActions::kAnswerYes || mod == nullptr)
        return;
    m_selectedMod = nullptr;
    m_selectedButton = nullptr;
    GetDravonModsManager().RemoveMod(mod);
    FillModList(0);
    ShowRestartNotice();
}

void DravonUIPanelModsManager::OnUpload()
{
    DravonModEntry* mod = ListedSelection();
    // A workshop mod is the workshop's already; without the workshop no
    // answer to a publish would ever come.
    if (mod == nullptr || mod->m_fromWorkshop || !m_workshopAvailable)
        return;
    DravonUIPanelCustomContentWorkshopParams params;
    params.m_messageKey = NameString(kUploadMessageKey);
    params.m_contentKinds.Add(NameString(ModsManagerActions::kModContentKind));
    params.m_title = ModsManagerActions::WideOf(mod->m_title.c_str());
    params.m_description = ModsManagerActions::WideOf(mod->m_description.c_str());
    params.CompletionTarget = this;
    params.CompletionCallback = &OnUploadClosed;
    OpenPanel(kUploadPanel, &params);
}

void DravonUIPanelModsManager::PublishSelectedMod(i32 itemIndex, u32 visibility)
{
    DravonModEntry* mod = ListedSelection();
    if (mod == nullptr || m_contentManager == nullptr || !m_workshopAvailable ||
        GetCurrentCustomContentManager() != m_contentManager)
        return;
    DravonCustomContentMod content;
    content.m_mod = *mod;
    // The stored title and description go out, whatever the dialog's
    // inputs held: the dialog only chooses the item and the visibility.
    const NameString title = mod->m_title;
    const NameString description = mod->m_description;
    m_contentManager->UploadWorkshopMod(title.c_str(), description.c_str(), content,
                                        static_cast<i32>(visibility), itemIndex);
    m_publishPending = true;
}

void DravonUIPanelModsManager::OnUploadClosed(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (auto* panel = dynamic_cast<DravonUIPanelModsManager*>(target))
        panel->OnUploadDialogDone(result != nullptr ? result->Result : 0);
}

void DravonUIPanelModsManager::OnUploadDialogDone(i64 result)
{
    // 0 while the dialog asks something over itself and after its Back.
    const auto* upload = reinterpret_cast<const DravonWorkshopUploadResult*>(static_cast<uintptr_t>(result));
    if (upload == nullptr)
        return;
    PublishSelectedMod(upload->ItemIndex, upload->Visibility);
}

void DravonUIPanelModsManager::OnWorkshopEvent(const WorkshopEvent& event)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "DravonUIPanelModsManager::OnWorkshopEvent(Event: %d)",
                              static_cast<i32>(event.Type));
    DravonUIPanelController* active = nullptr;
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
        active = screen->GetPanelController(screen->GetActivePanelName().c_str());
    if (active != this || event.Type > ModsManagerActions::kLastRefreshingEvent)
        return;
    ShowRestartNotice();
    FillModList(0);
}
