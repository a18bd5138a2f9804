#pragma once
#include "rendercore/device/VornexRendererResourceCreationJob.h"
#include "rendercore/states/VertexDeclarationDesc.h"

#include <string>

class DeviceIndexBuffer;
class DeviceShader;
class DeviceVertexBuffer;
class RenderingPipelineStateBase;
class VertexDeclarationBase;
struct PipelineStateKey;

// Usage bits and pools of buffer jobs, in the device's numbers. A dynamic
// buffer is refilled often; managed buffers survive a device reset.
inline constexpr u32 kBufferUsageWriteOnly = 0x8;
inline constexpr u32 kBufferUsageDynamic = 0x200;
inline constexpr u32 kBufferPoolDefault = 0;
inline constexpr u32 kBufferPoolManaged = 1;

// Creates a vertex buffer of `size` bytes from the data, or with a given
// buffer refills it with the data. A buffer that cannot be created or
// locked is tried again; a job given up leaves a creation's result null.
class VornexRendererVertexBufferCreationJob : public VornexRendererResourceCreationJob
{
public:
    VornexRendererVertexBufferCreationJob(bool taskStreamJob, u32 size, u32 usage, u32 vertexFormat, u32 pool,
                                          void* data, u32 length, bool takeOwnership,
                                          DeviceVertexBuffer* buffer, bool deleteWhenDone);
    ~VornexRendererVertexBufferCreationJob() override;

    DeviceVertexBuffer* GetBuffer() const { return m_buffer; }

protected:
    bool _DoJob() override;

private:
    u32 m_size;
    u32 m_usage;
    u32 m_vertexFormat;
    u32 m_pool;
    DeviceVertexBuffer* m_buffer;
};

// Creates an index buffer from the data: always 16-bit indices in a buffer
// that survives resets, whatever the format and pool asked for.
class VornexRendererIndexBufferCreationJob : public VornexRendererResourceCreationJob
{
public:
    VornexRendererIndexBufferCreationJob(bool taskStreamJob, u32 size, u32 usage, u32 indexFormat, u32 pool,
                                         void* data, u32 length, bool takeOwnership);
    ~VornexRendererIndexBufferCreationJob() override;

    DeviceIndexBuffer* GetBuffer() const { return m_buffer; }

protected:
    bool _DoJob() override;

private:
    u32 m_size;
    u32 m_usage;
    u32 m_indexFormat;
    u32 m_pool;
    DeviceIndexBuffer* m_buffer = nullptr;
};

// Finds or creates the shared vertex declaration of a description (the
// result carries one reference for the poster).
class VornexRendererNewVertexDeclarationCreationJob : public VornexRendererResourceCreationJob
{
public:
    VornexRendererNewVertexDeclarationCreationJob(bool taskStreamJob,
                                                  const VertexDeclarationDesc& description);
    ~VornexRendererNewVertexDeclarationCreationJob() override;

    VertexDeclarationBase* GetDeclaration() const { return m_declaration; }

protected:
    bool _DoJob() override;

private:
    VertexDeclarationDesc* m_description;
    VertexDeclarationBase* m_declaration = nullptr;
};

// Compiles one shader stage from its code into a device shader (null when it
// does not compile or there is no device; the compiler's messages are then
// in the compile log). The poster takes the shader after waiting; one left in
// the job is deleted with it.
//
// When the device keeps shader bytecode, a vertex shader's code stays with
// the job after the run for the poster to take back (TakeKeptCode).
class VornexRendererShaderCreationJob : public VornexRendererResourceCreationJob
{
public:
    static constexpr u32 kMaxNameLength = 255;

    VornexRendererShaderCreationJob(bool taskStreamJob, const char* name, void* code, u32 length,
                                    bool vertexShader, bool takeOwnership);
    ~VornexRendererShaderCreationJob() override;

    // After waiting: the shader made, now the caller's.
    DeviceShader* TakeShader();
    const std::string& GetCompileLog() const { return m_compileLog; }
    // After waiting: the code buffer (MemAlloc'd, now the caller's) when the
    // device keeps the bytecode of vertex shaders, else null.
    u8* TakeKeptCode();
    const char* GetName() const { return m_name; }

protected:
    bool _DoJob() override;

private:
    char m_name[kMaxNameLength + 1] = {};
    bool m_vertexShader;
    bool m_keepCode = false;
    DeviceShader* m_shader = nullptr;
    std::string m_compileLog;
};

// Finds or creates a pipeline state. Filled in place by the poster, which
// may change the key and post the job again after waiting.
class VornexRendererPipelineStateCreationJob : public VornexRendererResourceAccessJob
{
public:
    static constexpr u32 kCost = 50;

    VornexRendererPipelineStateCreationJob(const char* name, const PipelineStateKey* key,
                                           const VertexDeclarationDesc* declaration);
    ~VornexRendererPipelineStateCreationJob() override;

    u32 GetCost() const override { return kCost; }
    // One reference for the poster; null without a device.
    RenderingPipelineStateBase* GetPipelineState() const { return m_state; }
    void SetKey(const PipelineStateKey* key) { m_key = key; }

protected:
    bool _DoJob() override;

private:
    RenderingPipelineStateBase* m_state = nullptr;
    std::string m_name;
    const PipelineStateKey* m_key;
    const VertexDeclarationDesc* m_declaration;
};
