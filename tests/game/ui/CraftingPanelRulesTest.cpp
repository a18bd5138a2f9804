// The crafting panel over the sample's "UI/CraftingUI" on a real panel
// screen, opened for fixture recipes at a recording station: which recipes
// it lists and how many of each, the quantity in steps with its texts, the
// time texts, teaching a child, and where each way out reaches.
#include "../../ui/UIRenderSideHelpers.h"
#include "BoxPanelsFixture.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/input/DravonGameInputController.h"
#include "game/ui/input/DravonGameInputModeShelterItemPlacementBase.h"
#include "game/ui/panels/DravonUIItemElementInfo.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelCrafting.h"
#include "game/ui/panels/DravonUIPanelCraftingParams.h"
#include "input/InputKeys.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "support/LogCapture.h"
#include "text/LanguageTable.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace craftingpanelrulestest
{
// The amount the panel gives a recipe that neither ingredients nor a limit bound, such as FxFree.
// The last test also expects the quantity to stop at this value.
constexpr u32 kUnlimited = DravonUIPanelCrafting::kUnlimited;

// Records the crafting events an entity hears and answers them: the
// station takes orders (a shelter item starts its placement) and may be
// moved; a child knows the recipes it was taught; a crafter has a trade.
class Recorder : public DravonComponent
{
public:
    // Events outside these five are not subscribed to, so a test comparing `events` with a whole
    // list speaks of these five alone. Cancelling and stopping the current action are recorded
    // without an answer.
    Recorder() : DravonComponent("Recorder")
    {
        for (i32 id : {DRAVON_EVENT_CRAFT, DRAVON_EVENT_CANCELCRAFTING, DRAVON_EVENT_GETCRAFTERPROPERTIES,
                       DRAVON_EVENT_STOPCURRENTACTION, DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING})
            SubscribeTo(id);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // Logged before the payload is looked at, so an event sent with a null payload still
        // counts as heard.
        events.push_back(eventId);
        if (eventId == DRAVON_EVENT_CRAFT && payload != nullptr)
        {
            auto* request = static_cast<DravonCraftRequest*>(payload);
            // The copy is taken before the answer is written below, so `orders` holds each request
            // as the panel sent it, and it can be read after the panel has closed and the payload
            // is gone.
            orders.push_back(*request);
            request->PlacementStarted = true;
        }
        else if (eventId == DRAVON_EVENT_GETCRAFTERPROPERTIES && payload != nullptr)
            static_cast<DravonCrafterPropertiesQuery*>(payload)->ItemMovingEnabled = movable;
        else if (eventId == DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING && payload != nullptr)
        {
            auto* query = static_cast<DravonTaughtToCraftQuery*>(payload);
            for (const std::string& known : taught)
                query->Taught = query->Taught || query->ItemName.Equals(known.c_str());
        }
    }
    // In the order heard, with repeats kept; the tests compare it whole, so an extra event fails
    // as surely as a missing one.
    std::vector<i32> events;
    std::vector<DravonCraftRequest> orders;
    std::vector<std::string> taught;
    bool movable = true;
};

// The fixture's items: what each recipe makes (listed in this order), and
// the two ingredients.
struct Fixture
{
    const char* item;
    // A plain function pointer, which the lambdas below can become because they capture nothing.
    // It gets the item's definition as well as the recipe, since some rules, such as being
    // teachable or capped in the shelter, are set on the item.
    void (*shape)(DravonItemElementCraftingRecipe& recipe, DravonItemElementConfig& definition);
};

// Sets the ingredient list to exactly one entry, so a recipe that needs a second ingredient has to
// enlarge the list after this call, as FxMissing does.
void Planks(DravonItemElementCraftingRecipe& r, float count)
{
    r.m_ingredients.SetSize(1);
    r.m_ingredients[0].m_item.Set("FxPlank");
    r.m_ingredients[0].m_count = count;
}

const Fixture kFixtures[] = {
    // Three planks make two: seven planks make four.
    {"FxPlain",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         // With seven planks in stock, 7 / 3 gives two whole crafts and one plank over; two items
         // a craft make the four the listing expects.
         Planks(r, 3.0f);
         r.m_craftingResultItemsCount = 2;
         r.m_craftTimeInHours = 1.5f;
     }},
    {"FxOperator",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         // Left out of the listing until a dweller tagged Smith is in the shelter; then the seven
         // planks allow seven.
         r.m_crafterOperator.Set("Smith");
     }},
    {"FxKidOnly",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         r.m_onlyForChildren = true;
     }},
    {"FxTaught",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig& d)
     {
         Planks(r, 1.0f);
         d.m_childCanBeTaught = true;
     }},
    {"FxWinter",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         r.m_recipeValiditySeason = DravonItemElementCraftingRecipe::kSeasonWinter;
     }},
    {"FxSummer",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         r.m_recipeValiditySeason = DravonItemElementCraftingRecipe::kSeasonSummer;
     }},
    {"FxChildNeeded",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         r.m_onlyWhenChildInShelter = true;
     }},
    {"FxRequired",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         r.m_ingredients.SetSize(1);
         r.m_ingredients[0].m_item.Set("FxNail");
         // The stock holds no nails, so this recipe stays out of every expected listing. Compare
         // FxMissing, whose nail lacks this flag: that one is listed, with an amount of 0.
         r.m_ingredients[0].m_requiredToShow = true;
     }},
    {"FxMissing",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         r.m_ingredients.SetSize(2);
         r.m_ingredients[1].m_item.Set("FxNail");
     }},
    {"FxCapped",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig& d)
     {
         Planks(r, 1.0f);
         // The planks would allow seven, but a cap of zero leaves room for none, so the item is
         // listed with 0 rather than left out.
         d.m_maxCountInShelter = 0;
     }},
    {"FxLimited",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         // Cuts the seven that the planks allow down to one. Since a craft also makes one, there
         // is no second quantity to choose, which is what hides the count buttons.
         r.m_craftingAtOnceLimit = 1;
         r.m_craftTimeInHours = 1.0f;
         r.m_craftWaitInHours = 2.0f;
     }},
    // Its at-once limit of three is no whole number of steps of two.
    {"FxStepPast",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         r.m_craftingResultItemsCount = 2;
         r.m_craftingAtOnceLimit = 3;
     }},
    {"FxDefence",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig& d)
     {
         Planks(r, 1.0f);
         d.m_deploymentMode = DravonItemElementConfig::kDeployShelterDefence;
         // Names a shelter spot that the fixture does not create; the item appears in none of the
         // expected listings.
         d.m_shelterItemName.Set("Fx/NoSuchSpot");
     }},
    {"FxZeroResult",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         Planks(r, 1.0f);
         // No whole number of crafts can be worked out from a yield of zero, so the amount is 0
         // and opening the panel logs the recipe by name. FxZeroCount reaches the same result
         // through an ingredient count of zero.
         r.m_craftingResultItemsCount = 0;
     }},
    {"FxZeroCount", [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&) { Planks(r, 0.0f); }},
    {"FxNoIngredients", [](DravonItemElementCraftingRecipe&, DravonItemElementConfig&) {}},
    {"FxFree",
     [](DravonItemElementCraftingRecipe& r, DravonItemElementConfig&)
     {
         // This flag separates FxFree from FxNoIngredients: both have an empty ingredient list,
         // but without the flag the recipe is not listed, and with it the amount is unlimited.
         r.m_crafterAcceptNoIngredients = true;
         r.m_craftTimeRandom = true;
     }},
};

