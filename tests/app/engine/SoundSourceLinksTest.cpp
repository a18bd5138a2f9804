#include "EngineTestFixture.h"

#include "audio/SoundEngine.h"
#include "audio/instances/SoundInstanceBase.h"
#include "audio/instances/SoundInstanceFactory.h"

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// Keeps the file names the sound thread was asked to play.
class NamingInstanceFactory final : public SoundInstanceFactory
{
public:
    SoundInstanceBase* CreateStatic(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                    u32 id, const SoundParamWrapper& params, const char* secondName) override
    {
        return Keep(new SoundInstanceBase(list, source, fileName, id, params, secondName));
    }
    SoundInstanceBase* CreateStreamed(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                      u32 id, const SoundParamWrapper& params,
                                      const char* secondName) override
    {
        return Keep(new SoundInstanceBase(list, source, fileName, id, params, secondName));
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        std::vector<std::string> names;
        names.swap(m_names);
        return names;
    }

private:
    SoundInstanceBase* Keep(SoundInstanceBase* instance)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_names.push_back(instance->GetFileName().c_str());
        return instance;
    }
    std::mutex m_lock;
    std::vector<std::string> m_names;
};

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
        GetSoundEngine().SetInstanceFactory(&m_plays);
    }
    void TearDown() override
    {
        GetVornexEngine().Close();
        GetVornexEngine().SetScriptHost(nullptr);
        GetVornexEngine().SetResourceHost(nullptr);
        GetSoundEngine().SetInstanceFactory(&GetPlayingInstanceFactory());
    }

    NamingInstanceFactory m_plays;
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
        EXPECT_NE(GetSoundEngine().PlayLocalizedVoice("Hello", nullptr), 0u);
        GetSoundEngine().Flush();
        EXPECT_EQ(m_plays.Take(), std::vector<std::string>{c.expectedPath});
    }
}
} // namespace
