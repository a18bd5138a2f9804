#pragma once
#include "platform/Types.h"

// One file of shader constant registers (four floats each): a CPU copy that
// writes land in, and a uniform buffer holding it as a std140 array of vec4
// at a fixed binding point, which programs read as their register block.
// Writes mark the registers they touch; Upload sends the one span from the
// lowest to the highest touched register since the last upload with a
// single glBufferSubData, so a draw that changed a few registers uploads
// only those, and values stay in place across program switches. (Orphaning
// the buffer and sending the whole file instead measured the same on Mesa's
// software rasteriser: bench DeviceDrawBench, BM_RegisterUploadStrategy.)
//
// Render thread; Upload and Destroy need the device's context current.
class GlRegisterFile
{
public:
    GlRegisterFile(u32 registerCount, u32 binding);
    ~GlRegisterFile();
    GlRegisterFile(const GlRegisterFile&) = delete;
    GlRegisterFile& operator=(const GlRegisterFile&) = delete;

    // Copies `bytes` bytes to the registers from `startRegister` on (a
    // partial last register keeps its other floats). What would pass the
    // last register is dropped. Answers the registers written.
    u32 Write(u32 startRegister, const void* data, u32 bytes);
    // The four floats of a register (the CPU copy); `index` below the count.
    const float* GetRegister(u32 index) const { return m_values + index * 4; }
    u32 GetRegisterCount() const { return m_registerCount; }
    // Whether any register changed since the last upload.
    bool IsDirty() const { return m_dirtyEnd > m_dirtyBegin; }

    // Sends the changed span to the uniform buffer, making the buffer (bound
    // at the file's binding point, holding the whole file) at the first
    // upload.
    void Upload();
    // Deletes the uniform buffer; the next upload makes a new one and sends
    // the whole file.
    void Destroy();

private:
    void MarkDirty(u32 begin, u32 end);

    u32 m_registerCount;
    u32 m_binding;
    float* m_values = nullptr;
    u32 m_buffer = 0;
    u32 m_dirtyBegin = 0;
    u32 m_dirtyEnd = 0;
};
