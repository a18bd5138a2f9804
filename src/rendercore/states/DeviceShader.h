#pragma once
#include "platform/Types.h"

// A compiled shader of one stage as the device binds it: the GL shader
// object, which this object owns, and an identity that no later shader
// reuses (the device's program cache is keyed by it, since GL reuses the
// names of deleted shaders, and a reloaded shader is a new device shader).
//
// Held by a shader object (ShaderObject.h), which pipeline states and the
// device's shader binding name instead: a device shader is replaced on every
// reload. Created and destroyed on the render thread with the device's
// context current.
class DeviceShader
{
public:
    enum Stage : u8
    {
        kVertexStage = 0,
        kPixelStage = 1,
    };

    // Takes ownership of `glShader` (0: none, as after a failed compile).
    DeviceShader(Stage stage, u32 glShader);
    ~DeviceShader();
    DeviceShader(const DeviceShader&) = delete;
    DeviceShader& operator=(const DeviceShader&) = delete;

    Stage GetStage() const { return m_stage; }
    u32 GetGlShader() const { return m_glShader; }
    u64 GetIdentity() const { return m_identity; }

private:
    Stage m_stage;
    u32 m_glShader;
    u64 m_identity;
};
