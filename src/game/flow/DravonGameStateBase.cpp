#include "game/flow/DravonGameStateBase.h"

#include "resources/templates/TemplateManager.h"
#include "game/ui/input/DravonInputController.h"

#include <new>
#include <utility>

DravonGameStateBase::DravonGameStateBase(const char* name) : m_name(name) {}

DravonGameStateBase::~DravonGameStateBase()
{
    DravonGameStateBase::OnExit();
    m_inputController.reset();
}

DravonUIScreenWithPanels* DravonGameStateBase::GetPanelScreen() const
{
    return nullptr;
}

void DravonGameStateBase::OnEnter()
{
    m_panelScreen.Release();
}

void DravonGameStateBase::OnExit()
{
    m_panelScreen.Release();
}

void DravonGameStateBase::Update()
{
    if (m_inputController)
        m_inputController->UpdateInput();
}

bool DravonGameStateBase::ProcessKeyPressEvent(u32 keyCode)
{
    (void)keyCode;
    return false;
}

bool DravonGameStateBase::ProcessKeyCharEvent(u32 characterCode)
{
    (void)characterCode;
    return false;
}

void DravonGameStateBase::ProcessInput()
{
    if (m_inputController)
        m_inputController->ProcessPointer();
}

void DravonGameStateBase::OnInputModeChanged(u32 inputMode)
{
    (void)inputMode;
    if (m_inputController)
        m_inputController->ResetInputMode();
    else
        CreatePlainInputController();
}

void DravonGameStateBase::ReportResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    // An unknown template is not an error here: the report goes on.
    GetTemplateManager().RequestTemplate(kMessageBoxTemplate);
}

void DravonGameStateBase::SetInputController(std::unique_ptr<DravonInputController> controller)
{
    m_inputController = std::move(controller);
}

void DravonGameStateBase::CreatePlainInputController()
{
    m_inputController.reset(new (std::nothrow) DravonInputController());
    if (m_inputController)
        m_inputController->Init();
}
