// Stand-ins of the picture setters that the input icons call, until the
// pictures' game side lands (delete at merge). They post nothing, which is
// what the real setters do for a texture that does not exist.
#include "ui/elements/UIPicture.h"

void UIPicture::SetTexture(const char* name, i32 slot, i32 samplerMode)
{
    (void)name;
    (void)slot;
    (void)samplerMode;
}

void UIPicture::SetRenderGatheringChannel(i32 channel)
{
    (void)channel;
}
