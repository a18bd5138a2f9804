/*
 * Looks a radio panel up by name on the game overlay screen and sets its dial, printing the
 * outcome to the console either way.
 */
#include "game/ui/panels/DravonRadioPanelFrequency.h"

#include "core/log/GameConsole.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelRadio.h"

bool SetRadioPanelFrequency(const char* panelName, float frequency)
{
    DravonUIScreenWithPanels* screen = GetDravonGameDelegate().GetGameOverlayScreen();
    // A missing screen, a null name, a failed lookup and a panel of another class all end as null,
    // so one check covers them.
    auto* radio = screen != nullptr && panelName != nullptr
                      ? dynamic_cast<DravonUIPanelRadio*>(screen->GetPanelController(panelName))
                      : nullptr;
    if (radio == nullptr)
    {
        GameConsole::PrintMessage(0, 0, "SetRadioPanelFrequency: no radio panel %s",
                                  panelName != nullptr ? panelName : "(null)");
        return false;
    }
    radio->SetRadioFrequency(frequency);
    GameConsole::PrintMessage(0, 0, "SetRadioPanelFrequency: %s tuned to %.3f", panelName, frequency);
    return true;
}
