// The HUD's character card and portrait row on the sample's
// "UI/CharacterInfoBox" recipe, over a running scene of item entities that
// answer the personal-information request, with a real string manager
// holding the state texts: the seeded blink, the state list per parameter
// and tag, its reused buffer, the photo tint of the sample's envelope, the
// row's widths, order, alignment and drawing order, the cared-for entry, and
// clicks on live and stale portraits.
#include "core/containers/Dynarray.h"
#include "core/random/RandomLCG.h"
#include "game/ScratchStringManager.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/content/GameSetupTestSupport.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityRecords.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelFactory.h"
#include "game/ui/hud/DravonUICharacterInfo.h"
#include "game/ui/hud/DravonUICharacterSelect.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/Resource.h"
#include "scene/ColorEnvelopeEntity.h"
#include "scene/CompoundEntity.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace charactercardtest
{
// Answers the personal-information request with a sex and a portrait, and
// the biography indicator with what the test sets.
class CharacterStandIn : public DravonComponent
{
public:
    // Subscribes to two events, and HandleGameEvent relies on there being no third: whatever is
    // not the biography indicator is cast to the personal-information payload. A further
    // subscription needs its own branch there first.
    CharacterStandIn(bool male, const char* portrait) : m_male(male), m_portrait(portrait)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_UPDATEBIOLOGINDICATOR);
    }
    // The answer is written into the sender's payload, so the card reads it back as soon as its
    // request returns. The indicator branch returns early because its payload is a different type
    // from the one below.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_UPDATEBIOLOGINDICATOR)
        {
            static_cast<DravonBioLogIndicator*>(payload)->HasNewEntry = NewBiography ? 1 : 0;
            return;
        }
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_isMale = m_male;
        info->m_portraitTextureName = m_portrait;
        // The closed-eyes name is built from the open one, so "UI/Portraits/Guard" gives
        // "UI/Portraits/Guard_Closed". The blink test expects exactly that pair.
        info->m_portraitEyesClosedTextureName = NameString((std::string(m_portrait.c_str()) + "_Closed").c_str());
        info->m_portraitTextureTileData = Vector(0.0f, 0.0f, 1.0f, 1.0f);
    }
    bool NewBiography = false;

private:
    bool m_male;
    NameString m_portrait;
};

// Turns a null list into an empty string, since building a std::u16string from a null pointer is
// undefined. Cases that expect no text therefore compare equal either way.
std::u16string Text(const unichar* text)
{
    return text != nullptr ? std::u16string(text) : std::u16string();
}

