/*
 * Draws the back buffer into the window through a 256-entry lookup table per colour channel, as a
 * single triangle. SetRamp makes no GL call: it stores the table in memory and marks it dirty.
 * CopyToWindow then builds the GL objects on first need, uploads a dirty table, saves the GL
 * state, draws and restores. It answers false, with nothing drawn, when the ramp is the identity
 * or the pass cannot run, so the caller can present another way.
 */
#include "rendercore/gl/GlGammaPresent.h"

#include "core/log/GameConsole.h"
#include "rendercore/device/GammaRamp.h"
#include "rendercore/gl/GlBackBuffer.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlShaderStage.h"

#include <cstring>

namespace
{
// One triangle that covers the window.
const char* const kGammaVertexSource = R"(#version 330 core
void main()
{
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The window counts rows from the bottom, the back buffer from the top. The
// back buffer is read without sRGB decoding: the ramp indexes the stored
// bytes, as a display's ramp does.
const char* const kGammaPixelSource = R"(#version 330 core
uniform sampler2D picture;
uniform sampler2D ramp;
uniform vec4 area; // the fitted frame's left, bottom, width and height in window pixels
out vec4 colour;
void main()
{
    vec2 inArea = (gl_FragCoord.xy - area.xy) / area.zw;
    vec2 uv = vec2(inArea.x, 1.0 - inArea.y);
    vec4 stored = texture(picture, uv);
    ivec3 index = ivec3(clamp(stored.rgb * 255.0 + 0.5, 0.0, 255.0));
    colour = vec4(texelFetch(ramp, ivec2(index.r, 0), 0).r, texelFetch(ramp, ivec2(index.g, 0), 0).g,
                  texelFetch(ramp, ivec2(index.b, 0), 0).b, stored.a);
}
)";

// The GL state the pass changes, taken before and put back after.
struct SavedPresentState
{
    GLint program = 0;
    GLint vertexArray = 0;
    GLint activeTexture = 0;
    GLint texture0 = 0;
    GLint texture1 = 0;
    GLint sampler0 = 0;
    GLint sampler1 = 0;
    GLint viewport[4] = {};
    GLboolean colourMask[4] = {};
    GLboolean enabled[6] = {};
};

// SavedPresentState::enabled runs parallel to this list, index for index, so a change of its
// length must also reach that array and both loops of 6. GL_FRAMEBUFFER_SRGB is among them because
// the ramp's output is to be stored as it is, not encoded again.
constexpr GLenum kSwitchedOff[6] = {GL_BLEND,        GL_DEPTH_TEST,   GL_CULL_FACE,
                                    GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_FRAMEBUFFER_SRGB};

SavedPresentState SavePresentState()
{
    SavedPresentState state;
    glGetIntegerv(GL_CURRENT_PROGRAM, &state.program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &state.vertexArray);
    // Must be read before unit 0 is selected below, or the caller's active unit would be lost. The
    // texture and sampler queries that follow answer for the active unit.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &state.activeTexture);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture0);
    glGetIntegerv(GL_SAMPLER_BINDING, &state.sampler0);
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture1);
    glGetIntegerv(GL_SAMPLER_BINDING, &state.sampler1);
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    glGetBooleanv(GL_COLOR_WRITEMASK, state.colourMask);
    for (int i = 0; i < 6; ++i)
        state.enabled[i] = glIsEnabled(kSwitchedOff[i]);
    return state;
}

void RestorePresentState(const SavedPresentState& state)
{
    // Enabling is enough: the pass only switches these capabilities off, so one that was off
    // before is still off.
    for (int i = 0; i < 6; ++i)
    {
        if (state.enabled[i])
            glEnable(kSwitchedOff[i]);
    }
    glColorMask(state.colourMask[0], state.colourMask[1], state.colourMask[2], state.colourMask[3]);
    glViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(state.texture1));
    glBindSampler(1, static_cast<GLuint>(state.sampler1));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(state.texture0));
    glBindSampler(0, static_cast<GLuint>(state.sampler0));
    // Comes after both units are rebound, since glBindTexture acts on whichever unit is active.
    glActiveTexture(static_cast<GLenum>(state.activeTexture));
    glBindVertexArray(static_cast<GLuint>(state.vertexArray));
    glUseProgram(static_cast<GLuint>(state.program));
}
} // namespace

void GlGammaPresent::SetRamp(const GammaRamp& ramp)
{
    // Set before the early return below, so the flag follows the ramp even when the table is
    // unchanged.
    m_active = !ramp.IsIdentity();
    // One RGBA texel per entry: entry 200 fills elements 800 to 803. The room is for 256 entries,
    // which GammaRamp::kEntries must not exceed.
    u16 table[256 * 4];
    for (u32 i = 0; i < GammaRamp::kEntries; ++i)
    {
        table[i * 4 + 0] = ramp.red[i];
        table[i * 4 + 1] = ramp.green[i];
        table[i * 4 + 2] = ramp.blue[i];
        table[i * 4 + 3] = 65535;
    }
    // The same ramp again costs no upload.
    if (std::memcmp(table, m_table, sizeof(table)) == 0 && m_hasTable)
        return;
    std::memcpy(m_table, table, sizeof(table));
    // Until this is set m_table holds no ramp, so the comparison above cannot skip the first one
    // by chance.
    m_hasTable = true;
    m_tableDirty = true;
}

