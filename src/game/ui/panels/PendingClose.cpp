/*
 * Holds the single delayed-close record, created on the first call.
 */
#include "game/ui/panels/PendingClose.h"

PendingClose& GetPendingClose()
{
    static PendingClose s_pendingClose;
    return s_pendingClose;
}
