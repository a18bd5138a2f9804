// The sequence system's cinematic tools: the current state's cinematic-tool
// screen and the operations sequences run on it.
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"

namespace
{
// `screen` as a cinematic-tool screen; null for any other screen. The
// engine hands back the screen it was given, but it is only a UI screen to
// it.
DravonUIScreenCinematicsSequences* CinematicToolsScreen(UIScreen* screen)
{
    return dynamic_cast<DravonUIScreenCinematicsSequences*>(screen);
}
} // namespace

DravonUIScreenCinematicsSequences* DravonGameDelegate::GetCinematicsScreen()
{
    if (m_currentState == nullptr || !m_currentState->IsGameState())
        return nullptr;
    return m_currentState->GetCinematicsScreen();
}

void DravonGameDelegate::SetTextBoxForCinematicTool(UIScreen* screen, const char* tool, const unichar* text)
{
    if (DravonUIScreenCinematicsSequences* tools = CinematicToolsScreen(screen))
        tools->SetTextBoxForCinematicTool(tool, text);
}

void DravonGameDelegate::ApplyPresetToCinematicTool(UIScreen* screen, const char* tool, const char* preset,
                                                    float seconds)
{
    if (DravonUIScreenCinematicsSequences* tools = CinematicToolsScreen(screen))
        tools->ApplyPresetToCinematicTool(tool, preset, seconds);
}

void DravonGameDelegate::HideCinematicTools(UIScreen* screen, u32 flag)
{
    (void)flag;
    if (DravonUIScreenCinematicsSequences* tools = CinematicToolsScreen(screen))
        tools->HideCinematicTools();
}
