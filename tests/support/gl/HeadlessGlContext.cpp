/*
 * Makes an SDL OpenGL context on a small platform window and checks the version the driver really
 * gave. Create goes window, context, make current, version check; a failure at any step goes
 * through Fail, which keeps the reason and undoes the steps already taken. Destroy runs the same
 * chain backwards.
 */
#include "support/gl/HeadlessGlContext.h"

#include "support/gl/GlCore.h"

#include <SDL.h>

namespace testsupport
{
namespace
{
constexpr int kWantedMajor = 3;
constexpr int kWantedMinor = 3;
} // namespace

HeadlessGlContext::~HeadlessGlContext()
{
    Destroy();
}

bool HeadlessGlContext::Fail(const std::string& what)
{
    // The text was built before this call, so clean-up in Destroy cannot change the SDL error it
    // quotes.
    m_error = what;
    Destroy();
    return false;
}

bool HeadlessGlContext::Create()
{
    // A second Create keeps the existing context and does not make it current again.
    if (m_context != nullptr)
        return true;
    m_error.clear();
    // An OpenGL window asks for a 3.3 core context and keeps the GL library
    // loaded for the rest of the program (platform/window/OpenGlLibrary.h),
    // as the renderer's window does.
    if (!m_window.Create("vx-gl-test", 0, 0, 64, 64, platform::WindowSurface::OpenGL))
        return Fail(std::string("no OpenGL window: ") + platform::DisplayError());
    SDL_Window* window = static_cast<SDL_Window*>(m_window.NativeHandle());
    m_context = SDL_GL_CreateContext(window);
    if (m_context == nullptr)
        return Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(m_context)) != 0)
        return Fail(std::string("the context cannot be made current: ") + SDL_GetError());
    // Starting from zero means that a query which writes nothing is refused as version 0.0.
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Version 3.2 is refused, while 4.0 passes although its minor number is below 3.
    if (major < kWantedMajor || (major == kWantedMajor && minor < kWantedMinor))
        return Fail("the context is OpenGL " + std::to_string(major) + "." + std::to_string(minor) +
                    ", not 3.3 or later");
    return true;
}

void HeadlessGlContext::Destroy()
{
    if (m_context != nullptr)
    {
        // The context is taken off the thread before it is deleted, and the window it was made on
        // goes last.
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window.NativeHandle()), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        m_context = nullptr;
    }
    m_window.Destroy();
}

std::string HeadlessGlContext::Description() const
{
    if (m_context == nullptr)
        return "no context";
    const auto text = [](GLenum name)
    {
        const GLubyte* value = glGetString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}
} // namespace testsupport
