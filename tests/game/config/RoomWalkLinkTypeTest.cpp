#include "game/config/DravonMainParams.h"
#include "game/config/DravonRoomWalkLink.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/xml/XMLObjectText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

// A room template's walk link names its kind by the main parameters' walk
// link kind table: "Type" reads the name of the stored kind and takes the
// first kind of exactly the written name, keeping the kind otherwise. A kind
// past the table reads as the empty text.
namespace
{
class LinkHolder : public RTTIReflected<LinkHolder, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "TestWalkLinkHolder";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<LinkHolder>& builder)
    {
        builder.Add("Link", &LinkHolder::m_link);
    }

    DravonRoomWalkLink m_link;
};

const char* StoredType(const DravonRoomWalkLink& link)
{
    return GetRTTIClassOf<DravonRoomWalkLink>()->GetPropertyValueAsString(RTTIObjectAddress(&link), "Type");
}

bool WriteType(DravonRoomWalkLink& link, const char* text)
{
    return GetRTTIClassOf<DravonRoomWalkLink>()->SetPropertyFromString(RTTIObjectAddress(&link), "Type",
                                                                       text);
}

TEST(RoomWalkLinkType, EveryKindReadsAsItsNameAndIsFoundByIt)
{
    for (u32 kind = 0; kind < DravonMainParams::kWalkLinkKindCount; ++kind)
    {
        const char* name = DravonMainParams::GetWalkLinkKindName(kind);
        ASSERT_NE(name, nullptr);
        DravonRoomWalkLink link;
        link.SetKind(kind);
        EXPECT_STREQ(StoredType(link), name);

        DravonRoomWalkLink written;
        written.SetKind(kind == 0 ? 1 : 0);
        ASSERT_TRUE(WriteType(written, name));
        EXPECT_EQ(written.GetKind(), kind) << name;
    }
}

TEST(RoomWalkLinkType, ANameOfNoKindKeepsTheKind)
{
    struct Case
    {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"Nothing", "no kind of that name"},
        {"stairs", "names compare with their case"},
        {"Stairs ", "a trailing space"},
        {"", "the empty text"},
    };
    for (const Case& testCase : cases)
    {
        DravonRoomWalkLink link;
        link.SetKind(4);
        WriteType(link, testCase.text);
        EXPECT_EQ(link.GetKind(), 4u) << testCase.why;
    }
    DravonRoomWalkLink link;
    link.SetKind(4);
    link.SetTypeName(nullptr);
    EXPECT_EQ(link.GetKind(), 4u) << "no text";
}

// A kind past the table (set by code or by a future table) reads as the
// empty text and never looks outside the table; written out and read back,
// it leaves the reading link's kind as it was.
TEST(RoomWalkLinkType, AKindPastTheTableReadsAsTheEmptyText)
{
    for (u32 kind : {DravonMainParams::kWalkLinkKindCount, 11u, 0xFFFFFFFFu})
    {
        LinkHolder written;
        written.m_link.SetKind(kind);
        EXPECT_STREQ(written.m_link.GetTypeName(), "");
        EXPECT_STREQ(StoredType(written.m_link), "");

        Dynarray<char> text;
        ASSERT_TRUE(XMLSerializeToText(written, text));
        LinkHolder fromXML;
        fromXML.m_link.SetKind(2);
        ASSERT_TRUE(XMLDeserializeFromText(fromXML, text.Data, "link.xml"));
        EXPECT_EQ(fromXML.m_link.GetKind(), 2u) << kind;

        Dynarray<u8> image;
        ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
        LinkHolder fromSolid;
        fromSolid.m_link.SetKind(3);
        ASSERT_TRUE(fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
        EXPECT_EQ(fromSolid.m_link.GetKind(), 3u) << kind;
    }
}

TEST(RoomWalkLinkType, TheKeysAreStoredInTheirOrder)
{
    const RTTIClass* record = GetRTTIClassOf<DravonRoomWalkLink>();
    const char* expected[] = {
        "LinkFrom", "LinkTo", "Mask", "Type", "ForwardEvaluationScript", "BackwardEvaluationScript",
        "Mandatory"};
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    ASSERT_EQ(properties.Size(), static_cast<i32>(std::size(expected)));
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), expected[i]);
    }
    EXPECT_EQ(properties[2]->GetFlags(), DravonRoomWalkLink::kMaskFlags);
}
} // namespace