// Builds a small world for each test: item table, recipes, a stock of seven planks, a station and
// an adult worker. Tests with several cases call TearDown and SetUp themselves between cases, so
// the two must undo and rebuild everything a case can change, globals included.
class CraftingPanelRules : public boxpanels::BoxPanelsTest
{
public:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        // The string manager is a global pointer. The old one is kept here and put back in
        // TearDown, so the texts defined below do not reach other tests.
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        // The texts the tests read back. ^Count^ is filled in by the panel: the quantity test
        // expects "have: 0" from "have:^Count^", so the space before the number does not come from
        // this string.
        for (const auto& [key, text] : {std::pair<const char*, const char16_t*>{"UI/Crafting/Hour", u"h"},
                                        {"UI/Crafting/TrapTimeUnknown", u"when caught"},
                                        {"UI/Crafting/InShelter", u"have:^Count^"},
                                        {"Item/FxPlank", u"Plank"}})
            m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
        // The item table is shared by the whole program; emptying it first leaves just the items
        // defined here, and the index checked in an order is looked up in this same table.
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().SetWinter(false, false);
        m_scene = &DravonScene::StartNew();
        // FxPlank gets a text key because its name is shown in the ingredient texts; FxNail is
        // defined without one.
        Define("FxPlank").m_stringName.Set("Item/FxPlank");
        Define("FxNail");
        for (const Fixture& fixture : kFixtures)
        {
            DravonItemElementConfig& definition = Define(fixture.item);
            // References to a deque's elements stay good when more are added at its end. The
            // recipe list keeps pointers to these elements, and the story test adds two more
            // recipes after it is filled.
            DravonItemElementCraftingRecipe& recipe = m_recipes.emplace_back();
            recipe.m_name.Set(fixture.item);
            fixture.shape(recipe, definition);
        }
        for (const DravonItemElementCraftingRecipe& recipe : m_recipes)
            m_recipeList.Add(&recipe);
        // Seven planks and no nails: the amounts in the tests follow from this. A recipe of one
        // plank allows seven, one of three planks allows two crafts.
        m_stock.AddItems(NameString("FxPlank"), 7);
        Screen().RegisterPanel(CreateDravonUIPanel<DravonUIPanelCrafting>(), "Crafting", "UI/CraftingUI",
                               "ROOT");
        m_station = MakeEntity("Station");
        m_worker = MakeEntity("Worker");
    }
    // Runs after each test and also between the cases of one test, so it must leave nothing that
    // the next SetUp would build on top of.
    void TearDown() override
    {
        m_station.reset();
        m_worker.reset();
        m_child.reset();
        m_smith.reset();
        // The map holds plain pointers keyed by entity address, and those entities have just been
        // destroyed, so its entries must not outlive this point.
        m_recorders.clear();
        // The list points into `m_recipes`, so it is emptied before the recipes it points to.
        m_recipeList.Clear();
        m_recipes.clear();
        m_stock.GetElements().Clear();
        // A new scene keeps the children and smiths that one case added as dwellers from being
        // counted in the next.
        DravonScene::StartNew();
        GetDravonGlobalState().SetWinter(false, false);
        GetDravonItemConfig().Reset();
        // The global is put back before the test's own manager is destroyed, so it never points to
        // a freed one.
        g_stringManager = m_savedStrings;
        m_strings.reset();
        BoxPanelsTest::TearDown();
    }

    // Adds an item to the global table and returns the stored entry, so that what the caller then
    // sets on it lands in the table.
    static DravonItemElementConfig& Define(const char* name)
    {
        DravonItemElementConfig definition;
        definition.m_name.Set(name);
        definition.m_stackSize = 99;
        GetDravonItemConfig().GetEntries().Add(definition);
        // Fetched again from the table because `definition` is a local that ends with this call;
        // the new entry is the last one.
        return GetDravonItemConfig().GetEntries()[GetDravonItemConfig().GetEntries().Size() - 1];
    }
    std::unique_ptr<DravonItemEntity> MakeEntity(const char* name)
    {
        auto entity = std::make_unique<DravonItemEntity>();
        entity->SetName(name);
        auto* recorder = new Recorder;
        entity->AddComponent(recorder);
        // The plain pointer is kept so that a test can reach the recorder without searching the
        // entity's components.
        m_recorders[entity.get()] = recorder;
        return entity;
    }
    // The entity must have come from MakeEntity since the last SetUp; the map would otherwise
    // create an empty entry for it and the null pointer would be followed.
    Recorder& RecorderOf(const std::unique_ptr<DravonItemEntity>& entity)
    {
        return *m_recorders[entity.get()];
    }
    // A living child in the shelter, which knows `taught`.
    void AddChild(std::vector<std::string> taught)
    {
        m_child = MakeEntity("Child");
        // The Kid tag marks a child. Tests put the same tag on the worker to turn the crafter into
        // one.
        m_child->AddTag(NameString("Kid"));
        RecorderOf(m_child).taught = std::move(taught);
        m_scene->AddDweller(m_child.get());
    }

    DravonUIPanelCrafting& Crafting() { return *Panel<DravonUIPanelCrafting>("Crafting"); }
    void OpenPanel()
    {
        DravonUIPanelCraftingParams params;
        params.m_source = &m_stock;
        // In these params the crafter is the station and the operator is the person working at it.
        // The events are checked against that split: orders and cancels go to the station, the
        // stopped action to the worker.
        params.m_crafter = m_station.get();
        params.m_operator = m_worker.get();
        params.m_recipes = &m_recipeList;
        Screen().OpenPanel("Crafting", &params);
        // An ASSERT leaves this helper, not the test that called it, so a panel that failed to
        // open is reported here and the test still goes on.
        ASSERT_EQ(Screen().GetActivePanelName(), NameString("Crafting"));
    }
    // Item -> amount of what the panel lists; the grid's cell shows each
    // entry's item, greyed (count 0) exactly when nothing can be made.
    std::map<std::string, u32> Listed()
    {
        // A map sorts by name, so comparing listings checks which items are there and how many of
        // each, not the order in which the panel shows them.
        std::map<std::string, u32> listed;
        const auto& list = Crafting().GetCraftedList();
        for (i32 i = 0; i < list.Size(); ++i)
        {
            listed[list[i].ItemName.c_str()] = list[i].CraftableAmount;
            const DravonUIItemElementInfo* info = CellInfo(i);
            EXPECT_NE(info, nullptr) << list[i].ItemName.c_str();
            if (info != nullptr)
            {
                EXPECT_EQ(info->m_itemName, list[i].ItemName);
                // Compares whether both are above zero, not the numbers: a cell may show another
                // count than the craftable amount as long as both agree that something can be
                // made.
                EXPECT_EQ(info->m_count > 0, list[i].CraftableAmount > 0) << list[i].ItemName.c_str();
            }
        }
        return listed;
    }
    // Turns an index into the flat crafted list into a place in the grid, whose cells are split
    // into groups. With groups of three and four cells, index 5 passes the first group (offset 3)
    // and is cell 2 of the second. Null when there is no grid or the index lies past the last
    // group.
    const DravonUIItemElementInfo* CellInfo(i32 index)
    {
        DravonUIItemsPresenter* grid = Crafting().GetGrid();
        if (grid == nullptr)
            return nullptr;
        i32 offset = 0;
        for (const auto& block : grid->GetGroups())
        {
            if (index < offset + static_cast<i32>(block->m_infos.size()))
                return block->m_infos[static_cast<size_t>(index - offset)].get();
            offset += static_cast<i32>(block->m_infos.size());
        }
        return nullptr;
    }
    i32 EntryOf(const char* item)
    {
        const auto& list = Crafting().GetCraftedList();
        for (i32 i = 0; i < list.Size(); ++i)
        {
            if (list[i].ItemName.Equals(item))
                return i;
        }
        return -1;
    }
    // Selects by a real click on the item's cell, using the same index for the crafted list and
    // the grid. An item that is not listed gives -1 and fails here by name, before any click.
    void Choose(const char* item)
    {
        const i32 entry = EntryOf(item);
        ASSERT_GE(entry, 0) << item;
        Screen().SimulateClick(Crafting().GetCell(entry));
        ASSERT_EQ(Crafting().GetSelectedIndex(), entry) << item;
    }
    // What the render side shows of the text named `name` below `parent`
    // (the panel's root when null).
    std::u16string Shown(const char* name, const char* parent = nullptr)
    {
        UIElement* root = Crafting().GetRootElement();
        // The parent matters because names repeat: a COUNT exists below QUANTITY and another below
        // INGREDIENTS_PARENT. A parent that is not found yields the placeholder text instead of a
        // search of the whole panel.
        UIElement* within = parent != nullptr && root != nullptr ? root->FindElementByName(parent) : root;
        UIElement* element = within != nullptr ? within->FindElementByName(name) : nullptr;
        // A placeholder that is not empty, so a check for u"" passes when the text element exists
        // and is blank, and fails when the element is missing or is no text.
        std::u16string shown = u"<no text>";
        if (element == nullptr || !element->IsUIText())
            return shown;
        // Text changes travel to the render side as tasks; they are flushed first, or the read
        // below could still see the text from before the last click.
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { shown = static_cast<UIText*>(element)->_GetRenderText(); });
        return shown;
    }

    DravonScene* m_scene = nullptr;
    std::deque<DravonItemElementCraftingRecipe> m_recipes;
    Dynarray<const DravonItemElementCraftingRecipe*> m_recipeList;
    DravonInventoryContainer m_stock;
    std::unique_ptr<DravonItemEntity> m_station;
    std::unique_ptr<DravonItemEntity> m_worker;
    std::unique_ptr<DravonItemEntity> m_child;
    std::unique_ptr<DravonItemEntity> m_smith;
    std::map<DravonItemEntity*, Recorder*> m_recorders;
    StringManager* m_savedStrings = nullptr;
    std::unique_ptr<StringManager> m_strings;
    // SetUp does not clear it, so a test that reads messages case by case clears it itself.
    LogCapture m_log;
};

