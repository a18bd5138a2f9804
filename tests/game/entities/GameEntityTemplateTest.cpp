/*
 * Property text shaped like the data sources is parsed into a game entity template, then carried
 * through XML and the solid image, and the same set of expected values is checked after each trip.
 * A small configuration class with one field of its own shows that the component list keeps
 * derived entries and their settings. The helpers build the text, parse it and check the result,
 * so a property added to the text needs its check added beside the others. The remaining tests
 * cover fresh templates, repeated loading, dropped entries, the morale lookup and the bytes of a
 * tag.
 */
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "reflection/RTTIClass.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// A configuration kind with a setting of its own, for lists that hold more
// than the base class.
class StoveTestConfig : public RTTIReflected<StoveTestConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "StoveTestConfig";
    static void RegisterRTTI(RTTIClassBuilder<StoveTestConfig>& builder)
    {
        builder.Add("Heat", &StoveTestConfig::m_heat);
    }
    // Gives the same text as the registered name, so an object reports the class that an entry's
    // Class attribute asked for.
    const char* GetClassName() const override { return kRTTIClassName; }
    float m_heat = 0.0f;
};
// Constructed during static initialization, before the tests run, so that an entry with
// Class="StoveTestConfig" can be created by name while loading.
const RTTIRegistration<StoveTestConfig> s_stoveTestConfigRegistration;

// The template's own level as the data sources write it.
std::string OwnLevel(const std::string& components)
{
    // The components text goes unescaped into the middle of the level, so it must be well-formed
    // Entry elements. "Savable" is written but no shelter setting is, which lets the checks tell a
    // loaded value from an untouched default.
    return "<Properties ClassName=\"DravonGameEntityTemplate\">"
           "<Prop Name=\"Archetype Name\" Value=\"Dweller\" />"
           "<Prop Name=\"BehaviourTreeName\" Value=\"Dweller\" />"
           "<Prop Name=\"AdditionalBehaviourTreeNames\"><Entry Value=\"Night\" /></Prop>"
           "<Prop Name=\"Savable\" Value=\"1\" />"
           "<Prop Name=\"Components\">" +
           components +
           "</Prop>"
           "<Prop Name=\"AdditionalTags\"><Entry Tag=\"Resident\" /><Entry Tag=\"Cook\" /></Prop>"
           "<Prop Name=\"DestroyOnDeath\" Value=\"1\" />"
           "<Prop Name=\"AIConstants\"><Entry Name=\"Mood\" Value=\"Calm\" /></Prop>"
           "<Prop Name=\"Morale Entity\" Value=\"DefencelessVictim\" />"
           "<Prop Name=\"MinAITickTimeInterval\" Value=\"0.5\" />"
           "</Properties>";
}

// The first entry has one Properties level per class, base first and derived second: "Stove" lands
// in the base's field and 3.5 in the derived one. The second entry has no properties at all and
// must still produce an object.
const char* const kTwoConfigurations =
    "<Entry Class=\"StoveTestConfig\"><Properties ClassName=\"DravonComponentConfig\">"
    "<Prop Name=\"LuaClassName\" Value=\"Stove\" /></Properties>"
    "<Properties ClassName=\"StoveTestConfig\"><Prop Name=\"Heat\" Value=\"3.5\" /></Properties></Entry>"
    "<Entry Class=\"DravonComponentConfig\" />";

// Wraps the text in a root element and returns a copy that the caller owns.
std::unique_ptr<TiXmlElement> Parse(const std::string& inner)
{
    TiXmlDocument document;
    document.Parse(("<DravonGameEntityTemplate>" + inner + "</DravonGameEntityTemplate>").c_str());
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    // The document owns its nodes and is destroyed on return, so the root has to be cloned; a
    // pointer to the original would dangle.
    return std::unique_ptr<TiXmlElement>(static_cast<TiXmlElement*>(document.RootElement()->Clone()));
}

// Shared by the tests for every route a template is loaded by. A failed ASSERT here leaves only
// this helper, not the calling test, so the caller's later lines still run.
void ExpectTheSourcesValues(const DravonGameEntityTemplate& loaded)
{
    EXPECT_STREQ(loaded.GetArchetypeName().c_str(), "Dweller");
    EXPECT_STREQ(loaded.GetBehaviourTreeName().c_str(), "Dweller");
    ASSERT_EQ(loaded.GetAdditionalBehaviourTreeNames().Size(), 1);
    EXPECT_TRUE(loaded.IsSavable());
    EXPECT_FALSE(loaded.IsSavableInShelter());
    // The size checks are fatal because the lines after them index into the lists.
    ASSERT_EQ(loaded.GetComponents().Size(), 2);
    // The cast succeeds only if the entry was created as the derived class; a plain base object in
    // its place would yield null.
    const auto* stove = dynamic_cast<const StoveTestConfig*>(loaded.GetComponents()[0]);
    ASSERT_NE(stove, nullptr);
    // Exact comparison works because 3.5, like 0.5 below, has an exact binary floating-point form.
    EXPECT_EQ(stove->m_heat, 3.5f);
    EXPECT_STREQ(stove->GetLuaClassName().c_str(), "Stove");
    EXPECT_STREQ(loaded.GetComponents()[1]->GetClassName(), "DravonComponentConfig");
    ASSERT_EQ(loaded.GetAdditionalTags().Size(), 2);
    EXPECT_STREQ(loaded.GetAdditionalTags()[1].m_tag.c_str(), "Cook");
    EXPECT_TRUE(loaded.DestroysOnDeath());
    ASSERT_EQ(loaded.GetAIConstants().Size(), 1);
    EXPECT_STREQ(loaded.GetAIConstants()[0].m_name.c_str(), "Mood");
    EXPECT_STREQ(loaded.GetAIConstants()[0].m_value.c_str(), "Calm");
    EXPECT_EQ(loaded.GetMoraleEntity(), DravonGameEntityTemplate::kMoraleDefencelessVictim);
    EXPECT_EQ(loaded.GetMinAITickTimeInterval(), 0.5f);
}
} // namespace

