/*
 * Builds the small world an inventory panel test starts from and clears it away afterwards. SetUp
 * replaces the global item definitions and a few winter and graphics settings, then makes the
 * character, the cupboard and the panel. A test fills containers with Put, opens the panel with
 * Params and Open, and plays frames with Tick. Events sent to the character end in her
 * CharacterCard, which answers them and records them for the test to read. Because the settings
 * are global, TearDown puts back the saved ones after the screen and the entities are gone.
 */
#pragma once
// The inventory panel on a real panel screen over the data build's
// "UI/Inventory", with a few item definitions of the test's own, a running
// scene and a character ("Ada", six backpack slots) whose card answers the
// personal-info question and who takes in hand what she is told to carry.
#include "BoxPanelsFixture.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelInventory.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace inventorypanel
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// The character's card, hands and voice: her name and portrait, what she
// was told to carry (the blackboard's "CarriedItem" follows, as it does for
// a walking character) and what she was told to say.
class CharacterCard : public DravonComponent
{
public:
    explicit CharacterCard(const char* name) : DravonComponent("CharacterCard"), m_name(name)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_CARRYITEM);
        SubscribeTo(DRAVON_EVENT_SPEAK);
    }
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void*) override
    {
        if (payload == nullptr)
            return;
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            auto* info = static_cast<DravonPersonalInfo*>(payload);
            info->m_name = m_name;
            info->m_portraitTextureName = N("White_1x1");
            return;
        }
        if (eventId == DRAVON_EVENT_SPEAK)
        {
            for (const NameString& text : static_cast<const DravonSpeechRequest*>(payload)->Texts)
                said.emplace_back(text.c_str());
            return;
        }
        // Whatever is neither of the two events above is taken for a carry request. That holds for
        // the three subscriptions made in the constructor; a fourth needs its own branch before
        // this cast.
        const auto* request = static_cast<const DravonCarryItemRequest*>(payload);
        carried.emplace_back(request->itemName.c_str());
        // The request is recorded before this check, so carried grows even when the host is no
        // game entity and has no blackboard to update.
        if (auto* entity = dynamic_cast<DravonGameEntity*>(&host))
        {
            if (DravonCarriedItem* hand = GetCarriedItemVariable(entity->GetAIBlackboard()))
                hand->item = GetDravonItemConfig().FindEntryQuietly(request->itemName);
        }
    }
    // Grows over the whole test. A test that wants the requests of one step clears it just before
    // that step.
    std::vector<std::string> carried;
    std::vector<std::string> said;

private:
    NameString m_name;
};

// The pointer and its buttons as the drag reads them.
class PointerInput : public boxpanels::BoxInput
{
public:
    Vector GetCursorPosition() const override { return cursor; }
    // The button asked for is ignored: held answers for all of them.
    bool IsMouseButtonOrTapPressed(u32) const override { return held; }
    // Starts in the middle, and tests move it by small steps: with the button held, 0.01 in x
    // starts a drag while 0.004 does not.
    Vector cursor = Vector(0.5f, 0.5f, 0.0f, 1.0f);
    bool held = false;
};

class InventoryPanelTest : public boxpanels::BoxPanelsTest
{
protected:
    // Snowdrop is the one definition that carries this tag, and SetUp names the same tag in the
    // winter configuration, so the winter rule can match no other item here.
    static constexpr const char* kWinterTag = "WinterGone";

    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        GetDravonGameDelegate().SetInput(&m_pointer);
        GetDravonGlobalState().Clear();
        GetDravonGameDelegate().ClearFlowOverridesForTesting();
        m_scene = &DravonScene::StartNew();
        DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().GetEntries();
        // Empties the table so that only the definitions below exist and stack sizes are known to
        // the tests.
        items.Free();
        Define("Wood", 10);
        Define("Cloth", 5);
        Define("Ammo", 20);
        Define("Pistol", 1, DravonItemElementConfig::kSlotGun);
        Define("Knife", 1, DravonItemElementConfig::kSlotMeelee);
        // Wearing it raises the backpack from 6 slots to 8. These are exactly filled by the
        // satchel itself (1), 80 Ammo in stacks of 20 (4), 5 Cloth (1) and 15 Wood in stacks of 10
        // (2).
        Define("Satchel", 1, DravonItemElementConfig::kSlotBag).m_addSlotsToContainer = 2;
        Define("Snowdrop", 4).m_tags.Add(N(kWinterTag));
        Define("OldClock", 1).m_isHeritageItem = true;
        // These three values are kept before the lines below overwrite them; TearDown writes them
        // back.
        m_winterTag = GetDravonWinterConfig().m_removeItemsMatchingTagAfterWinter;
        m_debugWinter = GetDravonWinterConfig().m_debugWinter;
        m_bagTemplate = GetDravonGraphicsConfig().m_droppedItemTemplate;
        GetDravonWinterConfig().m_removeItemsMatchingTagAfterWinter = N(kWinterTag);
        GetDravonWinterConfig().m_debugWinter = false;
        GetDravonGraphicsConfig().m_droppedItemTemplate = N("Shelter/DroppedItems");

        // Has to exist with its slot count before MakeCharacter, which initialises the character
        // from it.
        m_characterTemplate = std::make_unique<DravonItemEntityTemplate>();
        m_characterTemplate->m_inventorySlots = 6;
        m_ada = MakeCharacter("Ada");
        m_cupboard = new DravonItemEntity();
        m_cupboard->SetName("Cupboard");
        m_cupboard->SetParent(Manager.GetRootEntity());