TEST_F(CraftingPanelRules, WhoMakesWhatWhenAndHowMany)
{
    using Listing = std::map<std::string, u32>;
    // For an adult in summer: what seven planks allow, what the shelter
    // and the recipe's own limits leave, and the recipes left out.
    const Listing adult = {
        {"FxPlain", 4},   {"FxTaught", 7},   {"FxSummer", 7},     {"FxMissing", 0},   {"FxCapped", 0},
        {"FxLimited", 1}, {"FxStepPast", 3}, {"FxZeroResult", 0}, {"FxZeroCount", 0}, {"FxFree", kUnlimited},
    };
    struct Case
    {
        const char* name;
        // A plain function pointer again, so each case gets the fixture as an argument. It runs
        // after SetUp and before the panel opens.
        void (*arrange)(CraftingPanelRules& test);
        Listing expected;
    };
    const std::vector<Case> cases = {
        {"an adult in summer", [](CraftingPanelRules&) {}, adult},
        {"in winter", [](CraftingPanelRules&) { GetDravonGlobalState().SetWinter(true, false); },
         [&adult]
         {
             Listing l = adult;
             // The season swaps one recipe for the other, each worth seven planks; the rest of the
             // adult's listing stays as in summer.
             l.erase("FxSummer");
             l["FxWinter"] = 7;
             return l;
         }()},
        {"a smith elsewhere in the shelter",
         [](CraftingPanelRules& t)
         {
             t.m_smith = t.MakeEntity("Smith");
             t.m_smith->AddTag(NameString("Smith"));
             // The worker still operates the station; the smith's presence among the dwellers is
             // enough to bring in FxOperator.
             t.m_scene->AddDweller(t.m_smith.get());
         },
         [&adult]
         {
             Listing l = adult;
             l["FxOperator"] = 7;
             return l;
         }()},
        {"a child in the shelter", [](CraftingPanelRules& t) { t.AddChild({}); },
         [&adult]
         {
             Listing l = adult;
             l["FxChildNeeded"] = 7;
             return l;
         }()},
        {"a kid taught one recipe",
         [](CraftingPanelRules& t)
         {
             // Makes the person at the station a child. FxKidOnly then shows without having been
             // taught, while the recipes an adult sees drop out unless they are teachable and
             // taught.
             t.m_worker->AddTag(NameString("Kid"));
             t.RecorderOf(t.m_worker).taught = {"FxTaught", "FxPlain"};
         },
         // FxPlain was taught, but it is no recipe children can be taught.
         Listing{{"FxKidOnly", 7}, {"FxTaught", 7}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp for the first case and will run TearDown after
        // the last, so rebuilding just between cases keeps the two in pairs.
        if (&c != &cases.front())
        {
            TearDown();
            SetUp();
        }
        c.arrange(*this);
        // Cleared after the arrangement, so the messages checked below come from opening and
        // reading the panel.
        m_log.Clear();
        OpenPanel();
        EXPECT_EQ(Listed(), c.expected);
        // The kid's listing has no FxZeroResult, so that case does not look for the messages.
        if (c.expected.count("FxZeroResult") != 0)
        {
            // The recipes that cannot be divided into crafts are named.
            EXPECT_TRUE(m_log.Contains("recipe of FxZeroResult")) << m_log.All();
            EXPECT_TRUE(m_log.Contains("recipe of FxZeroCount")) << m_log.All();
        }
    }
}

TEST_F(CraftingPanelRules, TheQuantityStepsByWholeCraftsAndTheTextsFollowIt)
{
    OpenPanel();
    DravonUIPanelCrafting& panel = Crafting();
    Choose("FxPlain");
    // The step is what one craft yields. The quantity starts at one step and counts items, not
    // crafts.
    EXPECT_EQ(panel.GetStep(), 2u);
    EXPECT_EQ(panel.GetMaximum(), 4u);
    EXPECT_EQ(panel.GetQuantity(), 2u);
    EXPECT_EQ(Shown("COUNT", "QUANTITY"), u"2");
    EXPECT_EQ(Shown("TEXT", "INGREDIENTS"), u"Plank x3");
    // The time grows with the items, not with the crafts: 1.5 hours times 2 items is 3.0, though
    // this is one craft. Ingredients go by the craft: 3 planks for the first two items, 6 for
    // four.
    EXPECT_EQ(Shown("TIME"), u"3.0 h");
    EXPECT_FALSE(panel.GetDecreaseButton()->IsEnabled());
    EXPECT_TRUE(panel.GetIncreaseButton()->IsEnabled());
    UIElement* parent = panel.GetIngredientParent();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->FindElementByName("INGREDIENT"), nullptr) << "a cell per ingredient";
    // Needed against in stock: one craft takes three of the seven planks.
    EXPECT_EQ(Shown("COUNT", "INGREDIENTS_PARENT"), u"3/7");
    EXPECT_EQ(Shown("DESCRIPTION"), u"have: 0") << "none in the shelter's stock";
    EXPECT_EQ(Shown("INGREDIENT_NAME"), u"");
    Click(parent->FindElementByName("INGREDIENT"));
    EXPECT_EQ(Shown("INGREDIENT_NAME"), u"Plank") << "a click on the cell names its ingredient";

    Click(panel.GetIncreaseButton());
    EXPECT_EQ(panel.GetQuantity(), 4u);
    EXPECT_EQ(Shown("COUNT", "QUANTITY"), u"4");
    EXPECT_EQ(Shown("TEXT", "INGREDIENTS"), u"Plank x6");
    EXPECT_EQ(Shown("TIME"), u"6.0 h");
    EXPECT_EQ(Shown("COUNT", "INGREDIENTS_PARENT"), u"6/7");
    EXPECT_FALSE(panel.GetIncreaseButton()->IsEnabled());
    // Called directly because the button is disabled by now; this checks that the method keeps the
    // limit on its own.
    panel.Increase();
    EXPECT_EQ(panel.GetQuantity(), 4u) << "not past the maximum it reached";
    Click(panel.GetDecreaseButton());
    EXPECT_EQ(panel.GetQuantity(), 2u);
    panel.Decrease();
    EXPECT_EQ(panel.GetQuantity(), 2u) << "never below one step";

    // Three allowed at once in steps of two: the second step goes past.
    Choose("FxStepPast");
    // The maximum is compared with the quantity before a step, not after it: 2 is below 3, so one
    // more step is taken and gives 4; 4 is no longer below 3, so the button is disabled there.
    EXPECT_EQ(panel.GetMaximum(), 3u);
    panel.Increase();
    EXPECT_EQ(panel.GetQuantity(), 4u);
    EXPECT_FALSE(panel.GetIncreaseButton()->IsEnabled());

    // One at once in steps of one: no count buttons; a waiting time shows
    // apart; a random time shows no hours.
    Choose("FxLimited");
    EXPECT_FALSE(panel.GetIncreaseButton()->IsVisible());
    EXPECT_FALSE(panel.GetDecreaseButton()->IsVisible());
    // One hour of work for one item, then the two hours of waiting in brackets.
    EXPECT_EQ(Shown("TIME"), u"1.0 h (+2.0 h)");
    Choose("FxFree");
    EXPECT_EQ(Shown("TIME"), u"when caught");
    // With no limit there is always a further step to choose, so the buttons are shown, unlike for
    // FxLimited.
    EXPECT_TRUE(panel.GetIncreaseButton()->IsVisible());
    EXPECT_EQ(Shown("TEXT", "INGREDIENTS"), u"");

    // A recipe that cannot be divided into crafts counts nothing.
    Choose("FxZeroResult");
    // A yield of zero makes a step of zero, so the quantity stays 0, nothing can be ordered, and
    // the ingredient cell asks for 0 of the 7 planks.
    EXPECT_EQ(panel.GetQuantity(), 0u);
    EXPECT_FALSE(panel.GetCraftButton()->IsEnabled());
    EXPECT_EQ(Shown("COUNT", "INGREDIENTS_PARENT"), u"0/7");
}

TEST_F(CraftingPanelRules, TeachingIsOfferedForOneStepOfWhatTheChildMayLearn)
{
    AddChild({"FxSummer"});
    OpenPanel();
    DravonUIPanelCrafting& panel = Crafting();
    ASSERT_NE(panel.GetTeachButton(), nullptr);
    EXPECT_TRUE(panel.GetTeachButton()->IsVisible());
    struct Case
    {
        const char* item;
        bool teach;
    };
    // FxSummer is known already; FxPlain may not be taught; FxMissing
    // cannot be made.
    for (const Case& c :
         {Case{"FxTaught", true}, Case{"FxSummer", false}, Case{"FxPlain", false}, Case{"FxMissing", false}})
    {
        SCOPED_TRACE(c.item);
        Choose(c.item);
        // The rule and the button are checked apart, so a button that was not refreshed after a
        // new choice would show up.
        EXPECT_EQ(panel.IsTeachAllowed(), c.teach);
        EXPECT_EQ(panel.GetTeachButton()->IsEnabled(), c.teach);
    }
    Choose("FxTaught");
    // FxTaught is made one at a time, so this raises the quantity from one step to two while the
    // recipe itself stays teachable.
    panel.Increase();
    EXPECT_FALSE(panel.GetTeachButton()->IsEnabled()) << "two steps are no lesson";
    panel.Decrease();
    EXPECT_TRUE(panel.GetTeachButton()->IsEnabled());

    // A kid crafter is offered no teaching.
    Click(panel.GetExitButton());
    // The tag is added while the panel is closed, so the reopened panel meets a kid as its
    // crafter. The child is still in the shelter, so the crafter alone accounts for the hidden
    // button.
    m_worker->AddTag(NameString("Kid"));
    OpenPanel();
    EXPECT_FALSE(panel.GetTeachButton()->IsVisible());
}

TEST_F(CraftingPanelRules, EachWayOutReachesTheStationAndTheCrafter)
{
    AddChild({});
    struct Case
    {
        const char* way;
        std::vector<i32> station;
        std::vector<i32> crafter;
        u32 count;
        bool teaching;
    };
    // Each row gives the full list of events both sides should hear. Ordering sends the station an
    // order and no cancel; leaving cancels at the station and also stops the worker's action;
    // confirming with nothing to make cancels but leaves the worker's action alone. The count and
    // teaching columns matter just for the two rows that place an order.
    const std::vector<Case> cases = {
        {"craft", {DRAVON_EVENT_CRAFT}, {}, 4, false},
        {"teach", {DRAVON_EVENT_CRAFT}, {}, 1, true},
        {"craft with nothing to make", {DRAVON_EVENT_CANCELCRAFTING}, {}, 0, false},
        {"leave", {DRAVON_EVENT_CANCELCRAFTING}, {DRAVON_EVENT_STOPCURRENTACTION}, 0, false},
        {"input mode", {DRAVON_EVENT_CANCELCRAFTING}, {DRAVON_EVENT_STOPCURRENTACTION}, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.way);
        const std::string way = c.way;
        OpenPanel();
        Choose(way == "teach" ? "FxTaught" : way == "craft with nothing to make" ? "FxMissing" : "FxTaught");
        if (way == "craft")
        {
            // Three steps up from the starting quantity of 1 give the 4 in the table.
            Crafting().Increase();
            Crafting().Increase();
            Crafting().Increase();
        }
        // Cleared after opening and choosing, since the panel may already have put its questions
        // to the station and worker; what remains is what the way out sends.
        RecorderOf(m_station).events.clear();
        RecorderOf(m_station).orders.clear();
        RecorderOf(m_worker).events.clear();
        if (way == "craft")
            Click(Crafting().GetCraftButton());
        else if (way == "craft with nothing to make")
        {
            EXPECT_FALSE(Crafting().GetCraftButton()->IsEnabled());
            // The craft button is disabled, so this case goes through the pad's A, which is
            // handled when the frame runs.
            input.padDown.insert(boxpanels::kPadA);
            Frame();
        }
        else if (way == "teach")
            Click(Crafting().GetTeachButton());
        else if (way == "leave")
            Click(Crafting().GetExitButton());
        else
        {
            // The panel was opened under another input mode; the change is announced to the screen
            // and the active panel is then updated, which must have closed it by the checks below.
            Screen().OnInputDeviceChanged(boxpanels::kGamepadMode);
            Screen().UpdateActivePanel();
        }
        // An empty name means that no panel is active.
        EXPECT_EQ(Screen().GetActivePanelName(), NameString()) << "closed";
        EXPECT_EQ(RecorderOf(m_station).events, c.station);
        EXPECT_EQ(RecorderOf(m_worker).events, c.crafter);
        if (!RecorderOf(m_station).orders.empty())
        {
            const DravonCraftRequest& order = RecorderOf(m_station).orders[0];
            EXPECT_EQ(order.Count, c.count);
            EXPECT_EQ(order.Teaching, c.teaching);
            EXPECT_EQ(order.Source, &m_stock);
            EXPECT_EQ(order.Operator, m_worker.get());
            EXPECT_EQ(order.Crafter.Get(), m_station.get());
            // The order names its item by its place in the global item table, not by its place in
            // the panel's list.
            EXPECT_EQ(order.ItemIndex, GetDravonItemConfig().FindEntryIndex(NameString("FxTaught")));
        }
    }
    // Closed, the panel hears no more input-mode changes for the station.
    RecorderOf(m_station).events.clear();
    // The last case left the screen in gamepad mode, so this is a real change of mode; a panel
    // still listening would send the station another cancel.
    Screen().OnInputDeviceChanged(boxpanels::kMouseMode);
    EXPECT_TRUE(RecorderOf(m_station).events.empty());
}
} // namespace craftingpanelrulestest

