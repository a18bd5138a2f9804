// UI recipe templates: the binary and XML forms with and without a root,
// root reuse and replacement, the walks over the recipe tree (texture loads
// only in the loader's mode, resource flags, releases, precaching), the
// entity class, the data build's refusal of unknown classes, and the
// templates as the data build ships them.
#include "DataBuild.h"
#include "support/SourcePaths.h"
#include "TemplateConversion.h"

#include "filesystem/stream/FileReader.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "reflection/TemplateTypeTable.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "scene/UIRecipeEntity.h"
#include "scene/hooks/SceneTemplateHooks.h"
#include "scene/loading/SceneTemplateKinds.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIEventRecipe.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{
// What the tree walks did to the probe recipes.
struct ProbeCalls
{
    int loads = 0;
    int releases = 0;
    int preloads = 0;
    int elementsMade = 0;
    // Collected with OR, so it shows which bits arrived but not how many recipes they reached.
    u32 flags = 0;
};
// Global because probes are also made by class name while a template is read, where a test has no
// way to hand them a counter. Tests clear it again before the step they want to measure.
ProbeCalls g_calls;

// A recipe that notes each walk reaching it; made by class name like every
// recipe kind.
class ProbeRecipe : public RTTIReflected<ProbeRecipe, UIElementRecipe>
{
public:
    static constexpr const char* kRTTIClassName = "TestProbeRecipe";
    // Needed because reading a tree makes its children from their class names; the probes in the
    // bytes come back as new probes.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<ProbeRecipe>& builder) { (void)builder; }

    const char* GetClassName() const override { return kRTTIClassName; }
    // The walk overrides count and do not call the base class, so no real texture work happens for
    // a probe.
    void LoadResources() override { ++g_calls.loads; }
    void ReleaseResources() override { ++g_calls.releases; }
    void PreloadResources() override { ++g_calls.preloads; }
    void AddResourceFlags(u32 flags) override { g_calls.flags |= flags; }
    // Gives a real element and not null, because creation would stop at a null and never reach the
    // probe's children.
    UIElement* CreateUIElement() override
    {
        ++g_calls.elementsMade;
        return new UIElement();
    }
};
// Registered during static initialisation, so the class name is known before the first test reads
// or converts a template.
const RTTIRegistration<ProbeRecipe> s_probeRecipeRegistration;

// Writes twice: a writer without a buffer first measures the size, then a second one fills a
// buffer of exactly that size. Both passes must produce the same amount, and an overflow in the
// second would show that they did not.
std::vector<u8> WriteSolid(UIRecipeTemplate& recipeTemplate)
{
    SolidWriter measure(nullptr, 0, 0);
    recipeTemplate.SolidSerializeProperties(measure);
    std::vector<u8> bytes(measure.GetSize());
    SolidWriter writer(bytes.data(), static_cast<u32>(bytes.size()), 0);
    recipeTemplate.SolidSerializeProperties(writer);
    EXPECT_FALSE(writer.HasOverflowed());
    return bytes;
}

// Succeeds only if the reader accepted the data and used it up. Left-over bytes count as a
// failure, since they mean that writer and reader disagree on the layout.
bool ReadSolid(UIRecipeTemplate& recipeTemplate, const std::vector<u8>& bytes, u32 mode)
{
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), mode);
    return recipeTemplate.SolidDeserializeProperties(reader) && reader.GetRemaining() == 0;
}

// Measures through the class record and not through the template's own method, so the part about
// the root is left out. The result is also the index of the presence byte in what WriteSolid
// returns.
u32 ClassLevelsSize(UIRecipeTemplate& recipeTemplate)
{
    SolidWriter measure(nullptr, 0, 0);
    recipeTemplate.GetRTTIClass()->SolidSerializeProperties(measure, &recipeTemplate);
    return measure.GetSize();
}

// A root with a probe child that holds a probe grandchild: three recipes.
void AddProbeTree(UIRecipeTemplate& recipeTemplate)
{
    // The root is an ordinary screen recipe and is not counted, so a walk over all three recipes
    // shows up as 2 in the counters.
    auto* child = new ProbeRecipe();
    child->GetChildren().Add(new ProbeRecipe());
    recipeTemplate.GetOrCreateRootRecipe()->GetChildren().Add(child);
}