class CharacterCard : public BuiltDataFixture
{
protected:
    // Mounts the data before anything reads a recipe, and sets the texts and the tint name before
    // a card exists. A fatal assertion here skips the test body but TearDown still runs, so
    // TearDown has to cope with a half-built fixture.
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        gamesetuptest::ResetGameSetupWorld();
        m_strings = std::make_unique<ScratchStringManager>();
        // In a text, the fr part is the one shown for a female character and the mr part for a
        // male one. The key ending in "_f" holds the variant for a fragmented parameter. A level
        // missing from this table has no text, which some cases below depend on.
        for (const auto& [key, text] : {
                 std::pair{"CharacterParameters/Hungry/Levels/2", u"{fr|She is}{mr|He is} hungry"},
                 std::pair{"CharacterParameters/Hungry/Levels/2_f", u"Eating"},
                 std::pair{"CharacterParameters/Hungry/Levels/3", u"Starving"},
                 std::pair{"CharacterParameters/Tired/Levels/1", u"Drowsy"},
                 // The sample's recipe has no field for it: never listed.
                 std::pair{"CharacterParameters/Thirsty/Levels/2", u"Thirsty"},
                 std::pair{"CharacterParameters/Sick/Levels/3", u"{fr|Feverish}{mr|Fevered}"},
                 std::pair{"CharacterParameters/Sick/Notes/Meds_delayed_influence", u"(meds soon)"},
                 std::pair{"CharacterSkills/Pregnant", u"{fr|Expecting}{mr|Pregnant}"},
                 std::pair{"CharacterParameters/Morale/Levels/2", u"Sad"},
                 std::pair{"CharacterParameters/Morale/Levels/3", u"Depressed"},
                 std::pair{"CharacterParameters/Zenkari/Determined", u"but determined"},
             })
            m_strings->SetEnglish(key, text);
        // The card accepts an entity by the type id of its template, so this has to be set before
        // AddItem initialises entities from it.
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        // The sample's graphics configuration names the photo tint.
        m_savedTint = GetDravonGraphicsConfig().m_photoEffectCharacterPortraitEnvelope;
        GetDravonGraphicsConfig().m_photoEffectCharacterPortraitEnvelope = NameString(kSampleTint);
        // Focus, feed and cure live in the global delegate. They are reset on both sides of a test
        // so that one test's values don't reach the next.
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        GetDravonGameDelegate().SetZK1VirelleFeed(0);
        GetDravonGameDelegate().SetZK1VirelleCure(0);
        Scene = std::make_unique<DravonScene>();
        m_ui = UIElement::CreateFromRecipe("UI/CharacterInfoBox", nullptr, &GetUIProperties());
        ASSERT_NE(m_ui, nullptr);
        m_watch = m_ui;
    }
    // The order matters: the row and the card hold elements of the UI tree, so they go before the
    // tree is released, and the scene goes after both.
    void TearDown() override
    {
        m_row.reset();
        m_card.reset();
        GetDravonGraphicsConfig().m_photoEffectCharacterPortraitEnvelope = m_savedTint;
        // Asks the watching pointer and not m_ui, so nothing is released when SetUp failed before
        // creating the tree.
        if (UIElement* ui = m_watch.Get())
            ui->Release();
        RenderTaskStream::FlushTasks(true);
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        GetDravonGameDelegate().SetZK1VirelleFeed(0);
        GetDravonGameDelegate().SetZK1VirelleCure(0);
        Scene.reset();
        m_strings.reset();
        GetUIProperties().Clear();
        gamesetuptest::ResetGameSetupWorld();
        BuiltDataFixture::TearDown();
    }

    UIElement* Box() const { return m_ui->FindElementByName("BOX"); }
    UIElement* Row() const { return m_ui->FindElementByName("CHARACTER_SELECT"); }
    // Creates the card on first use. Its constructor draws the first blink time from the shared
    // generator and reads the tint's name, so a test that cares about either must set it before
    // the first call.
    DravonUICharacterInfo& Card()
    {
        if (!m_card)
            m_card = std::make_unique<DravonUICharacterInfo>(Box(), nullptr);
        return *m_card;
    }
    // Also created on first use, but the new row is empty: portraits appear only after Rebuild, or
    // after Update on a marked row.
    DravonUICharacterSelect& Select()
    {
        if (!m_row)
            m_row = std::make_unique<DravonUICharacterSelect>(Row(), nullptr);
        return *m_row;
    }

    // Makes an entity that answers the card's requests but is not a dweller. StandIns keeps bare
    // pointers in order of creation, so StandIns.back() belongs to the entity added last; adding
    // another one in between changes whom a test is talking to.
    DravonItemEntity* AddItem(const char* name, bool male = true, const char* portrait = "UI/Portraits/Guard")
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(Manager.GetRootEntity());
        auto* standIn = new CharacterStandIn(male, portrait);
        entity->AddComponent(standIn);
        StandIns.push_back(standIn);
        Scene->AddEntity(entity);
        return entity;
    }
    // An item becomes a dweller by two steps, the group and the scene's dweller list. The
    // cared-for "Cot" entry below skips both.
    DravonItemEntity* AddDweller(const char* name, bool male = true, const char* portrait = "UI/Portraits/Guard")
    {
        DravonItemEntity* dweller = AddItem(name, male, portrait);
        dweller->SetGroup(DRAVON_GROUP_DWELLER);
        Scene->AddDweller(dweller);
        return dweller;
    }
    // Writes level and value independently; the level is not worked out from the value. The
    // state-list cases use 12.5 for whatever level they set. The index is used unchecked, so the
    // lookup has to yield a valid entry.
    static void SetParameter(DravonItemEntity& entity, const char* name, i32 level, float value = 0.0f,
                             bool fragmented = false)
    {
        DravonItemParameterEntry& entry = entity.GetParameters()[entity.FindParameterIndex(NameString(name), true)];
        entry.m_level = level;
        entry.m_value = value;
        entry.m_fragmentedState = fragmented;
    }
    // What the render side shows of the text element `name` of the card.
    std::string TextOf(const char* name) const
    {
        // Text reaches the render side through queued tasks, so without this flush the previous
        // text would be read.
        RenderTaskStream::FlushTasks(true);
        UIElement* found = Box()->FindElementByName(name);
        const std::u16string* text = nullptr;
        if (auto* plain = dynamic_cast<UIText*>(found))
            text = &plain->_GetRenderText();
        else if (auto* box = dynamic_cast<UITextBox*>(found))
            text = &box->_GetRenderText();
        // Tells a missing element, or one of another class, apart from a text element that is
        // merely empty.
        if (text == nullptr)
            return "<none>";
        std::string narrow;
        // Keeps only the low byte of a unit, which is enough for the plain ASCII texts these tests
        // compare.
        for (char16_t unit : *text)
            narrow += static_cast<char>(unit);
        return narrow;
    }
    // Flushes first for the same reason as TextOf, and returns a copy, so a later flush doesn't
    // change a colour already taken.
    static Vector RenderColour(UIElement* element)
    {
        RenderTaskStream::FlushTasks(true);
        return element->RenderState().color;
    }
    static Vector RenderPosition(UIElement* element)
    {
        RenderTaskStream::FlushTasks(true);
        return element->RenderState().position;
    }
    static bool Visible(UIElement* element) { return element != nullptr && element->IsVisibleFlag(); }
    static std::string TextureOf(UIElement* element)
    {
        if (element == nullptr || !element->IsUIPicture())
            return "<none>";
        const Resource* texture = static_cast<UIPicture*>(element)->GetTexture(0);
        return texture != nullptr ? texture->GetName() : "";
    }

    // Must equal the name in the sample's own graphics configuration; the tint test reads that
    // file and compares.
    static constexpr const char* kSampleTint = "GFX/PhotoTint";
    NameString m_savedTint;
    DravonItemEntityTemplate ItemTemplate;
    std::unique_ptr<ScratchStringManager> m_strings;
    std::unique_ptr<DravonScene> Scene;
    std::vector<CharacterStandIn*> StandIns;
    UIElement* m_ui = nullptr;
    SafePointer<UIElement> m_watch;
    std::unique_ptr<DravonUICharacterInfo> m_card;
    std::unique_ptr<DravonUICharacterSelect> m_row;
};

