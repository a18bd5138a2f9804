/*
 * Runs the device calls that create buffers, vertex declarations, shaders and pipeline states as
 * jobs, so that a poster on another thread can have them made. Each job keeps its inputs in
 * members, _DoJob fetches the current device and stores the result in a member, and the poster
 * reads that result after waiting. The return value matters: false reports a run that should be
 * tried again, which only the vertex buffer job does, while the others return true even when they
 * produced nothing, so their posters must check for null.
 */
#include "rendercore/device/BufferCreationJobs.h"

#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/DeviceShader.h"

#include <cstring>
#include <new>

// ---- Vertex buffers ---------------------------------------------------------------

VornexRendererVertexBufferCreationJob::VornexRendererVertexBufferCreationJob(
    bool taskStreamJob, u32 size, u32 usage, u32 vertexFormat, u32 pool, void* data, u32 length,
    bool takeOwnership, DeviceVertexBuffer* buffer, bool deleteWhenDone)
    : VornexRendererResourceCreationJob(taskStreamJob, data, length, takeOwnership, deleteWhenDone),
      m_size(size), m_usage(usage), m_vertexFormat(vertexFormat), m_pool(pool), m_buffer(buffer)
{
}

VornexRendererVertexBufferCreationJob::~VornexRendererVertexBufferCreationJob()
{
    // The wait keeps the job's members alive while the render thread may still be in _DoJob. A job
    // flagged to be deleted when done is destroyed without waiting.
    if (!IsDeleteWhenDone())
        Wait();
}

bool VornexRendererVertexBufferCreationJob::_DoJob()
{
    RenderingDeviceDirectXBase* device = RenderJobDevice::GetDevice();
    if (device == nullptr)
        return false;
    // A buffer given to the constructor selects the refill path. After a failed creation the
    // pointer is still null, so the next try creates again.
    if (m_buffer != nullptr)
    {
        // An update: never more than the buffer or the data holds.
        const u32 bytes = m_dataLength < m_buffer->GetLength() ? m_dataLength : m_buffer->GetLength();
        // With nothing to copy the update succeeds without locking the buffer.
        if (bytes == 0)
            return true;
        void* mapped = device->LockBuffer(m_buffer, 0, 0, 0);
        if (mapped == nullptr)
            return false;
        std::memcpy(mapped, m_data, bytes);
        device->UnlockBuffer(m_buffer);
        return true;
    }
    // Data shorter than the buffer leaves the rest undefined, never read
    // past the data.
    const bool dataFits = m_data != nullptr && m_dataLength >= m_size;
    m_buffer = device->CreateVertexBuffer(dataFits ? m_data : nullptr, m_size,
                                          (m_usage & kBufferUsageDynamic) != 0, m_pool == kBufferPoolManaged);
    if (m_buffer == nullptr)
        return false;
    // Only data shorter than the buffer gets here, so copying all of it cannot overrun: 256 bytes
    // for a 1024-byte buffer fill the first quarter.
    if (!dataFits && m_data != nullptr)
    {
        if (void* mapped = device->LockBuffer(m_buffer, 0, 0, 0))
        {
            std::memcpy(mapped, m_data, m_dataLength);
            device->UnlockBuffer(m_buffer);
        }
    }
    return true;
}

// ---- Index buffers ----------------------------------------------------------------

VornexRendererIndexBufferCreationJob::VornexRendererIndexBufferCreationJob(bool taskStreamJob, u32 size,
                                                                           u32 usage, u32 indexFormat,
                                                                           u32 pool, void* data, u32 length,
                                                                           bool takeOwnership)
    : VornexRendererResourceCreationJob(taskStreamJob, data, length, takeOwnership, false), m_size(size),
      m_usage(usage), m_indexFormat(indexFormat), m_pool(pool)
{
}

VornexRendererIndexBufferCreationJob::~VornexRendererIndexBufferCreationJob()
{
    Wait();
}

bool VornexRendererIndexBufferCreationJob::_DoJob()
{
    RenderingDeviceDirectXBase* device = RenderJobDevice::GetDevice();
    // The buffer is sized by the data length, not by the requested size. Empty data creates
    // nothing and leaves the result null.
    if (device != nullptr && m_dataLength != 0)
        m_buffer =
            device->CreateIndexBuffer(m_data, m_dataLength, (m_usage & kBufferUsageDynamic) != 0, true);
    return true;
}

// ---- Declarations, shaders, pipeline states -----------------------------------------

VornexRendererNewVertexDeclarationCreationJob::VornexRendererNewVertexDeclarationCreationJob(
    bool taskStreamJob, const VertexDeclarationDesc& description)
    : VornexRendererResourceCreationJob(taskStreamJob, nullptr, 0, false, false),
      m_description(new (std::nothrow) VertexDeclarationDesc(description))
{
}