class UIRecipeTemplateTest : public ::testing::Test
{
protected:
    // The counters are shared by all tests, so each one starts from zero.
    void SetUp() override { g_calls = {}; }
};
} // namespace

TEST_F(UIRecipeTemplateTest, IsTemplateKindTenMadeByItsTypeId)
{
    // Called before the type table is read and before a template is made by its type id; both rely
    // on the kinds being linked in.
    LinkSceneTemplateKinds();
    const TemplateTypeEntry* table = GetTemplateTypeTable();
    EXPECT_STREQ(table[ENTITY_UIRECIPE].m_className, "UIRecipeTemplate");
    EXPECT_EQ(table[ENTITY_UIRECIPE].m_parent, static_cast<u32>(ENTITY_NULL));
    // The caller owns what CreateOfType returns.
    std::unique_ptr<EntityTemplate> made(EntityTemplate::CreateOfType("UI/Made", ENTITY_UIRECIPE));
    UIRecipeTemplate* recipeTemplate = UIRecipeTemplate::Of(made.get());
    ASSERT_NE(recipeTemplate, nullptr);
    EXPECT_EQ(recipeTemplate->GetRootRecipe(), nullptr) << "made empty";
    EXPECT_STREQ(recipeTemplate->GetEntityClassName(), "UIRecipeEntity");

    const RTTIClass* record = UIRecipeTemplate::GetStaticRTTIClass();
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "EntityTemplate");
    const char* const names[] = {"HierarchyViewLoc", "LayoutViewLoc", "LayoutElementSnapValue",
                                 "LayoutMarginSnapValue"};
    // Asserted because the loop indexes four entries. The names are compared by position, so their
    // order is fixed here too.
    ASSERT_EQ(record->GetProperties().Size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(record->GetProperties()[i]->GetName(), names[i]);
}

TEST_F(UIRecipeTemplateTest, WithoutARootTheBinaryFormIsItsLevelsAndAZeroByte)
{
    UIRecipeTemplate written;
    written.m_hierarchyViewLoc = Vector(12.0f, 34.0f, 0.0f, 0.0f);
    written.m_layoutMarginSnapValue = 4;
    const std::vector<u8> bytes = WriteSolid(written);
    // The levels of the class come first and one byte follows, which says whether a root comes
    // after it. Without a root that byte is 0 and ends the data.
    ASSERT_EQ(bytes.size(), ClassLevelsSize(written) + 1);
    EXPECT_EQ(bytes.back(), 0);
    EXPECT_EQ(written.GetRootRecipe(), nullptr) << "writing makes no root";

    UIRecipeTemplate read;
    ASSERT_TRUE(ReadSolid(read, bytes, 0));
    EXPECT_EQ(read.GetRootRecipe(), nullptr);
    // The values set before writing come back, so the missing root does not disturb the properties
    // in front of it.
    EXPECT_FLOAT_EQ(read.m_hierarchyViewLoc.y, 34.0f);
    EXPECT_EQ(read.m_layoutMarginSnapValue, 4);
    ASSERT_NE(read.GetOrCreateRootRecipe(), nullptr);
    EXPECT_EQ(read.GetOrCreateRootRecipe(), read.GetRootRecipe()) << "made once";
    // The same position that held 0 before the root was made now holds 1.
    EXPECT_EQ(WriteSolid(read)[ClassLevelsSize(read)], 1) << "a root follows its presence byte";

    // The XML form writes no "HierarchyRoot" without a root.
    TiXmlElement element("UIRecipeTemplate");
    // Uses the first template, which still has no root; the one that was read has been given one
    // above.
    written.XMLSerialize(element, 0);
    EXPECT_EQ(element.FirstChildElement(UIRecipeTemplate::kHierarchyRootElement), nullptr);
}

