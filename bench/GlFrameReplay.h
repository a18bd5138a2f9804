/*
 * Turns one rendered frame into a list of steps and replays that list with a minimum of GL calls.
 * FrameRecorder's callbacks append one RecordedStep per clear or draw, with the complete GL state
 * rather than a difference; FrameBaseline::Record moves the list into FramePlayer::Prepare, which
 * builds a parallel list of Played entries under the same indices. Play walks both lists and
 * compares each wanted value with m_current, its own copy of what GL holds, to decide which calls
 * to issue. Textures, programs and device vertex buffers are kept by GL name, not copied, so they
 * must outlive the replays. The order is Record, then Play as often as wanted, then Release.
 */
#pragma once
// The baseline of the benches that time whole passes: the GL work of one
// frame of ours, recorded as the device issues it and played back as a plain
// GL loop.
//
// The recorder is the device's draw observer for one frame. At every clear
// and draw it reads the GL state the device has set by then (the draw
// framebuffer's attachments, viewport, scissor, sRGB writing, program,
// blending, depth, stencil, culling, polygon offset, the sixteen texture
// units with their sampler parameters, the vertex input) and copies the
// device's constant registers and any client-memory vertices and indices.
//
// The player makes its own framebuffers, samplers, vertex arrays, buffers and
// register blocks from that once, and then draws the frame issuing only the
// GL calls each step changes, starting from the state ours ended its frame
// with: the same clears, draws and full-screen passes with the same programs
// and textures, without the engine around them. At the end it puts that
// state back, so that the device's record of what is bound stays true.
//
// Header only; render thread, with the device's context current, except
// FrameBaseline at the end, which a bench drives from its main thread.
#include "platform/Types.h"
#include "rendercore/device/DeviceDrawObserver.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlProgramCache.h"
#include "rendercore/gl/GlStateTables.h"
#include "rendercore/states/VertexDeclaration.h"
#include "support/RunningRenderer.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace glreplay
{
constexpr u32 kUnits = 16;
constexpr u32 kColourPoints = 4;
constexpr u32 kAttributes = 16;
// A register is four floats. These sizes count floats, so the uniform buffers are four times as
// large in bytes, and register r starts at float r * 4.
constexpr u32 kVertexRegisterFloats = RenderingDeviceDirectXBase::kVertexRegisters * 4;
constexpr u32 kPixelRegisterFloats = RenderingDeviceDirectXPC::kPixelRegisters * 4;

// ---- What is recorded ----------------------------------------------------------

struct Attachment
{
    // GL_NONE marks a point with nothing attached. The other fields then keep their zeros, so two
    // empty points compare equal.
    GLint type = GL_NONE;
    GLint name = 0;
    GLint level = 0;
    // Zero for a texture that is not a cube map. Otherwise it is the GL enum of the cube face,
    // which Attach passes on as the texture target.
    GLint face = 0;
    bool operator==(const Attachment&) const = default;
};

// The draw framebuffer: its binding, and for a framebuffer object its
// attachments and draw buffers.
struct FramebufferSetup
{
    // Zero is the default framebuffer, for which the fields below stay at their defaults. The
    // binding takes part in the comparison, so two device framebuffers with the same attachments
    // still get a player framebuffer each.
    GLint binding = 0;
    Attachment colour[kColourPoints];
    Attachment depth;
    Attachment stencil;
    GLint drawBuffers[kColourPoints] = {};
    bool operator==(const FramebufferSetup&) const = default;
};

// The stencil state of one side of a polygon. ApplyStencilFace sends it in three groups (function,
// operations, write mask), because GL sets the members of a group together.
struct StencilFace
{
    GLint func = GL_ALWAYS;
    GLint ref = 0;
    GLint valueMask = 0xFF;
    GLint fail = GL_KEEP;
    GLint depthFail = GL_KEEP;
    GLint pass = GL_KEEP;
    GLint writeMask = 0xFF;
    bool operator==(const StencilFace&) const = default;
};

// The fixed-function state that ApplyRaster compares field by field. The same type serves as the
// recorded wish of a step and as the player's copy of what GL holds. A new field needs a read in
// ReadGlState and a comparison in ApplyRaster, or the replay would ignore it.
struct RasterSetup
{
    GLint viewport[4] = {};
    GLboolean scissorTest = GL_FALSE;
    GLint scissorBox[4] = {};
    GLboolean srgb = GL_FALSE;
    GLboolean blend = GL_FALSE;
    GLint blendEquation[2] = {GL_FUNC_ADD, GL_FUNC_ADD};
    // Source RGB, destination RGB, source alpha, destination alpha: the argument order of
    // glBlendFuncSeparate. The equations above are RGB, then alpha.
    GLint blendFunction[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthTest = GL_FALSE;
    GLint depthFunction = GL_LESS;
    GLboolean depthMask = GL_TRUE;
    GLboolean stencilTest = GL_FALSE;
    StencilFace front;
    StencilFace back;
    GLboolean cull = GL_FALSE;
    GLint cullFace = GL_BACK;
    GLint frontFace = GL_CCW;
    GLboolean polygonOffset = GL_FALSE;
    GLfloat offsetFactor = 0.0f;
    GLfloat offsetUnits = 0.0f;
    bool operator==(const RasterSetup&) const = default;
};

// The key under which SamplerFor shares its sampler objects. Another sampler parameter would need
// a field here, a read in ReadGlState and a set in SamplerFor; until then it stays at GL's default
// in the player's samplers.
struct SamplerSetup
{
    GLint minFilter = 0;
    GLint magFilter = 0;
    GLint wrap[3] = {};
    GLint srgbDecode = 0;
    bool operator==(const SamplerSetup&) const = default;
};

// What one texture unit has bound. A sampler of 0 means that no sampler object is bound and the
// texture's own parameters count; the parameters here are then left unread.
struct UnitSetup
{
    GLint texture2D = 0;
    GLint textureCube = 0;
    // The device's sampler object (put back at the end) and its parameters
    // at the time (the player's own sampler takes them).
    GLint sampler = 0;
    SamplerSetup parameters;
};

// One vertex attribute: from a buffer of the device, or (client draws) at an
// offset in the recorded vertices.
struct AttributeSetup
{
    GLuint index = 0;
    // Stays 0 for a client-memory draw; VertexArrayFor puts the buffer it makes from the recorded
    // vertices in its place.
    GLint buffer = 0;
    GLint size = 4;
    GLint type = GL_FLOAT;
    GLint normalized = GL_FALSE;
    GLint integer = GL_FALSE;
    GLint stride = 0;
    GLintptr offset = 0;
    GLint divisor = 0;
    bool operator==(const AttributeSetup&) const = default;
};

// The vertex input of a draw in one of two forms. With clientVertices empty, the attributes and
// elementBuffer name buffers of the device; otherwise the bytes are held here and the player
// uploads them to buffers of its own. Equality includes those bytes, so two draws of identical
// client vertices share one vertex array.
struct VertexSetup
{
    std::vector<AttributeSetup> attributes;
    GLint elementBuffer = 0;
    std::vector<u8> clientVertices;
    std::vector<u16> clientIndices;
    bool operator==(const VertexSetup&) const = default;
};

// The GL state the steps change, and what the end of the frame puts back.
struct GlState
{
    FramebufferSetup framebuffer;
    GLint readFramebuffer = 0;
    RasterSetup raster;
    GLint program = 0;
    UnitSetup units[kUnits];
    GLint activeUnit = GL_TEXTURE0;
    GLint vertexArray = 0;
    GLint arrayBuffer = 0;
    // The general uniform buffer binding, which GL keeps apart from the indexed bindings in the
    // next field. There, index 0 is the vertex register block and index 1 the pixel register
    // block.
    GLint uniformBuffer = 0;
    GLint registerBuffers[2] = {};
};

// How a clear limits itself: to the viewport (the phases' clears, made
// without sRGB writing), to nothing (the frame's clear) or to the scissor as
// it stands (the stencil clear).
enum class ClearArea : u8
{
    Viewport,
    Whole,
    AsItStands,
};

// One clear or one draw, with isDraw telling which group of fields counts. A clear leaves the
// register vectors empty, so code that compares registers has to skip clears.
struct RecordedStep
{
    bool isDraw = false;
    GlState state;
    // Clears.
    GLbitfield clearBuffers = 0;
    float clearColour[4] = {};
    float clearDepth = 1.0f;
    GLint clearStencil = 0;
    ClearArea area = ClearArea::Viewport;
    // Draws.
    VertexSetup vertices;
    bool indexed = false;
    GLenum mode = GL_TRIANGLES;
    // The number of vertices, or of indices for an indexed draw, not of primitives.
    GLsizei count = 0;
    GLintptr indexOffset = 0;
    GLint first = 0;
    std::vector<float> vertexRegisters;
    std::vector<float> pixelRegisters;
};

// ---- Reading the GL state -------------------------------------------------------------

inline Attachment ReadAttachment(GLenum point)
{
    Attachment attachment;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &attachment.type);
    // With nothing attached, GL answers the level and face queries with an error, so the function
    // stops at the type.
    if (attachment.type == GL_NONE)
        return attachment;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &attachment.name);
    // Level and cube face exist for texture attachments; asking them of a renderbuffer is a GL
    // error.
    if (attachment.type == GL_TEXTURE)
    {
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, point,
                                              GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &attachment.level);
        glGetFramebufferAttachmentParameteriv(
            GL_DRAW_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &attachment.face);
    }
    return attachment;
}

