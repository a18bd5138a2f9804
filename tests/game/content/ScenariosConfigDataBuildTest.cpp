#include "DataBuild.h"
#include "ScenariosConfigFills.h"
#include "game/config/ScratchCommonMount.h"
#include "reflection/xml/XMLObjectText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A whole catalogue written as an XML source, converted by the data build
// and read by the game from the "common" mount, comes back as it was: every
// record the catalogue holds is one the data build accepts.
namespace
{
using namespace scenariostest;

TEST(ScenariosConfigDataBuild, AWrittenCatalogueConvertsAndReadsBackWhole)
{
    DravonScenariosConfig written;
    FillScenariosConfig(written);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(written, text));

    std::vector<u8> image;
    std::string error;
    ASSERT_TRUE(databuild::ConvertXMLSource(text.Data, "ScenariosConfig.bin.xml", image, error)) << error;

    ScratchCommonMount common;
    ASSERT_TRUE(common.IsMounted());
    common.WriteFile("ScenariosConfig.bin", image);
    DravonScenariosConfig read;
    ASSERT_TRUE(read.Load());
    EXPECT_TRUE(DravonScenariosConfig::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(&written),
                                                                             RTTIObjectAddress(&read)));
    ASSERT_EQ(read.m_shelterAttackConfig.m_attackRules.Size(), 2);
    EXPECT_EQ(read.m_shelterAttackConfig.m_attackRules[1].m_rules[0].m_enabledAfterEvent.m_eventId,
              NameString("Seen at the gate"));
}
} // namespace
