#include "app/config/StartupState.h"

#include "core/log/GameConsole.h"
#include "core/math/Noise1D.h"
#include "core/system/RegularFileOpen.h"

StartupLog g_startupLog;

namespace
{
RandomState g_startupRandomState;

// Runs during static initialisation. Both objects it touches are constant
// initialised, so the order against other translation units does not matter.
struct StartupSeeding
{
    StartupSeeding()
    {
        g_startupRandomState.Seed();
        g_noise1D.SeedFrom(g_startupRandomState);
    }
};
const StartupSeeding s_startupSeeding;
} // namespace

RandomState& GetStartupRandomState()
{
    return g_startupRandomState;
}

bool StartupLog::Open(const char* path)
{
    Close();
    m_file = path != nullptr
                 ? OpenRegularFileOrLog(path, platform::RegularFileAccess::WriteTruncate, kChannelEngine)
                 : nullptr;
    return m_file != nullptr;
}

void StartupLog::Close()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void StartupLog::WriteLine(const char* text)
{
    if (m_file == nullptr || text == nullptr)
    {
        return;
    }
    std::fputs(text, m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}
