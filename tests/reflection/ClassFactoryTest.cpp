/*
 * Checks creating reflected objects by class name and translating between names, ids and base
 * names. The tests rely on the classes that TestClasses.h registers, and compare the factory's
 * answers with the class records themselves.
 */
#include "reflection/ClassFactory.h"
#include "TestClasses.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ClassFactory, CreatesRegisteredClassesByExactName)
{
    std::unique_ptr<RTTIPolyBaseClass> leaf(ClassFactory::Create("TestLeafNode"));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->GetRTTIClass(), GetRTTIClassOf<TestLeafNode>());

    // The factory's match is case-sensitive, and an unknown or null name yields a null pointer
    // rather than a failure.
    EXPECT_EQ(ClassFactory::Create("testleafnode"), nullptr);
    EXPECT_EQ(ClassFactory::Create("NoSuchClass"), nullptr);
    EXPECT_EQ(ClassFactory::Create(nullptr), nullptr);
}

TEST(ClassFactory, ClassIdsAreRegistrationOrder)
{
    EXPECT_EQ(ClassFactory::FindClassId("NoSuchClass"), -1);
    const i32 id = GetRTTIClassOf<TestLeafNode>()->GetClassId();
    ASSERT_GE(id, 0);
    EXPECT_EQ(ClassFactory::FindClassId("TestLeafNode"), id);
    EXPECT_STREQ(ClassFactory::GetClassName(id), "TestLeafNode");
    EXPECT_STREQ(ClassFactory::GetBaseClassName(id), "TestNode");
    // Going from id to name and back must return the same id, which also proves that no two ids
    // share a name.
    for (i32 i = 0; i < ClassFactory::GetClassCount(); ++i)
    {
        EXPECT_EQ(ClassFactory::FindClassId(ClassFactory::GetClassName(i)), i);
    }
}

TEST(ClassFactory, PlainRecordsAreNotCreatableByName)
{
    EXPECT_EQ(ClassFactory::FindClassId("TestRecord"), -1);
    EXPECT_EQ(GetRTTIClassOf<TestRecord>()->GetClassId(), -1);
    // Their record still constructs them in given storage.
    alignas(TestRecord) unsigned char storage[sizeof(TestRecord)];
    void* address = GetRTTIClassOf<TestRecord>()->GetCreateFunction()(storage);
    ASSERT_NE(address, nullptr);
    // The object lives in a local buffer, so it is ended by an explicit destructor call; delete
    // would try to free stack memory.
    RTTIObjectFromAddress<TestRecord>(address)->~TestRecord();
}