VornexRendererNewVertexDeclarationCreationJob::~VornexRendererNewVertexDeclarationCreationJob()
{
    // The wait must come first, because a run in progress still reads the description.
    Wait();
    delete m_description;
}

bool VornexRendererNewVertexDeclarationCreationJob::_DoJob()
{
    RenderingDeviceDirectXBase* device = RenderJobDevice::GetDevice();
    if (device != nullptr && m_description != nullptr)
        m_declaration = device->GetVertexDeclaration(*m_description);
    // The job's own copy is needed for one run only. With the pointer cleared, a second run skips
    // the lookup and keeps the declaration already found, and the destructor deletes nothing
    // twice.
    delete m_description;
    m_description = nullptr;
    return true;
}

VornexRendererShaderCreationJob::VornexRendererShaderCreationJob(bool taskStreamJob, const char* name,
                                                                 void* code, u32 length, bool vertexShader,
                                                                 bool takeOwnership)
    : VornexRendererResourceCreationJob(taskStreamJob, code, length, takeOwnership, false),
      m_vertexShader(vertexShader)
{
    if (name != nullptr)
    {
        // At most 255 characters are copied, and strncpy adds no terminator when the name fills
        // them all; the last byte of the array is kept for it, so longer names are cut.
        std::strncpy(m_name, name, kMaxNameLength);
        m_name[kMaxNameLength] = '\0';
    }
}

VornexRendererShaderCreationJob::~VornexRendererShaderCreationJob()
{
    Wait();
    // Deletes only a shader nobody took, since TakeShader clears the pointer. It must follow the
    // wait, as the run may still be storing the shader.
    delete m_shader;
}

DeviceShader* VornexRendererShaderCreationJob::TakeShader()
{
    DeviceShader* shader = m_shader;
    m_shader = nullptr;
    return shader;
}

u8* VornexRendererShaderCreationJob::TakeKeptCode()
{
    // Hands the code over once: the job forgets the buffer and its length, and a second call
    // returns null.
    if (!m_keepCode)
        return nullptr;
    u8* code = m_data;
    m_data = nullptr;
    m_dataLength = 0;
    m_keepCode = false;
    return code;
}

bool VornexRendererShaderCreationJob::_DoJob()
{
    RenderingDeviceDirectXBase* device = RenderJobDevice::GetDevice();
    // The log describes the latest run only, so messages of an earlier one are dropped even if
    // this run compiles nothing.
    m_compileLog.clear();
    if (device == nullptr || m_data == nullptr)
        return true;
    const char* code = reinterpret_cast<const char*>(m_data);
    const u32 glShader = m_vertexShader ? device->CreateVertexShader(code, m_dataLength, &m_compileLog)
                                        : device->CreatePixelShader(code, m_dataLength, &m_compileLog);
    // Set before the result is tested, so the code can be taken back even when the vertex shader
    // did not compile.
    m_keepCode = m_vertexShader && device->KeepsShaderBytecode();
    if (glShader == 0)
        return true;
    // A shader left from an earlier run and never taken is replaced here.
    delete m_shader;
    m_shader = new (std::nothrow)
        DeviceShader(m_vertexShader ? DeviceShader::kVertexStage : DeviceShader::kPixelStage, glShader);
    // Without a wrapper nothing would own the GL shader name, so it is deleted at once and the
    // poster sees null.
    if (m_shader == nullptr)
        glDeleteShader(glShader);
    return true;
}

VornexRendererPipelineStateCreationJob::VornexRendererPipelineStateCreationJob(
    const char* name, const PipelineStateKey* key, const VertexDeclarationDesc* declaration)
    : VornexRendererResourceAccessJob(false, true, false), m_name(name != nullptr ? name : ""), m_key(key),
      m_declaration(declaration)
{
}

VornexRendererPipelineStateCreationJob::~VornexRendererPipelineStateCreationJob()
{
    Wait();
}

bool VornexRendererPipelineStateCreationJob::_DoJob()
{
    RenderingDeviceDirectXBase* device = RenderJobDevice::GetDevice();
    // Cleared first so that a job posted again cannot show the state of its previous key.
    m_state = nullptr;
    // Key and declaration are held by pointer and read only now, so the poster must keep both
    // alive and unchanged until it has waited. The name was copied at construction.
    if (device != nullptr && m_key != nullptr && m_declaration != nullptr)
        m_state = device->GetPipelineState(*m_key, *m_declaration, m_name.c_str());
    return true;
}
