/*
 * Binds the property names used in data to the member fields of six record classes, through one
 * RegisterRTTI function per class. The static registration objects are built during static
 * initialisation, before main needs any of the classes. The two classes that hold arrays of
 * pointers also free their records here, through the shared DeleteAll helper.
 */
#include "online/OnlineRecords.h"

namespace
{
const RTTIRegistration<AchievementsImage> s_achievementsImageRegistration;
const RTTIRegistration<AchievementsData> s_achievementsDataRegistration;
const RTTIRegistration<AchievementsParams> s_achievementsParamsRegistration;
const RTTIRegistration<LeaderboardData> s_leaderboardDataRegistration;
const RTTIRegistration<LeaderboardsParams> s_leaderboardsParamsRegistration;
const RTTIRegistration<ScoreloopConfig> s_scoreloopConfigRegistration;

// Deleting a null pointer does nothing, so null entries need no test. The loop has to come before
// Free, since the array holds only pointers and the records could not be reached once it let go of
// them. A record must appear in the array once, or it would be deleted twice.
template <class T> void DeleteAll(Dynarray<T*>& array)
{
    for (T* element : array)
    {
        delete element;
    }
    array.Free();
}
} // namespace

void AchievementsImage::RegisterRTTI(RTTIClassBuilder<AchievementsImage>& builder)
{
    builder.SetAttributeForm();
    builder.Add("File", &AchievementsImage::m_file);
    builder.Add("TilesX", &AchievementsImage::m_tilesX);
    builder.Add("TilesY", &AchievementsImage::m_tilesY);
    builder.Add("X", &AchievementsImage::m_x);
    builder.Add("Y", &AchievementsImage::m_y);
}

void AchievementsData::RegisterRTTI(RTTIClassBuilder<AchievementsData>& builder)
{
    // The strings are separate from the member names: renaming a member leaves data untouched,
    // while changing a string changes the name that data must use.
    builder.Add("AchievementId", &AchievementsData::m_achievementId);
    builder.Add("Title", &AchievementsData::m_title);
    builder.Add("Description", &AchievementsData::m_description);
    builder.Add("Image", &AchievementsData::m_image);
    builder.Add("GrayImage", &AchievementsData::m_grayImage);
    builder.Add("TargetCount", &AchievementsData::m_targetCount);
    builder.Add("TargetScene", &AchievementsData::m_targetScene);
    builder.Add("IsInvisible", &AchievementsData::m_isInvisible);
}

AchievementsParams::~AchievementsParams()
{
    // The array member itself is destroyed after this body, when it is already empty.
    DeleteAll(m_achievements);
}

void AchievementsParams::RegisterRTTI(RTTIClassBuilder<AchievementsParams>& builder)
{
    builder.Add("Achievements", &AchievementsParams::m_achievements);
}

void LeaderboardData::RegisterRTTI(RTTIClassBuilder<LeaderboardData>& builder)
{
    builder.Add("Name", &LeaderboardData::m_name);
}

LeaderboardsParams::~LeaderboardsParams()
{
    DeleteAll(m_leaderboards);
}

void LeaderboardsParams::RegisterRTTI(RTTIClassBuilder<LeaderboardsParams>& builder)
{
    builder.Add("Leaderboards", &LeaderboardsParams::m_leaderboards);
}

void ScoreloopConfig::RegisterRTTI(RTTIClassBuilder<ScoreloopConfig>& builder)
{
    builder.Add("GameID", &ScoreloopConfig::m_gameId);
    builder.Add("GameSecret", &ScoreloopConfig::m_gameSecret);
    builder.Add("Currency", &ScoreloopConfig::m_currency);
    builder.Add("GameVersion", &ScoreloopConfig::m_gameVersion);
    builder.Add("LangCode", &ScoreloopConfig::m_langCode);
    builder.Add("AchievementPrefix", &ScoreloopConfig::m_achievementPrefix);
}
