#pragma once
#include "platform/Types.h"

struct GammaRamp;
class GlBackBuffer;

// The display's gamma ramp, applied where the finished picture is copied to
// the window: GL has no ramp of its own, so the copy draws the back buffer
// through a 256-entry table per channel instead of blitting it.
//
// The table is uploaded once per change of the ramp (and again after the
// GL objects were released and are made anew). While the ramp is the
// identity, nothing is drawn: the plain blit stays the copy. Created, used
// and released while the device's context is current; the destructor makes
// no GL call, so owners release it first.
class GlGammaPresent
{
public:
    GlGammaPresent() = default;
    GlGammaPresent(const GlGammaPresent&) = delete;
    GlGammaPresent& operator=(const GlGammaPresent&) = delete;

    // Stores the ramp; the table follows at the next copy. The identity
    // switches the pass off.
    void SetRamp(const GammaRamp& ramp);
    bool IsActive() const { return m_active; }
    // Copies the back buffer into the default framebuffer of the drawable
    // current now, turned right side up, fitted whole into the window as
    // GlBackBuffer::CopyToWindow fits it and passed through the ramp. Every GL state it changes is put back; the
    // default framebuffer stays bound. False when the pass cannot be built
    // (the caller then blits).
    bool CopyToWindow(const GlBackBuffer& backBuffer, u32 windowWidth, u32 windowHeight);
    // Table uploads so far: one per ramp change that reached a copy.
    u32 GetTableUploads() const { return m_tableUploads; }
    void Release();

private:
    bool EnsureObjects();
    void UploadTable();

    u16 m_table[256 * 4] = {};
    bool m_active = false;
    bool m_hasTable = false;
    bool m_tableDirty = false;
    bool m_buildFailed = false;
    u32 m_tableUploads = 0;
    u32 m_program = 0;
    u32 m_vertexArray = 0;
    u32 m_tableTexture = 0;
    u32 m_sampler = 0;
    i32 m_areaLocation = -1;
};
