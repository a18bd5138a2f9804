/*
 * Builds a scene piece by piece, opens the night panel over it and reads back what the panel shows
 * and writes. AddDweller and AddDwellers put each dweller into the scene, into m_dwellers and into
 * the night list of m_selection, all in the same order. Open then hands the panel m_params, which
 * points at that same m_selection. Choose acts on a row's radio, while Chosen, Label and Roles
 * read the result from the radio, the render side and the dwellers' controllers. ResetScene lets
 * one test run several casts through the same registered panel.
 */
#pragma once
// The night set-up panel on a real panel screen over the data build's
// "UI/EndDayUI", with a running scene of dwellers (each with its dweller
// controller, which records the night role written into it, and a card
// answering its personal information), beds, the game set-up's locations
// and the evening's real choice record.
#include "../../ui/UIRenderSideHelpers.h"
#include "../ScratchStringManager.h"
#include "BoxPanelsFixture.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonNightSelection.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonUIPanelNightSetup.h"
#include "ui/elements/UIRadioContainer.h"
#include "ui/elements/UITextBase.h"

#include <memory>
#include <string>
#include <vector>

namespace nightsetup
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// A dweller's card: its sex and the child it cares for.
class NightCard : public DravonComponent
{
public:
    NightCard(bool male, SimpleGUID child) : DravonComponent("NightCard"), m_male(male), m_child(child)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // The event id is ignored and the payload is cast unchecked, which holds only while the
    // constructor subscribes to this one event. A second subscription would need a test of the id
    // first.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        if (payload == nullptr)
            return;
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_isMale = m_male;
        info->m_childGUID = m_child;
        info->m_skillsTxt = N("UI/EndDay/Title");
    }

private:
    bool m_male;
    SimpleGUID m_child;
};

// An item entity whose tags the test sets.
class TaggedEntity : public DravonItemEntity
{
public:
    void Tag(const char* tag) { m_tags.Add(N(tag)); }
};

// Tags and the parameter name are kept as bare pointers, so they must outlive the spec; string
// literals do.
struct DwellerSpec
{
    std::vector<const char*> tags;
    // A parameter set above 0 ("ScavengeDisabled_Wounded", ...), or null.
    const char* unfit = nullptr;
    bool male = true;
    // The dweller cares for the kid of the set.
    bool parent = false;
};

// The English texts the tests read.
inline const std::pair<const char*, const unichar*> kTexts[] = {
    {"UI/Scavenge/ButtonScavenge", u"Scavenge"},
    {"UI/Scavenge/ZK_Story1_ButtonScavengeVirelle", u"Find medicine"},
    {"UI/Scavenge/ButtonSleepInBed", u"Bed"},
    {"UI/Scavenge/ButtonSleepWithParent", u"With parent"},
    {"UI/Scavenge/ButtonSleepWithChild", u"With child"},
    {"UI/Scavenge/GoForScavenge", u"Go scavenging"},
    {"UI/Zenkari3/ChangeShelter", u"Move out"},
    {"UI/Scavenge/CannotScavengeLocation", u"Not there"},
    {"UI/Scavenge/CannotScavenge", u"Nobody goes"},
    {"UI/Scavenge/CannotStay", u"Someone goes"},
    {"CharacterParameters/Wounded/StateName", u"Wounded"},
    {"CharacterParameters/Drunk/StateName", u"Drunk"},
    {"CharacterParameters/Hungry/Levels/2", u"{fr|She is}{mr|He is} hungry"},
    {"CharacterParameters/Tired/Levels/1", u"Drowsy"},
    // Never listed: the state list leaves it out.
    {"CharacterParameters/Sleepy/Levels/1", u"Sleepy"},
};

class NightSetupTest : public boxpanels::BoxPanelsTest
{
protected:
    static constexpr const char* kPanel = "AskForScavenge";