namespace craftingpanelrulestest
{
// The running state with a real game input controller, whose placement
// mode the move button hands the station to.
class ControllerState : public boxpanels::BoxPanelsState
{
public:
    // Takes over the controller; passing null lets go of the one held before.
    void UseController(std::unique_ptr<DravonInputController> controller)
    {
        SetInputController(std::move(controller));
    }
};

TEST_F(CraftingPanelRules, MoveHandsTheStationToThePlacementModeAndOnlyAMovableOneOffersIt)
{
    ControllerState state;
    // The new state shares the fixture's screen, so the panel registered in SetUp is the one that
    // opens under it.
    state.screen = m_screen;
    auto made = std::make_unique<DravonGameInputController>();
    // Kept because ownership moves into the state below; the pointer stays good until the state
    // lets the controller go.
    DravonGameInputController* controller = made.get();
    controller->Init();
    state.UseController(std::move(made));
    GetDravonGameDelegate().SetCurrentState(&state);

    RecorderOf(m_station).movable = false;
    OpenPanel();
    ASSERT_NE(Crafting().GetMoveButton(), nullptr);
    EXPECT_FALSE(Crafting().GetMoveButton()->IsVisible());
    Click(Crafting().GetExitButton());

    RecorderOf(m_station).movable = true;
    OpenPanel();
    EXPECT_TRUE(Crafting().GetMoveButton()->IsVisible());
    // Opening asks the station whether it may be moved; that question is cleared so that the check
    // at the end sees the click alone.
    RecorderOf(m_station).events.clear();
    Click(Crafting().GetMoveButton());
    EXPECT_EQ(Screen().GetActivePanelName(), NameString()) << "closed";
    EXPECT_EQ(controller->GetCurrentModeIndex(), DravonGameInputController::kModePlacement);
    auto* placement =
        dynamic_cast<DravonGameInputModeShelterItemPlacementBase*>(controller->GetCurrentMode());
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->GetWorkingDweller(), m_worker.get());
    // The other ways of closing without an order cancel the crafting; here no cancel may be sent,
    // because the placement mode takes over from the panel.
    EXPECT_TRUE(RecorderOf(m_station).events.empty()) << "the station keeps its run for the move";

