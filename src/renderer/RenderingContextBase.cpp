/*
 * Draws a context by fetching its draw matrix and passing it to the virtual draw operations; only
 * _Render stamps the frame first.
 */
#include "renderer/RenderingContextBase.h"

#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"

RenderingContextBase::~RenderingContextBase()
{
    // The derived parts are already destroyed here, so the lists can use `this` only as a key.
    GetVornexRenderer().GetSceneLists().ForgetContext(this);
}

void RenderingContextBase::_Render(const Vector& colour, u32 flags, u32 pass)
{
    m_lastDrawnFrame = RenderFrontEnd::GetFrameNumber();
    // Draw's colour is writable; the caller's stays as it is.
    Vector drawColour = colour;
    Draw(GetDrawMatrix(), &drawColour, flags, pass);
}

void RenderingContextBase::_RenderFakeShadow(u32 flags)
{
    DrawFakeShadow(GetDrawMatrix(), flags);
}
