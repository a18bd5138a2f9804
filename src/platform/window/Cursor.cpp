/*
 * Wraps one SDL colour cursor: Create builds it from pixels through a temporary surface,
 * MakeCurrent puts it on screen and Destroy releases it. The object owns the cursor, and a null
 * handle means there is none.
 */
#include "platform/window/Cursor.h"

#include "platform/window/RgbaSurface.h"

#include <SDL.h>

namespace platform
{
namespace
{
constexpr u32 kMaxCursorSide = 256;
}

HardwareCursor::~HardwareCursor()
{
    Destroy();
}

bool HardwareCursor::Create(const u8* rgba, u32 width, u32 height, u32 hotX, u32 hotY)
{
    // The old cursor goes first, so a refused or failed Create leaves the object empty.
    Destroy();
    if (rgba == nullptr || width == 0 || height == 0 || width > kMaxCursorSide || height > kMaxCursorSide ||
        hotX >= width || hotY >= height)
    {
        // Stored as SDL's error, so a refusal is reported the same way as a failure inside SDL.
        SDL_SetError("cursor of %ux%u with hot spot %u,%u refused", width, height, hotX, hotY);
        return false;
    }
    SDL_Surface* surface = CreateRgbaSurface(rgba, width, height);
    if (surface == nullptr)
        return false;
    m_cursor = SDL_CreateColorCursor(surface, static_cast<int>(hotX), static_cast<int>(hotY));
    // SDL's cursor keeps its own copy of the image, so neither the surface nor the caller's pixels
    // are needed after this.
    SDL_FreeSurface(surface);
    return m_cursor != nullptr;
}

void HardwareCursor::Destroy()
{
    if (m_cursor == nullptr)
        return;
    SDL_Cursor* cursor = static_cast<SDL_Cursor*>(m_cursor);
    if (SDL_GetCursor() == cursor)
        SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(cursor);
    m_cursor = nullptr;
}

bool HardwareCursor::MakeCurrent()
{
    if (m_cursor == nullptr)
        return false;
    SDL_SetCursor(static_cast<SDL_Cursor*>(m_cursor));
    return true;
}

bool ShowPointer(bool show)
{
    return SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE) == SDL_ENABLE;
}
} // namespace platform
