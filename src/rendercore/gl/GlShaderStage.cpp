/*
 * Compiles one shader stage and reports a failure either into the caller's string or to the
 * console. The info log is read just after a failed compile, so a successful one leaves a given
 * string empty.
 */
#include "rendercore/gl/GlShaderStage.h"

#include "core/log/GameConsole.h"
#include "rendercore/gl/GlCore.h"

u32 GlCompileShaderStage(u32 kind, const char* stageName, const char* source, u32 length, std::string* log)
{
    if (log != nullptr)
        log->clear();
    if (source == nullptr || length == 0)
    {
        if (log != nullptr)
            *log = std::string(stageName) + " shader has no source";
        else
            GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer, "%s shader has no source", stageName);
        return 0;
    }
    const GLuint shader = glCreateShader(static_cast<GLenum>(kind));
    if (shader == 0)
        return 0;
    const GLint sourceLength = static_cast<GLint>(length);
    // The length is passed explicitly, so the source need not end in a zero byte.
    glShaderSource(shader, 1, &source, &sourceLength);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        if (log != nullptr)
        {
            GLint logLength = 0;
            glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
            // GL counts the terminating zero in this length, so 1 means an empty log. A message of
            // 57 characters reports 58; the string is sized to 58, 57 are written, and the resize
            // below drops the terminator.
            if (logLength > 1)
            {
                log->resize(static_cast<size_t>(logLength));
                GLsizei written = 0;
                glGetShaderInfoLog(shader, logLength, &written, log->data());
                log->resize(static_cast<size_t>(written));
            }
            if (log->empty())
                *log = std::string(stageName) + " shader did not compile";
        }
        else
        {
            // Longer messages are cut to 1023 characters and a zero.
            char message[1024] = {};
            glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
            GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer, "%s shader compilation failed: %s",
                                      stageName, message);
        }
        // The caller gets 0 and no name to delete, so the failed shader object is released here.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