inline StencilFace ReadStencilFace(bool back)
{
    StencilFace face;
    glGetIntegerv(back ? GL_STENCIL_BACK_FUNC : GL_STENCIL_FUNC, &face.func);
    glGetIntegerv(back ? GL_STENCIL_BACK_REF : GL_STENCIL_REF, &face.ref);
    glGetIntegerv(back ? GL_STENCIL_BACK_VALUE_MASK : GL_STENCIL_VALUE_MASK, &face.valueMask);
    glGetIntegerv(back ? GL_STENCIL_BACK_FAIL : GL_STENCIL_FAIL, &face.fail);
    glGetIntegerv(back ? GL_STENCIL_BACK_PASS_DEPTH_FAIL : GL_STENCIL_PASS_DEPTH_FAIL, &face.depthFail);
    glGetIntegerv(back ? GL_STENCIL_BACK_PASS_DEPTH_PASS : GL_STENCIL_PASS_DEPTH_PASS, &face.pass);
    glGetIntegerv(back ? GL_STENCIL_BACK_WRITEMASK : GL_STENCIL_WRITEMASK, &face.writeMask);
    return face;
}

// Queries GL itself instead of the device's own records, so a step holds what is really set. The
// active texture unit moves during the loop over the units and is put back, which leaves the
// device's state as it was found.
inline GlState ReadGlState()
{
    GlState state;
    FramebufferSetup& framebuffer = state.framebuffer;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer.binding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &state.readFramebuffer);
    // The default framebuffer has no GL_COLOR_ATTACHMENT points to ask about, and the player needs
    // nothing but its binding, so its attachments are left out.
    if (framebuffer.binding != 0)
    {
        for (u32 i = 0; i < kColourPoints; ++i)
        {
            framebuffer.colour[i] = ReadAttachment(GL_COLOR_ATTACHMENT0 + i);
            glGetIntegerv(GL_DRAW_BUFFER0 + i, &framebuffer.drawBuffers[i]);
        }
        framebuffer.depth = ReadAttachment(GL_DEPTH_ATTACHMENT);
        framebuffer.stencil = ReadAttachment(GL_STENCIL_ATTACHMENT);
    }

    RasterSetup& raster = state.raster;
    glGetIntegerv(GL_VIEWPORT, raster.viewport);
    raster.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, raster.scissorBox);
    raster.srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    raster.blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &raster.blendEquation[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &raster.blendEquation[1]);
    glGetIntegerv(GL_BLEND_SRC_RGB, &raster.blendFunction[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &raster.blendFunction[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &raster.blendFunction[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &raster.blendFunction[3]);
    glGetBooleanv(GL_COLOR_WRITEMASK, raster.colourMask);
    raster.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetIntegerv(GL_DEPTH_FUNC, &raster.depthFunction);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &raster.depthMask);
    raster.stencilTest = glIsEnabled(GL_STENCIL_TEST);
    raster.front = ReadStencilFace(false);
    raster.back = ReadStencilFace(true);
    raster.cull = glIsEnabled(GL_CULL_FACE);
    glGetIntegerv(GL_CULL_FACE_MODE, &raster.cullFace);
    glGetIntegerv(GL_FRONT_FACE, &raster.frontFace);
    raster.polygonOffset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &raster.offsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &raster.offsetUnits);

    glGetIntegerv(GL_CURRENT_PROGRAM, &state.program);
    // Read before the loop below, which changes the active unit.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &state.activeUnit);
    for (u32 unit = 0; unit < kUnits; ++unit)
    {
        UnitSetup& setup = state.units[unit];
        // The texture and sampler binding queries answer for the active unit, so each unit has to
        // be selected first.
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &setup.texture2D);
        glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &setup.textureCube);
        glGetIntegerv(GL_SAMPLER_BINDING, &setup.sampler);
        // Name 0 is no sampler object, and asking for its parameters would be a GL error.
        if (setup.sampler == 0)
            continue;
        const GLuint sampler = static_cast<GLuint>(setup.sampler);
        SamplerSetup& parameters = setup.parameters;
        glGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &parameters.minFilter);
        glGetSamplerParameteriv(sampler, GL_TEXTURE_MAG_FILTER, &parameters.magFilter);
        glGetSamplerParameteriv(sampler, GL_TEXTURE_WRAP_S, &parameters.wrap[0]);
        glGetSamplerParameteriv(sampler, GL_TEXTURE_WRAP_T, &parameters.wrap[1]);
        glGetSamplerParameteriv(sampler, GL_TEXTURE_WRAP_R, &parameters.wrap[2]);
        glGetSamplerParameteriv(sampler, GL_TEXTURE_SRGB_DECODE_EXT, &parameters.srgbDecode);
    }
    glActiveTexture(static_cast<GLenum>(state.activeUnit));
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &state.vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &state.arrayBuffer);
    glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &state.uniformBuffer);
    // The indexed bindings are what the programs read their registers from. Play replaces both
    // with its own buffers, so their names are needed to restore them.
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, GlProgramCache::kVertexRegisterBinding,
                    &state.registerBuffers[0]);
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, GlProgramCache::kPixelRegisterBinding,
                    &state.registerBuffers[1]);
    return state;
}

