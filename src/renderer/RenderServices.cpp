/*
 * Keeps one flag that Init sets and Release clears; repeating either call changes nothing more.
 */
#include "renderer/RenderServices.h"

namespace
{
bool g_postprocessInitialised = false;
} // namespace

void PostprocessEffects::Init()
{
    g_postprocessInitialised = true;
}

void PostprocessEffects::Release()
{
    g_postprocessInitialised = false;
}

bool PostprocessEffects::IsInitialised()
{
    return g_postprocessInitialised;
}
