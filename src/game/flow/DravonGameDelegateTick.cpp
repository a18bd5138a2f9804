#include "game/flow/DravonGameDelegate.h"

#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "online/EnvironmentLight.h"

void DravonGameDelegate::OnTick()
{
    UpdateInputMode();

    // A requested state is entered and started within the tick.
    SwitchToPendingState(true);

    LuaGameDelegate::OnTick();
    m_focusData.Update();
    if (m_currentState != nullptr)
    {
        m_currentState->Update();
    }
    UpdateLighting();
    GetDravonGameCamera().Update();
    if (m_currentState != nullptr)
    {
        m_currentState->ProcessInput();
    }
    GetDravonSoundGroupPlayer().Update();
    UpdateOutlineColours();
    EnvironmentLight::Get().SetEnvLight(m_lightingColor);
}

void DravonGameDelegate::OnPauseTick()
{
    LuaGameDelegate::OnPauseTick();
    UpdateInputMode();
}
