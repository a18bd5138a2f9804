#include "game/flow/DravonGameStateEnding.h"

#include "app/game/Game.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/menus/DravonUIPanelTheEnd.h"
// ---- End log ----
#include "game/ui/menus/DravonUIPanelEndLog.h"
// ---- End of end log ----
// ---- End heritage log ----
#include "game/ui/menus/DravonUIPanelEndHeritageLog.h"
// ---- End of end heritage log ----
// ---- Message boxes ----
#include "game/ui/panels/DravonUIMessageBox.h"
// ---- End of message boxes ----
#include "game/ui/panels/DravonUIPanelController.h"
#include "resources/templates/TemplateManager.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include <new>

// A row without a kind gets the base controller.
const DravonEndingPanelRow DravonGameStateEnding::kPanelRows[kPanelRowCount] = {
    {kTheEndPanel, kEndingRecipe, "THE_END", &CreateDravonUIPanel<DravonUIPanelTheEnd>},
    {"EndLog", kEndingRecipe, "END_LOG", &CreateDravonUIPanel<DravonUIPanelEndLog>},
    {"HeritageLog", kEndingRecipe, "HERITAGE", &CreateDravonUIPanel<DravonUIPanelEndHeritageLog>},
    {"MessageBox", "UI/MessageBox", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
};

DravonGameStateEnding::~DravonGameStateEnding()
{
    DravonGameStateEnding::OnExit();
}

void DravonGameStateEnding::OnEnter()
{
    DravonGameStateBase::OnEnter();
    m_blackBackground = nullptr;
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
    {
        if (UIElement* black =
                UIElement::CreateFromRecipe(kEndingRecipe, kBlackBackgroundRoot, &GetUIProperties()))
        {
            screen->AddChild(black);
            m_blackBackground = black;
        }
        for (const DravonEndingPanelRow& row : kPanelRows)
        {
            // The screen owns the controller from here on.
            screen->RegisterPanel(CreateDravonUIPanelOrBase(row.create), row.panelName, row.recipeName,
                                  row.rootName);
        }
    }
    CreatePlainInputController();
}

void DravonGameStateEnding::OnExit()
{
    m_blackBackground = nullptr;
    DravonGameStateBase::OnExit();
    SetInputController(nullptr);
}

void DravonGameStateEnding::OnStart()
{
    GetGame().SetActiveUIScreen(GetPanelScreen());
    GetDravonGameDelegate().OpenUIPanel(kTheEndPanel, nullptr, true);
    if (DravonInputController* controller = GetInputController())
        controller->ResetInputMode();
}

void DravonGameStateEnding::OnStop()
{
    GetGame().SetActiveUIScreen(nullptr);
}

void DravonGameStateEnding::ReportResources(const char* packageName, DistributionFileList* resources)
{
    DravonGameStateBase::ReportResources(packageName, resources);
    GetTemplateManager().RequestTemplate(kEndingRecipe);
}
