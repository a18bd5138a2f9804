// The text states of the renderer: made with the pass states (render task
// 3), kept across device resets, released with the device objects (task 4).
#include "renderer/VornexRenderer.h"

void VornexRenderer::_CreateTextStates()
{
    m_textDrawer.CreateStates();
}

void VornexRenderer::_ReleaseTextStates()
{
    m_textDrawer.ReleaseStates();
}
