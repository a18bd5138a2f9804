#include "support/gl/HeadlessGlContext.h"

#include "support/gl/GlCore.h"

#include <SDL.h>

namespace testsupport
{
namespace
{
constexpr int kWantedMajor = 3;
constexpr int kWantedMinor = 3;

// The video layer and the GL library stay loaded from the first context to
// the end of the program. Closing the last GL window would otherwise unload
// the driver, and the software rasteriser keeps what it compiles (the
// programs behind clears and draws) in its own globals: unloaded, those
// blocks look leaked to LeakSanitizer. It also spares every test the
// driver's start-up. Empty when loaded, else why not.
const std::string& LoadGlForTheProgram()
{
    static const std::string failure = []() -> std::string
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return std::string("the video layer cannot start: ") + SDL_GetError();
        if (SDL_GL_LoadLibrary(nullptr) != 0)
            return std::string("the OpenGL library cannot be loaded: ") + SDL_GetError();
        return "";
    }();
    return failure;
}
} // namespace

HeadlessGlContext::~HeadlessGlContext()
{
    Destroy();
}

bool HeadlessGlContext::Fail(const std::string& what)
{
    m_error = what;
    Destroy();
    return false;
}

bool HeadlessGlContext::Create()
{
    if (m_context != nullptr)
        return true;
    m_error.clear();
    // The context's attributes must be set before the window exists, and
    // setting them needs the video layer.
    if (!LoadGlForTheProgram().empty())
        return Fail(LoadGlForTheProgram());
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kWantedMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kWantedMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    if (!m_window.Create("vx-gl-test", 0, 0, 64, 64, platform::WindowSurface::OpenGL))
        return Fail(std::string("no OpenGL window: ") + platform::DisplayError());
    SDL_Window* window = static_cast<SDL_Window*>(m_window.NativeHandle());
    m_context = SDL_GL_CreateContext(window);
    if (m_context == nullptr)
        return Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(m_context)) != 0)
        return Fail(std::string("the context cannot be made current: ") + SDL_GetError());
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < kWantedMajor || (major == kWantedMajor && minor < kWantedMinor))
        return Fail("the context is OpenGL " + std::to_string(major) + "." + std::to_string(minor) +
                    ", not 3.3 or later");
    return true;
}

void HeadlessGlContext::Destroy()
{
    if (m_context != nullptr)
    {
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
