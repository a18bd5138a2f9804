#include "game/flow/DravonGameDelegate.h"

#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/story/DravonSoundGroupPlayer.h"
#include "online/EnvironmentLight.h"

void DravonGameDelegate::OnTick()
{
    UpdateInputMode();

    // A state's OnEnter or OnStart may request yet another state: switch
    // until the current state is the one last requested.
    i32 switches = 0;
    while (m_pendingState != nullptr && m_pendingState != m_currentState)
    {
        if (switches++ == kMaxStateSwitchesPerApply)
        {
            LogUnsettledStateSwitch(m_currentState);
            break;
        }
        if (m_currentState != nullptr)
        {
            m_currentState->OnStop();
        }
        SetCurrentState(m_pendingState);
        m_currentState->OnStart();
    }
    m_pendingState = nullptr;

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
