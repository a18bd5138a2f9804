// The picture's mapping, batch, blur and corner-colour setters and the
// render side of their commands.
#include "ui/elements/UIPicture.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/UIElementCommands.h"

#include <cmath>

namespace
{
// The setters below post these kinds and _ExecuteRenderCommand decodes them. A payload's types and
// order must change on both sides together.
enum UIPictureCommandKind : u32
{
    kPictureCommandMapping = kUIPictureTextureCommand + 1, // 38: Vector scale, Vector offset
    kPictureCommandGatheringChannel = 39,                  // i32
    kPictureCommandBlur = 40,                              // f32 softness (0: off), f32 saturation
    kPictureCommandMappingScale = 41,                      // Vector
    kPictureCommandMappingOffset = 42,                     // Vector
    kPictureCommandCornerColors = 43,                      // four Vectors
};
// Stops the build if the picture kinds no longer end right before the atlas command, 43 + 1 = 44,
// where a new kind could collide with it.
static_assert(kPictureCommandCornerColors + 1 == kUIPictureAtlasCommand);

// True when `value` converts to an i32 without leaving its range.
bool FitsInt32(float value)
{
    // The upper bound is strict because 2147483647 has no exact float and rounds up to 2147483648,
    // one past the range. The lower bound is exact, so it is allowed. Converting a value outside
    // the range would be undefined behaviour.
    return std::isfinite(value) && value >= -2147483648.0f && value < 2147483648.0f;
}
} // namespace

void UIPicture::SetTextureMapping(float scaleX, float scaleY, float offsetX, float offsetY)
{
    // The size given here must match the two vectors written below.
    RenderTaskWriter writer =
        BeginCommand(&UIPicture::_OnRenderCommand, kPictureCommandMapping, 2 * sizeof(Vector));
    writer.Write(Vector(scaleX, scaleY, 1.0f, 1.0f));
    writer.Write(Vector(offsetX, offsetY, 0.0f, 0.0f));
}

// Tile (2, 1) of a 4 x 2 grid over the whole texture gives scale (0.25, 0.5) and offset (0.5,
// 0.5). Indices are not wrapped or clamped: index 5 of 4 columns gives an x offset of 1.25.
bool UIPicture::ComputeTileMapping(i32 indexX, i32 indexY, i32 countX, i32 countY, const Vector& scale,
                                   const Vector& offset, Vector& outScale, Vector& outOffset)
{
    if (countX <= 0 || countY <= 0)
        return false;
    // Exact reciprocals: the same mapping on every processor.
    const Vector reciprocal(1.0f / static_cast<float>(countX), 1.0f / static_cast<float>(countY), 1.0f, 1.0f);
    // Written before `scale` and `offset` are read for the last time, so outScale must not be the
    // same object as either of them.
    outScale = Vector::Mul4(reciprocal, scale);
    const Vector corner(static_cast<float>(indexX) * reciprocal.x, static_cast<float>(indexY) * reciprocal.y,
                        0.0f, 0.0f);
    // The tile's corner is scaled into the region before the region's offset is added: corner 0.5
    // in a region of scale 0.5 and offset 0.25 lands at 0.5.
    outOffset = Vector::Mul4(scale, corner) + offset;
    return true;
}

void UIPicture::SetTextureTile(i32 indexX, i32 indexY, i32 countX, i32 countY, const Vector& scale,
                               const Vector& offset)
{
    Vector tileScale;
    Vector tileOffset;
    if (!ComputeTileMapping(indexX, indexY, countX, countY, scale, offset, tileScale, tileOffset))
        return;
    // Posts the same kind as SetTextureMapping, so the later of the two calls decides the whole
    // mapping.
    RenderTaskWriter writer =
        BeginCommand(&UIPicture::_OnRenderCommand, kPictureCommandMapping, 2 * sizeof(Vector));
    writer.Write(tileScale);
    writer.Write(tileOffset);
}