// The enabled attributes of the bound vertex array and its index buffer.
inline VertexSetup ReadBoundVertexInput()
{
    VertexSetup setup;
    // The index buffer binding is part of the vertex array, unlike GL_ARRAY_BUFFER, so this reads
    // the one the draw will use.
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &setup.elementBuffer);
    for (GLuint index = 0; index < kAttributes; ++index)
    {
        GLint enabled = GL_FALSE;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        // Disabled attributes are left out, and the vertex array the player makes leaves them
        // disabled as well. The list comes out in ascending index order, so equal inputs also
        // compare equal as vectors.
        if (enabled == GL_FALSE)
            continue;
        AttributeSetup attribute;
        attribute.index = index;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &attribute.buffer);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &attribute.size);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &attribute.type);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &attribute.normalized);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &attribute.integer);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &attribute.stride);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &attribute.divisor);
        void* pointer = nullptr;
        glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        // For an attribute that reads from a buffer, GL returns the byte offset into that buffer
        // in the form of a pointer.
        attribute.offset = reinterpret_cast<GLintptr>(pointer);
        setup.attributes.push_back(attribute);
    }
    return setup;
}

// ---- The recorder --------------------------------------------------------------------

class FrameRecorder final : public DeviceDrawObserver
{
public:
    explicit FrameRecorder(RenderingDeviceDirectXPC& device) : m_device(device) {}

    // Takes down a draw in full: state, vertex input and both register files. A draw that cannot
    // be repeated sets m_error, and one such error makes FrameBaseline::Record refuse the whole
    // frame, so leaving this function early after an error does not yield a shortened replay.
    void OnDraw(const DeviceDrawRecord& draw) override
    {
        RecordedStep step;
        step.isDraw = true;
        step.state = ReadGlState();
        // The current program read above would not yet be this draw's own in that case, so the
        // replay would draw with the wrong one.
        if (draw.PipelineState == nullptr && (draw.VertexShader != nullptr || draw.PixelShader != nullptr))
            m_error = "a draw set its shaders one by one, whose program is linked only as it draws";
        const u32 mode = glstates::PrimitiveMode(draw.PrimitiveType);
        const u32 vertices = glstates::PrimitiveVertexCount(draw.PrimitiveType, draw.PrimitiveCount);
        if (mode == glstates::kUnknownPrimitive || vertices == 0)
            return; // the device draws nothing either
        step.mode = mode;
        step.count = static_cast<GLsizei>(vertices);
        step.indexed = draw.Indexed;
        // Without client memory the vertex array bound now describes the input. With it, the
        // layout comes from the draw's declaration instead.
        if (draw.ClientVertices == nullptr)
        {
            step.vertices = ReadBoundVertexInput();
            // Start counts indices for an indexed draw and vertices for a plain one, and Play
            // picks the field that fits. A start of 30 gives a byte offset of 60 for 16-bit
            // indices, or a first vertex of 30.
            step.indexOffset = static_cast<GLintptr>(draw.Start) * static_cast<GLintptr>(sizeof(u16));
            step.first = static_cast<GLint>(draw.Start);
        }
        else if (!RecordClientVertices(draw, vertices, step.vertices))
        {
            return;
        }
        // Both files are copied whole, since the device goes on changing its registers after this
        // draw. Whole copies also let PrepareRegisters compare two draws register by register.
        const float* vertexRegisters = m_device.GetVertexRegister(0);
        const float* pixelRegisters = m_device.GetPixelRegister(0);
        step.vertexRegisters.assign(vertexRegisters, vertexRegisters + kVertexRegisterFloats);
        step.pixelRegisters.assign(pixelRegisters, pixelRegisters + kPixelRegisterFloats);
        m_steps.push_back(std::move(step));
    }

    // Stores the clear in GL's terms: the flags become buffer bits, and the packed colour becomes
    // four floats. The step's isDraw stays false, which sends it to Clear during a replay.
    void OnClear(u32 flags, u32 colour, float depth, u8 stencil, bool viewportOnly) override
    {
        RecordedStep step;
        step.state = ReadGlState();
        if ((flags & RenderingDeviceDirectXPC::kClearTarget) != 0)
            step.clearBuffers |= GL_COLOR_BUFFER_BIT;
        if ((flags & RenderingDeviceDirectXPC::kClearZBuffer) != 0)
            step.clearBuffers |= GL_DEPTH_BUFFER_BIT;
        if ((flags & RenderingDeviceDirectXPC::kClearStencil) != 0)
            step.clearBuffers |= GL_STENCIL_BUFFER_BIT;
        // The colour is packed with alpha in the top byte, then red, green and blue, while GL
        // wants red first. For example, 0xFF336699 gives 0x33 / 255 = 0.2, 0x66 / 255 = 0.4, 0x99
        // / 255 = 0.6 and alpha 1.
        const u32 shifts[4] = {16, 8, 0, 24};
        for (u32 i = 0; i < 4; ++i)
            step.clearColour[i] = static_cast<float>((colour >> shifts[i]) & 0xFF) / 255.0f;
        step.clearDepth = depth;
        step.clearStencil = stencil;
        step.area = viewportOnly ? ClearArea::Viewport : ClearArea::Whole;
        m_steps.push_back(std::move(step));
    }

    // Clears the stencil to the step's default value, 0. The scissor to use comes from the state
    // recorded with the step.
    void OnClearStencil() override
    {
        RecordedStep step;
        step.state = ReadGlState();
        step.clearBuffers = GL_STENCIL_BUFFER_BIT;
        step.area = ClearArea::AsItStands;
        m_steps.push_back(std::move(step));
    }

