/*
 * Carries light changes from the entity's thread to the render thread as packed deferred calls. A
 * setter reserves an exact byte count, writes the wrapper's address and then its values; on the
 * render thread RenderCommandEntry takes the address back and ExecuteRenderCommand reads the rest
 * in the same order into the wrapper's RendererLightData. The stream holds raw bytes without field
 * names or types, so a setter, its size constant and its reading branch have to change together.
 */
#include "renderer/lighting/RendererLightWrapper.h"

#include "core/log/GameConsole.h"

// Each setter writes exactly the bytes its selector's branch of
// ExecuteRenderCommand reads: the task stream is the only link between the
// entity's thread and the record.

namespace
{
constexpr u32 kLightMatrixBytes = 64;
constexpr u32 kLightFloatBytes = 4;
// Colour, specular multiplier, start and end falloff.
constexpr u32 kLocalLightHeadBytes = RenderTaskWriter::kVectorBytes + 3 * kLightFloatBytes;
// Mask texture address, mask rotation and mask scale.
constexpr u32 kLightMaskBytes = RenderTaskWriter::kPointerBytes + 2 * RenderTaskWriter::kVectorBytes;
// Colour, secondary and side colour, specular multiplier, two-sided mode,
// wrap-around factor, the mask, exclusion mask.
constexpr u32 kAmbientLightBytes =
    3 * RenderTaskWriter::kVectorBytes + 3 * kLightFloatBytes + kLightMaskBytes + kLightFloatBytes;

// What precedes the values in each call: 12 bytes of header and the 8-byte wrapper address, 20 in
// all. A point light adds a head of 16 + 12 = 28 and a mask of 8 + 32 = 40, which makes 88.
constexpr u32 kLightCallBytes = kDeferredCallHeaderBytes + RenderTaskWriter::kPointerBytes;
// These checks tie the size constants to kTaskBytes, so a change to one alone stops the build.
// They don't see the Write and Read calls, whose order and count must be kept equal by hand.
static_assert(kLightCallBytes + kLightMatrixBytes ==
              RendererLightWrapper::kTaskBytes[RendererLightWrapper::kSetTransform]);
static_assert(kLightCallBytes + kLocalLightHeadBytes + kLightMaskBytes ==
              RendererLightWrapper::kTaskBytes[RendererLightWrapper::kSetPointLight]);
static_assert(kLightCallBytes + kLocalLightHeadBytes + 2 * kLightFloatBytes + kLightMaskBytes ==
              RendererLightWrapper::kTaskBytes[RendererLightWrapper::kSetSpotLight]);
static_assert(kLightCallBytes + kLocalLightHeadBytes + kLightFloatBytes + kLightMaskBytes ==
              RendererLightWrapper::kTaskBytes[RendererLightWrapper::kSetTubeLight]);
static_assert(kLightCallBytes + kAmbientLightBytes ==
              RendererLightWrapper::kTaskBytes[RendererLightWrapper::kSetDirectionalAmbientLight]);
// Matrices and vectors are copied into the stream as raw memory, so their size in memory has to
// equal the size counted for them.
static_assert(sizeof(Matrix) == kLightMatrixBytes && sizeof(Vector) == RenderTaskWriter::kVectorBytes);

Vector ReadLightVector(RenderTaskReader& reader)
{
    Vector value;
    reader.Read(&value, RenderTaskWriter::kVectorBytes);
    return value;
}

void WriteLightVector(RenderTaskWriter& writer, const Vector& value)
{
    writer.Write(&value, RenderTaskWriter::kVectorBytes);
}

// The mask scale is sent as authored and kept as its reciprocal, which the
// shaders multiply by.
Vector LightMaskScaleReciprocal(const Vector& v)
{
    // Works per component: (2, 4, 1, 1) becomes (0.5, 0.25, 1, 1).
    return Vector(1.0f / v.x, 1.0f / v.y, 1.0f / v.z, 1.0f / v.w);
}

// What every local light call carries before its own values.
struct LocalLightHead
{
    Vector colour;
    float specularMultiplier;
    float startFalloff;
    float endFalloff;
};

// Mirrors the writes in BeginLocalLight. Each read moves the reader on, so the statements must
// stay in stream order.
LocalLightHead ReadLocalLightHead(RenderTaskReader& reader)
{
    LocalLightHead head;
    head.colour = ReadLightVector(reader);
    head.specularMultiplier = reader.Read<float>();
    head.startFalloff = reader.Read<float>();
    head.endFalloff = reader.Read<float>();
    return head;
}

struct LightMask
{
    RenderingTexture* texture;
    Vector rotation;
    Vector scale;
};

// Mirrors WriteMask and is the one place where the scale is inverted, for all four kinds of light.
// The texture comes back as a bare pointer; the record takes its reference later, in
// SetMaskTexture.
LightMask ReadLightMask(RenderTaskReader& reader)
{
    LightMask mask;
    mask.texture = reader.ReadPointer<RenderingTexture>();
    mask.rotation = ReadLightVector(reader);
    mask.scale = LightMaskScaleReciprocal(ReadLightVector(reader));
    return mask;
}
} // namespace

