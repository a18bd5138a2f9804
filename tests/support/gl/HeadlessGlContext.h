#pragma once
// An OpenGL 3.3 core context for tests, on a hidden window of the platform
// layer: under SDL_VIDEODRIVER=offscreen no display is needed (EGL on Mesa's
// software rasteriser). Tests draw into framebuffer objects (GlFramebuffer),
// never into the window. The first context loads the video layer and the GL
// library for the rest of the program (platform/window/OpenGlLibrary.h says
// why).
#include "platform/window/Window.h"

#include <string>

namespace testsupport
{
class HeadlessGlContext
{
public:
    HeadlessGlContext() = default;
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // Makes the window and the context, current on the calling thread (the
    // main thread: it starts the video layer). False, and Error() says why,
    // when the driver offers no OpenGL 3.3 core context.
    bool Create();
    // Releases the context from the thread and destroys it and the window.
    void Destroy();
    bool IsCreated() const { return m_context != nullptr; }
    const std::string& Error() const { return m_error; }
    // The version and renderer strings, for a test's log.
    std::string Description() const;

private:
    bool Fail(const std::string& what);

    platform::Window m_window;
    void* m_context = nullptr;
    std::string m_error;
};
} // namespace testsupport
