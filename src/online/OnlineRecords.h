/*
 * Declares data records for achievements, leaderboards and a score service. Each class passes
 * itself to RTTIReflected and describes its fields in a static RegisterRTTI. AchievementsParams
 * and LeaderboardsParams are the containers: they hold pointers to their entries and delete them
 * on destruction, so neither can be copied.
 */
#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// Reflected records of the online services, registered so that data files
// can name them; no engine code reads them.

class AchievementsImage : public RTTIReflected<AchievementsImage, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "AchievementsImage";
    static void RegisterRTTI(RTTIClassBuilder<AchievementsImage>& builder);

    NameString m_file;
    // The tile counts start at 0 like the position, so code that divides by them has to handle 0
    // first.
    u32 m_tilesX = 0;
    u32 m_tilesY = 0;
    u32 m_x = 0;
    u32 m_y = 0;
};

class AchievementsData : public RTTIReflected<AchievementsData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "AchievementsData";
    static void RegisterRTTI(RTTIClassBuilder<AchievementsData>& builder);

    NameString m_achievementId;
    NameString m_title;
    NameString m_description;
    // Both images are held by value: they live and die with the record and are never null, though
    // their fields may still be at their defaults.
    AchievementsImage m_image;
    AchievementsImage m_grayImage;
    // Starts at 1, unlike the numbers in AchievementsImage, so a record whose count is not set has
    // a target of one.
    i32 m_targetCount = 1;
    NameString m_targetScene;
    bool m_isInvisible = false;
};

class AchievementsParams : public RTTIReflected<AchievementsParams, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "AchievementsParams";
    static void RegisterRTTI(RTTIClassBuilder<AchievementsParams>& builder);

    AchievementsParams() = default;
    ~AchievementsParams() override;
    // A member-wise copy would hold the same entry pointers, and both destructors would delete
    // them. Declaring this constructor also suppresses the implicit default one, hence the
    // defaulted constructor above.
    AchievementsParams(const AchievementsParams&) = delete;
    AchievementsParams& operator=(const AchievementsParams&) = delete;

    Dynarray<AchievementsData*> m_achievements; // owned; entries may be null
};

class LeaderboardData : public RTTIReflected<LeaderboardData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LeaderboardData";
    static void RegisterRTTI(RTTIClassBuilder<LeaderboardData>& builder);

    NameString m_name;
};

class LeaderboardsParams : public RTTIReflected<LeaderboardsParams, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "LeaderboardsParams";
    static void RegisterRTTI(RTTIClassBuilder<LeaderboardsParams>& builder);

    LeaderboardsParams() = default;
    ~LeaderboardsParams() override;
    // One object per set of entries, for the same reason as in AchievementsParams.
    LeaderboardsParams(const LeaderboardsParams&) = delete;
    LeaderboardsParams& operator=(const LeaderboardsParams&) = delete;

    Dynarray<LeaderboardData*> m_leaderboards; // owned; entries may be null
};

// Settings of a score service; every value is data, none is built in.
class ScoreloopConfig : public RTTIReflected<ScoreloopConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ScoreloopConfig";
    static void RegisterRTTI(RTTIClassBuilder<ScoreloopConfig>& builder);

    NameString m_gameId;
    NameString m_gameSecret;
    NameString m_currency;
    NameString m_gameVersion;
    NameString m_langCode;
    NameString m_achievementPrefix;
};