TEST(GameEntityTemplate, ANewTemplateIsAnEmptyCompoundKindThatMakesGameEntities)
{
    DravonGameEntityTemplate fresh;
    EXPECT_EQ(fresh.GetTypeId(), 769u);
    EXPECT_TRUE(fresh.GetComponents().IsEmpty());
    EXPECT_FALSE(fresh.IsSavable());
    EXPECT_FALSE(fresh.DestroysOnDeath());
    EXPECT_EQ(fresh.GetMoraleEntity(), 0u);
    EXPECT_EQ(fresh.GetMinAITickTimeInterval(), 0.0f);
    // The caller owns what CreateEntity returns, hence the unique_ptr.
    std::unique_ptr<Entity> entity(fresh.CreateEntity());
    ASSERT_NE(DravonGameEntity::From(entity.get()), nullptr);
    EXPECT_STREQ(fresh.GetEntityClassName(), "DravonGameEntity");

    // The game's kinds sit in the kind hierarchy with their parents.
    const TemplateTypeEntry* table = GetTemplateTypeTable();
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, DRAVON_TEMPLATE_GAMEENTITY, ENTITY_COMPOUND));
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, DRAVON_TEMPLATE_ENEMYENTITY, DRAVON_TEMPLATE_GAMEENTITY));
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, DRAVON_TEMPLATE_ROOMENTITY, DRAVON_TEMPLATE_ITEMENTITY));
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, DRAVON_TEMPLATE_SCAVENGABLEITEM, ENTITY_COMPOUND));
    // Being a compound kind does not make a kind a game entity: the scavengable item passes the
    // check above and must fail this one.
    EXPECT_FALSE(IsTemplateTypeDerivedFrom(table, DRAVON_TEMPLATE_SCAVENGABLEITEM, DRAVON_TEMPLATE_GAMEENTITY));
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, DRAVON_TEMPLATE_AMBIENTTAGTRIGGER, ENTITY_TRIGGER));
    EXPECT_FALSE(IsTemplateTypeDerivedFrom(table, DRAVON_TEMPLATE_CAMERALIMITER, ENTITY_COMPOUND));
    EXPECT_STREQ(table[DRAVON_TEMPLATE_GAMEENTITY].m_className, "DravonGameEntityTemplate");
}

TEST(GameEntityTemplate, TemplatesMadeInCodeAreOfTheirOwnKindAsThoseReadFromFiles)
{
    // Code that tells entity classes apart by kind must not mistake an item
    // template built at run time for a plain game entity's.
    EXPECT_EQ(DravonItemEntityTemplate().GetTypeId(), static_cast<u32>(DRAVON_TEMPLATE_ITEMENTITY));
    EXPECT_EQ(DravonRoomEntityTemplate().GetTypeId(), static_cast<u32>(DRAVON_TEMPLATE_ROOMENTITY));
}