TEST_F(UIRecipeTemplateTest, BinaryReadsReuseTheRootXMLReadsReplaceIt)
{
    UIRecipeTemplate source;
    // An empty root is enough here, as the test looks only at which root object is kept.
    source.GetOrCreateRootRecipe();
    source.m_layoutElementSnapValue = 8;
    const std::vector<u8> bytes = WriteSolid(source);
    TiXmlElement element("UIRecipeTemplate");
    source.XMLSerialize(element, 0);
    ASSERT_NE(element.FirstChildElement(UIRecipeTemplate::kHierarchyRootElement), nullptr);

    UIRecipeTemplate target;
    UIScreenRecipe* first = target.GetOrCreateRootRecipe();
    // Pointers to the root remain good across a binary read. After an XML read that brings a root
    // they do not.
    ASSERT_TRUE(ReadSolid(target, bytes, 0));
    EXPECT_EQ(target.GetRootRecipe(), first) << "binary data is read into the existing root";
    EXPECT_EQ(target.m_layoutElementSnapValue, 8);

    target.XMLDeserialize(element, 0);
    ASSERT_NE(target.GetRootRecipe(), nullptr);
    // The old root is compared by address only and must not be read any more.
    EXPECT_NE(target.GetRootRecipe(), first) << "XML makes a new root";

    UIScreenRecipe* second = target.GetRootRecipe();
    TiXmlElement withoutRoot("UIRecipeTemplate");
    // A temporary template without a root supplies XML in which the root element is absent. Absent
    // means "leave as it is", not "remove".
    UIRecipeTemplate().XMLSerialize(withoutRoot, 0);
    target.XMLDeserialize(withoutRoot, 0);
    EXPECT_EQ(target.GetRootRecipe(), second) << "no \"HierarchyRoot\", the root stays";
}