    // Undone in this order: the placement mode is left while its station and worker exist, the
    // global delegate goes back to the fixture's state before the local one ends, and the
    // controller is released last.
    controller->ResetInputMode();
    GetDravonGameDelegate().SetCurrentState(&m_state);
    state.UseController(nullptr);
}
} // namespace craftingpanelrulestest

namespace craftingpanelrulestest
{
// The pad's Y teaches only where the panel offers a lesson: a hidden or
// disabled teach button orders none, and the panel stays open.
TEST_F(CraftingPanelRules, ThePadsYTeachesOnlyWhereALessonIsOffered)
{
    struct Case
    {
        const char* name;
        bool child;
        bool kidCrafter;
        bool teaches;
    };
    const std::vector<Case> cases = {{"a child who may learn it", true, false, true},
                                     {"no child in the shelter", false, false, false},
                                     {"a kid at the bench", true, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (&c != &cases.front())
        {
            TearDown();
            SetUp();
        }
        if (c.child)
            AddChild({});
        if (c.kidCrafter)
        {
            m_worker->AddTag(NameString("Kid"));
            // A kid sees just what it was taught, so without this FxTaught would not be listed and
            // could not be chosen.
            RecorderOf(m_worker).taught = {"FxTaught"};
        }
        // Set before the panel opens, so that it opens in gamepad mode.
        input.mode = boxpanels::kGamepadMode;
        OpenPanel();
        Choose("FxTaught");
        RecorderOf(m_station).events.clear();
        RecorderOf(m_station).orders.clear();
        input.padDown.insert(kPadY);
        Frame();
        // Exactly one order or none; an ASSERT, because the next check reads the first order.
        ASSERT_EQ(RecorderOf(m_station).orders.size(), c.teaches ? 1u : 0u);
        if (c.teaches)
            EXPECT_TRUE(RecorderOf(m_station).orders[0].Teaching);
        // A lesson closes the panel like any order; without one the press must leave it open.
        EXPECT_EQ(Screen().GetActivePanelName(), c.teaches ? NameString() : NameString("Crafting"));
    }
}
} // namespace craftingpanelrulestest

namespace craftingpanelrulestest
{
// The second story makes no exit door; every other story makes no pickaxe.
TEST_F(CraftingPanelRules, EachStoryLeavesOutItsOwnRecipe)
{
    struct Case
    {
        const char* timeline;
        bool pickaxe;
        bool door;
    };
    const std::vector<Case> cases = {
        {"ZK_Story2", true, false}, {"ZK_Story1", false, true}, {"", false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.timeline);
        if (&c != &cases.front())
        {
            TearDown();
            SetUp();
        }
        for (const char* item : {"Pickaxe", "ShelterExitDoor"})
        {
            // Both items are made from one plank each, so stock and limits cannot be what hides
            // them; if one is absent, the story's rule left it out.
            Define(item);
            DravonItemElementCraftingRecipe& recipe = m_recipes.emplace_back();
            recipe.m_name.Set(item);
            Planks(recipe, 1.0f);
            m_recipeList.Add(&recipe);
        }
        // TearDown does not reset the timeline name, so it is saved and put back here. It needs to
        // be set just while the panel opens: the list read afterwards was built then.
        const NameString saved = GetDravonGlobalState().GetGameSetup().GetTimelineName();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(c.timeline));
        OpenPanel();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(saved);
        const std::map<std::string, u32> listed = Listed();
        EXPECT_EQ(listed.count("Pickaxe") != 0, c.pickaxe);
        EXPECT_EQ(listed.count("ShelterExitDoor") != 0, c.door);
    }
}
} // namespace craftingpanelrulestest

