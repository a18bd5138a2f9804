#include "rendercore/shaders/ShaderObject.h"

#include "core/memory/Memory.h"
#include "rendercore/device/BufferCreationJobs.h"
#include "rendercore/device/ResourceReleaseJobs.h"
#include "rendercore/states/DeviceShader.h"
#include "rendercore/states/DeviceShaderOwner.h"

#include <cstdint>

namespace
{
// Render thread, through the deletion job.
void DeleteDeviceShader(u64 handle)
{
    delete reinterpret_cast<DeviceShader*>(static_cast<uintptr_t>(handle));
}
} // namespace

ShaderObject::ShaderObject(void* owner, DeviceShaderOwner* references)
    : m_owner(owner), m_references(references)
{
}

ShaderObject::~ShaderObject()
{
    // Normally gone already (RenderThreadHook); an object deleted directly
    // still frees its shader.
    delete m_deviceShader.exchange(nullptr);
}

void ShaderObject::RenderThreadHook()
{
    delete m_deviceShader.exchange(nullptr);
    delete this;
}

void ShaderObject::AddResourceRef()
{
    if (m_references != nullptr)
        m_references->AddResourceRef();
}

void ShaderObject::ReleaseResourceRef()
{
    if (m_references != nullptr)
        m_references->ReleaseResourceRef();
}

bool ShaderObject::CreateDeviceShader(u8*& code, u32 size, bool vertexStage, u8** keptCode)
{
    u8* taken = code;
    code = nullptr;
    m_compileLog.clear();

    // The new shader is made first: when it does not compile, the previous
    // one stays in use.
    DeviceShader* made = nullptr;
    {
        VornexRendererShaderCreationJob creation(false, nullptr, taken, size, vertexStage, true);
        creation.Post(true);
        made = creation.TakeShader();
        m_compileLog = creation.GetCompileLog();
        u8* kept = creation.TakeKeptCode();
        if (made != nullptr && keptCode != nullptr)
            *keptCode = kept;
        else
            MemFree(kept);
    }
    if (made == nullptr)
        return false;

    // Readers on the render thread see either shader whole; the previous one
    // is released on the render thread after the swap, so no job that reads
    // the object afterwards can meet it.
    DeviceShader* previous = m_deviceShader.exchange(made, std::memory_order_acq_rel);
    if (previous != nullptr)
    {
        VornexRendererShaderDeletionJob deletion(
            &DeleteDeviceShader, static_cast<u64>(reinterpret_cast<uintptr_t>(previous)), false, true, false);
        deletion.Post(true);
    }
    return true;
}

VertexShaderObject::VertexShaderObject(void* owner, DeviceShaderOwner* references)
    : ShaderObject(owner, references)
{
}

VertexShaderObject::~VertexShaderObject()
{
    MemFree(m_keptCode);
}

bool VertexShaderObject::Create(u8*& code, u32 size)
{
    u8* kept = nullptr;
    if (!CreateDeviceShader(code, size, true, &kept))
        return false;
    // The kept code is that of the shader in use.
    MemFree(m_keptCode);
    m_keptCode = kept;
    m_keptCodeSize = kept != nullptr ? size : 0;
    return true;
}

PixelShaderObject::PixelShaderObject(void* owner, DeviceShaderOwner* references)
    : ShaderObject(owner, references)
{
}

bool PixelShaderObject::Create(u8*& code, u32 size)
{
    return CreateDeviceShader(code, size, false, nullptr);
}