// ---- The card ----

TEST_F(CharacterCard, BlinksAfterSevenToNineSecondsOfTheSharedGeneratorAndDrawsAgain)
{
    // A draw gives the state's high half and then steps the state on.
    const u32 seed = 0xBEEF1234u;
    // Seeded before Card(), because the constructor makes the first draw. The high half of this
    // seed is 0xBEEF = 48879, so the first wait is 7 + 2 * 48879 / 65536, about 8.49 seconds.
    SeedRandomLCG(seed);
    // The product is meant to wrap at 32 bits. The high half of the result is 31435, which makes
    // the second wait about 7.96 seconds. Dividing by 65536 keeps a wait at 7 or more and below 9.
    const u32 next = seed * 214013u + 2531011u;
    const float first = 7.0f + 2.0f * static_cast<float>(seed >> 16) / 65536.0f;
    const float second = 7.0f + 2.0f * static_cast<float>(next >> 16) / 65536.0f;

    DravonUICharacterInfo& card = Card();
    EXPECT_FLOAT_EQ(card.GetBlinkTimer(), first);
    card.SetDweller(AddDweller("Ada", false));
    UIElement* parent = Box()->FindElementByName("PORTRAIT_PARENT");
    ASSERT_NE(parent, nullptr);
    UIElement* open = parent->FindElementByName("PORTRAIT");
    UIElement* closed = parent->FindElementByName("PORTRAIT_CLOSED");
    EXPECT_EQ(TextureOf(open), "UI/Portraits/Guard");
    EXPECT_EQ(TextureOf(closed), "UI/Portraits/Guard_Closed");
    // The closed-eyes photo lies clear over the open one until a blink.
    EXPECT_FLOAT_EQ(RenderColour(closed).w, 0.0f);

    // SetDweller ran one update without a time step.
    card.UpdateWithTimeStep(first - 0.01f);
    EXPECT_FLOAT_EQ(RenderColour(closed).w, 0.0f) << "not yet";
    EXPECT_NEAR(card.GetBlinkTimer(), 0.01f, 1e-4f);
    // Passes zero by 0.01 seconds. The timer then holds the whole second draw: the overshoot is
    // dropped, not taken off the next wait.
    card.UpdateWithTimeStep(0.02f);
    EXPECT_FLOAT_EQ(RenderColour(closed).w, 1.0f) << "the eyes close";
    // A waiting render action on the closed photo is what will clear it again; the card's own
    // timer already counts towards the next blink.
    EXPECT_NE(closed->RenderState().actionHeads[0], nullptr) << "and open again after the wait";
    EXPECT_FLOAT_EQ(card.GetBlinkTimer(), second);
}

TEST_F(CharacterCard, NoBlinkWithoutADweller)
{
    SeedRandomLCG(1);
    DravonUICharacterInfo& card = Card();
    const float timer = card.GetBlinkTimer();
    // Twenty seconds is longer than the longest wait, so a card that counted down without a
    // dweller would have blinked and drawn a new time.
    card.UpdateWithTimeStep(20.0f);
    EXPECT_FLOAT_EQ(card.GetBlinkTimer(), timer);
    EXPECT_FLOAT_EQ(RenderColour(Box()->FindElementByName("PORTRAIT_CLOSED")).w, 0.0f);
}

