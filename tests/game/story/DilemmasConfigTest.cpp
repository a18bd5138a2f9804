// The dilemmas configuration: the run's dilemmas in the campaign state, the
// story events they require or record, and the panels they open.
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDilemmasConfig.h"

#include <gtest/gtest.h>

namespace
{
NameString DilemmaName(const char* text)
{
    return NameString(text);
}

class DilemmasConfig : public ::testing::Test
{
protected:
    void SetUp() override { GetDravonGlobalState().Clear(); }
    void TearDown() override { GetDravonGlobalState().Clear(); }

    static DravoDilemmEntry& AddRunDilemma()
    {
        DynarraySafe<DravoDilemmEntry>& list = GetDravonGlobalState().m_dilemmas;
        list.Add(DravoDilemmEntry());
        return list[list.Size() - 1];
    }
};

TEST_F(DilemmasConfig, ARecordStartsWithItsDefaults)
{
    const DravoDilemmEntry dilemma;
    EXPECT_TRUE(dilemma.m_onEndDay);
    EXPECT_TRUE(dilemma.m_active);
    EXPECT_FALSE(dilemma.HasRequirement());
    EXPECT_EQ(dilemma.GetAnswer(0), nullptr);
    for (const Vector& tiles : {dilemma.m_continueAnswer.m_colorTextureTileData,
                                dilemma.m_continueAnswer.m_blackWhiteTextureTileData})
    {
        EXPECT_EQ(tiles, Vector(0.0f, 0.0f, 3.0f, 3.0f));
    }
}

// Both queries look at the run's list, need both names and compare them as
// a pair.
TEST_F(DilemmasConfig, RequiredAndContinueEventsAreFoundInTheRunsList)
{
    DravonDilemmasConfig& config = GetDravonDilemmasConfig();
    DravoDilemmEntry& dilemma = AddRunDilemma();
    dilemma.m_reqEventGroupName = DilemmaName("Q_Ferry");
    dilemma.m_reqEventName = DilemmaName("Q_Ferry_Sighted");
    dilemma.m_continueAnswer.m_eventGroupName = DilemmaName("Q_Ferry");
    dilemma.m_continueAnswer.m_eventName = DilemmaName("Q_Ferry_Ignored");
    AddRunDilemma(); // names nothing

    struct Case
    {
        const char* group;
        const char* id;
        bool required;
        bool continueAnswer;
    };
    const Case cases[] = {
        {"Q_Ferry", "Q_Ferry_Sighted", true, false},
        {"Q_Ferry", "Q_Ferry_Ignored", false, true},
        {"Q_Ferry", "Q_Ferry_Other", false, false},
        {"Q_Other", "Q_Ferry_Sighted", false, false},
        {"", "", false, false},
        {"Q_Ferry", "", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(config.IsRequiredEvent(DilemmaName(c.group), DilemmaName(c.id)), c.required)
            << c.group << "/" << c.id;
        EXPECT_EQ(config.IsContinueAnswerEvent(DilemmaName(c.group), DilemmaName(c.id)), c.continueAnswer)
            << c.group << "/" << c.id;
    }
    GetDravonGlobalState().m_dilemmas.Free();
    EXPECT_FALSE(config.IsRequiredEvent(DilemmaName("Q_Ferry"), DilemmaName("Q_Ferry_Sighted")));
}
} // namespace
