#include "TestClasses.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A record built by hand, outside the registry's static set-up, so that the
// tests can change one declaration and watch the check value.
struct HandRecord
{
    RTTIClass m_record;

    HandRecord(u32 flags, u32 sinceVersion = 0, const char* helpText = nullptr)
    {
        auto* property = new RTTIDirectAccessTypedProperty<i32>("Value", flags, nullptr, helpText);
        m_record.AddProperty(property);
        m_record.SetLastPropertyVersion(sinceVersion);
    }
};

class Holder : public RTTIReflected<Holder, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "Holder";
    static void RegisterRTTI(RTTIClassBuilder<Holder>& builder)
    {
        builder.Add("Inner", &Holder::m_inner);
        builder.Add("Shadowed", &Holder::m_shadowed);
        builder.Add("shadowed", &Holder::m_shadowedToo);
        builder.Add("", &Holder::m_unnamed);
    }
    TestRecord m_inner;
    i32 m_shadowed = 0;
    i32 m_shadowedToo = 0;
    i32 m_unnamed = 0;
};
const RTTIRegistration<Holder> s_holder;

// A node that owns another of its own class: its check value must not recurse forever.
class SelfLinked : public RTTIReflected<SelfLinked, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SelfLinked";
    static void RegisterRTTI(RTTIClassBuilder<SelfLinked>& builder)
    {
        builder.Add("Next", &SelfLinked::m_next);
    }
    ~SelfLinked() override { delete m_next; }
    SelfLinked* m_next = nullptr;
};
const RTTIRegistration<SelfLinked> s_selfLinked;
} // namespace

TEST(RTTIClass, LevelsAreTheClassAndItsAncestorsAlphabetically)
{
    const RTTIClass* derived = GetRTTIClassOf<AlphaDerived>();
    ASSERT_EQ(derived->GetAncestors().Size(), 2);
    EXPECT_STREQ(derived->GetAncestors()[0]->GetClassName(), "AlphaDerived");
    EXPECT_STREQ(derived->GetAncestors()[1]->GetClassName(), "ZetaBase");
    EXPECT_EQ(derived->GetBaseClass(), GetRTTIClassOf<ZetaBase>());

    // A root's base name "RTTIPropertiesBase" names no record.
    EXPECT_EQ(GetRTTIClassOf<ZetaBase>()->GetBaseClass(), nullptr);
    EXPECT_EQ(GetRTTIClassOf<ZetaBase>()->GetAncestors().Size(), 1);

    EXPECT_EQ(derived->FindAncestor("zetabase"), GetRTTIClassOf<ZetaBase>());
    EXPECT_EQ(derived->FindAncestor("TestNode"), nullptr);
    EXPECT_EQ(RTTIClassRegistry::GetInstance().FindClass("ALPHADERIVED"), derived);
    EXPECT_EQ(RTTIClassRegistry::GetInstance().FindClass("Nothing"), nullptr);
}

TEST(RTTIClass, FindsPropertiesByNameWithoutRegardToCase)
{
    const RTTIClass* record = GetRTTIClassOf<Holder>();
    ASSERT_NE(record->FindProperty("INNER"), nullptr);
    // Names differing only in case: the one declared first wins.
    EXPECT_EQ(record->FindProperty("SHADOWED")->GetMemberOffset(),
              record->GetProperties()[1]->GetMemberOffset());
    // An unnamed property is kept by position but cannot be found.
    EXPECT_EQ(record->GetProperties().Size(), 4);
    EXPECT_EQ(record->GetProperties()[3]->GetName(), nullptr);
    EXPECT_EQ(record->FindProperty(""), nullptr);
    EXPECT_EQ(record->FindProperty(nullptr), nullptr);

    const RTTIClass* derived = GetRTTIClassOf<AlphaDerived>();
    EXPECT_EQ(derived->FindProperty("Zeta"), nullptr);
    EXPECT_EQ(derived->FindPropertyInHierarchy("zeta"), GetRTTIClassOf<ZetaBase>()->FindProperty("Zeta"));
}

TEST(RTTIClass, TextAccessByNameReachesAncestorsAndRefusesNonSimpleProperties)
{
    AlphaDerived object;
    EXPECT_TRUE(object.SetPropertyFromString("Zeta", "17"));
    EXPECT_EQ(object.m_zeta, 17u);
    EXPECT_STREQ(object.GetPropertyValueAsString("zeta"), "17");
    EXPECT_FALSE(object.SetPropertyFromString("Missing", "1"));
    EXPECT_FALSE(object.SetPropertyFromString(nullptr, "1"));
    EXPECT_FALSE(object.SetPropertyFromString("Zeta", nullptr));
    EXPECT_EQ(object.GetPropertyValueAsString("Missing"), nullptr);

    Holder holder;
    EXPECT_FALSE(holder.SetPropertyFromString("Inner", "1"));
}

TEST(RTTIClass, LayoutCheckValueFollowsTypesAndFlagsOnly)
{
    const u32 base = HandRecord(0).m_record.GetLayoutMagic();
    EXPECT_EQ(HandRecord(0, 5, "help").m_record.GetLayoutMagic(), base);
    EXPECT_NE(HandRecord(0x10).m_record.GetLayoutMagic(), base);

    HandRecord extended(0);
    extended.m_record.AddProperty(new RTTIDirectAccessTypedProperty<float>("More", 0, nullptr, nullptr));
    EXPECT_NE(extended.m_record.GetLayoutMagic(), base);

    // Signature: CRC over {type code, flags} and the name; the check value folds
    // the property's own value and the count on top.
    const RTTIClass& record = HandRecord(0).m_record;
    EXPECT_EQ(record.GetLayoutMagic(), record.GetSignature() ^ (kTypeInt ^ 0u) ^ 1u);
}

TEST(RTTIClass, EmbeddedClassesFoldIntoTheirHoldersCheckValue)
{
    const RTTIClass* holder = GetRTTIClassOf<Holder>();
    const RTTIProperty* inner = holder->FindProperty("Inner");
    EXPECT_EQ(inner->GetLayoutMagic(), GetRTTIClassOf<TestRecord>()->GetLayoutMagic());
    // A class that points at itself still has a value.
    EXPECT_NE(GetRTTIClassOf<SelfLinked>()->GetLayoutMagic(), 0u);
}

TEST(RTTIClass, PropertiesEqualComparesEveryLevel)
{
    AlphaDerived a;
    AlphaDerived b;
    EXPECT_TRUE(
        GetRTTIClassOf<AlphaDerived>()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
    b.m_zeta = 1;
    EXPECT_FALSE(
        GetRTTIClassOf<AlphaDerived>()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
}