// Runs one card through a table of characters. Since the same card and the same static list serve
// all the rows, a row also fails if text from the row before it is left over.
TEST_F(CharacterCard, StateListPerParameterAndTag)
{
    struct Param
    {
        const char* name;
        i32 level;
        bool fragmented;
    };
    struct Case
    {
        const char* what;
        bool male;
        std::vector<const char*> tags;
        std::vector<Param> params;
        i32 feed;
        i32 cure;
        std::u16string expected;
        const char* timeline = "";
    };
    // Columns: label, male, tags, parameters, feed, cure, expected list, timeline. An ordinary
    // list ends its entries with a line break. The cared-for child's list is built from feed and
    // cure instead: its own Tired entry is ignored, the female form is used although the row says
    // male, and there is no break at the end. Cure 1 adds the note about the medicine and cure 2
    // leaves it out. In ZK_Story1 only morale level 3 gets the bracketed addition; level 2 stays
    // plain.
    const Case cases[] = {
        {"a level text in the character's form", false, {}, {{"Hungry", 2, false}}, 0, 0, u"She is hungry\n"},
        {"the other form", true, {}, {{"Hungry", 2, false}}, 0, 0, u"He is hungry\n"},
        {"the variant of a fragmented parameter", true, {}, {{"Hungry", 2, true}}, 0, 0, u"Eating\n"},
        {"in parameter order", true, {}, {{"Tired", 1, false}, {"Hungry", 3, false}}, 0, 0, u"Drowsy\nStarving\n"},
        {"a level without a text adds nothing", true, {}, {{"Hungry", 0, false}, {"Tired", 1, false}}, 0, 0,
         u"Drowsy\n"},
        {"a parameter without a field is never listed", true, {}, {{"Thirsty", 2, false}}, 0, 0, u""},
        {"pregnant first", false, {"Pregnant"}, {{"Tired", 1, false}}, 0, 0, u"Expecting\nDrowsy\n"},
        {"the cared-for child's food and cure", true, {"DeadChildCare"}, {{"Tired", 1, false}}, 2, 1,
         u"She is hungry\nFeverish (meds soon)"},
        {"the cured child without the note", true, {"DeadChildCare"}, {}, 0, 2, u"Feverish"},
        {"a fed and healthy child has an empty list", true, {"DeadChildCare"}, {}, 0, 0, u""},
        {"low morale in the first story", true, {}, {{"Morale", 3, false}}, 0, 0, u"Depressed(but determined)\n",
         "ZK_Story1"},
        {"milder morale in the first story", true, {}, {{"Morale", 2, false}}, 0, 0, u"Sad\n", "ZK_Story1"},
        {"low morale elsewhere", true, {}, {{"Morale", 3, false}}, 0, 0, u"Depressed\n", "ZK_Story2"},
    };
    DravonUICharacterInfo& card = Card();
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Dwellers of earlier rows stay in the scene, so the running index keeps their names
        // apart.
        DravonItemEntity* dweller = AddDweller(("Dweller" + std::to_string(index++)).c_str(), c.male);
        for (const char* tag : c.tags)
            dweller->AddTag(NameString(tag));
        for (const Param& p : c.params)
            SetParameter(*dweller, p.name, p.level, 12.5f, p.fragmented);
        // Feed, cure and timeline are global and are written for all rows, including those that
        // don't use them, so a value from one row can't decide the next. They are set before
        // SetDweller because that already runs an update.
        GetDravonGameDelegate().SetZK1VirelleFeed(c.feed);
        GetDravonGameDelegate().SetZK1VirelleCure(c.cure);
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(c.timeline));
        card.SetDweller(dweller);
        // A second update on top of the one in SetDweller: the list has to be rebuilt, not
        // appended to, or the texts would show twice.
        card.UpdateWithTimeStep(0.0f);
        EXPECT_EQ(Text(DravonUICharacterInfo::GetStateListText()), c.expected);
    }
}

TEST_F(CharacterCard, TheRowsPortraitCardLeavesTheCardsStateListAsItIs)
{
    // Both cards write the one state-list property every frame; the row's
    // portrait has no state text, and its card must not empty the list the
    // HUD's card shows.
    DravonItemEntity* dweller = AddDweller("Kit", false);
    SetParameter(*dweller, "Hungry", 2);
    // The focus makes the row give this dweller the big portrait, and with it a card of its own,
    // which is the second writer this test needs.
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(dweller);
    DravonUICharacterInfo& card = Card();
    card.SetDweller(dweller);
    DravonUICharacterSelect& row = Select();
    row.Rebuild();
    ASSERT_NE(row.GetInfo(), nullptr);
    // The row goes last on purpose. If its card wrote the shared property, that write would win
    // and the text read below would be empty.
    card.UpdateWithTimeStep(0.0f);
    row.Update();
    EXPECT_EQ(TextOf("STATE"), "She is hungry\n");
}

