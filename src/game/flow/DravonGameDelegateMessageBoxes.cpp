// The delegate's message boxes, info boxes and the windows that open through
// them: each fills its parameters, opens its panel by name on the current
// state's panel screen and drops the parameters once the panel has opened
// (a panel copies what it keeps).
#include "game/flow/DravonGameDelegate.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"

namespace
{
// The texts an item's info box shows: its story text and picture, and for
// the heritage box its heritage id and title, with the replacements and
// the text variants its story text was last set with.
void MessageBoxFillFromItem(DravonUIMessageBoxParams& params, const DravonItemEntity& item, bool allFourTexts)
{
    params.m_mainText = item.GetStoryString();
    params.m_secondText = item.GetStoryImage();
    if (allFourTexts)
    {
        params.m_thirdText = item.GetStoryHeritageId();
        params.m_fourthText = item.GetStoryHeritageTitle();
    }
    params.m_textReplacements = item.GetStoryTextReplacements();
    params.m_textVariantFirst = item.GetStoryTextVariantFirst();
    params.m_textVariantSecond = item.GetStoryTextVariantSecond();
    params.m_firstButtonText = NameString(DravonGameDelegate::kInfoBoxButtonText);
}
} // namespace

void DravonGameDelegate::ShowSimpleMessageBox(const char* text, const char* buttonText)
{
    DravonUIScreenWithPanels* screen = GetGameOverlayScreen();
    if (screen == nullptr)
        return;
    DravonUIMessageBoxParams params;
    params.m_mainText = NameString(text);
    params.m_firstButtonText = NameString(buttonText);
    screen->OpenPanel(kMessageBoxPanel, &params);
}

void DravonGameDelegate::ShowInfoBox(const char* textKey)
{
    DravonUIScreenWithPanels* screen = GetGameOverlayScreen();
    if (screen == nullptr)
        return;
    DravonUIMessageBoxParams params;
    params.m_mainText = NameString(textKey);
    params.m_firstButtonText = NameString(kInfoBoxButtonText);
    screen->OpenPanel(kInfoBoxPanel, &params);
}

void DravonGameDelegate::ShowInfoBox(DravonItemEntity* item)
{
    DravonUIScreenWithPanels* screen = GetGameOverlayScreen();
    if (screen == nullptr || item == nullptr)
        return;
    DravonUIMessageBoxParams params;
    MessageBoxFillFromItem(params, *item, false);
    screen->OpenPanel(kInfoBoxPanel, &params);
}

void DravonGameDelegate::ShowHeritageInfoBox(DravonItemEntity* item, bool takable)
{
    DravonUIScreenWithPanels* screen = GetGameOverlayScreen();
    if (screen == nullptr || item == nullptr)
        return;
    DravonUIMessageBoxParams params;
    MessageBoxFillFromItem(params, *item, true);
    params.m_heritageTakable = takable;
    screen->OpenPanel(kHeritageInfoBoxPanel, &params);
}

void DravonGameDelegate::OnNPCSpeechWindowAction(i32 action, DravonGameEntity* user,
                                                 DravonGameEntity* speaker)
{
    DravonUIScreenWithPanels* screen = GetGameOverlayScreen();
    if (screen == nullptr)
        return;
    DravonUIPanelNPCSpeechWindowParams params;
    params.m_questId = action;
    params.m_user = user;
    params.m_npc = speaker;
    if (speaker != nullptr)
        speaker->SendGameEvent(DRAVON_EVENT_GETNPC_SPEECHWINDOW_INFO, &params, false);
    screen->OpenPanelEx(kNPCSpeechWindowPanel, &params, true);
}

void DravonGameDelegate::StartDilemmaUI()
{
    GetDravonDilemmasConfig().StartDilemma(false);
}