    // Not const, so that Record can move the steps out. The recorder's list is not to be used
    // after that.
    std::vector<RecordedStep>& Steps() { return m_steps; }
    // Empty unless the frame did something the player cannot repeat.
    const std::string& Error() const { return m_error; }

private:
    // The vertices (and indices) a client-memory draw reads, with the
    // attributes of its declaration over them.
    bool RecordClientVertices(const DeviceDrawRecord& draw, u32 vertices, VertexSetup& setup)
    {
        // The cast checks nothing: the declaration of a client-memory draw has to be of this
        // class.
        auto* declaration = static_cast<VertexDeclarationDirectXPC*>(draw.Declaration);
        const u32 stride = draw.ClientVertexStride;
        if (declaration == nullptr || stride == 0 || (draw.Indexed && draw.ClientIndices == nullptr))
        {
            m_error = "a client-memory draw without a declaration or indices";
            return false;
        }
        const GlVertexLayout& layout = declaration->GetLayout();
        for (u32 i = 0; i < layout.GetAttributeCount(); ++i)
        {
            const GlVertexLayout::Attribute& source = layout.GetAttribute(i);
            // A client-memory draw brings one block of vertices with one stride, which is stream
            // 0. Attributes of other streams have no data in it.
            if (source.stream != 0)
                continue;
            AttributeSetup attribute;
            attribute.index = source.location;
            attribute.size = static_cast<GLint>(source.components);
            attribute.type = static_cast<GLint>(source.glType);
            attribute.normalized = source.normalized ? GL_TRUE : GL_FALSE;
            attribute.integer = source.integer ? GL_TRUE : GL_FALSE;
            attribute.stride = static_cast<GLint>(stride);
            attribute.offset = static_cast<GLintptr>(source.offset);
            setup.attributes.push_back(attribute);
        }
        // Indices can point anywhere in the block, so an indexed draw copies all VertexCount
        // vertices: 4 vertices of 20 bytes make 80 bytes. The `vertices` argument is the number of
        // indices here.
        if (draw.Indexed)
        {
            setup.clientVertices.assign(draw.ClientVertices,
                                        draw.ClientVertices + static_cast<size_t>(draw.VertexCount) * stride);
            setup.clientIndices.assign(draw.ClientIndices, draw.ClientIndices + vertices);
        }
        else
        {
            // The copy begins at the draw's first vertex: a Start of 6 with a stride of 20 skips
            // 120 bytes. This is why Play draws such vertices from 0 and not from the recorded
            // start.
            const u8* first = draw.ClientVertices + static_cast<size_t>(draw.Start) * stride;
            setup.clientVertices.assign(first, first + static_cast<size_t>(vertices) * stride);
        }
        return true;
    }

    RenderingDeviceDirectXPC& m_device;
    std::vector<RecordedStep> m_steps;
    std::string m_error;
};

// ---- The player --------------------------------------------------------------------------

class FramePlayer
{
public:
    FramePlayer() = default;
    // Copying is ruled out because two players would delete the same GL names.
    FramePlayer(const FramePlayer&) = delete;
    FramePlayer& operator=(const FramePlayer&) = delete;
    // Frees no GL object. Release has to run first, while the context is current.
    ~FramePlayer() = default;

    // Makes the player's objects for `steps`, to be played from and back to
    // `endState`, the GL state at the end of the recorded frame. False, with
    // `error`, when a framebuffer of its own is incomplete.
    bool Prepare(std::vector<RecordedStep> steps, const GlState& endState, std::string& error)
    {
        // Works out everything a replay would otherwise have to look up: a framebuffer, the
        // samplers and a vertex array for each step that needs them. Entries are appended to
        // m_played, which must be empty at the start, or its indices would no longer match those
        // of m_steps.
        m_steps = std::move(steps);
        m_end = endState;
        for (const RecordedStep& step : m_steps)
        {
            Played played;
            played.framebuffer = FramebufferFor(step.state.framebuffer);
            // A unit without a sampler object keeps 0, so that the texture's own parameters apply
            // in the replay too.
            for (u32 unit = 0; unit < kUnits; ++unit)
                played.samplers[unit] =
                    step.state.units[unit].sampler != 0 ? SamplerFor(step.state.units[unit].parameters) : 0;
            if (step.isDraw)
                played.vertexArray = VertexArrayFor(step.vertices);
            m_played.push_back(played);
        }
        // Checked after the loop, so a failure leaves the objects made so far in the lists.
        // Release still has to be called to free them.
        if (!m_framebufferError.empty())
        {
            error = m_framebufferError;
            return false;
        }
        // Comes last because it writes the register spans into the m_played entries made above.
        PrepareRegisters();
        return true;
    }

    // Plays the frame once; answers the draws it issued.
    u32 Play()
    {
        // GL is taken to be in the recorded end state without asking it. If something else changed
        // a binding since then, the comparisons below would skip calls that are needed.
        m_current = m_end;
        // The samplers are tracked apart from m_current.units because the player binds its own
        // sampler objects, whose names differ from the recorded ones.
        for (u32 unit = 0; unit < kUnits; ++unit)
            m_currentSamplers[unit] = static_cast<GLuint>(m_end.units[unit].sampler);
        m_currentFramebuffer = static_cast<GLuint>(m_end.framebuffer.binding);
        glBindBufferBase(GL_UNIFORM_BUFFER, GlProgramCache::kVertexRegisterBinding, m_registerBuffers[0]);
        glBindBufferBase(GL_UNIFORM_BUFFER, GlProgramCache::kPixelRegisterBinding, m_registerBuffers[1]);
        // glBindBufferBase also changes the general uniform buffer binding, so after the two calls
        // above the pixel block is the one bound there.
        m_boundUniformBuffer = m_registerBuffers[1];
        u32 draws = 0;
        for (size_t i = 0; i < m_steps.size(); ++i)
        {
            const RecordedStep& step = m_steps[i];
            const Played& played = m_played[i];
            BindFramebuffer(played.framebuffer);
            // A clear needs no textures, program, vertex array or registers, so those changes wait
            // for the next draw that wants them.
            if (!step.isDraw)
            {
                Clear(step);
                continue;
            }
            ApplyRaster(step.state.raster);
            ApplyUnits(step.state, played.samplers);
            if (m_current.program != step.state.program)
            {
                m_current.program = step.state.program;
                glUseProgram(static_cast<GLuint>(step.state.program));
            }
            if (m_current.vertexArray != static_cast<GLint>(played.vertexArray))
            {
                m_current.vertexArray = static_cast<GLint>(played.vertexArray);
                glBindVertexArray(played.vertexArray);
            }
            // Comes before the test for a missing program: the next draw's span is counted from
            // this draw's registers, so skipping the upload would leave the blocks wrong from
            // there on.
            UploadRegisters(i);
            ++draws;
            if (step.state.program == 0)
                continue; // the device skips a draw without a program
            // Client vertices were copied from the draw's first vertex on, and client indices have
            // a buffer of their own, so both start at 0. Draws from device buffers keep their
            // recorded start.
            if (!step.indexed)
                glDrawArrays(step.mode, step.vertices.clientVertices.empty() ? step.first : 0, step.count);
            else
                glDrawElements(step.mode, step.count, GL_UNSIGNED_SHORT,
                               reinterpret_cast<const void*>(
                                   step.vertices.clientIndices.empty() ? step.indexOffset : 0));
        }
        PutBackEndState();
        return draws;
    }