    void SetUp() override
    {
        // The asserts below return from SetUp on failure. The test body is then skipped but
        // TearDown still runs, so it has to cope with a half-made fixture.
        BoxPanelsTest::SetUp();
        m_strings = std::make_unique<ScratchStringManager>();
        for (const auto& [key, text] : kTexts)
            m_strings->SetEnglish(key, text);
        ASSERT_TRUE(GetDravonItemConfig().Load());
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        m_scene = &DravonScene::StartNew();
        // AddDweller and AddBeds both initialise their entities from this one template, so its
        // type has to be set before either is called.
        m_template.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        auto* panel = CreateDravonUIPanel<DravonUIPanelNightSetup>();
        panel->SetOpenSound("");
        panel->SetCloseSound("");
        ASSERT_NE(Screen().RegisterPanel(panel, kPanel, "UI/EndDayUI", "CharacterSelectMenu"), nullptr);
        m_params.m_selection = &m_selection;
        // The start-up fills the game's tag names (the beds'); the tests do
        // it here.
        m_filledNames = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        if (m_filledNames)
            GetDravonNameStringConstants().Fill();
    }
    void TearDown() override
    {
        m_selection.m_nightList.Clear();
        // Names are cleared only if this fixture filled them, so constants that were already there
        // survive the test. The flag starts as false, which also covers a SetUp that stopped
        // before reaching the check.
        if (m_filledNames)
            GetDravonNameStringConstants().Clear();
        Manager.Close();
        DravonScene::StartNew();
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        BoxPanelsTest::TearDown();
        m_strings.reset();
    }

    // The base class's template has the same name and is hidden by this method, hence the
    // qualified call. The result is dereferenced at once, so the panel must be registered.
    DravonUIPanelNightSetup& Panel() { return *BoxPanelsTest::Panel<DravonUIPanelNightSetup>(kPanel); }
    UIElement* Root() { return Panel().GetRootElement(); }
    UIElement* Find(const char* name) { return Root()->FindElementByName(name); }

    // The game set-up's locations, in order, each unlocked `daysAgo` days
    // before today (negative: locked).
    static void AddLocation(const char* name, i32 daysAgo = 2, bool winterClosed = false,
                            bool shelter = false)
    {
        DravonLocationPackConfig& pack = GetDravonGlobalState().GetGameSetup().m_locationPackConfig;
        DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
        entry.m_name = N(name);
        entry.m_disabledInWinter = winterClosed;
        // A locked location is still added to the pack; it just gets no unlock record. The day
        // count is narrowed to a byte, so keep daysAgo at 255 or below: 256 would arrive as 0,
        // meaning today.
        if (daysAgo >= 0)
            GetDravonGlobalState().UnlockLocation(N(name), static_cast<u8>(daysAgo), shelter);
    }
    TaggedEntity* AddDweller(const DwellerSpec& spec, SimpleGUID child = SimpleGUID())
    {
        auto* dweller = new TaggedEntity();
        dweller->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        SimpleGUID guid;
        // The GUID follows from the dweller's position: the first gets 1 in byte 0, the second 2,
        // with 0x4E in byte 15. AddDwellers works out the kid's GUID by the same rule before the
        // kid exists, so the two must change together. The number has to be taken before the
        // push_back below.
        guid.m_bytes[0] = static_cast<u8>(m_dwellers.size() + 1);
        guid.m_bytes[15] = 0x4E;
        dweller->SetGUID(guid);
        dweller->SetParent(Manager.GetRootEntity());
        dweller->AddComponent(m_controllerConfig.CreateComponent(0));
        // The child is used only when the spec says parent; calling AddDweller directly for a
        // parent without passing a child leaves the card with a default GUID.
        dweller->AddComponent(new NightCard(spec.male, spec.parent ? child : SimpleGUID()));
        for (const char* tag : spec.tags)
            dweller->Tag(tag);
        if (spec.unfit != nullptr)
            dweller->SetParameterValue(N(spec.unfit), 1.0f);
        m_scene->AddDweller(dweller);
        m_scene->AddEntity(dweller);
        m_dwellers.push_back(dweller);
        m_selection.m_nightList[m_selection.m_nightList.Grow(1, true)].Dweller = dweller;
        return dweller;
    }
    // Dwellers from specs; a dweller tagged "Kid" is the child the parent
    // of the set cares for.
    void AddDwellers(const std::vector<DwellerSpec>& specs)
    {
        // The kid's GUID is needed up front because a parent may come before the kid in the specs.
        // With a parent at index 0 and the kid at index 1, byte 0 becomes 2, and the kid later
        // gets 1 + 1 = 2 in AddDweller. This holds only if m_dwellers is empty at the call. Of
        // several kids the last one counts; with none, byte 0 stays 0, while dwellers are numbered
        // from 1.
        SimpleGUID kid;
        kid.m_bytes[0] = 0;
        for (size_t i = 0; i < specs.size(); ++i)
        {
            for (const char* tag : specs[i].tags)
            {
                if (std::string(tag) == "Kid")
                {
                    kid.m_bytes[0] = static_cast<u8>(i + 1);
                    kid.m_bytes[15] = 0x4E;
                }
            }
        }
        for (const DwellerSpec& spec : specs)
            AddDweller(spec, kid);
    }
    void AddBeds(i32 count)
    {
        // Beds go into the scene as plain entities: they get no controller, no card and no entry
        // in the night list.
        for (i32 i = 0; i < count; ++i)
        {
            auto* bed = new TaggedEntity();
            bed->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
            bed->Tag("SleepInBed");
            bed->SetParent(Manager.GetRootEntity());
            m_scene->AddEntity(bed);
        }
    }
    // A new scene without dwellers or beds.
    void ResetScene()
    {
        // The night list and m_dwellers refer to the old scene's entities, so both are emptied
        // before the manager closes. Emptying m_dwellers also restarts the GUID numbering at 1,
        // which AddDwellers relies on. Locations, ammo and the diary are not cleared here and
        // carry over to the next case.
        m_selection.m_nightList.Clear();
        m_dwellers.clear();
        Manager.Close();
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_scene = &DravonScene::StartNew();
    }
    static void AddAmmo(i32 count) { GetDravonGlobalState().GetGlobalInventory().AddItems(N("Ammo"), count); }

