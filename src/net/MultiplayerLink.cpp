/*
 * Builds the shared link record on the first call, both flags false.
 */
#include "net/MultiplayerLink.h"

MultiplayerLink& GetMultiplayerLink()
{
    static MultiplayerLink link;
    return link;
}
