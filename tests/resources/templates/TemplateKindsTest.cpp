/*
 * Checks how a template type id leads to a class: the type table maps an id to a parent and a
 * class name, and the resource pool creates an object from that name. The registration objects at
 * file scope add two kinds to the live table before the tests run, while the derivation test
 * climbs a table built locally. The remaining tests pin the base template's default values and the
 * exact content of its class record.
 */
#include "TemplateTestFiles.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/TemplateEntityHooks.h"

#include <array>
#include <string>
#include <vector>

namespace
{
// A kind as each kind's own library declares one: a class, a type id and
// its parent.
class LanternTemplate final : public RTTIReflected<LanternTemplate, EntityTemplate>
{
public:
    // The type registration below passes the same text. Creation goes from id to class name to
    // class, so the two spellings must agree.
    static constexpr const char* kRTTIClassName = "LanternTemplate";
    // The kind adds no properties of its own.
    static void RegisterRTTI(RTTIClassBuilder<LanternTemplate>&) {}
    const char* GetTemplateClassName() const override { return kRTTIClassName; }
};
// Kept apart from the ids in GameTable and from 300, which the tests need to stay unregistered.
constexpr u32 kLanternType = 3001;
const RTTIRegistration<LanternTemplate> s_lanternRegistration;
const TemplateTypeRegistration s_lanternType(kLanternType, ENTITY_NULL, "LanternTemplate");
// A class name the factory does not know.
const TemplateTypeRegistration s_ghostType(3002, ENTITY_NULL, "GhostTemplate");

// The game's part of the table (ids 769-778 and their parents), on a table
// of our own: the kinds themselves are built elsewhere.
std::array<TemplateTypeEntry, kTemplateTypeCount> GameTable()
{
    // The array starts uninitialised, so the fill has to come before any entry is set or read. Ids
    // that are not listed below stay unused, with no parent and no name.
    std::array<TemplateTypeEntry, kTemplateTypeCount> table;
    table.fill({kNoTemplateTypeParent, nullptr});
    // Pairs of id and parent id. A parent may have the higher number, as with 770 under 771, so a
    // climb cannot count on ids falling.
    const u32 parents[][2] = {{1, 0},   {2, 0},   {4, 0},     {5, 0},     {7, 0},   {17, 5},
                              {18, 7},  {769, 5}, {770, 771}, {771, 769}, {772, 2}, {773, 771},
                              {774, 4}, {775, 5}, {776, 0},   {777, 4},   {778, 4}};
    // Id 0 ends each chain: it has a name but no parent.
    table[0] = {kNoTemplateTypeParent, "EntityTemplate"};
    for (const auto& entry : parents)
        table[entry[0]] = {entry[1], "Kind"};
    return table;
}
} // namespace

TEST(TemplateTypeTable, DerivationFollowsParentsAndStopsAtUnusedIds)
{
    const auto table = GameTable();
    struct Case
    {
        u32 type;
        u32 base;
        bool derived;
    };
    // 770 climbs through 771, 769 and 5 to 0, so it derives from 769, 5 and 0 but not from 4. A
    // type derives from itself even when its id is unused, as 300 and 4096 show. An unused id does
    // not reach 0, and 5000 must simply answer false.
    const Case cases[] = {
        {770, 769, true}, {770, 5, true},    {770, 4, false},    {770, 0, true},   {777, 4, true},
        {18, 7, true},    {17, 7, false},    {4096, 4096, true}, {4096, 0, false}, {300, 300, true},
        {300, 0, false},  {300, 4096, true}, {5000, 0, false},   {0, 0, true},     {778, 770, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTemplateTypeDerivedFrom(table.data(), c.type, c.base), c.derived)
            << c.type << " of " << c.base;
}

TEST(TemplateTypeTable, TheBaseTemplateIsRegisteredAtIdZeroAndUnusedIdsHaveNoParent)
{
    // This is the live table filled by the registration objects, not the local one from GameTable.
    const TemplateTypeEntry* table = GetTemplateTypeTable();
    ASSERT_NE(table[ENTITY_NULL].m_className, nullptr);
    EXPECT_STREQ(table[ENTITY_NULL].m_className, "EntityTemplate");
    EXPECT_EQ(table[ENTITY_NULL].m_parent, kNoTemplateTypeParent);
    EXPECT_EQ(table[300].m_parent, kNoTemplateTypeParent);
    EXPECT_EQ(table[300].m_className, nullptr);
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, kLanternType, ENTITY_NULL));
}