namespace craftingpanelrulestest
{
// A recipe of no limit whose craft yields more than half of what a count
// holds: the quantity stops at the largest count, never wrapped to a few.
TEST_F(CraftingPanelRules, TheQuantityStopsAtTheLargestCount)
{
    // The largest i32, 2147483647. As the yield of one craft it is also the step of the quantity.
    constexpr i32 kHuge = 0x7FFFFFFF;
    for (DravonItemElementCraftingRecipe& recipe : m_recipes)
    {
        if (recipe.m_name.Equals("FxFree"))
            recipe.m_craftingResultItemsCount = kHuge;
    }
    OpenPanel();
    Choose("FxFree");
    DravonUIPanelCrafting& panel = Crafting();
    EXPECT_EQ(panel.GetMaximum(), kUnlimited);
    EXPECT_EQ(panel.GetQuantity(), static_cast<u32>(kHuge));
    const std::vector<u32> steps = {2u * kHuge, kUnlimited, kUnlimited};
    // From 2147483647 the first step gives 4294967294, which still fits in a u32. The next would
    // be 6442450941, which would wrap round to 2147483645, so the quantity is held at kUnlimited
    // instead. The last step checks that it stays there.
    for (u32 expected : steps)
    {
        panel.Increase();
        EXPECT_EQ(panel.GetQuantity(), expected);
    }
    EXPECT_FALSE(panel.GetIncreaseButton()->IsEnabled());
}
} // namespace craftingpanelrulestest