TEST_F(CharacterCard, ParameterFieldsShowValueAndLevel)
{
    DravonItemEntity* dweller = AddDweller("Bo");
    SetParameter(*dweller, "Hungry", 2, 35.0f);
    // No level text exists for Wounded, so this also shows that the fields don't depend on the
    // string table. The value is rounded to two decimals: 9.126 becomes "9.13".
    SetParameter(*dweller, "Wounded", 4, 9.126f);
    Card().SetDweller(dweller);
    EXPECT_EQ(TextOf("FieldHungry"), "35.00 [2]");
    EXPECT_EQ(TextOf("FieldWounded"), "9.13 [4]");
}

TEST_F(CharacterCard, TheStateListBufferIsReusedOnceLargeEnoughAndGrowsForLongTexts)
{
    DravonItemEntity* dweller = AddDweller("Cy");
    SetParameter(*dweller, "Hungry", 2);
    SetParameter(*dweller, "Tired", 1);
    DravonUICharacterInfo& card = Card();
    card.SetDweller(dweller);
    // The buffer is held by reference to follow later changes, while its address and capacity are
    // copied below to compare against after the frames.
    const Dynarray<unichar>& buffer = DravonUICharacterInfo::GetStateListBuffer();
    EXPECT_GE(buffer.MaxSize, DravonUICharacterInfo::kStateListMinCapacity);
    const unichar* data = buffer.Data;
    const i32 capacity = buffer.MaxSize;
    for (int frame = 0; frame < 50; ++frame)
        card.UpdateWithTimeStep(0.016f);
    EXPECT_EQ(buffer.Data, data) << "no new block per frame";
    EXPECT_EQ(buffer.MaxSize, capacity);

    // A text longer than the buffer is kept whole: the buffer grows.
    std::u16string longText(700, u'x');
    m_strings->SetEnglish("CharacterParameters/Tired/Levels/1", longText.c_str());
    card.UpdateWithTimeStep(0.016f);
    EXPECT_EQ(Text(DravonUICharacterInfo::GetStateListText()), u"He is hungry\n" + longText + u"\n");
    // Growing may move the block, so the old address is no longer compared, only that the contents
    // fit the capacity.
    EXPECT_GE(buffer.MaxSize, buffer.Size());
}

TEST_F(CharacterCard, OnlyCharactersAreShown)
{
    DravonUICharacterInfo& card = Card();
    DravonItemEntity* dweller = AddDweller("Di");
    card.SetDweller(dweller);
    EXPECT_EQ(card.GetDweller(), dweller);

    // The entity below has the same C++ class as a dweller and differs only in its template's type
    // id, so it is the template that the card must check. A dweller is shown beforehand, which
    // makes the clearing visible.
    DravonItemEntityTemplate plainTemplate;
    plainTemplate.SetTypeId(DRAVON_TEMPLATE_GAMEENTITY);
    auto* plain = new DravonItemEntity();
    plain->InitFromTemplate(&plainTemplate, CompoundEntity::kCreationFlagNoParts);
    plain->SetParent(Manager.GetRootEntity());
    card.SetDweller(plain);
    EXPECT_EQ(card.GetDweller(), nullptr) << "an entity of another kind clears the card";
    // Destroyed while the local template it was initialised from still exists, and after the card
    // has let go of it.
    Manager.DestroyEntity(plain);

    card.SetDweller(dweller);
    card.SetDweller(nullptr);
    EXPECT_EQ(card.GetDweller(), nullptr);
}

