// The tone curve and colour lookup textures.
#include "renderer/post/LookupTexture.h"

void LookupTexture::Upload(LookupTexture& lookup, const Vector* src, u32 count, bool remap)
{
    (void)lookup;
    (void)src;
    (void)count;
    (void)remap;
}

void LookupTexture::Pack(const Vector* src, u32 count, bool remap, u32* out)
{
    (void)src;
    (void)count;
    (void)remap;
    (void)out;
}
