#pragma once
// Item grids over the sample's "UI/ItemsPresenter" recipe: real containers
// of fixture item definitions, a grid root of the test's own (optionally in
// a scroll pane), a listener writing down what the grid tells it, a real
// string manager for the texts, and the render thread running so that the
// texts, bars and colours the grid posts can be read back.
#include "../../ui/UIRenderSideHelpers.h"
#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonInterfaceUIInventoryParent.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace itemspresentertest
{
constexpr u32 kLeftButton = 65536;
constexpr u32 kRightButton = 65537;

// What a grid tells its owner, in order: "selection", "drag",
// "unequipped:<item>", "changed", "equipped-selected:<0|1>". A hook may look
// at the world when a call arrives.
class RecordingListener : public DravonInterfaceUIInventoryParent
{
public:
    void OnSelectionChanged(DravonUIItemsPresenter*) override { calls.push_back("selection"); }
    void OnSlotDrag(DravonUIItemsPresenter*, const Vector&) override { calls.push_back("drag"); }
    void OnItemUnequipped(DravonUIItemsPresenter*, const DravonItemElementConfig* definition) override
    {
        calls.push_back(std::string("unequipped:") +
                        (definition != nullptr ? definition->m_name.c_str() : "?"));
        if (onUnequipped)
            onUnequipped();
    }
    void OnItemsChanged() override { calls.push_back("changed"); }
    void OnEquippedItemSelected(bool equipped) override
    {
        calls.push_back(std::string("equipped-selected:") + (equipped ? "1" : "0"));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    std::function<void()> onUnequipped;
};

// Takes text properties; keeps the last.
class TextProbe : public UIElement
{
public:
    bool AcceptsTextProperty() const override { return true; }
    void OnTextPropertyChanged(const unichar* value) override { text = value != nullptr ? value : u""; }
    std::u16string text;
};

// One fixture item definition.
struct FixtureItem
{
    const char* name;
    u32 stackSize = 4;
    u32 slot = DravonItemElementConfig::kSlotNone;
    float hp = -1.0f;
    const char* primary = "";
    const char* secondary = "";
};

class ItemsPresenterTest : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        DravonScene::DestroyRunning();
        m_misreadAtStart = RenderTaskStream::GetMisreadTaskCount();
        RenderTaskStream::StartThread();
        SoundEntriesContainer::EnableSoundsPlay(true);
        DravonItemConfig& items = GetDravonItemConfig();
        items.GetEntries().Free();
        items.m_primaryCategories.Free();
        items.m_secondaryCategories.Free();
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        for (const char* property : {DravonUIItemsPresenter::kSelectedItemNameProperty,
                                     DravonUIItemsPresenter::kSelectedItemDescriptionProperty,
                                     DravonUIItemsPresenter::kEquippedItemSlotProperty})
        {
            m_probes.push_back(std::make_unique<TextProbe>());
            GetUIProperties().Bind(NameString(property), m_probes.back().get());
        }
    }
    void TearDown() override
    {
        m_presenters.clear();
        for (UIElement* root : m_trees)
            root->Release();
        m_trees.clear();
        GetGame().GetUIScreenStack().SetFocusedElement(nullptr);
        m_owner.reset();
        RenderTaskStream::FlushTasks(true);
        RenderTaskStream::StopThread();
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreadAtStart);
        GetUIProperties().Clear();
        m_probes.clear();
        g_stringManager = m_savedStrings;
        m_strings.reset();
        DravonItemConfig& items = GetDravonItemConfig();
        items.GetEntries().Free();
        items.m_primaryCategories.Free();
        items.m_secondaryCategories.Free();
        BuiltDataFixture::TearDown();
    }