void UIPicture::SetTextureTileVec(const Vector& tile)
{
    // Script numbers: a value no i32 holds picks no tile.
    if (!FitsInt32(tile.x) || !FitsInt32(tile.y) || !FitsInt32(tile.z) || !FitsInt32(tile.w))
        return;
    // The casts cut towards zero: (2.9, 1, 4, 2) picks tile (2, 1) of a 4 x 2 grid. Zero or
    // negative counts pass the range test and are refused by ComputeTileMapping.
    SetTextureTile(static_cast<i32>(tile.x), static_cast<i32>(tile.y), static_cast<i32>(tile.z),
                   static_cast<i32>(tile.w));
}

void UIPicture::SetRenderGatheringChannel(i32 channel)
{
    BeginCommand(&UIPicture::_OnRenderCommand, kPictureCommandGatheringChannel, sizeof(i32)).Write(channel);
}

void UIPicture::SetSteamTexture(u32 idLow, u32 idHigh)
{
    // No store-platform avatars on this platform: the picture keeps what it
    // shows.
    (void)idLow;
    (void)idHigh;
}

void UIPicture::SetBlurColorReplacement(bool replace, float softness, float saturation)
{
    RenderTaskWriter writer =
        BeginCommand(&UIPicture::_OnRenderCommand, kPictureCommandBlur, 2 * sizeof(float));
    // Softness doubles as the on/off switch, so no separate flag is sent; a softness of 0 or less
    // turns the blur off even when `replace` is true.
    writer.Write(replace ? softness : 0.0f);
    writer.Write(saturation);
}

void UIPicture::SetCornerColors(const Vector& topLeft, const Vector& topRight, const Vector& bottomRight,
                                const Vector& bottomLeft)
{
    // Written in the order of the render state's corner array, which the executor fills from front
    // to back.
    RenderTaskWriter writer =
        BeginCommand(&UIPicture::_OnRenderCommand, kPictureCommandCornerColors, 4 * sizeof(Vector));
    writer.Write(topLeft);
    writer.Write(topRight);
    writer.Write(bottomRight);
    writer.Write(bottomLeft);
}

void UIPicture::SetTextureMappingScale(const Vector& scale)
{
    // Has its own kind because the current offset lives on the render side; posting both halves
    // would need a value the main thread does not keep.
    BeginCommand(&UIPicture::_OnRenderCommand, kPictureCommandMappingScale, sizeof(Vector)).Write(scale);
}

void UIPicture::SetTextureMappingOffset(const Vector& offset)
{
    BeginCommand(&UIPicture::_OnRenderCommand, kPictureCommandMappingOffset, sizeof(Vector)).Write(offset);
}

void UIPicture::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    UIPictureRenderState& picture = m_pictureRender;
    switch (kind)
    {
    case kUIPictureTextureCommand:
        _ExecuteTextureCommand(reader);
        return;
    case kPictureCommandMapping:
        picture.mappingScale = reader.Read<Vector>();
        picture.mappingOffset = reader.Read<Vector>();
        return;
    case kPictureCommandGatheringChannel:
        picture.renderGatheringChannel = reader.Read<i32>();
        return;
    case kPictureCommandBlur:
        picture.blurSoftness = reader.Read<float>();
        picture.blurSaturation = reader.Read<float>();
        // Softness 4 gives enabled 1 and technique 6, softness 0 gives 0 and technique 1. A NaN
        // compares false and so also means off.
        picture.blurEnabled = picture.blurSoftness > 0.0f ? 1 : 0;
        // Kept in step with the flag, since the gathered route of Render hands this technique to
        // the batch.
        RenderState().drawTechnique =
            picture.blurEnabled != 0 ? kBlurredBackgroundTechnique : kTexturedTechnique;
        return;
    case kPictureCommandMappingScale:
        picture.mappingScale = reader.Read<Vector>();
        return;
    case kPictureCommandMappingOffset:
        picture.mappingOffset = reader.Read<Vector>();
        return;
    case kPictureCommandCornerColors:
        for (Vector& colour : picture.cornerColors)
            colour = reader.Read<Vector>();
        return;
    default:
        // Nothing has been read from the payload at this point, so the element family can decode
        // it from its start.
        UIElement::_ExecuteRenderCommand(kind, reader);
        return;
    }
}