    // Deletes the player's own objects and leaves the recorded textures, programs and device
    // buffers alone. It also works after a failed Prepare, when the register buffers are still 0,
    // because GL ignores the name 0 in a delete call. Needs the context to be current.
    void Release()
    {
        for (auto& entry : m_framebuffers)
            glDeleteFramebuffers(1, &entry.second);
        for (auto& entry : m_samplers)
            glDeleteSamplers(1, &entry.second);
        for (auto& entry : m_vertexArrays)
            glDeleteVertexArrays(1, &entry.second);
        if (!m_buffers.empty())
            glDeleteBuffers(static_cast<GLsizei>(m_buffers.size()), m_buffers.data());
        glDeleteBuffers(2, m_registerBuffers);
        m_framebuffers.clear();
        m_samplers.clear();
        m_vertexArrays.clear();
        m_buffers.clear();
        m_registerBuffers[0] = m_registerBuffers[1] = 0;
        m_steps.clear();
        m_played.clear();
    }

    // Includes draws recorded without a program, as the count returned by Play does, so the two
    // numbers can be compared. After Release it is 0.
    size_t GetDrawCount() const
    {
        size_t draws = 0;
        for (const RecordedStep& step : m_steps)
            draws += step.isDraw ? 1 : 0;
        return draws;
    }

private:
    // The registers a draw sends: the span that differs from what the draw
    // before it left (the frame repeats, so the first draw follows the
    // last).
    struct RegisterSpan
    {
        // Counted in registers, not floats or bytes. A count of 0 means that the draw has nothing
        // to send.
        u32 first = 0;
        u32 count = 0;
    };
    // The player's objects for the step at the same index in m_steps. In spans, index 0 is the
    // vertex file and index 1 the pixel file.
    struct Played
    {
        GLuint framebuffer = 0;
        GLuint samplers[kUnits] = {};
        GLuint vertexArray = 0;
        RegisterSpan spans[2];
    };