// `dataBytes` leaves out the wrapper's address, which is added here: SetTransform passes 64 and 72
// are reserved. The address goes first because RenderCommandEntry is static and needs it to find
// the object.
RenderTaskWriter RendererLightWrapper::BeginCommand(u32 selector, u32 dataBytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &RendererLightWrapper::RenderCommandEntry, selector, RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(this);
    return writer;
}

// Reserves room for the whole call but writes only the head. The caller must still write exactly
// `ownBytes` of its own values and then call WriteMask; a spot light passes 8, for 28 + 8 + 40 =
// 76 bytes.
RenderTaskWriter RendererLightWrapper::BeginLocalLight(u32 selector, u32 ownBytes, const Vector& colour,
                                                       float specularMultiplier, float startFalloff,
                                                       float endFalloff)
{
    RenderTaskWriter writer = BeginCommand(selector, kLocalLightHeadBytes + ownBytes + kLightMaskBytes);
    WriteLightVector(writer, colour);
    writer.Write(specularMultiplier);
    writer.Write(startFalloff);
    writer.Write(endFalloff);
    return writer;
}

void RendererLightWrapper::WriteMask(RenderTaskWriter& writer, RenderingTexture* mask,
                                     const Vector& maskRotation, const Vector& maskScale)
{
    // Only the address travels and no reference is taken here, which is why the caller has to keep
    // the texture alive until the call has run.
    writer.WritePointer(mask);
    WriteLightVector(writer, maskRotation);
    WriteLightVector(writer, maskScale);
}

void RendererLightWrapper::SetTransform(const Matrix& matrix)
{
    BeginCommand(kSetTransform, kLightMatrixBytes).Write(&matrix, kLightMatrixBytes);
}

void RendererLightWrapper::SetPointLight(const Vector& colour, float specularMultiplier, float startFalloff,
                                         float endFalloff, RenderingTexture* mask, const Vector& maskRotation,
                                         const Vector& maskScale)
{
    RenderTaskWriter writer =
        BeginLocalLight(kSetPointLight, 0, colour, specularMultiplier, startFalloff, endFalloff);
    WriteMask(writer, mask, maskRotation, maskScale);
}

void RendererLightWrapper::SetSpotLight(const Vector& colour, float specularMultiplier, float startFalloff,
                                        float endFalloff, float spotWidth, float spotSoftness,
                                        RenderingTexture* mask, const Vector& maskRotation,
                                        const Vector& maskScale)
{
    RenderTaskWriter writer = BeginLocalLight(kSetSpotLight, 2 * kLightFloatBytes, colour, specularMultiplier,
                                              startFalloff, endFalloff);
    // Both values are 4-byte floats, so swapping them here or in the reading branch would pass
    // every size check and still exchange width and softness.
    writer.Write(spotWidth);
    writer.Write(spotSoftness);
    WriteMask(writer, mask, maskRotation, maskScale);
}

void RendererLightWrapper::SetTubeLight(const Vector& colour, float specularMultiplier, float startFalloff,
                                        float endFalloff, float tubeLength, RenderingTexture* mask,
                                        const Vector& maskRotation, const Vector& maskScale)
{
    RenderTaskWriter writer = BeginLocalLight(kSetTubeLight, kLightFloatBytes, colour, specularMultiplier,
                                              startFalloff, endFalloff);
    writer.Write(tubeLength);
    WriteMask(writer, mask, maskRotation, maskScale);
}