TEST(GameEntityTemplate, BothFormsCarryEveryPropertyAndTheMoraleClassByName)
{
    DravonGameEntityTemplate source;
    // The parsed element is a temporary that lives until the end of this statement, so the
    // template must not depend on it afterwards.
    source.XMLDeserialize(*Parse(OwnLevel(kTwoConfigurations)), 0);
    ExpectTheSourcesValues(source);

    // XML out and in again; the morale class is written by its name.
    TiXmlElement written("DravonGameEntityTemplate");
    source.XMLSerialize(written, 0);
    TiXmlPrinter printer;
    written.Accept(&printer);
    // The text itself is searched because a round trip alone would also pass if the morale class
    // were written as a number and read back as one.
    EXPECT_NE(std::string(printer.CStr()).find("Value=\"DefencelessVictim\""), std::string::npos) << printer.CStr();
    EXPECT_NE(std::string(printer.CStr()).find("<Entry Tag=\"Resident\""), std::string::npos) << printer.CStr();
    DravonGameEntityTemplate fromXML;
    fromXML.XMLDeserialize(written, 0);
    ExpectTheSourcesValues(fromXML);

    // The solid form, as the data build writes templates.
    Dynarray<u8> image;
    // SetSize is not called first: serializing fills the empty array, and its resulting size is
    // what the loader is given.
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    DravonGameEntityTemplate fromSolid;
    ASSERT_TRUE(fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ExpectTheSourcesValues(fromSolid);
    // Compares the reflected properties of both objects, which also covers those the helper has no
    // line for, such as any added later.
    EXPECT_TRUE(source.GetRTTIClass()->PropertiesEqual(RTTIObjectAddress(&source), RTTIObjectAddress(&fromSolid)));
}

TEST(GameEntityTemplate, LoadingAgainReplacesTheListsInsteadOfAddingToThem)
{
    DravonGameEntityTemplate loaded;
    Dynarray<u8> image;
    {
        // The source lives only in this block, so the loads below work from the image alone, after
        // the template that wrote it is gone.
        DravonGameEntityTemplate source;
        source.XMLDeserialize(*Parse(OwnLevel(kTwoConfigurations)), 0);
        ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    }
    // Each round loads both forms, four loads in all. Lists that appended would end with 8
    // configurations, 8 tags and 4 constants instead of 2, 2 and 1.
    for (int load = 0; load < 2; ++load)
    {
        ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
        loaded.XMLDeserialize(*Parse(OwnLevel(kTwoConfigurations)), 0);
    }
    ExpectTheSourcesValues(loaded);

    // Clear empties the lists but leaves the plain values: the archetype name is still "Dweller"
    // afterwards.
    loaded.Clear();
    EXPECT_TRUE(loaded.GetComponents().IsEmpty());
    EXPECT_TRUE(loaded.GetAdditionalTags().IsEmpty());
    EXPECT_TRUE(loaded.GetAIConstants().IsEmpty());
    EXPECT_STREQ(loaded.GetArchetypeName().c_str(), "Dweller");
}

TEST(GameEntityTemplate, AConfigurationOfAForeignClassIsDroppedAndTheRestLoads)
{
    // An archetype is a reflected, creatable class, but no configuration.
    const std::string components = std::string(kTwoConfigurations) +
                                   "<Entry Class=\"DravonArchetypeData\" />"
                                   "<Entry Class=\"NoSuchConfig\" />"
                                   "<Entry Class=\"DravonComponentConfig\" />";
    LogCapture log;
    DravonGameEntityTemplate loaded;
    loaded.XMLDeserialize(*Parse(OwnLevel(components)), 0);
    EXPECT_EQ(loaded.GetComponents().Size(), 3);
    // A dropped entry must not leave a null slot behind, since code walking the list uses its
    // pointers directly.
    for (const DravonComponentConfig* config : loaded.GetComponents())
        EXPECT_NE(config, nullptr);
    EXPECT_TRUE(log.Contains("DravonArchetypeData")) << log.All();
    EXPECT_TRUE(log.Contains("NoSuchConfig")) << log.All();
}

TEST(GameEntityTemplate, TheMoraleClassOfAnEntityComesFromItsTemplate)
{
    DravonGameEntityTemplate source;
    source.XMLDeserialize(*Parse(OwnLevel(kTwoConfigurations)), 0);
    std::unique_ptr<Entity> entity(source.CreateEntity());
    // CreateEntity alone does not tie the entity to its template; until InitFromTemplate runs, the
    // lookup gives 0, the same answer as for a null entity.
    EXPECT_EQ(DravonGameEntityTemplate::GetMoraleEntity(entity.get()), 0u) << "not made from it yet";
    entity->InitFromTemplate(&source, CompoundEntity::kCreationFlagNoParts);
    EXPECT_EQ(DravonGameEntityTemplate::GetMoraleEntity(entity.get()),
              DravonGameEntityTemplate::kMoraleDefencelessVictim);
    EXPECT_EQ(DravonGameEntityTemplate::GetMoraleEntity(nullptr), 0u);
}

TEST(GameEntityTemplate, ATagEntryIsStillJustItsNameInTheSolidForm)
{
    // The archetypes' binary files hold tags this way.
    DravonTagEntry tag;
    tag.m_tag.Set("Kid");
    Dynarray<u8> bytes;
    bytes.SetSize(64);
    SolidWriter writer(bytes.Data, 64, 0);
    // Writes the entry through its reflected properties, while the second writer stores the bare
    // name. Equal bytes mean the entry adds no header or field of its own.
    GetRTTIClassOf<DravonTagEntry>()->SolidSerializeProperties(writer, RTTIObjectAddress(&tag));
    Dynarray<u8> nameBytes;
    nameBytes.SetSize(64);
    SolidWriter nameWriter(nameBytes.Data, 64, 0);
    RTTIValueTraits<NameString>::Write(nameWriter, tag.m_tag);
    // The sizes must match before the bytes are compared, because the comparison covers only the
    // first writer's length.
    ASSERT_EQ(writer.GetSize(), nameWriter.GetSize());
    EXPECT_EQ(std::memcmp(bytes.Data, nameBytes.Data, writer.GetSize()), 0);
}
