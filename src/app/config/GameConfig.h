#pragma once
#include "reflection/config/EngineConfig.h"

// The game's configuration: the engine configuration plus the window size
// and the container switch. Exactly one object exists, g_gameConfig, built
// before the program entry; the engine loads it from and saves it to the
// user's "config"."bin3". Main thread only (see CoreConfig).
class GameConfig : public RTTIReflected<GameConfig, EngineConfig>
{
public:
    static constexpr const char* kRTTIClassName = "GameConfig";
    static void RegisterRTTI(RTTIClassBuilder<GameConfig>& builder);

    static constexpr u32 kDefaultWindowWidth = 800;
    static constexpr u32 kDefaultWindowHeight = 500;

    GameConfig();

    // The shipped game: standalone, data in the executable's parent folder,
    // container mounts as "Use container files" says.
    bool IsStandaloneBuild() const override { return true; }
    bool IsDataBesideExecutable() const override { return false; }
    bool UsesContainerFiles() const override { return m_useContainerFiles; }
    bool IsHDMode() const override { return true; }
    void OnConfigLoaded() override {}

    // The windowed client size in pixels.
    u32 m_windowWidth = kDefaultWindowWidth;
    u32 m_windowHeight = kDefaultWindowHeight;
    bool m_useContainerFiles = true;
};

extern GameConfig g_gameConfig;
