#pragma once
#include "platform/Types.h"
#include "rendercore/device/VornexRendererObject.h"

#include <atomic>
#include <string>

class DeviceShader;
class DeviceShaderOwner;

// The render side of one shader resource: the device shader of one stage,
// made on the render thread from the code the resource loads.
//
// The object lives as long as its resource and keeps its identity across
// reloads: pipeline states and the device's shader binding name the object
// and read its current device shader whenever they bind it, so a reloaded
// shader is drawn with by every state made before the reload.
//
// The owner (the shader resource) is opaque here and not owned. `references`,
// when given, is what pipeline states keep loaded while they name the object
// (normally the same resource, through the callback interface it implements).
//
// Create runs on the thread that loads the resource and returns once the
// render thread has made the new device shader and released the previous
// one. No thread may call it while it keeps the render thread from working
// off its jobs (a thread that writes render tasks hands over its open block
// while it waits, so it may). The device shader is read on the render thread
// only. The object is retired through Destroy (never deleted directly): its
// render-thread hook deletes the device shader, then the object.
class ShaderObject : public VornexRendererObject
{
public:
    ShaderObject(void* owner, DeviceShaderOwner* references);
    ~ShaderObject() override;

    virtual bool IsVertexShader() const = 0;
    virtual bool IsPixelShader() const = 0;
    // Takes the code (from MemAlloc; the caller's pointer is cleared) and
    // makes a device shader from it. When it compiles, it replaces the
    // previous shader, which is then released. When it does not, the
    // previous shader (if any) stays in use, the result is false and
    // GetCompileLog holds the compiler's messages for the caller to report.
    virtual bool Create(u8*& code, u32 size) = 0;

    bool HasDeviceShader() const { return GetDeviceShader() != nullptr; }
    // Render thread (or the loading thread after Create). The shader read
    // stays valid until the render thread runs its next job.
    DeviceShader* GetDeviceShader() const { return m_deviceShader.load(std::memory_order_acquire); }
    void* GetOwner() const { return m_owner; }
    // The compiler's messages of the last Create (empty when it compiled
    // cleanly or nothing compiled at all, as without a device).
    const std::string& GetCompileLog() const { return m_compileLog; }

    // Render thread: a pipeline state naming this object is made / deleted;
    // passed on to `references` (nothing without it).
    void AddResourceRef();
    void ReleaseResourceRef();

    // Render thread: releases the device shader, then deletes the object.
    void RenderThreadHook() override;

protected:
    // The work of Create for either stage; `keptCode` (vertex objects)
    // receives the code when the device keeps shader bytecode and the code
    // compiled.
    bool CreateDeviceShader(u8*& code, u32 size, bool vertexStage, u8** keptCode);

private:
    void* m_owner;
    DeviceShaderOwner* m_references;
    // Swapped to the new shader before the previous one is handed to its
    // deletion job, so that render-side readers never see a released shader.
    std::atomic<DeviceShader*> m_deviceShader{nullptr};
    std::string m_compileLog;
};

class VertexShaderObject final : public ShaderObject
{
public:
    explicit VertexShaderObject(void* owner, DeviceShaderOwner* references = nullptr);
    ~VertexShaderObject() override;

    bool IsVertexShader() const override { return true; }
    bool IsPixelShader() const override { return false; }
    bool Create(u8*& code, u32 size) override;

    // The code of the shader in use, kept only when the device keeps shader
    // bytecode; otherwise null and 0.
    const u8* GetKeptCode() const { return m_keptCode; }
    u32 GetKeptCodeSize() const { return m_keptCodeSize; }

private:
    u8* m_keptCode = nullptr;
    u32 m_keptCodeSize = 0;
};

class PixelShaderObject final : public ShaderObject
{
public:
    explicit PixelShaderObject(void* owner, DeviceShaderOwner* references = nullptr);

    bool IsVertexShader() const override { return false; }
    bool IsPixelShader() const override { return true; }
    bool Create(u8*& code, u32 size) override;
};
