// The radio's lamp: off away from every channel, blinking in a channel's
// fading band, steady where it comes in clear.
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/panels/DravonUIPanelRadio.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"

void DravonUIPanelRadio::RefreshLamp()
{
    SetLamp(GetDravonGlobalState().GetRadioSignal(m_dial));
}

void DravonUIPanelRadio::SetLamp(u32 state)
{
    if (state == m_lampState || state > kLampOn)
        return;
    m_lampState = state;
    UIElement* lamp = m_lamp.Get();
    if (lamp == nullptr)
        return;
    switch (state)
    {
    case kLampOff:
        lamp->ApplyRecipePreset(kLampOffPreset, true, 0.0f, 0, 0, true, true);
        break;
    case kLampOn:
        lamp->ApplyRecipePreset(kLampOnPreset, true, 0.0f, 0, 0, true, true);
        break;
    default:
        // Off and on again, over and over on the hardware clock (the game's
        // clocks stand still while the set is open).
        lamp->ApplyRecipePreset(kLampOffPreset, true, kBlinkSeconds,
                                UIACTIONFLAG_REPEAT | UIACTIONFLAG_SYSTEMTIME, 0, false, false);
        lamp->ApplyRecipePreset(kLampOnPreset, true, kBlinkSeconds,
                                UIACTIONFLAG_REPEAT | UIACTIONFLAG_SYSTEMTIME, 0, false, false);
        break;
    }
}
