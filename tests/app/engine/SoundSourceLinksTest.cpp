#include "EngineTestFixture.h"

#include "audio/SoundCallRecord.h"
#include "audio/SoundEngine.h"

#include <gtest/gtest.h>

namespace
{
// The sound services read the program's engine (GetVornexEngine), so this
// fixture starts that one rather than an engine of its own; it leaves it
// closed and unhooked.
class ProgramEngineSoundTest : public enginetest::EngineTest
{
protected:
    void SetUp() override
    {
        GetVornexEngine().SetScriptHost(&m_scripts);
        GetVornexEngine().SetResourceHost(&m_resources);
    }
    void TearDown() override
    {
        GetVornexEngine().Close();
        GetVornexEngine().SetScriptHost(nullptr);
        GetVornexEngine().SetResourceHost(nullptr);
        SoundCallRecord::Clear();
    }
};

// Localised voices come from the folder of the voice language, which players
// choose apart from the language of texts.
TEST_F(ProgramEngineSoundTest, LocalizedVoicesFollowTheVoiceLanguageNotTheTextLanguage)
{
    enginetest::SetRepositoryPath(m_config, enginetest::FixtureContainers());
    m_config.m_useContainerFiles = true;
    ASSERT_TRUE(GetVornexEngine().Init(nullptr, "Kelderwick", "Game.Config", &m_config, true, nullptr));

    struct Case
    {
        const char* voiceLanguage;
        const char* expectedPath;
    };
    const Case cases[] = {
        {"German", "Voices/German/Hello.ogg"},
        {"English", "Voices/English/Hello.ogg"},
        // A name of no language: the default language's folder.
        {"Klingon", "Voices/Default/Hello.ogg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.voiceLanguage);
        m_config.m_textLanguage.Set("Polish");
        m_config.m_voiceLanguage.Set(c.voiceLanguage);
        SoundCallRecord::Clear();
        EXPECT_NE(GetSoundEngine().PlayLocalizedVoice("Hello", nullptr), 0u);
        const std::vector<SoundCall> plays = SoundCallRecord::GetCalls(SoundCallKind::PlaySystemSound);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].Name, c.expectedPath);
    }
}
} // namespace
