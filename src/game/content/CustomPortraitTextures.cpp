/*
 * Keeps one list of texture references for the whole program: holding adds a reference to it, and
 * releasing gives all of them back at once.
 */
#include "game/content/CustomPortraitTextures.h"

#include "core/containers/Dynarray.h"
#include "resources/Resource.h"

namespace
{
Dynarray<Resource*>& HeldCustomPortraitTextures()
{
    static Dynarray<Resource*> s_textures;
    return s_textures;
}
} // namespace

void HoldCustomPortraitTexture(Resource* texture)
{
    if (texture == nullptr)
        return;
    // A negative result means the list did not take the texture, so the reference handed over is
    // released here rather than leaked.
    if (HeldCustomPortraitTextures().Add(texture) < 0)
        texture->Release();
}

void ReleaseCustomPortraitTextures()
{
    Dynarray<Resource*>& textures = HeldCustomPortraitTextures();
    if (!textures.IsEmpty())
        Resource::ReleaseMany(textures.Data, static_cast<i32>(textures.Size()));
    // Emptying the list keeps a second call from releasing the same references again.
    textures.Clear();
}

u32 GetHeldCustomPortraitTextureCount()
{
    return static_cast<u32>(HeldCustomPortraitTextures().Size());
}
