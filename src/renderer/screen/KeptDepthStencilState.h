#pragma once
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/states/DepthStencilState.h"

// Holds the device's current depth-stencil state across render phases that
// select the default one (the screen-region blur, the blur composition), so
// that a stencil clip the UI pushed still shapes what is drawn after them.
// Render thread; Restore puts the held state back (the destructor only lets
// go of it).
class KeptDepthStencilState
{
public:
    explicit KeptDepthStencilState(RenderingDeviceDirectXPC& device)
        : m_device(device), m_state(device.GetCurrentDepthStencilState())
    {
        // The phases drop the device's own reference.
        if (m_state != nullptr)
            m_state->AddRef();
    }
    ~KeptDepthStencilState()
    {
        if (m_state != nullptr)
            m_state->Release();
    }
    KeptDepthStencilState(const KeptDepthStencilState&) = delete;
    KeptDepthStencilState& operator=(const KeptDepthStencilState&) = delete;

    void Restore()
    {
        if (m_state == nullptr)
            return;
        m_device.SetDepthStencilState(m_state);
        m_state->Release();
        m_state = nullptr;
    }

private:
    RenderingDeviceDirectXPC& m_device;
    DepthStencilStateBase* m_state;
};