    // Returns the player's framebuffer for a recorded setup, making it on first use. It attaches
    // the device's own textures and renderbuffers, so a replay draws into the same images as the
    // recorded frame.
    GLuint FramebufferFor(const FramebufferSetup& setup)
    {
        if (setup.binding == 0)
            return 0;
        for (const auto& entry : m_framebuffers)
            if (entry.first == setup)
                return entry.second;
        // Building the object needs the draw binding, which is put back below so that the state
        // Play starts from stays as recorded.
        GLint kept = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &kept);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        for (u32 i = 0; i < kColourPoints; ++i)
            Attach(GL_COLOR_ATTACHMENT0 + i, setup.colour[i]);
        // The same image at both points is a combined depth and stencil format, which is attached
        // through the one combined point.
        if (setup.depth.type != GL_NONE && setup.depth == setup.stencil)
        {
            Attach(GL_DEPTH_STENCIL_ATTACHMENT, setup.depth);
        }
        else
        {
            Attach(GL_DEPTH_ATTACHMENT, setup.depth);
            Attach(GL_STENCIL_ATTACHMENT, setup.stencil);
        }
        GLenum buffers[kColourPoints];
        for (u32 i = 0; i < kColourPoints; ++i)
            buffers[i] = static_cast<GLenum>(setup.drawBuffers[i]);
        glDrawBuffers(kColourPoints, buffers);
        // Tested while the new framebuffer is still bound. An incomplete one is stored like the
        // others, so that Release deletes it, and Prepare reports the error.
        if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            m_framebufferError = "a framebuffer of the player's is incomplete";
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(kept));
        m_framebuffers.emplace_back(setup, framebuffer);
        return framebuffer;
    }

    // Does nothing for GL_NONE, since a new framebuffer starts with empty points.
    static void Attach(GLenum point, const Attachment& attachment)
    {
        const GLuint name = static_cast<GLuint>(attachment.name);
        if (attachment.type == GL_RENDERBUFFER)
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, point, GL_RENDERBUFFER, name);
        else if (attachment.type == GL_TEXTURE)
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, point,
                                   attachment.face != 0 ? static_cast<GLenum>(attachment.face)
                                                        : GL_TEXTURE_2D,
                                   name, attachment.level);
    }

    // Shares one sampler object between units and steps with equal parameters, which saves
    // bindings in the replay. The parameters are set by the sampler's name, so no unit's binding
    // is disturbed.
    GLuint SamplerFor(const SamplerSetup& setup)
    {
        for (const auto& entry : m_samplers)
            if (entry.first == setup)
                return entry.second;
        GLuint sampler = 0;
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, setup.minFilter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, setup.magFilter);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, setup.wrap[0]);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, setup.wrap[1]);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, setup.wrap[2]);
        glSamplerParameteri(sampler, GL_TEXTURE_SRGB_DECODE_EXT, setup.srgbDecode);
        m_samplers.emplace_back(setup, sampler);
        return sampler;
    }

    // Finds or builds a vertex array that holds the complete input of a draw, so Play needs a
    // single bind per change. The search compares recorded vertex bytes as well, a cost paid in
    // Prepare and not in the replay.
    GLuint VertexArrayFor(const VertexSetup& setup)
    {
        for (const auto& entry : m_vertexArrays)
            if (entry.first == setup)
                return entry.second;
        GLint keptArray = 0;
        GLint keptBuffer = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &keptArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &keptBuffer);
        GLuint vertexArray = 0;
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        GLuint clientBuffer = 0;
        if (!setup.clientVertices.empty())
        {
            clientBuffer =
                NewBuffer(GL_ARRAY_BUFFER, setup.clientVertices.data(), setup.clientVertices.size());
            // NewBuffer leaves the buffer bound, and the index buffer binding is stored in the
            // vertex array bound above. That is how the indices become part of it.
            if (!setup.clientIndices.empty())
                NewBuffer(GL_ELEMENT_ARRAY_BUFFER, setup.clientIndices.data(),
                          setup.clientIndices.size() * sizeof(u16));
        }
        else
        {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(setup.elementBuffer));
        }
        for (const AttributeSetup& attribute : setup.attributes)
        {
            // glVertexAttribPointer takes its buffer from the GL_ARRAY_BUFFER binding at the time
            // of the call, so the right buffer has to be bound before each attribute is set.
            glBindBuffer(GL_ARRAY_BUFFER,
                         clientBuffer != 0 ? clientBuffer : static_cast<GLuint>(attribute.buffer));
            const void* offset = reinterpret_cast<const void*>(attribute.offset);
            if (attribute.integer != GL_FALSE)
                glVertexAttribIPointer(attribute.index, attribute.size, static_cast<GLenum>(attribute.type),
                                       attribute.stride, offset);
            else
                glVertexAttribPointer(attribute.index, attribute.size, static_cast<GLenum>(attribute.type),
                                      static_cast<GLboolean>(attribute.normalized), attribute.stride, offset);
            glVertexAttribDivisor(attribute.index, static_cast<GLuint>(attribute.divisor));
            glEnableVertexAttribArray(attribute.index);
        }
        // The vertex array is unbound before other code can bind an index buffer, which would
        // otherwise end up in it. GL_ARRAY_BUFFER is not part of the vertex array and is restored
        // separately.
        glBindVertexArray(static_cast<GLuint>(keptArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(keptBuffer));
        m_vertexArrays.emplace_back(setup, vertexArray);
        return vertexArray;
    }

    // Leaves the new buffer bound to `target`, which VertexArrayFor relies on for indices. Release
    // finds the buffer through m_buffers.
    GLuint NewBuffer(GLenum target, const void* data, size_t bytes)
    {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(target, buffer);
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        m_buffers.push_back(buffer);
        return buffer;
    }

    // Gives one span from the first to the last register that differs. If registers 3 and 7
    // differ, the result is first 3 and count 5: registers 4 to 6 are sent again, in exchange for
    // a single upload. `from` must be at least as long as `to`.
    static RegisterSpan DifferingSpan(const std::vector<float>& from, const std::vector<float>& to)
    {
        const u32 registers = static_cast<u32>(to.size() / 4);
        u32 first = registers;
        u32 last = 0;
        for (u32 r = 0; r < registers; ++r)
        {
            // Compares the 16 bytes of a register, not its float values, so 0.0 and -0.0 count as
            // different and equal NaN patterns as the same.
            if (std::memcmp(&from[r * 4], &to[r * 4], 16) == 0)
                continue;
            first = std::min(first, r);
            last = r;
        }
        return first < registers ? RegisterSpan{first, last - first + 1} : RegisterSpan{};
    }

    // The blocks start as the last draw left them; each draw's span is what
    // differs from the draw before.
    void PrepareRegisters()
    {
        glGenBuffers(2, m_registerBuffers);
        std::vector<float> vertexFile(kVertexRegisterFloats, 0.0f);
        std::vector<float> pixelFile(kPixelRegisterFloats, 0.0f);
        // Finds the last draw of the frame. In a frame without draws this stays null and the
        // blocks hold zeros; the loop at the end does not use the pointer then, because it passes
        // over clears.
        const RecordedStep* previous = nullptr;
        for (const RecordedStep& step : m_steps)
            if (step.isDraw)
                previous = &step;
        if (previous != nullptr)
        {
            vertexFile = previous->vertexRegisters;
            pixelFile = previous->pixelRegisters;
        }
        GLint kept = 0;
        glGetIntegerv(GL_UNIFORM_BUFFER_BINDING, &kept);
        glBindBuffer(GL_UNIFORM_BUFFER, m_registerBuffers[0]);
        glBufferData(GL_UNIFORM_BUFFER, kVertexRegisterFloats * 4, vertexFile.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, m_registerBuffers[1]);
        glBufferData(GL_UNIFORM_BUFFER, kPixelRegisterFloats * 4, pixelFile.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, static_cast<GLuint>(kept));
        // With draws A, B and C, A is compared with C, B with A and C with B. After a replay the
        // blocks hold C's registers again, which is what the next replay starts from. A frame with
        // a single draw compares it with itself and sends nothing.
        for (size_t i = 0; i < m_steps.size(); ++i)
        {
            const RecordedStep& step = m_steps[i];
            if (!step.isDraw)
                continue;
            m_played[i].spans[0] = DifferingSpan(previous->vertexRegisters, step.vertexRegisters);
            m_played[i].spans[1] = DifferingSpan(previous->pixelRegisters, step.pixelRegisters);
            previous = &step;
        }
    }

    void UploadRegisters(size_t index)
    {
        const RecordedStep& step = m_steps[index];
        const Played& played = m_played[index];
        const std::vector<float>* files[2] = {&step.vertexRegisters, &step.pixelRegisters};
        for (u32 file = 0; file < 2; ++file)
        {
            const RegisterSpan& span = played.spans[file];
            if (span.count == 0)
                continue;
            // glBufferSubData writes through the general binding, so the right block must be bound
            // there. Following that binding saves a bind when the same file is sent twice in a
            // row.
            if (m_boundUniformBuffer != m_registerBuffers[file])
            {
                m_boundUniformBuffer = m_registerBuffers[file];
                glBindBuffer(GL_UNIFORM_BUFFER, m_registerBuffers[file]);
            }
            // Offsets are 16 bytes per register in the buffer and 4 floats per register in the
            // recorded file. A span with first 3 and count 5 writes 80 bytes at byte 48, read from
            // float 12 on.
            glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(span.first) * 16,
                            static_cast<GLsizeiptr>(span.count) * 16, files[file]->data() + span.first * 4);
        }
    }

    // Changes the draw binding alone; the read binding is left as it is during the steps.
    void BindFramebuffer(GLuint framebuffer)
    {
        if (framebuffer == m_currentFramebuffer)
            return;
        m_currentFramebuffer = framebuffer;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    }

    static void Enable(GLenum cap, GLboolean on)
    {
        if (on != GL_FALSE)
            glEnable(cap);
        else
            glDisable(cap);
    }

    // Sends the differences between m_current.raster and `want`, then takes `want` over as the new
    // current state. `want` must not be m_current.raster itself: nothing would differ and nothing
    // would be sent. Clear therefore works on copies.
    void ApplyRaster(const RasterSetup& want)
    {
        RasterSetup& have = m_current.raster;
        if (std::memcmp(have.viewport, want.viewport, sizeof(want.viewport)) != 0)
            glViewport(want.viewport[0], want.viewport[1], want.viewport[2], want.viewport[3]);
        if (have.scissorTest != want.scissorTest)
            Enable(GL_SCISSOR_TEST, want.scissorTest);
        // With the scissor test off the box has no effect, so sending it is put off until a step
        // turns the test on.
        if (want.scissorTest != GL_FALSE &&
            std::memcmp(have.scissorBox, want.scissorBox, sizeof(want.scissorBox)) != 0)
            glScissor(want.scissorBox[0], want.scissorBox[1], want.scissorBox[2], want.scissorBox[3]);
        if (have.srgb != want.srgb)
            Enable(GL_FRAMEBUFFER_SRGB, want.srgb);
        if (have.blend != want.blend)
            Enable(GL_BLEND, want.blend);
        if (want.blend != GL_FALSE)
        {
            if (std::memcmp(have.blendEquation, want.blendEquation, sizeof(want.blendEquation)) != 0)
                glBlendEquationSeparate(static_cast<GLenum>(want.blendEquation[0]),
                                        static_cast<GLenum>(want.blendEquation[1]));
            if (std::memcmp(have.blendFunction, want.blendFunction, sizeof(want.blendFunction)) != 0)
                glBlendFuncSeparate(
                    static_cast<GLenum>(want.blendFunction[0]), static_cast<GLenum>(want.blendFunction[1]),
                    static_cast<GLenum>(want.blendFunction[2]), static_cast<GLenum>(want.blendFunction[3]));
        }
        if (std::memcmp(have.colourMask, want.colourMask, sizeof(want.colourMask)) != 0)
            glColorMask(want.colourMask[0], want.colourMask[1], want.colourMask[2], want.colourMask[3]);
        if (have.depthTest != want.depthTest)
            Enable(GL_DEPTH_TEST, want.depthTest);
        if (have.depthFunction != want.depthFunction)
            glDepthFunc(static_cast<GLenum>(want.depthFunction));
        if (have.depthMask != want.depthMask)
            glDepthMask(want.depthMask);
        if (have.stencilTest != want.stencilTest)
            Enable(GL_STENCIL_TEST, want.stencilTest);
        ApplyStencilFace(GL_FRONT, have.front, want.front);
        ApplyStencilFace(GL_BACK, have.back, want.back);
        if (have.cull != want.cull)
            Enable(GL_CULL_FACE, want.cull);
        if (have.cullFace != want.cullFace)
            glCullFace(static_cast<GLenum>(want.cullFace));
        if (have.frontFace != want.frontFace)
            glFrontFace(static_cast<GLenum>(want.frontFace));
        if (have.polygonOffset != want.polygonOffset)
            Enable(GL_POLYGON_OFFSET_FILL, want.polygonOffset);
        if (have.offsetFactor != want.offsetFactor || have.offsetUnits != want.offsetUnits)
            glPolygonOffset(want.offsetFactor, want.offsetUnits);
        // Blend values set while blending is off stay as they were.
        const RasterSetup kept = have;
        // Taking over `want` whole would also claim values that were not sent. If a step with
        // blending off recorded GL_SRC_ALPHA while GL still has GL_ONE, a later blending step
        // wanting GL_SRC_ALPHA would see no difference and blend wrongly. The old blend values,
        // and likewise the scissor box, are therefore copied back.
        have = want;
        if (want.blend == GL_FALSE)
        {
            std::memcpy(have.blendEquation, kept.blendEquation, sizeof(kept.blendEquation));
            std::memcpy(have.blendFunction, kept.blendFunction, sizeof(kept.blendFunction));
        }
        if (want.scissorTest == GL_FALSE)
            std::memcpy(have.scissorBox, kept.scissorBox, sizeof(kept.scissorBox));
    }

    // Any difference within a group sends the whole group, since GL has no call for a single
    // member.
    static void ApplyStencilFace(GLenum face, const StencilFace& have, const StencilFace& want)
    {
        if (have.func != want.func || have.ref != want.ref || have.valueMask != want.valueMask)
            glStencilFuncSeparate(face, static_cast<GLenum>(want.func), want.ref,
                                  static_cast<GLuint>(want.valueMask));
        if (have.fail != want.fail || have.depthFail != want.depthFail || have.pass != want.pass)
            glStencilOpSeparate(face, static_cast<GLenum>(want.fail), static_cast<GLenum>(want.depthFail),
                                static_cast<GLenum>(want.pass));
        if (have.writeMask != want.writeMask)
            glStencilMaskSeparate(face, static_cast<GLuint>(want.writeMask));
    }

    // Called just before a texture is bound, so units whose textures do not change cost no
    // glActiveTexture call.
    void SelectUnit(u32 unit)
    {
        const GLint wanted = static_cast<GLint>(GL_TEXTURE0 + unit);
        if (m_current.activeUnit == wanted)
            return;
        m_current.activeUnit = wanted;
        glActiveTexture(static_cast<GLenum>(wanted));
    }

    void ApplyUnits(const GlState& want, const GLuint* samplers)
    {
        for (u32 unit = 0; unit < kUnits; ++unit)
        {
            UnitSetup& have = m_current.units[unit];
            const UnitSetup& wanted = want.units[unit];
            if (have.texture2D != wanted.texture2D)
            {
                SelectUnit(unit);
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(wanted.texture2D));
                have.texture2D = wanted.texture2D;
            }
            if (have.textureCube != wanted.textureCube)
            {
                SelectUnit(unit);
                glBindTexture(GL_TEXTURE_CUBE_MAP, static_cast<GLuint>(wanted.textureCube));
                have.textureCube = wanted.textureCube;
            }
            // glBindSampler takes the unit's number directly, so the active unit need not be
            // changed. The `sampler` field in m_current.units is not kept up to date;
            // m_currentSamplers is what counts.
            if (m_currentSamplers[unit] != samplers[unit])
            {
                m_currentSamplers[unit] = samplers[unit];
                glBindSampler(unit, samplers[unit]);
            }
        }
    }

    // glClear obeys the scissor, the write masks and sRGB writing, so these are set through
    // ApplyRaster first. Each `want` starts as a copy of the current state, which limits the calls
    // to the fields changed here. The state stays as the clear needs it, and the next draw's
    // ApplyRaster brings its own.
    void Clear(const RecordedStep& step)
    {
        RasterSetup& have = m_current.raster;
        if (step.area == ClearArea::Viewport)
        {
            RasterSetup want = have;
            std::memcpy(want.viewport, step.state.raster.viewport, sizeof(want.viewport));
            want.scissorTest = GL_TRUE;
            // glClear ignores the viewport, so the viewport's rectangle becomes the scissor box. A
            // viewport of 0, 0, 512, 512 in a larger target then clears just that square.
            std::memcpy(want.scissorBox, step.state.raster.viewport, sizeof(want.scissorBox));
            want.srgb = GL_FALSE;
            ApplyRaster(want);
        }
        else if (step.area == ClearArea::Whole)
        {
            RasterSetup want = have;
            want.scissorTest = GL_FALSE;
            want.srgb = step.state.raster.srgb;
            ApplyRaster(want);
        }
        else
        {
            RasterSetup want = have;
            want.scissorTest = step.state.raster.scissorTest;
            std::memcpy(want.scissorBox, step.state.raster.scissorBox, sizeof(want.scissorBox));
            ApplyRaster(want);
        }
        if ((step.clearBuffers & GL_COLOR_BUFFER_BIT) != 0)
        {
            // `have` refers to m_current.raster, which the call above has updated, so this copy
            // includes the scissor chosen there. The mask is opened because glClear leaves masked
            // channels untouched.
            RasterSetup want = have;
            std::fill(std::begin(want.colourMask), std::end(want.colourMask), GL_TRUE);
            ApplyRaster(want);
            // Clear values are not tracked in m_current, so they are sent with each clear that
            // uses them.
            glClearColor(step.clearColour[0], step.clearColour[1], step.clearColour[2], step.clearColour[3]);
        }
        if ((step.clearBuffers & GL_DEPTH_BUFFER_BIT) != 0)
        {
            RasterSetup want = have;
            want.depthMask = GL_TRUE;
            ApplyRaster(want);
            glClearDepth(step.clearDepth);
        }
        if ((step.clearBuffers & GL_STENCIL_BUFFER_BIT) != 0)
        {
            RasterSetup want = have;
            // A closed stencil mask would keep the clear from writing; 0xFF opens eight stencil
            // bits.
            want.front.writeMask = 0xFF;
            want.back.writeMask = 0xFF;
            ApplyRaster(want);
            glClearStencil(step.clearStencil);
        }
        glClear(step.clearBuffers);
    }

    void PutBackEndState()
    {
        BindFramebuffer(static_cast<GLuint>(m_end.framebuffer.binding));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_end.readFramebuffer));
        ApplyRaster(m_end.raster);
        // These are the device's own sampler objects, which take the place of the player's.
        GLuint samplers[kUnits];
        for (u32 unit = 0; unit < kUnits; ++unit)
            samplers[unit] = static_cast<GLuint>(m_end.units[unit].sampler);
        ApplyUnits(m_end, samplers);
        // Tested after ApplyUnits, which may have moved the active unit. The calls from here on
        // leave m_current behind, which does no harm because Play sets it anew at its start.
        if (m_current.activeUnit != m_end.activeUnit)
            glActiveTexture(static_cast<GLenum>(m_end.activeUnit));
        if (m_current.program != m_end.program)
            glUseProgram(static_cast<GLuint>(m_end.program));
        if (m_current.vertexArray != m_end.vertexArray)
            glBindVertexArray(static_cast<GLuint>(m_end.vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(m_end.arrayBuffer));
        // The two indexed bindings come before the general one below, since glBindBufferBase would
        // overwrite it.
        glBindBufferBase(GL_UNIFORM_BUFFER, GlProgramCache::kVertexRegisterBinding,
                         static_cast<GLuint>(m_end.registerBuffers[0]));
        glBindBufferBase(GL_UNIFORM_BUFFER, GlProgramCache::kPixelRegisterBinding,
                         static_cast<GLuint>(m_end.registerBuffers[1]));
        glBindBuffer(GL_UNIFORM_BUFFER, static_cast<GLuint>(m_end.uniformBuffer));
    }

    std::vector<RecordedStep> m_steps;
    std::vector<Played> m_played;
    GlState m_end;
    // Valid while Play runs. A GL call in the replay that changes tracked state has to update it,
    // or later comparisons go wrong.
    GlState m_current;
    GLuint m_currentSamplers[kUnits] = {};
    GLuint m_currentFramebuffer = 0;
    GLuint m_boundUniformBuffer = 0;
    // These three lists are searched from the front by comparing whole setups. That happens in
    // Prepare, so their length does not slow the replay.
    std::vector<std::pair<FramebufferSetup, GLuint>> m_framebuffers;
    std::vector<std::pair<SamplerSetup, GLuint>> m_samplers;
    std::vector<std::pair<VertexSetup, GLuint>> m_vertexArrays;
    std::vector<GLuint> m_buffers;
    GLuint m_registerBuffers[2] = {};
    std::string m_framebufferError;
};