void RendererLightWrapper::SetDirectionalAmbientLight(const Vector& colour, const Vector& secondaryColour,
                                                      const Vector& sideColour, float specularMultiplier,
                                                      u32 twoSidedMode, float wrapAroundFactor,
                                                      RenderingTexture* mask, const Vector& maskRotation,
                                                      const Vector& maskScale, u32 exclusionMask)
{
    // Doesn't go through BeginLocalLight, as this call carries no falloff radii and has two more
    // colours: 48 + 12 + 40 + 4 = 104 bytes.
    RenderTaskWriter writer = BeginCommand(kSetDirectionalAmbientLight, kAmbientLightBytes);
    WriteLightVector(writer, colour);
    WriteLightVector(writer, secondaryColour);
    WriteLightVector(writer, sideColour);
    writer.Write(specularMultiplier);
    // Travels as a full 4-byte u32, although the record keeps it in a u8; the size constant counts
    // it as one of its three 4-byte values.
    writer.Write(twoSidedMode);
    writer.Write(wrapAroundFactor);
    WriteMask(writer, mask, maskRotation, maskScale);
    writer.Write(exclusionMask);
}

void RendererLightWrapper::RenderCommandEntry(u32 selector, RenderTaskReader& reader)
{
    RendererLightWrapper* wrapper = reader.ReadPointer<RendererLightWrapper>();
    if (wrapper == nullptr)
    {
        GameConsole::PrintMessage(kLogError, kChannelRenderer, "Light command %u without a light", selector);
        return;
    }
    wrapper->ExecuteRenderCommand(selector, reader);
}

void RendererLightWrapper::ExecuteRenderCommand(u32 selector, RenderTaskReader& reader)
{
    RendererLightData& data = m_data;
    switch (selector)
    {
    case kSetTransform:
    {
        Matrix matrix;
        reader.Read(&matrix, kLightMatrixBytes);
        data.SetTransform(matrix);
        break;
    }
    case kSetPointLight:
    {
        // Head and mask are read into locals one after the other. Read inside the argument list
        // they could run in either order, since C++ doesn't fix the order in which arguments are
        // evaluated.
        const LocalLightHead head = ReadLocalLightHead(reader);
        const LightMask mask = ReadLightMask(reader);
        data.SetPointLight(head.colour, head.specularMultiplier, head.startFalloff, head.endFalloff,
                           mask.texture, mask.rotation, mask.scale);
        break;
    }
    case kSetSpotLight:
    {
        const LocalLightHead head = ReadLocalLightHead(reader);
        // The spot light's own values lie between the head and the mask, so they have to be read
        // before ReadLightMask.
        const float width = reader.Read<float>();
        const float softness = reader.Read<float>();
        const LightMask mask = ReadLightMask(reader);
        data.SetSpotLight(head.colour, head.specularMultiplier, head.startFalloff, head.endFalloff, width,
                          softness, mask.texture, mask.rotation, mask.scale);
        break;
    }
    case kSetTubeLight:
    {
        const LocalLightHead head = ReadLocalLightHead(reader);
        const float length = reader.Read<float>();
        const LightMask mask = ReadLightMask(reader);
        data.SetPointLight(head.colour, head.specularMultiplier, head.startFalloff, head.endFalloff,
                           mask.texture, mask.rotation, mask.scale);
        // SetPointLight has just stored the shared values, left the ambient list and made the kind
        // point. With the kind now tube, the falloff has to be worked out again because its scale
        // comes from the transform's first row instead of the third, and the mirrored flag because
        // it is false for point lights.
        data.kind = kLightKindTube;
        data.tubeLength = length;
        data.UpdateFalloff();
        data.UpdateMirrored();
        break;
    }
    case kSetDirectionalAmbientLight:
    {
        data.kind = kLightKindDirectionalAmbient;
        // Clears the flag a former spot or tube light may have left, as only those two kinds can
        // be mirrored.
        data.UpdateMirrored();
        data.colour = ReadLightVector(reader);
        data.secondaryColour = ReadLightVector(reader);
        data.sideColour = ReadLightVector(reader);
        data.specularMultiplier = reader.Read<float>();
        data.twoSidedMode = static_cast<u8>(reader.Read<u32>());
        data.wrapAroundFactor = reader.Read<float>();
        const LightMask mask = ReadLightMask(reader);
        // Replaces the reference held on the former mask; this branch doesn't pass through
        // SetPointLight, which does so for the other kinds.
        data.SetMaskTexture(mask.texture);
        data.maskRotation = mask.rotation;
        data.maskScale = mask.scale;
        data.exclusionMask = reader.Read<u32>();
        // One change of the list either way: by joining it, or by a member
        // whose values changed.
        if (data.inAmbientList)
            ++GetAmbientLightList().changeCounter;
        else
            data.JoinAmbientList();
        break;
    }
    default:
        // The record stays as it was and the payload is left unread.
        GameConsole::PrintMessage(kLogError, kChannelRenderer, "Unknown light command %u", selector);
        break;
    }
}
