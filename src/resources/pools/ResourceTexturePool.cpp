/*
 * Creates a texture resource for a requested name; the creation parameter plays no part.
 */
#include "resources/pools/ResourceTypedPools.h"
#include "resources/texture/ResourceTexture.h"

Resource* ResourceTexturePool::CreateResource(const char* name, u32 parameter)
{
    (void)parameter;
    return new ResourceTexture(name);
}
