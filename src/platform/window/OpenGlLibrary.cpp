#include "platform/window/OpenGlLibrary.h"

#include "platform/window/VideoSubsystem.h"

#include <SDL.h>
#include <atomic>
#include <string>

namespace platform
{
namespace
{
std::atomic<bool> g_openGlLibraryLoaded{false};
} // namespace

bool LoadOpenGlLibraryForProgram()
{
    // Tried once: a driver that cannot load now will not load later, and the
    // reason is kept for every caller.
    static const std::string failure = []() -> std::string
    {
        // This hold on the video layer is never given back (see the header).
        if (!StartVideoSubsystem())
            return std::string("the video layer cannot start: ") + SDL_GetError();
        if (SDL_GL_LoadLibrary(nullptr) != 0)
            return std::string("the OpenGL library cannot be loaded: ") + SDL_GetError();
        g_openGlLibraryLoaded.store(true, std::memory_order_release);
        return std::string();
    }();
    if (!failure.empty())
        SDL_SetError("%s", failure.c_str());
    return failure.empty();
}

bool IsOpenGlLibraryLoaded()
{
    return g_openGlLibraryLoaded.load(std::memory_order_acquire);
}
} // namespace platform
