#pragma once
#include "filesystem/FileSystem.h"
#include "localization/StringManager.h"
#include "support/TempHome.h"
#include "text/LanguageTable.h"

#include <filesystem>
#include <memory>
#include <string>

// A real string manager over scratch folders while the object lives: the
// folders a string manager mounts ("locals", "localizations", "programDir",
// "Common") made in a temporary home and mounted, the manager made there and
// set as the game's one. Its end clears the global (when it is still this
// manager), destroys the manager and unmounts every mount.
class ScratchStringManager
{
public:
    ScratchStringManager()
    {
        m_mounted = true;
        for (const char* mount : {"locals", "localizations", "programDir", "Common"})
        {
            std::filesystem::create_directories(m_home.Path() + "/" + mount);
            m_mounted = FileSystem::Get().MountDirectory(mount, (m_home.Path() + "/" + mount).c_str()) && m_mounted;
        }
        m_manager = std::make_unique<StringManager>(false);
        g_stringManager = m_manager.get();
    }
    ~ScratchStringManager()
    {
        Release();
        FileSystem::Get().UnmountAll();
    }
    ScratchStringManager(const ScratchStringManager&) = delete;
    ScratchStringManager& operator=(const ScratchStringManager&) = delete;

    // Ends the manager early (the mounts stay): the game runs without a
    // string service from here on.
    void Release()
    {
        if (g_stringManager == m_manager.get())
            g_stringManager = nullptr;
        m_manager.reset();
    }

    // Whether every folder mounted.
    bool IsMounted() const { return m_mounted; }
    StringManager& Manager() { return *m_manager; }

    // `key`'s English text: where every lookup ends up, whatever the current
    // language.
    void SetEnglish(const char* key, const unichar* text)
    {
        m_manager->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

private:
    testsupport::TempHome m_home;
    std::unique_ptr<StringManager> m_manager;
    bool m_mounted = false;
};
