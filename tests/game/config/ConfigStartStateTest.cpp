#include "game/characters/DravonDialogueSystem.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonConfigRegistry.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonTriggerConfig.h"
#include "reflection/RTTIClass.h"

#include <gtest/gtest.h>

#include <vector>

// Every configuration and the dialogue system is one object built before
// main with its class's start values. The images are taken before any test
// runs, since tests load and empty the program's objects.
namespace
{
std::vector<u8> ImageOf(RTTIPolyBaseClass& object)
{
    Dynarray<u8> bytes;
    if (!object.SolidSerializeToImage(bytes, 0))
        return {};
    return std::vector<u8>(bytes.Data, bytes.Data + bytes.CurrentSize);
}

struct StartImages : ::testing::Environment
{
    void SetUp() override
    {
        for (DravonConfigBase* config : GetConfigurationTable())
            configurations.push_back(ImageOf(*config));
        dialogues = ImageOf(GetDravonDialogueSystem());
    }
    static StartImages& Get()
    {
        static StartImages* s_images = new StartImages;
        return *s_images;
    }
    std::vector<std::vector<u8>> configurations;
    std::vector<u8> dialogues;
};

// gtest owns and deletes the environment.
const bool s_startImagesRegistered = ::testing::AddGlobalTestEnvironment(&StartImages::Get()) != nullptr;

// An object of the class made afresh by its class record.
std::vector<u8> FreshImage(const RTTIPolyBaseClass& object)
{
    const RTTIClass* record = object.GetRTTIClass();
    void* fresh = record->GetCreateFunction() != nullptr ? record->GetCreateFunction()(nullptr) : nullptr;
    if (fresh == nullptr)
        return {};
    auto* freshObject = static_cast<RTTIPolyBaseClass*>(fresh);
    std::vector<u8> image = ImageOf(*freshObject);
    delete freshObject;
    return image;
}
} // namespace

TEST(ConfigStartState, EachObjectStartsWithItsClassDefaultsBeforeAnyLoad)
{
    ASSERT_TRUE(s_startImagesRegistered);
    const StartImages& start = StartImages::Get();
    ASSERT_EQ(start.configurations.size(), kConfigurationCount);
    for (u32 i = 0; i < kConfigurationCount; ++i)
    {
        DravonConfigBase* config = GetConfigurationTable()[i];
        SCOPED_TRACE(config->GetFileName());
        const std::vector<u8> fresh = FreshImage(*config);
        ASSERT_FALSE(fresh.empty()) << "the class cannot be made by its record";
        EXPECT_EQ(start.configurations[i], fresh);
    }
    EXPECT_EQ(start.dialogues, FreshImage(GetDravonDialogueSystem()));
}

TEST(ConfigStartState, TheHeritageAndTriggerConfigurationsStartWithoutTimelines)
{
    EXPECT_TRUE(DravonHeritageConfig().GetTimelines().IsEmpty());
    const DravonTriggerConfig trigger;
    EXPECT_TRUE(trigger.GetTimelines().IsEmpty());
    EXPECT_EQ(trigger.GetCurrentTimeline(), nullptr);
    EXPECT_TRUE(GetDravonWorkingTriggerTimeline().m_timeline.IsEmpty());
}
