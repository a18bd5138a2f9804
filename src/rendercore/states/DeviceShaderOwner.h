#pragma once

// What owns a shader object (its shader resource, which lives above the
// device's library and implements this; see ShaderObject.h). Pipeline states
// keep the owner loaded while they name its object: one AddResourceRef when
// a state is made, one ReleaseResourceRef when it is deleted, both on the
// render thread, so the implementation must count atomically.
class DeviceShaderOwner
{
public:
    virtual void AddResourceRef() = 0;
    virtual void ReleaseResourceRef() = 0;

protected:
    ~DeviceShaderOwner() = default;
};