TEST_F(CharacterCard, ThePhotoIsTintedByTheSampleEnvelopeEveryFrame)
{
    // Read into a separate object, because SetUp has already overwritten the name in the global
    // configuration and comparing that would prove nothing.
    DravonGraphicsConfig fromData;
    ASSERT_TRUE(ReadConfigurationFile(fromData, "GraphicsConfig"));
    EXPECT_EQ(fromData.m_photoEffectCharacterPortraitEnvelope, NameString(kSampleTint));

    DravonUICharacterInfo& card = Card();
    // The tint exists from construction on, before there is a dweller.
    SafePointer<ColorEnvelopeEntity> first(card.GetPhotoTint());
    ASSERT_NE(first.Get(), nullptr);
    card.SetDweller(AddDweller("Ed"));
    EXPECT_NE(card.GetPhotoTint(), nullptr) << "a new tint for the new dweller";

    UIElement* filter = Box()->FindElementByName("PHOTO_FILTER");
    ASSERT_NE(filter, nullptr);
    // Moves the envelope on and reads its colour. The zero step that follows hands that same
    // colour to the filter without moving time, so the comparison doesn't depend on whether the
    // card advances the envelope before or after colouring.
    card.UpdateWithTimeStep(1.5f);
    Vector expected;
    card.GetPhotoTint()->GetLinearColor(expected);
    card.UpdateWithTimeStep(0.0f);
    RenderTaskStream::FlushTasks(true);
    const Vector shown = filter->RenderState().color;
    EXPECT_NEAR(shown.x, expected.x, 1e-5f);
    EXPECT_NEAR(shown.w, expected.w, 1e-5f);
    EXPECT_GT(shown.w, 0.0f);
    EXPECT_LT(shown.w, 0.5f) << "a faint wash over the photo";

    // Each card destroys its own tint: a new dweller's card (or the row's
    // card at every rebuild) leaves none behind.
    SafePointer<ColorEnvelopeEntity> shownTint(card.GetPhotoTint());
    card.SetDweller(AddDweller("Fy"));
    EXPECT_EQ(shownTint.Get(), nullptr);
    shownTint = card.GetPhotoTint();
    m_card.reset();
    EXPECT_EQ(shownTint.Get(), nullptr);

    // A configuration naming a template of another kind gives no tint.
    NameString saved = GetDravonGraphicsConfig().m_photoEffectCharacterPortraitEnvelope;
    // Has to be set before the next card is built, since the constructor reads it. That card is a
    // local, so it is gone before TearDown releases the box it uses.
    GetDravonGraphicsConfig().m_photoEffectCharacterPortraitEnvelope = NameString("HelperObjects/Empty");
    DravonUICharacterInfo other(Box(), nullptr);
    EXPECT_EQ(other.GetPhotoTint(), nullptr);
    GetDravonGraphicsConfig().m_photoEffectCharacterPortraitEnvelope = saved;
}

TEST_F(CharacterCard, TheDetailsButtonAppearsForANewBiographyAndGoesOnceRead)
{
    DravonItemEntity* dweller = AddDweller("Fa");
    DravonUICharacterInfo& card = Card();
    card.SetDweller(dweller);
    UIElement* button = Box()->FindElementByName("BUTTON_DETAILS");
    ASSERT_NE(button, nullptr);
    // SetDweller's own update has already asked for the indicator and been told there is nothing
    // new.
    EXPECT_FALSE(Visible(button));
    // Changing the answer notifies nobody; the card asks again during its next update, so the
    // button follows one update later, both on appearing and on going.
    StandIns.back()->NewBiography = true;
    card.UpdateWithTimeStep(0.0f);
    EXPECT_TRUE(card.IsDetailsShown());
    EXPECT_TRUE(Visible(button));
    StandIns.back()->NewBiography = false;
    card.UpdateWithTimeStep(0.0f);
    EXPECT_FALSE(card.IsDetailsShown());
    EXPECT_FALSE(Visible(button)) << "read: the button goes";
}

TEST_F(CharacterCard, APointerPressKeepsTheDetailsButtonAndItsReleaseOpensThePage)
{
    // The pointer's way: over the button, pressed, released. The button's
    // own press look must leave it shown: a hidden button leaves the
    // pointer's hover, which cancels the press, and the release clicks
    // nothing.
    DravonItemEntity* dweller = AddDweller("Ned");
    DravonUICharacterInfo& card = Card();
    card.SetDweller(dweller);
    StandIns.back()->NewBiography = true;
    card.UpdateWithTimeStep(0.0f);
    UIElement* button = Box()->FindElementByName("BUTTON_DETAILS");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Visible(button));

    // Empties the call log so that only calls made by this press and release are counted.
    ClearGameSystemCalls();
    button->ConsumeMouseOverBegin();
    button->ConsumeMouseDown(0, 0);
    // The press look may reach the element through render tasks, so these are run before the
    // visibility is checked.
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(Visible(button)) << "pressed";
    EXPECT_TRUE(button->IsPressedFlag());
    button->ConsumeMouseUp(0, 0);
    bool asked = false;
    // The log holds C strings, so they are compared by content through std::string; comparing the
    // pointers would not be reliable.
    for (const char* call : GetGameSystemCalls())
        asked = asked || std::string(call) == "DravonGameDelegate::OpenUIPanel";
    ClearGameSystemCalls();
    EXPECT_TRUE(asked) << "the release opens the details page";
    EXPECT_TRUE(Visible(button)) << "until the entry is read";
}