// Builds the GL objects once; a non-zero m_program marks them as present. A failed build is
// remembered, so the shaders are not compiled again at every present until Release clears the
// mark.
bool GlGammaPresent::EnsureObjects()
{
    if (m_program != 0)
        return true;
    if (m_buildFailed)
        return false;
    const GLuint vertex = GlCompileShaderStage(GL_VERTEX_SHADER, "Gamma present vertex", kGammaVertexSource,
                                               static_cast<u32>(std::strlen(kGammaVertexSource)), nullptr);
    const GLuint pixel = GlCompileShaderStage(GL_FRAGMENT_SHADER, "Gamma present pixel", kGammaPixelSource,
                                              static_cast<u32>(std::strlen(kGammaPixelSource)), nullptr);
    GLint linked = GL_FALSE;
    GLuint program = 0;
    // If either stage failed, linked stays GL_FALSE and the failure takes the same path as a
    // failed link.
    if (vertex != 0 && pixel != 0)
    {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, pixel);
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    // A shader still attached to a program is only marked for deletion here; GL frees it together
    // with the program.
    if (vertex != 0)
        glDeleteShader(vertex);
    if (pixel != 0)
        glDeleteShader(pixel);
    if (linked != GL_TRUE)
    {
        if (program != 0)
            glDeleteProgram(program);
        // Logged once: every later present blits without the ramp.
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "Gamma present pass unavailable: presenting without it");
        m_buildFailed = true;
        return false;
    }
    m_program = program;
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glUseProgram(m_program);
    // The sampler uniforms hold texture unit numbers, which must match the units CopyToWindow
    // binds. They stay with the program, so setting them once is enough.
    glUniform1i(glGetUniformLocation(m_program, "picture"), 0);
    glUniform1i(glGetUniformLocation(m_program, "ramp"), 1);
    m_areaLocation = glGetUniformLocation(m_program, "area");
    glUseProgram(static_cast<GLuint>(previousProgram));

    // The vertex array stays empty because the vertex shader derives its corners from gl_VertexID,
    // but a core profile still needs one bound to draw.
    glGenVertexArrays(1, &m_vertexArray);
    glGenSamplers(1, &m_sampler);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A bound sampler object overrides the texture's own parameters, so decoding is skipped for
    // this pass without touching the back buffer's texture.
    glSamplerParameteri(m_sampler, GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);

    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &m_tableTexture);
    glBindTexture(GL_TEXTURE_2D, m_tableTexture);
    // Only allocates the storage; UploadTable fills it. 16 bits a channel keep the ramp's full
    // precision.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16, 256, 1, 0, GL_RGBA, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    // New objects hold no table yet.
    m_tableDirty = true;
    return true;
}

// Runs before CopyToWindow saves the GL state, so it has to put the texture binding back itself.
void GlGammaPresent::UploadTable()
{
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, m_tableTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_SHORT, m_table);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    m_tableDirty = false;
    ++m_tableUploads;
}

bool GlGammaPresent::CopyToWindow(const GlBackBuffer& backBuffer, u32 windowWidth, u32 windowHeight)
{
    if (!m_active || !backBuffer.IsCreated() || windowWidth == 0 || windowHeight == 0)
        return false;
    if (!EnsureObjects())
        return false;
    if (m_tableDirty)
        UploadTable();

    const WindowArea area =
        FitFrameToWindow(backBuffer.Width(), backBuffer.Height(), windowWidth, windowHeight);
    // The shader divides by the area's width and height, so neither may be 0.
    if (area.width == 0 || area.height == 0)
        return false;
    const SavedPresentState saved = SavePresentState();
    // The clear covers the whole window, bars and picture area alike, so it must come before the
    // draw.
    GlBackBuffer::ClearWindowAround(area, windowWidth, windowHeight);
    for (GLenum capability : kSwitchedOff)
        glDisable(capability);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Needed even after the clear, which returns without binding anything when the area fills the
    // window.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // GL counts the window's rows from the bottom.
    const GLint bottom = static_cast<GLint>(windowHeight - area.y - area.height);
    glViewport(static_cast<GLint>(area.x), bottom, static_cast<GLsizei>(area.width),
               static_cast<GLsizei>(area.height));
    glUseProgram(m_program);
    // gl_FragCoord counts from the window's corner, not the viewport's, so the shader needs the
    // same rectangle. With bottom 60 and height 500, the lowest row's centre 60.5 gives 0.001, and
    // the flip turns that into 0.999, the last row of the back buffer.
    glUniform4f(m_areaLocation, static_cast<float>(area.x), static_cast<float>(bottom),
                static_cast<float>(area.width), static_cast<float>(area.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, backBuffer.ColourTexture());
    glBindSampler(0, m_sampler);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_tableTexture);
    // Unbinds any sampler object left on unit 1, so the table texture's own nearest filtering
    // applies.
    glBindSampler(1, 0);
    glBindVertexArray(m_vertexArray);
    // The corners are (-1, -1), (3, -1) and (-1, 3): the triangle reaches past the viewport, and
    // clipping cuts it to the area.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RestorePresentState(saved);
    // The framebuffer bindings are not part of the saved state: on success the window's
    // framebuffer is left bound for reading and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlGammaPresent::Release()
{
    if (m_program != 0)
        glDeleteProgram(m_program);
    if (m_vertexArray != 0)
        glDeleteVertexArrays(1, &m_vertexArray);
    if (m_tableTexture != 0)
        glDeleteTextures(1, &m_tableTexture);
    if (m_sampler != 0)
        glDeleteSamplers(1, &m_sampler);
    m_program = m_vertexArray = m_tableTexture = m_sampler = 0;
    m_areaLocation = -1;
    // Forgets an earlier failure, so the next copy tries the build again.
    m_buildFailed = false;
    // The ramp is kept: the next copy builds the objects and uploads it again.
    m_tableDirty = true;
}