TEST_F(TemplateTest, ThePoolCreatesAKindByClassNameAndNothingForAnIdWithoutAClass)
{
    StartResources(false);
    // No file is written for any of these names, so the class is chosen by the type id alone. The
    // reference that comes back belongs to the caller, hence the Release at the end.
    Resource* lantern = resources.GetResource(kResourceTemplate, "templates/Lantern", kLanternType, true, 0);
    ASSERT_NE(lantern, nullptr);
    auto* created = static_cast<EntityTemplate*>(lantern);
    EXPECT_STREQ(created->GetTemplateClassName(), "LanternTemplate");
    EXPECT_EQ(created->GetResourceSubtype(), kLanternType);
    EXPECT_STREQ(lantern->GetName(), "templates/Lantern");
    lantern->Release();

    Resource* plain = resources.GetResource(kResourceTemplate, "templates/Plain", ENTITY_NULL, true, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(static_cast<EntityTemplate*>(plain)->GetTemplateClassName(), "EntityTemplate");
    plain->Release();

    // Two different causes give the same result and the same log message: 300 has no class name in
    // the table, while 3002 has one that the factory cannot resolve.
    EXPECT_EQ(resources.GetResource(kResourceTemplate, "templates/Unused", 300, true, 0), nullptr);
    EXPECT_EQ(resources.GetResource(kResourceTemplate, "templates/Ghost", 3002, true, 0), nullptr);
    EXPECT_TRUE(log.Contains("Resource of name templates/Unused not created!"));
    EXPECT_TRUE(log.Contains("Resource of name templates/Ghost not created!"));
}

TEST(EntityTemplateBase, ANewTemplateHasTheDocumentedDefaults)
{
    // Built directly, without the pool or a stub, so the values are those the constructor leaves.
    EntityTemplate entityTemplate;
    EXPECT_TRUE(entityTemplate.IsVisibleInCombatView());
    EXPECT_FALSE(entityTemplate.IsVisibleInTacticalView());
    EXPECT_FALSE(entityTemplate.ActivatesTriggers());
    EXPECT_EQ(entityTemplate.GetMinimumQualityLevel(), 0);
    EXPECT_EQ(entityTemplate.GetVisibleInTacticalExtended(), 0); // "Same as VR"
    EXPECT_EQ(entityTemplate.GetFaceCameraMode(), 0u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(entityTemplate.GetWireframeColor(), (HDRColor{0, 0, 0, 1, 1.0f}));
    EXPECT_EQ(entityTemplate.GetStaticBounds().min.x, -1.0f);
    EXPECT_EQ(entityTemplate.GetStaticBounds().max.z, 1.0f);
    EXPECT_EQ(entityTemplate.GetLuaClass(), nullptr);
    EXPECT_EQ(entityTemplate.GetResourceType(), static_cast<u32>(kResourceTemplate));
    EXPECT_STREQ(entityTemplate.GetEntityClassName(), "Entity");
    EXPECT_TRUE(entityTemplate.AllowsReadAhead());
    EXPECT_FALSE(entityTemplate.IsMeshKind());
    EXPECT_FALSE(entityTemplate.IsParticleKind());
    EXPECT_EQ(entityTemplate.CreateViewContext(), nullptr);
    EXPECT_EQ(entityTemplate.CreateEntity(), nullptr) << "no scene hooks installed";
}

// The class record's groups, property order, flags and value names enter
// the layout check value of every binary template.
TEST(EntityTemplateBase, TheClassRecordListsGroupsPropertiesFlagsAndValueNamesInOrder)
{
    const RTTIClass* record = EntityTemplate::RegisterProperties();
    // Registering again must return the same record, not build a second one.
    ASSERT_EQ(record, EntityTemplate::RegisterProperties());
    EXPECT_STREQ(record->GetClassName(), "EntityTemplate");
    EXPECT_GE(ClassFactory::FindClassId("EntityTemplate"), 0);
    // Group headings take a place in the list like properties do: 3 headings and 12 properties
    // make the 15 entries.
    const char* const expected[] = {"Game logic",
                                    "Lua class",
                                    "Initialization pass count",
                                    "Activates triggers",
                                    "Rendering",
                                    "Face camera mode",
                                    "Face camera offset",
                                    "Wireframe color",
                                    "Static bounding box",
                                    "Sort offset",
                                    "Visibility",
                                    "Minimum quality level",
                                    "Visible in combat view",
                                    "Visible in tactical view",
                                    "Visible in tactical extended"};
    // Runs parallel to the names above, so an entry added to one list needs its partner in the
    // other. 0x80 stands at the four properties whose value names are read further down.
    const u32 flags[] = {0, 0, 0x80, 0, 0, 0x80, 0, 0x8, 0x2, 0, 0, 0x80, 0, 0, 0x80};
    // The loop indexes up to 14, so a wrong size has to stop the test here.
    ASSERT_EQ(record->GetProperties().Size(), 15);
    for (i32 i = 0; i < 15; ++i)
    {
        EXPECT_STREQ(record->GetProperties()[i]->GetName(), expected[i]);
        EXPECT_EQ(record->GetProperties()[i]->GetFlags(), flags[i]) << expected[i];
    }

    // Value names in index order, as the editor and the layout value see them.
    const auto valueNames = [record](const char* property)
    {
        std::vector<std::string> names;
        // The extra data is read as an array of C strings ended by a null pointer; a property
        // without a list gives no names. The property itself must exist, because the result of
        // FindProperty is used unchecked.
        const auto* list = static_cast<const char* const*>(record->FindProperty(property)->GetExtraData());
        for (; list != nullptr && *list != nullptr; ++list)
            names.push_back(*list);
        return names;
    };
    using Names = std::vector<std::string>;
    // The position in the list is the stored value, so reordering names changes the meaning of
    // saved numbers: "Medium" is 2 in the quality list.
    EXPECT_EQ(valueNames("Initialization pass count"), (Names{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(valueNames("Face camera mode"),
              (Names{"None", "Screen-full", "Camera-full", "Fix-X", "Fix-Y", "Screen fix-X", "Screen fix-Y",
                     "Camera offset", "World-ground"}));
    EXPECT_EQ(valueNames("Minimum quality level"),
              (Names{"Ultra low", "Low", "Medium", "High", "Very high"}));
    EXPECT_EQ(valueNames("Visible in tactical extended"), (Names{"Same as VR", "True", "False"}));
}