TEST_F(UIRecipeTemplateTest, OnlyTheLoadersModeStartsTextureLoadsInEveryRecipe)
{
    // Binary reads go into the template that wrote the bytes, so its root
    // (and the probes, which are read again from the bytes) are reused.
    const struct
    {
        // The flagged mode in the middle shows that a mode other than 0 is not enough; the loads
        // depend on the loader's own mode.
        u32 mode;
        int loads;
    } cases[] = {{0, 0}, {kModeSkipFlagged, 0}, {UIRecipeTemplate::kModeLoadResources, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        UIRecipeTemplate recipeTemplate;
        AddProbeTree(recipeTemplate);
        const std::vector<u8> bytes = WriteSolid(recipeTemplate);
        // Cleared after the tree is built and written, so the count covers the read alone.
        g_calls = {};
        ASSERT_TRUE(ReadSolid(recipeTemplate, bytes, c.mode));
        // The template already held two probes when it was read into. A count of 2 and not 4 shows
        // that the read does not add a second pair beside them.
        EXPECT_EQ(g_calls.loads, c.loads);
    }
}

// Waits for the recipes' "Children" in the XML form (the base recipe's
// property table).
TEST_F(UIRecipeTemplateTest, XMLReadsInTheLoadersModeStartTextureLoads)
{
    UIRecipeTemplate source;
    AddProbeTree(source);
    TiXmlElement element("UIRecipeTemplate");
    source.XMLSerialize(element, 0);
    for (const u32 mode : {0u, UIRecipeTemplate::kModeLoadResources})
    {
        g_calls = {};
        // A new template for each mode, so nothing made in the first pass is walked in the second.
        UIRecipeTemplate read;
        read.XMLDeserialize(element, mode);
        EXPECT_EQ(g_calls.loads, mode == 0 ? 0 : 2) << mode;
    }
}

TEST_F(UIRecipeTemplateTest, FlagsReleasesAndPrecachingReachEveryRecipe)
{
    UIRecipeTemplate recipeTemplate;
    // These three calls run on a template without a root and must neither fail nor create one as a
    // side effect.
    recipeTemplate.SetResourceFlags(0x300);
    recipeTemplate.OnManagerShutdown(0);
    recipeTemplate.Precache();
    EXPECT_EQ(g_calls.flags, 0u) << "a template without a root has no recipes to reach";
    EXPECT_EQ(g_calls.releases + g_calls.preloads, 0);
    EXPECT_EQ(recipeTemplate.GetRootRecipe(), nullptr) << "and none is made for them";
    // The template keeps the flags for itself even though there was no recipe to pass them to.
    EXPECT_EQ(recipeTemplate.GetFlags() & 0x300u, 0x300u);

    AddProbeTree(recipeTemplate);
    recipeTemplate.SetResourceFlags(0x100);
    // Exactly 0x100: the 0x200 from the earlier call is not handed on to recipes that were added
    // later.
    EXPECT_EQ(g_calls.flags, 0x100u);
    recipeTemplate.OnManagerShutdown(0);
    // One release per probe. The earlier call without a root added none, so the running total is
    // still 2.
    EXPECT_EQ(g_calls.releases, 2);

    // The live count is global, so it is taken just before precaching and compared with itself
    // afterwards; its absolute value does not matter.
    const u32 live = UIElementCounters::GetLiveCount();
    recipeTemplate.Precache();
    // Flushed before the count is compared, so that render work queued for the temporary elements
    // is finished.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(g_calls.preloads, 2);
    EXPECT_EQ(UIElementCounters::GetLiveCount(), live) << "precaching leaves no element behind";
}

// Waits for creation from recipes (the base recipe's CreateChildren).
TEST_F(UIRecipeTemplateTest, PrecachingBuildsTheWholeTree)
{
    UIRecipeTemplate recipeTemplate;
    AddProbeTree(recipeTemplate);
    recipeTemplate.Precache();
    RenderTaskStream::FlushTasks(true);
    // One element per probe, so creation went through the child down to the grandchild. The root's
    // own element is not counted.
    EXPECT_EQ(g_calls.elementsMade, 2);
}

TEST_F(UIRecipeTemplateTest, MakesItsEntityByClassName)
{
    LinkSceneTemplateKinds();
    SceneTemplateHooks hooks;
    // Remembered because the hooks installed next live on this test's stack; leaving them
    // installed would leave a dangling pointer behind.
    TemplateEntityHooks* installed = TemplateEntityHooks::GetInstalled();
    TemplateEntityHooks::Install(&hooks);
    UIRecipeTemplate recipeTemplate;
    std::unique_ptr<Entity> entity(recipeTemplate.CreateEntity());
    // Put back before the check, so the former hooks are restored whether or not it succeeds.
    TemplateEntityHooks::Install(installed);
    EXPECT_NE(dynamic_cast<UIRecipeEntity*>(entity.get()), nullptr);
}

namespace
{
// Wraps the given text as properties of the root recipe at the base recipe's level, where
// children, presets and event recipes are stored.
std::string UISource(const std::string& rootBody)
{
    return "<TemplateStub GUID=\"5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F2F01\" Type=\"10\"/>\n"
           "<UIRecipeTemplate><HierarchyRoot><Properties ClassName=\"UIElementRecipe\">" +
           rootBody + "</Properties></HierarchyRoot></UIRecipeTemplate>\n";
}

std::string Children(const std::string& entries)
{
    return "<Prop Name=\"Children\">" + entries + "</Prop>";
}

// The levels are the property blocks of the entry itself, which is how a test nests one recipe
// inside another.
std::string Entry(const char* className, const std::string& levels = "")
{
    return std::string("<Entry Class=\"") + className + "\">" + levels + "</Entry>";
}

// A new builder for each call, so no case sees anything a former one left. The record is
// discarded; callers look at the result and the error text.
bool Convert(const std::string& source, std::string& error)
{
    databuild::TemplateIndexBuilder builder;
    std::string path = "UI/Test.template";
    std::vector<u8> record;
    return builder.Convert(source, path, "UI/Test.template", record, error);
}
} // namespace

TEST_F(UIRecipeTemplateTest, TheBuildRefusesAnEntryOfAClassItCannotMake)
{
    // Nests two probes that can be made and puts the unknown class under the inner one. The build
    // therefore has to follow entries within entries to notice it.
    const std::string probeLevel =
        "<Properties ClassName=\"UIElementRecipe\">" +
        Children(Entry("TestProbeRecipe", "<Properties ClassName=\"UIElementRecipe\">" +
                                              Children(Entry("Deeper")) + "</Properties>")) +
        "</Properties>";
    // A class can be refused for being unknown or for being of the wrong family: a preset is no
    // child, and a recipe is no preset. The last field is text the error must contain.
    const struct
    {
        const char* what;
        std::string body;
        const char* named;
    } cases[] = {
        {"unknown child", Children(Entry("NoSuchRecipe")), "NoSuchRecipe"},
        {"a preset as a child", Children(Entry("UIElementPreset")), "UIElementPreset"},
        {"a child without a class", Children("<Entry/>"), "no class"},
        {"unknown grandchild", Children(Entry("TestProbeRecipe", probeLevel)), "Deeper"},
        {"a recipe as a preset", "<Prop Name=\"Presets\">" + Entry("TestProbeRecipe") + "</Prop>",
         "TestProbeRecipe"},
        {"unknown event recipe", "<Prop Name=\"OnPress\" Class=\"NoSuchEventRecipe\"/>", "NoSuchEventRecipe"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Convert(UISource(c.body), error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // The error also has to name the template, so that a failed build points to the source at
        // fault.
        EXPECT_NE(error.find("UI/Test.template"), std::string::npos) << error;
    }

    std::string error;
    // The counterpart: the same places filled with classes that belong there. An entry marked as
    // empty passes without a class, whereas the bare entry above is refused.
    EXPECT_TRUE(Convert(UISource(Children(Entry("TestProbeRecipe") + "<Entry Empty=\"1\"/>") +
                                 "<Prop Name=\"Presets\">" + Entry("UIElementPreset") + "</Prop>" +
                                 "<Prop Name=\"OnPress\" Class=\"UIEventRecipePreset\"/>"),
                        error))
        << error;
}

namespace
{
// Templates the data tool built and mounted, read through the template
// manager as the game reads them.
class UIRecipeTemplateData : public BuiltDataFixture
{
protected:
    // The record the build wrote for `loaded`, and the one the loaded
    // template writes again.
    void ExpectWrittenAgainAsBuilt(UIRecipeTemplate& loaded)
    {
        // Opens the record the build stored under the template's own name, which gives the bytes
        // to compare with.
        FileReader file;
        ASSERT_TRUE(file.OpenData(loaded.GetName(), "BinaryTemplate", nullptr, kFileFlagNone));
        std::vector<u8> built(file.GetSize());
        ASSERT_TRUE(file.Read(built.data(), static_cast<u32>(built.size())));
        Dynarray<u8> again;
        ASSERT_TRUE(loaded.WriteBinaryRecord(again));
        // Compared byte for byte, so a field lost, added or reordered between the build's writer
        // and the loaded template fails here.
        EXPECT_EQ(std::vector<u8>(again.Data, again.Data + again.Size()), built);

        // The XML form carries the same template.
        TiXmlElement element("UIRecipeTemplate");
        loaded.XMLSerialize(element, 0);
        UIRecipeTemplate fromXML;
        fromXML.XMLDeserialize(element, 0);
        // The identifier is not part of this XML element; in the sources it stands on the stub
        // beside it. It is copied by hand, as the records could not match otherwise.
        fromXML.SetGUID(loaded.GetGUID());
        Dynarray<u8> viaXML;
        ASSERT_TRUE(fromXML.WriteBinaryRecord(viaXML));
        EXPECT_EQ(std::vector<u8>(viaXML.Data, viaXML.Data + viaXML.Size()), built);
    }

    // Listens from the start of the fixture, so messages from the build and from loading are at
    // hand when a check fails.
    LogCapture m_log;
};
} // namespace

TEST_F(UIRecipeTemplateData, AnEmptyLayoutIsFoundByPathAndWrittenAgainAsBuilt)
{
    const std::string folder = m_home.Path() + "/sources/templates/UI";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, destroyed at the end of the statement. That closes the file and
    // writes it out completely before the build reads the folder.
    std::ofstream(folder + "/Empty.template")
        << "<TemplateStub GUID=\"5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F2F02\" Type=\"10\"/>\n"
           "<UIRecipeTemplate><Properties ClassName=\"UIRecipeTemplate\">"
           "<Prop Name=\"LayoutElementSnapValue\" Value=\"8\"/></Properties>"
           "<HierarchyRoot/></UIRecipeTemplate>\n";
    BuildAndMount(m_home.Path() + "/sources");
    // The path is written in another case than the file's on purpose: the lookup must not depend
    // on case.
    UIRecipeTemplate* empty = UIRecipeTemplate::Of(TemplateManager::Get().GetTemplate("ui/EMPTY", true));
    ASSERT_NE(empty, nullptr) << m_log.All();
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), empty->GetTypeId(), ENTITY_UIRECIPE));
    // An empty root element in the source still makes a root. This differs from a source that has
    // no such element.
    EXPECT_NE(empty->GetRootRecipe(), nullptr);
    EXPECT_EQ(empty->m_layoutElementSnapValue, 8);
    ExpectWrittenAgainAsBuilt(*empty);
}

