#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class GamerProfile;

// The game delegate's list of profiles and the one logged in. Main thread only.
class GameDelegateProfilesModule
{
public:
    GameDelegateProfilesModule() = default;
    // Releases the logged-in profile (which waits for its pending saves).
    virtual ~GameDelegateProfilesModule();
    GameDelegateProfilesModule(const GameDelegateProfilesModule&) = delete;
    GameDelegateProfilesModule& operator=(const GameDelegateProfilesModule&) = delete;

    // False while a logged-in profile has saves pending.
    virtual bool AllSavesWritten() const;
    // A new profile of the game's class, or null.
    virtual GamerProfile* CreateProfile() = 0;
    virtual bool LoadProfileList() { return false; }
    virtual void CloseProfileList() {}

    GamerProfile* GetLoggedInProfile() const { return m_loggedInProfile; }

protected:
    void ReleaseLoggedInProfile();

    GamerProfile* m_loggedInProfile = nullptr; // owned
};

inline constexpr u32 kMaxProfiles = 255;
inline constexpr u32 kNoProfileIndex = 255;

// The list kept in the file "iPhoneProfiles" of the "project" mount
// (little-endian): u32 count N; N names, each a u32 byte length and the bytes;
// then, only when N > 0, the u32 index of the last logged-in profile.
class GameDelegateProfilesModuleLocal : public GameDelegateProfilesModule
{
public:
    static constexpr const char* kListFileName = "iPhoneProfiles";

    // False when the list is full, the name is already listed or it is not a
    // valid profile name (IsValidProfileName).
    bool AddProfile(const char* name);
    // The index of the name, or kNoProfileIndex.
    u32 FindProfile(const char* name) const;
    bool HasProfile(const char* name) const { return FindProfile(name) != kNoProfileIndex; }
    // False when a profile is logged in, the name is not listed, or the
    // profile cannot be created or logged in.
    bool LogIn(const char* name, u32 flags);
    // True when the file was written whole and replaced the previous list;
    // on false (logged) the previous file is untouched.
    bool SaveProfileList();
    // Replaces the list by the file's when the file exists; names that fail
    // the name rule and duplicates are skipped with a warning. False when
    // the file is missing or damaged (the list is then left as it was).
    bool LoadProfileList() override;
    // Writes the list, releases the logged-in profile and empties the list.
    void CloseProfileList() override;

    u32 GetProfileCount() const { return static_cast<u32>(m_profileNames.Size()); }
    const NameString& GetProfileName(u32 index) const { return m_profileNames[static_cast<i32>(index)]; }
    u32 GetLastLoggedInIndex() const { return m_lastLoggedIn; }

protected:
    DynarraySafe<NameString> m_profileNames;
    u32 m_lastLoggedIn = kNoProfileIndex;
};

// Parses a profile list image. Every count and length is checked against
// the bytes; names that fail the name rule, duplicates and names beyond the
// 255th are skipped with a warning, and the last index follows its name (or
// becomes kNoProfileIndex). False for a damaged image.
bool ParseProfileList(const u8* bytes, u32 size, DynarraySafe<NameString>& names, u32& lastLoggedIn);
