/*
 * Checks the sensor configuration along the paths that use it: the class registry for its base and
 * properties, the class factory for an object with default values, the component that object
 * creates, and the XML reader. A second test calls the function that spreads vision points over a
 * target's height, with counts inside and outside its limits.
 */
#include "game/characters/DravonSensorComponent.h"
#include "game/characters/DravonSensorConfig.h"
#include "game/characters/DravonSensorView.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/GameEntityKinds.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

// The sensor's configuration as data files name it, and the component it
// makes.
TEST(SensorConfigRecord, TheConfigurationKeepsItsKeysInOrderAndMakesTheSensor)
{
    LinkGameEntityKinds();
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass("DravonSensorConfig");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetBaseClass(), nullptr);
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "DravonComponentConfig");
    std::string keys;
    for (const RTTIProperty* property : record->GetProperties())
    {
        // A space goes before each name, so the expected text starts with one too. Comparing one
        // joined string catches a missing, extra, renamed or reordered property.
        keys += std::string(" ") + property->GetName();
        EXPECT_EQ(property->GetFlags(), 0u) << property->GetName();
    }
    EXPECT_EQ(keys,
              " SightRange SightRangeOnLadder HearingMult SightRememberTime OmnidirectionalSight SightAngle "
              "SightBackOffset FractureOfSightAngleToSee");

    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("DravonSensorConfig"));
    auto* config = dynamic_cast<DravonSensorConfig*>(made.get());
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->m_sightRange, 20.0f);
    EXPECT_FLOAT_EQ(config->m_sightRangeOnLadder, 20.0f);
    EXPECT_FLOAT_EQ(config->m_hearingMult, 1.0f);
    EXPECT_FLOAT_EQ(config->m_sightRememberTime, 3.0f);
    EXPECT_FALSE(config->m_omnidirectionalSight);
    EXPECT_FLOAT_EQ(config->m_sightAngle, -1.0f);
    EXPECT_FLOAT_EQ(config->m_sightBackOffset, 1.0f);

    // The component keeps a pointer to this configuration, as the GetConfig check shows, so the
    // configuration has to outlive it. That holds here because locals are destroyed in reverse
    // order and `made` is declared first.
    std::unique_ptr<DravonComponent> component(config->CreateComponent(0));
    ASSERT_NE(dynamic_cast<DravonSensorComponent*>(component.get()), nullptr);
    EXPECT_STREQ(component->GetClassName().c_str(), "DravonComponent");
    EXPECT_EQ(component->GetConfig(), config);
    EXPECT_FALSE(component->HasSavedState());
    std::vector<i32> events(component->GetEventIds().begin(), component->GetEventIds().end());
    EXPECT_EQ(events,
              (std::vector<i32>{DRAVON_EVENT_UPDATE, DRAVON_EVENT_GETSENSESRANGE, DRAVON_EVENT_POSTFSERENDER,
                                DRAVON_EVENT_ENABLEITEMTRACKING, DRAVON_EVENT_CANBEINRANGE,
                                DRAVON_EVENT_ISINRANGE, DRAVON_EVENT_DIE}));

    // Read from a file's form.
    TiXmlDocument document;
    // The text names three of the eight properties. SightRange is left out so that the last check
    // can show that an absent key keeps its default of 20.
    document.Parse(
        "<DravonSensorConfig><Properties ClassName=\"DravonSensorConfig\">"
        "<Prop Name=\"SightAngle\" Value=\"90\" /><Prop Name=\"OmnidirectionalSight\" Value=\"1\" />"
        "<Prop Name=\"FractureOfSightAngleToSee\" Value=\"0.2\" /></Properties></DravonSensorConfig>");
    ASSERT_FALSE(document.Error());
    DravonSensorConfig read;
    read.XMLDeserialize(*document.RootElement(), 0);
    EXPECT_FLOAT_EQ(read.m_sightAngle, 90.0f);
    EXPECT_TRUE(read.m_omnidirectionalSight);
    EXPECT_FLOAT_EQ(read.m_fractureOfSightAngleToSee, 0.2f);
    EXPECT_FLOAT_EQ(read.m_sightRange, 20.0f);
}

// The test points' fractions from a target's top down, for the counts the
// main configuration may hold.
TEST(SensorVisionPoints, FractionsRunFromNearTheTopToNearTheBottomWithinTheMaskBits)
{
    float fractions[kSensorMaxVisionPoints];
    // A lone point takes the top end, 0.05, not the middle. With three, the gap is (0.95 - 0.05) /
    // 2 = 0.45, which gives 0.05, 0.5 and 0.95.
    ASSERT_EQ(SensorVisionFractions(1, fractions), 1);
    EXPECT_FLOAT_EQ(fractions[0], 0.05f);
    ASSERT_EQ(SensorVisionFractions(3, fractions), 3);
    EXPECT_FLOAT_EQ(fractions[0], 0.05f);
    EXPECT_FLOAT_EQ(fractions[1], 0.5f);
    EXPECT_FLOAT_EQ(fractions[2], 0.95f);
    EXPECT_EQ(SensorVisionFractions(0, fractions), 0);

    LogCapture log;
    // The array has room for kSensorMaxVisionPoints values, so a count of 40 must be cut to that
    // before the fractions are written. The points are spread over the reduced count, so the last
    // one still lands on 0.95.
    EXPECT_EQ(SensorVisionFractions(40, fractions), kSensorMaxVisionPoints);
    EXPECT_FLOAT_EQ(fractions[kSensorMaxVisionPoints - 1], 0.95f);
    EXPECT_EQ(SensorVisionFractions(-2, fractions), 0);
    // At most one, not exactly one: if the message was already logged earlier in the same process,
    // this capture sees none.
    EXPECT_LE(log.Count("VisionPointsCount"), 1) << "told once in a run";
}