// Waits for the recipe kinds: the sample templates name every kind.
TEST_F(UIRecipeTemplateData, TheSampleLayoutsAreFoundByPathAndWrittenAgainAsBuilt)
{
    // Builds the project's own sample sources, so the numbers below follow those files and change
    // with them.
    BuildAndMount(testsupport::DataSourceDir());
    TemplateManager& templates = TemplateManager::Get();
    for (const char* path : {"UI/Sample", "UI/SampleMenu", "UI/NamePlate"})
    {
        SCOPED_TRACE(path);
        UIRecipeTemplate* loaded = UIRecipeTemplate::Of(templates.GetTemplate(path, true));
        ASSERT_NE(loaded, nullptr) << m_log.All();
        ASSERT_NE(loaded->GetRootRecipe(), nullptr);
        // Run for each sample, so each one goes through the binary and the XML comparison.
        ExpectWrittenAgainAsBuilt(*loaded);
    }

    // A few fields as the source gives them.
    UIRecipeTemplate* sample = UIRecipeTemplate::Of(templates.GetTemplate("UI/Sample", true));
    ASSERT_NE(sample, nullptr);
    EXPECT_FLOAT_EQ(sample->m_hierarchyViewLoc.x, 12.0f);
    EXPECT_EQ(sample->m_layoutElementSnapValue, 8);
    UIElementRecipe* root = sample->GetRootRecipe();
    EXPECT_STREQ(root->GetName().c_str(), "Sample");
    // Counts the direct children only; recipes further down are not included.
    ASSERT_EQ(root->GetChildren().Size(), 17);
    UIElementRecipe* button = root->FindRecipeByName(NameString("OkButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetClassName(), "UIButtonRecipe");
    EXPECT_STREQ(button->GetPropertyValueAsString("Texture 2"), "Checker_16x16");
    EXPECT_EQ(button->GetPresets().Size(), 15);
    // Asserted before the recipe is used, because an event without a recipe gives null.
    ASSERT_NE(button->GetEventRecipe(7), nullptr);
    EXPECT_STREQ(button->GetEventRecipe(7)->GetClassName(), "UIEventRecipePreset");
    EXPECT_STREQ(button->GetEventRecipe(7)->GetPropertyValueAsString("Preset name"), "PRESSED");
    ASSERT_NE(button->GetEventRecipe(0), nullptr);
    EXPECT_STREQ(button->GetEventRecipe(0)->GetClassName(), "UIEventRecipeAnimation");
    // Asserted first, as the next line reads the second entry.
    ASSERT_EQ(button->m_eventSounds.Size(), 2);
    EXPECT_STREQ(button->m_eventSounds[1].m_sound.c_str(), "UI_Click");
    UIElementRecipe* disabled = root->FindRecipeByName(NameString("DisabledPicture"));
    ASSERT_NE(disabled, nullptr);
    // A disabled recipe is still loaded and can be found by name. The value takes effect only when
    // elements are created.
    EXPECT_EQ(disabled->GetDisabled(), 1u);
    UIElementRecipe* prefab = root->FindRecipeByName(NameString("PrefabSlot"));
    ASSERT_NE(prefab, nullptr);
    EXPECT_STREQ(prefab->m_prefab.c_str(), "UI/SampleMenu/StartButton");
    // Covers the three samples together, since the capture has been running since before the
    // build.
    EXPECT_FALSE(m_log.Contains("Class factory cannot create")) << m_log.All();
}