public:
    // Appends a definition; the reference lasts until the next one.
    static DravonItemElementConfig& Define(const FixtureItem& item)
    {
        DravonItemElementConfig definition;
        definition.m_name = NameString(item.name);
        definition.m_stackSize = item.stackSize;
        definition.m_slot = item.slot;
        definition.m_hp = item.hp;
        definition.m_primaryCategory = NameString(item.primary);
        definition.m_secondaryCategory = NameString(item.secondary);
        // No texture: the cells' icons keep the recipe's atlas.
        definition.m_iconTextureName = NameString();
        // A sound no table has: a play of it shows in the log.
        definition.m_takeSound = NameString((std::string("PresenterTest_Take_") + item.name).c_str());
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Add(definition);
        return entries[entries.Size() - 1];
    }
    static DravonItemElementConfig* Definition(const char* name)
    {
        return GetDravonItemConfig().FindEntry(NameString(name));
    }
    static void SetCategories(std::initializer_list<const char*> primary,
                              std::initializer_list<const char*> secondary)
    {
        DravonItemConfig& items = GetDravonItemConfig();
        for (const char* name : primary)
            items.m_primaryCategories.Add(NameString(name));
        for (const char* name : secondary)
            items.m_secondaryCategories.Add(NameString(name));
    }
    // Adds pieces at `hps` to the stack of `name` (made when missing).
    static void AddPieces(DravonInventoryContainer& container, const char* name,
                          const std::vector<float>& hps)
    {
        const i32 index = container.FindOrAddElement(NameString(name), true);
        ASSERT_GE(index, 0) << name;
        for (const float hp : hps)
            container.GetElements()[index].AddEntry(DravonInventoryElementEntry(hp));
    }

    // A grid on a fresh root layout (in a scroll pane with `scrolled`),
    // showing `container`, told about by the fixture's listener.
    DravonUIItemsPresenter& MakeGrid(DravonInventoryContainer* container, bool scrolled = false)
    {
        auto* root = new UILayout();
        UILayoutSettings settings;
        settings.orientation = 0;
        settings.useContentSize = true;
        root->SetSettings(settings);
        if (scrolled)
        {
            auto* pane = new UIScrollPane();
            pane->SetScrollDirection(UIScrollPane::kScrollVertical);
            pane->AddChild(root);
            m_trees.push_back(pane);
        }
        else
            m_trees.push_back(root);
        m_presenters.push_back(std::make_unique<DravonUIItemsPresenter>(root));
        DravonUIItemsPresenter& grid = *m_presenters.back();
        grid.SetListener(&m_listener);
        grid.SetContainer(container);
        return grid;
    }

    // Every item cell of the grid, in display order.
    static std::vector<UIElement*> Cells(const DravonUIItemsPresenter& grid)
    {
        std::vector<UIElement*> cells;
        for (const auto& block : grid.GetGroups())
        {
            for (const SafePointer<UIElement>& cell : block->m_buttonCells)
                cells.push_back(cell.Get());
        }
        return cells;
    }
    // The first item cell of `item`; null when none shows it.
    static UIElement* CellOf(const DravonUIItemsPresenter& grid, const char* item)
    {
        const std::vector<UIElement*> cells = Cells(grid);
        const std::vector<const DravonUIItemElementInfo*> infos = Infos(grid);
        for (size_t i = 0; i < cells.size(); ++i)
        {
            if (infos[i]->m_itemName == NameString(item))
                return cells[i];
        }
        return nullptr;
    }
    static std::vector<const DravonUIItemElementInfo*> Infos(const DravonUIItemsPresenter& grid)
    {
        std::vector<const DravonUIItemElementInfo*> infos;
        for (const auto& block : grid.GetGroups())
        {
            for (const auto& info : block->m_infos)
                infos.push_back(info.get());
        }
        return infos;
    }
    // The names of every cell of the grid's rows (items, empty and
    // disabled slots), in order.
    static std::vector<std::string> SlotNames(const DravonUIItemsPresenter& grid)
    {
        std::vector<std::string> names;
        for (const auto& block : grid.GetGroups())
        {
            for (const SafePointer<UIElement>& cell : block->m_allCells)
                names.push_back(cell.Get() != nullptr ? cell->GetName().c_str() : "<gone>");
        }
        return names;
    }

    // A press and a release of a mouse button on `element`, as the screen
    // gives them.
    static void Click(UIElement* element, u32 button = kLeftButton)
    {
        ASSERT_NE(element, nullptr);
        SafePointer<UIElement> alive(element);
        element->ConsumeMouseDown(button, 1);
        if (alive.Get() != nullptr)
            element->ConsumeMouseUp(button, 1);
    }

    // What the render side shows of a text element.
    static std::u16string ShownText(UIElement* element)
    {
        std::u16string shown = u"<no text>";
        if (element == nullptr || !element->IsUIText())
            return shown;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { shown = static_cast<UIText*>(element)->_GetRenderText(); });
        return shown;
    }
    static Vector RenderColor(UIElement* element)
    {
        Vector color;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { color = element->RenderState().color; });
        return color;
    }
    static Vector RenderSize(UIElement* element)
    {
        Vector size;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { size = element->RenderState().size; });
        return size;
    }

protected:
    void SetEnglish(const char* key, const char16_t* text)
    {
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }
    const std::u16string& ShownName() const { return m_probes[0]->text; }
    const std::u16string& ShownDescription() const { return m_probes[1]->text; }
    const std::u16string& ShownSlot() const { return m_probes[2]->text; }

    RecordingListener m_listener;
    std::vector<std::unique_ptr<DravonUIItemsPresenter>> m_presenters;
    std::vector<UIElement*> m_trees;
    std::unique_ptr<DravonItemEntity> m_owner;
    std::vector<std::unique_ptr<TextProbe>> m_probes;
    StringManager* m_savedStrings = nullptr;
    std::unique_ptr<StringManager> m_strings;
    u64 m_misreadAtStart = 0;
};
} // namespace itemspresentertest
