/*
 * Carries changes to a rendering context from the posting thread to the render thread. Each
 * posting method builds a deferred-call record through BeginCommand, which puts the context's
 * address first, and then appends its payload. ExecuteRenderCommand later takes that address back
 * out, picks a branch by sub-command and reads the payload in the order it was written. Placement
 * changes end in UpdateGridCells and UpdateLighting, while the other setters just store fields
 * that drawing reads later.
 */
#include "core/log/GameConsole.h"
#include "core/math/ColorSpace.h"
#include "scene/rendering/EntityRenderingContext.h"

#include <cmath>

// Each Post* writes exactly the bytes its sub-command's handler branch reads:
// the record is the task stream's only link between the two threads.

namespace
{
constexpr u32 kMatrixBytes = 64;
// A box travels as raw memory, two 16-byte vectors' worth, so a full placement payload is 64 + 64
// + 1 + 32 = 161 bytes after the context pointer.
constexpr u32 kBoxBytes = 32;

void ReadMatrix(RenderTaskReader& reader, Matrix& out)
{
    reader.Read(&out, kMatrixBytes);
}

void ReadVector(RenderTaskReader& reader, Vector& out)
{
    reader.Read(&out, RenderTaskWriter::kVectorBytes);
}

// Approximates the display curve with a plain power, so 0 and 1 stay put and 0.5 becomes about
// 0.218. The channel must not be negative, since pow with a fractional exponent gives NaN there.
float GammaToLinear(float channel)
{
    return std::pow(channel, 2.2f);
}
} // namespace

// The records copy these types byte for byte, so a change of layout has to stop the build before
// it can shift every later field in a record.
static_assert(sizeof(Matrix) == 64 && sizeof(Vector) == 16 && sizeof(BoundingBox4) == 32);

// `dataBytes` counts just the payload; room for the context pointer is added here. The caller must
// then write exactly that many bytes through the returned writer.
RenderTaskWriter EntityRenderingContext::BeginCommand(u32 subCommand, u32 dataBytes)
{
    RenderTaskWriter writer =
        RenderTaskStream::BeginDeferredCall(&EntityRenderingContext::ExecuteRenderCommand, subCommand,
                                            RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(this);
    return writer;
}

// Nothing is released at the call itself: the handler runs ReleaseSelf when it reaches the record.
// The object must stay alive until then, because the record holds its bare address.
void EntityRenderingContext::Destroy()
{
    BeginCommand(kContextCommandRelease, 0);
}

void EntityRenderingContext::PostRefreshPlacement()
{
    BeginCommand(kContextCommandRefreshPlacement, 0);
}

// The address of `other` is sent, not its pass, so the value copied is the one `other` holds when
// the handler runs, and `other` must still exist at that moment.
void EntityRenderingContext::PostCopyPassFrom(const EntityRenderingContext* other)
{
    BeginCommand(kContextCommandCopyPass, RenderTaskWriter::kPointerBytes).WritePointer(other);
}

void EntityRenderingContext::PostSetLocation(const Matrix& world, const Matrix& inverse, bool mirrored,
                                             const BoundingBox4& localBounds)
{
    RenderTaskWriter writer = BeginCommand(kContextCommandSetLocation, kMatrixBytes * 2 + 1 + kBoxBytes);
    writer.Write(&world, kMatrixBytes);
    writer.Write(&inverse, kMatrixBytes);
    // Bools cross the stream as one byte of 0 or 1, which keeps the record size independent of
    // sizeof(bool).
    writer.Write(static_cast<u8>(mirrored ? 1 : 0));
    writer.Write(&localBounds, kBoxBytes);
}

void EntityRenderingContext::PostSetLayer(u8 layer)
{
    BeginCommand(kContextCommandSetLayer, 1).Write(layer);
}

void EntityRenderingContext::PostSetWireframeColor(const Vector& colour)
{
    BeginCommand(kContextCommandSetWireframeColor, RenderTaskWriter::kVectorBytes)
        .Write(&colour, RenderTaskWriter::kVectorBytes);
}

void EntityRenderingContext::PostSetColorMultiplier(const Vector& colour)
{
    BeginCommand(kContextCommandSetColorMultiplier, RenderTaskWriter::kVectorBytes)
        .Write(&colour, RenderTaskWriter::kVectorBytes);
}

void EntityRenderingContext::PostSetVisible(bool visible)
{
    BeginCommand(kContextCommandSetVisible, 1).Write(static_cast<u8>(visible ? 1 : 0));
}

void EntityRenderingContext::ExecuteRenderCommand(u32 subCommand, RenderTaskReader& reader)
{
    // The pointer leads every record, so it has to be consumed before any branch reads its
    // payload.
    EntityRenderingContext* context = reader.ReadPointer<EntityRenderingContext>();
    if (context == nullptr)
    {
        GameConsole::PrintMessage(kLogError, kChannelEngine, "Rendering context command %u without a context",
                                  subCommand);
        return;
    }
    switch (subCommand)
    {
    case kContextCommandRefreshPlacement:
        context->UpdateGridCells();
        context->UpdateLighting(false);
        break;
    case kContextCommandCopyPass:
    {
        const EntityRenderingContext* other = reader.ReadPointer<EntityRenderingContext>();
        // A null source is legal and resets the pass to 0.
        context->m_renderingPass = other != nullptr ? other->m_renderingPass : 0;
        break;
    }
    case kContextCommandRelease:
        context->ReleaseSelf();
        break;
    case kContextCommandSetLocation:
        // The reads follow the write order of PostSetLocation. All four fields must be in place
        // before UpdateGridCells, which transforms m_localBounds by m_world to get the world box
        // and from that the cells.
        ReadMatrix(reader, context->m_world);
        ReadMatrix(reader, context->m_inverseWorld);
        context->m_mirrored = reader.Read<u8>() != 0;
        reader.Read(&context->m_localBounds, kBoxBytes);
        context->UpdateGridCells();
        context->UpdateLighting(false);
        break;
    case kContextCommandSetLayer:
        context->m_layer = reader.Read<u8>();
        break;
    case kContextCommandSetWireframeColor:
        ReadVector(reader, context->m_wireframeColor);
        break;
    case kContextCommandSetColorMultiplier:
    {
        Vector colour;
        ReadVector(reader, colour);
        // Both forms are kept: the colour as posted, and a second one that is converted unless the
        // colour space is already linear. A posted (0.5, 1, 0, 0.5) is stored unchanged here and
        // as about (0.218, 1, 0, 0.5) below; w is never converted.
        context->m_colorMultiplier = colour;
        if (!IsLinearColorSpace())
        {
            colour.x = GammaToLinear(colour.x);
            colour.y = GammaToLinear(colour.y);
            colour.z = GammaToLinear(colour.z);
        }
        context->m_linearColorMultiplier = colour;
        break;
    }
    case kContextCommandSetVisible:
        // The stream carries "visible" but the field means "hidden", hence the test for zero: a
        // posted 1 gives m_hidden = false.
        context->m_hidden = reader.Read<u8>() == 0;
        break;
    default:
        GameConsole::PrintMessage(kLogError, kChannelEngine, "Unknown rendering context command %u",
                                  subCommand);
        break;
    }
}