        auto* panel = CreateDravonUIPanel<DravonUIPanelInventory>();
        ASSERT_NE(Screen().RegisterPanel(panel, "Inventory", "UI/Inventory", nullptr), nullptr);
        // Comes last, so that messages logged during the setup do not show up in a test's log
        // checks.
        m_log.Clear();
    }
    void TearDown() override
    {
        // Done first, while the entities still exist, so the focus does not outlast the character
        // it may point to.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        GetDravonGameDelegate().ClearFlowOverridesForTesting();
        // The panel goes with the screen; the entities with the scene's root.
        DravonUIScreenWithPanels* screen = m_screen.Get();
        if (screen != nullptr)
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        Manager.Close();
        // Replaces the scene whose entities were just closed, so the next test does not find it
        // running.
        DravonScene::StartNew();
        GetDravonWinterConfig().m_removeItemsMatchingTagAfterWinter = m_winterTag;
        GetDravonWinterConfig().m_debugWinter = m_debugWinter;
        GetDravonGraphicsConfig().m_droppedItemTemplate = m_bagTemplate;
        GetDravonItemConfig().GetEntries().Free();
        GetDravonGlobalState().Clear();
        BoxPanelsTest::TearDown();
    }

    // Returns the new entry so that the caller can set further fields on the same line. Use the
    // reference before the next Define, since growing the array may move its entries. Slot 0 is
    // for items that are not worn.
    static DravonItemElementConfig& Define(const char* name, u32 stackSize, u32 slot = 0)
    {
        DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().GetEntries();
        DravonItemElementConfig& definition = items[items.Grow(1, true)];
        definition.m_name = N(name);
        definition.m_stackSize = stackSize;
        definition.m_slot = slot;
        return definition;
    }

    // A character of six backpack slots below the scene's root, her card
    // answering for her.
    DravonItemEntity* MakeCharacter(const char* name)
    {
        auto* character = new DravonItemEntity();
        character->InitFromTemplate(m_characterTemplate.get(), CompoundEntity::kCreationFlagNoParts);
        character->SetName(name);
        character->SetParent(Manager.GetRootEntity());
        character->AddComponent(new CharacterCard(name));
        return character;
    }
    // Finds the card by type among the components. If there is none, the test is marked failed and
    // an empty stand-by card is returned, so the caller's reference stays valid and the test can
    // run on.
    CharacterCard& Card(DravonItemEntity* character)
    {
        for (DravonComponent* component : character->GetComponents())
        {
            if (auto* card = dynamic_cast<CharacterCard*>(component))
                return *card;
        }
        ADD_FAILURE() << "no card";
        static CharacterCard none("none");
        return none;
    }

    DravonUIPanelInventory& Inventory() { return *Panel<DravonUIPanelInventory>("Inventory"); }
    UIElement* Find(const char* name) { return Element("Inventory", name); }
    // `name` inside the grid area `area`.
    UIElement* FindIn(const char* area, const char* name)
    {
        UIElement* found = Find(area);
        return found != nullptr ? found->FindElementByName(name) : nullptr;
    }

    // The source entity is the cupboard whenever a second container is given, even if that
    // container is a test's local one and not the cupboard's own. Without a second container both
    // stay null.
    DravonUIPanelInventoryParams Params(i32 mode, DravonInventoryContainer* main,
                                        DravonInventoryContainer* other = nullptr)
    {
        DravonUIPanelInventoryParams params;
        params.m_mode = mode;
        params.m_receiver = m_ada;
        params.m_receiverInventory = main;
        params.m_sourceContainer = other;
        params.m_source = other != nullptr ? m_cupboard : nullptr;
        params.SilentOpen = 1;
        return params;
    }
    // Takes the parameters by value, so the result of Params can be passed straight in. The
    // address handed to the screen is good only for the length of this call.
    void Open(DravonUIPanelInventoryParams params) { Screen().OpenPanel("Inventory", &params); }
    // One frame of the active panel on the test's pointer: its input, then
    // its update (which carries out a due close).
    void Tick()
    {
        // Input goes before the update, so that a close or move asked for in this frame is settled
        // in it. The pointer advances last, keeping what the test has set on it in place while the
        // panel reads it.
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
        m_pointer.NextFrame();
    }
    // Closes the panel the way the screen closes any panel: it is left and
    // hidden without its exit.
    void CloseFromOutside() { Screen().ClosePanel(true); }

    static DravonInventoryContainer& Stock() { return GetDravonGlobalState().GetGlobalInventory(); }
    static i32 Count(const DravonInventoryContainer& container, const char* name)
    {
        return container.GetItemCount(N(name));
    }
    // Adds in the order of the list, which matters to tests where items leave from the last stack
    // back.
    static void Put(DravonInventoryContainer& container,
                    std::initializer_list<std::pair<const char*, i32>> items)
    {
        for (const auto& [name, count] : items)
            container.AddItems(N(name), count);
    }

    PointerInput m_pointer;
    DravonScene* m_scene = nullptr;
    // Destroyed with the fixture, after TearDown has closed the entities, so it outlives the
    // characters made from it.
    std::unique_ptr<DravonItemEntityTemplate> m_characterTemplate;
    DravonItemEntity* m_ada = nullptr;
    DravonItemEntity* m_cupboard = nullptr;
    NameString m_winterTag;
    bool m_debugWinter = false;
    NameString m_bagTemplate;
    LogCapture m_log;
};
} // namespace inventorypanel