TEST_F(CharacterCard, TheDetailsButtonOpensTheCharacterDetailsPanelOnTheRecipesPage)
{
    // The recipe's "BOX_BIG" opens as a panel under that name (the card's
    // own controller is tested with the card, CharacterDetailsTest.cpp).
    auto* screen = new DravonUIScreenWithPanels();
    SafePointer<DravonUIScreenWithPanels> watch(screen);
    // The panel is registered under the same constant that the card uses, with "BOX_BIG" as the
    // element to take out of the recipe.
    ASSERT_NE(screen->RegisterPanel(CreateDravonUIPanelOrBase(nullptr), DravonUICharacterInfo::kDetailsPanelName,
                                    "UI/CharacterInfoBox", "BOX_BIG"),
              nullptr);
    screen->OpenPanel(DravonUICharacterInfo::kDetailsPanelName, nullptr);
    EXPECT_EQ(screen->GetActivePanelName(), NameString(DravonUICharacterInfo::kDetailsPanelName));
    screen->ClosePanel(true);
    screen->Release();

    // The card's button asks the delegate for it.
    Card().SetDweller(AddDweller("Gus"));
    UIElement* button = Box()->FindElementByName("BUTTON_DETAILS");
    ASSERT_NE(button, nullptr);
    // The game's tests record the stand-ins' calls throughout.
    ClearGameSystemCalls();
    // Gus has no new biography, so the button is hidden and is shown by hand. The action is then
    // sent straight to its callbacks; the way through hover and press has its own test above.
    button->Show();
    UIEventInfo info;
    button->RunEventCallbacks(UIEVENT_ACTION, info);
    bool asked = false;
    for (const char* call : GetGameSystemCalls())
        asked = asked || std::string(call) == "DravonGameDelegate::OpenUIPanel";
    ClearGameSystemCalls();
    EXPECT_TRUE(asked);
}

// ---- The row ----

TEST_F(CharacterCard, TheRowMeasuresItsPortraitsFromTheRecipe)
{
    DravonUICharacterSelect& row = Select();
    // The recipe's portrait is 84 wide and a big one 1.3 times that, 109.2. The positions expected
    // in the later tests are built from these two widths and the row's 536.
    EXPECT_FLOAT_EQ(row.GetNormalWidth(), 84.0f);
    EXPECT_FLOAT_EQ(row.GetBigWidth(), 84.0f * 1.3f);
    EXPECT_FLOAT_EQ(row.GetRowWidth(), 536.0f);
    // Constructing the row only measures; it creates no portraits.
    EXPECT_EQ(row.GetElementCount(), 0);
}

TEST_F(CharacterCard, TheRowSkipsTheDeadRightAlignsAndDrawsTheFocusedOneOnTop)
{
    std::vector<DravonItemEntity*> dwellers;
    for (const char* name : {"Gil", "Hal", "Ivy", "Jo"})
        dwellers.push_back(AddDweller(name));
    // Hal dies but keeps his place among the dwellers. Ivy therefore has focus index 2 while her
    // portrait is element 1, and mixing up the two indices would enlarge Jo's.
    dwellers[1]->SilentDie();
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(dwellers[2]);
    ASSERT_EQ(GetDravonGameDelegate().GetFocusData().GetFocusIndex(), 2) << "the dead still count";

    DravonUICharacterSelect& row = Select();
    row.Rebuild();
    ASSERT_EQ(row.GetElementCount(), 3);
    EXPECT_EQ(row.GetElementEntity(0), dwellers[0]);
    EXPECT_EQ(row.GetElementEntity(1), dwellers[2]);
    EXPECT_EQ(row.GetElementEntity(2), dwellers[3]);

    const float normal = row.GetNormalWidth();
    const float big = row.GetBigWidth();
    // The portraits are packed against the right edge at 536. With widths 84, 109.2 and 84 they
    // start at 536 - 277.2 = 258.8, at 536 - 193.2 = 342.8 and at 536 - 84 = 452.
    const float expectedX[] = {536.0f - (2 * normal + big), 536.0f - (normal + big), 536.0f - normal};
    for (i32 i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        UIElement* element = row.GetElement(i);
        const Vector position = RenderPosition(element);
        EXPECT_NEAR(position.x, expectedX[i], 1e-3f);
        EXPECT_FLOAT_EQ(position.y, 146.0f) << "the recipe's height";
        UIElement* button = element->FindElementByName("DWELLER_BUTTON");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsEnabled(), i != 1) << "the focused portrait takes no click";
        EXPECT_EQ(TextureOf(element->FindElementByName("PORTRAIT")), "UI/Portraits/Guard");
    }
    ASSERT_NE(row.GetInfo(), nullptr);
    EXPECT_EQ(row.GetInfo()->GetRoot(), row.GetElement(1));
    EXPECT_EQ(row.GetInfo()->GetDweller(), dwellers[2]);

    // Drawn in this order: those before the focused one, those after it from
    // the last back, the focused one last (on top).
    std::vector<UIElement*> drawn;
    // Siblings are drawn in list order, later ones on top. The row may have other children, so
    // only those that are its portraits are collected.
    for (UIElement* child = Row()->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        for (i32 i = 0; i < row.GetElementCount(); ++i)
            if (child == row.GetElement(i))
                drawn.push_back(child);
    }
    EXPECT_EQ(drawn, (std::vector<UIElement*>{row.GetElement(0), row.GetElement(2), row.GetElement(1)}));

    // Without a focus every portrait is normal, drawn from the last back.
    GetDravonGameDelegate().GetFocusData().ReleaseFocus();
    row.Rebuild();
    ASSERT_EQ(row.GetElementCount(), 3);
    EXPECT_EQ(row.GetInfo(), nullptr);
    // Three normal portraits take 252, so the first starts at 284. Without a focus or a cared-for
    // entry there is no big one and no card.
    EXPECT_NEAR(RenderPosition(row.GetElement(0)).x, 536.0f - 3 * normal, 1e-3f);
    drawn.clear();
    for (UIElement* child = Row()->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        for (i32 i = 0; i < row.GetElementCount(); ++i)
            if (child == row.GetElement(i))
                drawn.push_back(child);
    }
    EXPECT_EQ(drawn, (std::vector<UIElement*>{row.GetElement(2), row.GetElement(1), row.GetElement(0)}));
}