// ---- The bench's side ----------------------------------------------------------------------

// One frame of ours recorded and played back as the baseline, driven from the
// bench's main thread: each step runs on the render thread and waits for it.
class FrameBaseline
{
public:
    // Runs `ourFrame` (which waits for its frame to be done) `warmUpFrames`
    // times, then once more with a recorder observing `device`, and prepares
    // the player from what it recorded. False, with `error`, when the frame
    // cannot be played back.
    template <typename OurFrame>
    bool Record(RenderingDeviceDirectXPC& device, u32 warmUpFrames, OurFrame&& ourFrame, std::string& error)
    {
        // Warm-up frames run before the recorder is installed, so nothing of them is recorded.
        for (u32 i = 0; i < warmUpFrames; ++i)
            ourFrame();
        // The recorder lives on this function's stack, so the observer has to be taken off the
        // device before the function returns.
        FrameRecorder recorder(device);
        testsupport::RenderThreadCall install([&] { device.SetDrawObserver(&recorder); });
        ourFrame();
        bool prepared = false;
        testsupport::RenderThreadCall prepare(
            [&]
            {
                device.SetDrawObserver(nullptr);
                // Taken right after the frame, before Prepare makes its objects. It is both the
                // state Play assumes at its start and the one it restores.
                const GlState end = ReadGlState();
                // A recorder error skips Prepare, which leaves the player without steps.
                prepared =
                    recorder.Error().empty() && m_player.Prepare(std::move(recorder.Steps()), end, error);
            });
        // Set on failure too, so that Release frees whatever a failed Prepare had already made.
        m_recorded = true;
        if (!recorder.Error().empty())
        {
            error = recorder.Error();
            return false;
        }
        return prepared;
    }

    // Plays the recorded frame and waits for the rasteriser; answers the
    // draws it issued.
    u32 Play()
    {
        u32 draws = 0;
        testsupport::RenderThreadCall play(
            [&]
            {
                draws = m_player.Play();
                // GL queues its work, so without this wait a time measured around Play would leave
                // out drawing still to be done.
                glFinish();
            });
        return draws;
    }

    // Frees the player's GL objects, if a frame was recorded; before the
    // renderer stops.
    void Release()
    {
        if (m_recorded)
            testsupport::RenderThreadCall release([this] { m_player.Release(); });
        // Makes a second Release do nothing.
        m_recorded = false;
    }

private:
    FramePlayer m_player;
    bool m_recorded = false;
};
} // namespace glreplay
