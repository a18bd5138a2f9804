#pragma once
#include "rendercore/device/RDRefCountedObject.h"
#include "rendercore/states/DepthStencilKey.h"

// An immutable depth-stencil state shared out of the device's cache.
class DepthStencilStateBase : public RDRefCountedObject
{
public:
    explicit DepthStencilStateBase(const DepthStencilKey& key) : m_key(key) {}

    const DepthStencilKey& GetKey() const { return m_key; }

private:
    DepthStencilKey m_key;
};

// The values the device writes, derived once from the key (d3d:: numbers).
// Depth is on when the key has a depth function or depth writes: a key of
// function 0 (always) with writes therefore tests with "always" and writes,
// and function 0 without writes turns depth off, writes included. Stencil is
// on when the key has a stencil function or any stencil operation.
class DepthStencilStateDirectXBase : public DepthStencilStateBase
{
public:
    explicit DepthStencilStateDirectXBase(const DepthStencilKey& key);

    u32 GetDepthFunction() const { return m_depthFunction; }
    bool IsDepthEnabled() const { return m_depthEnable; }
    bool WritesDepth() const { return GetKey().depthWrite != 0; }
    bool IsStencilEnabled() const { return m_stencilEnable; }
    u32 GetStencilFunction() const { return m_stencilFunction; }
    u32 GetStencilFailOperation() const { return m_stencilFail; }
    u32 GetStencilDepthFailOperation() const { return m_stencilDepthFail; }
    u32 GetStencilPassOperation() const { return m_stencilPass; }

private:
    u32 m_depthFunction;
    bool m_depthEnable;
    bool m_stencilEnable;
    u32 m_stencilFunction;
    u32 m_stencilFail;
    u32 m_stencilDepthFail;
    u32 m_stencilPass;
};