TEST_F(CharacterCard, WithoutAFocusTheCaredForEntryIsBigAndCarriesTheCard)
{
    DravonItemEntity* dweller = AddDweller("Kit");
    DravonItemEntity* cot = AddItem("Cot", false, "UI/Portraits/Resident");
    // The tag alone earns the cot its place in the row: it was added as an item and is in no
    // dweller list.
    cot->AddTag(NameString("DeadChildCare"));

    DravonUICharacterSelect& row = Select();
    row.Rebuild();
    ASSERT_EQ(row.GetElementCount(), 2);
    EXPECT_EQ(row.GetElementEntity(0), dweller);
    EXPECT_EQ(row.GetElementEntity(1), cot) << "after the dwellers";
    ASSERT_NE(row.GetInfo(), nullptr);
    EXPECT_EQ(row.GetInfo()->GetDweller(), cot);
    // As the last and big entry it starts at 536 - 109.2 = 426.8.
    EXPECT_NEAR(RenderPosition(row.GetElement(1)).x, 536.0f - row.GetBigWidth(), 1e-3f);
    EXPECT_EQ(TextureOf(row.GetElement(1)->FindElementByName("PORTRAIT")), "UI/Portraits/Resident");

    // Focusing the dweller moves the big portrait to it.
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(dweller);
    // Goes through the marked path, in which Update does the rebuilding, where the first half
    // called Rebuild directly. Elements fetched before this point should not be used afterwards.
    row.MarkForRebuild();
    row.Update();
    ASSERT_NE(row.GetInfo(), nullptr);
    EXPECT_EQ(row.GetInfo()->GetDweller(), dweller);
}

TEST_F(CharacterCard, AClickFocusesItsDwellerButNotOnceTheRowIsMarked)
{
    DravonItemEntity* first = AddDweller("Lou");
    DravonItemEntity* second = AddDweller("Mo");
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    // With the first dweller focused, the second one's portrait is the one whose button is
    // enabled.
    focus.SetFocusedDweller(first);
    DravonUICharacterSelect& row = Select();
    row.Rebuild();
    ASSERT_EQ(row.GetElementCount(), 2);

    UIElement* button = row.GetElement(1)->FindElementByName("DWELLER_BUTTON");
    ASSERT_NE(button, nullptr);
    // Marking cuts the links to the entities at once, but the elements stay until Update. A click
    // arriving in between finds no entity and must leave the focus alone.
    row.MarkForRebuild();
    EXPECT_EQ(row.GetElementEntity(1), nullptr);
    UIEventInfo info;
    button->RunEventCallbacks(UIEVENT_ACTION, info);
    EXPECT_EQ(focus.GetFocusedDweller(), first) << "a stale portrait does nothing";

    row.Update();
    EXPECT_FALSE(row.IsMarkedForRebuild());
    // The button is fetched again because Update has rebuilt the portraits, so the earlier pointer
    // belongs to the old row.
    button = row.GetElement(1)->FindElementByName("DWELLER_BUTTON");
    button->RunEventCallbacks(UIEVENT_ACTION, info);
    EXPECT_EQ(focus.GetFocusedDweller(), second);
}
} // namespace charactercardtest