    void Open()
    {
        Screen().OpenPanel(kPanel, &m_params);
        RenderTaskStream::FlushTasks(true);
    }

    // ---- Rows ----
    UIElement* Button(i32 row, const char* name)
    {
        // The search starts at the row's own radio because the same button names recur from row to
        // row. A missing row gives null, as a missing button does.
        UIElement* radio = Panel().GetRowRadio(row);
        return radio != nullptr ? radio->FindElementByName(name) : nullptr;
    }
    std::string Chosen(i32 row)
    {
        UIElement* radio = Panel().GetRowRadio(row);
        UIElement* chosen = radio != nullptr ? static_cast<UIRadioContainer*>(radio)->GetSelected() : nullptr;
        return chosen != nullptr ? chosen->GetName().c_str() : "<none>";
    }
    std::vector<std::string> ChosenAll()
    {
        std::vector<std::string> all;
        for (i32 i = 0; i < Panel().GetRowCount(); ++i)
            all.push_back(Chosen(i));
        return all;
    }
    // A player's click on a role button: the radio takes it.
    void Choose(i32 row, const char* name)
    {
        UIElement* radio = Panel().GetRowRadio(row);
        // A failure here returns only from this helper; the calling test carries on unless it
        // wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(radio, nullptr);
        static_cast<UIRadioContainer*>(radio)->SelectByName(name, true);
    }
    // The role each dweller's controller holds.
    std::vector<i32> Roles()
    {
        std::vector<i32> roles;
        for (DravonItemEntity* dweller : m_dwellers)
        {
            auto* controller = dynamic_cast<DravonDwellerControllerComponent*>(
                dweller->FindComponentByClassName(N(DravonDwellerControllerComponent::kRTTIClassName), true));
            // The roles come in the order the dwellers were added, not by panel row, and -1 marks
            // a dweller whose controller was not found.
            roles.push_back(controller != nullptr ? controller->GetDwellerState() : -1);
        }
        return roles;
    }
    // What a text element shows, as the render side holds it.
    static std::string Shown(UIElement* element)
    {
        std::u16string shown = u"<no text>";
        if (element == nullptr || !element->IsUITextBase())
            return "<no text>";
        // Queued render tasks are flushed first so that the text read is the latest one set. The
        // lambda writes to a local by reference and the result is used straight afterwards, so the
        // call must have finished by then.
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread(
            [&]
            {
                if (element->IsUIText())
                    shown = static_cast<UIText*>(element)->_GetRenderText();
                else if (auto* box = dynamic_cast<UITextBox*>(element))
                    shown = box->_GetRenderText();
            });
        // Each UTF-16 unit is cut down to one char, so only ASCII text comes through intact:
        // U+041D would turn into 0x1D. Keep the texts in kTexts that are read this way to ASCII.
        return std::string(shown.begin(), shown.end());
    }
    std::string Label(i32 row, const char* name)
    {
        UIElement* button = Button(row, name);
        // A missing button passes null on, so it reads as "<no text>" instead of crashing the
        // test.
        return Shown(button != nullptr ? button->FindElementByName("TEXT") : nullptr);
    }

    std::unique_ptr<ScratchStringManager> m_strings;
    bool m_filledNames = false;
    // The template and the controller config are members so that they outlast the dwellers made
    // from them, which TearDown lets go with the manager.
    DravonItemEntityTemplate m_template;
    DravonDwellerControllerConfig m_controllerConfig;
    DravonScene* m_scene = nullptr;
    std::vector<TaggedEntity*> m_dwellers;
    DravonNightSelection m_selection;
    DravonUIPanelNightSetupParams m_params;
};
} // namespace nightsetup
