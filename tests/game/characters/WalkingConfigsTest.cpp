/*
 * Checks the walking configurations at three levels: their class records and factory defaults,
 * templates read back from binary records, and a dweller built from sample data. The record tests
 * look classes up by name and compare keys, defaults and event subscriptions. The template tests
 * turn XML text into a binary record, can rewrite it to an older class version, read it into a
 * template and make an entity from it. The movement component is then compared with the
 * configuration it came from, so entities have to be gone before their templates, and templates
 * before the script host closes.
 */
#include "filesystem/checksum/LittleEndian.h"
#include "game/characters/DravonWalkerConfig.h"
#include "game/characters/DravonWalkerMiscConfig.h"
#include "game/characters/DravonWalkerMiscInfo.h"
#include "game/characters/DravonWalkingConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/GameEntityKinds.h"
#include "game/movement/DravonNewMovementComponent.h"
#include "game/movement/MovementComponentTestAccess.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/TemplateDataWriter.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SampleSceneFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The walking configurations as data files hold them (class records,
// versions), the components they make, and the movement component taking
// its walker misc settings from its entity.
namespace walkingtest
{
// "Key:type" per property in order ("[Group/count]" for a heading, "@n"
// for a since-version, "#flags" for flags), after the base's name.
std::string WalkerKeys(const char* className)
{
    // The registry is searched by name, so a class that was not registered gives a readable text
    // in the failed comparison instead of a crash.
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(className);
    if (record == nullptr)
        return "(not registered)";
    std::string keys = record->GetBaseClass() != nullptr ? record->GetBaseClass()->GetClassName() : "-";
    // One buffer serves the version and every property in turn. snprintf cuts a longer text at 159
    // characters, so an overlong property name would show up as a mismatch and not as an overrun.
    char text[160];
    std::snprintf(text, sizeof(text), " v%u:", record->GetVersion());
    keys += text;
    for (const RTTIProperty* property : record->GetProperties())
    {
        // Headings sit in the same list as the real properties, so they are told apart by type and
        // skip the rest of the loop; a heading gets no type code, since-version or flags.
        if (const auto* group = dynamic_cast<const RTTIPropertyGroup*>(property))
        {
            std::snprintf(text, sizeof(text), " [%s/%d]", group->GetName(), group->GetCount());
            keys += text;
            continue;
        }
        std::snprintf(text, sizeof(text), " %s:%u", property->GetName(), property->GetTypeCode());
        keys += text;
        // Version 1 is left out of the text, so only later additions carry a mark. A property of
        // type 10 added in version 2 becomes "MinMoraleLevelToDisableRun:10@2".
        if (property->GetSinceVersion() > 1)
            keys += "@" + std::to_string(property->GetSinceVersion());
        if (property->GetFlags() != 0)
            keys += "#" + std::to_string(property->GetFlags());
    }
    return keys;
}

// Three passes over the same classes: the record text from WalkerKeys, the member values of a
// newly made configuration, and the component that each configuration creates. The order of
// properties and of events counts, because both are compared as whole sequences.
TEST(WalkingConfigRecords, EachRecordHasItsBaseVersionAndKeysAndEachConfigurationMakesItsComponent)
{
    LinkGameEntityKinds();
    const struct
    {
        const char* className;
        // A std::string and not a plain pointer, because some of the expected texts are put
        // together at run time from the type code constants.
        std::string keys;
    } records[] = {
        {"DravonWalkingConfig", "DravonComponentConfig v0:"},
        {"DravonWalkerConfig", "DravonWalkingConfig v2: [Movement speed/7] Walk speed:9 Slow walk speed:9 "
                               "Run speed:9 Special movement multiplier:9 "
                               "Stairs movement speed multiplier (WALK):9 "
                               "Stairs movement speed multiplier (RUN):9 MinMoraleLevelToDisableRun:10@2"},
        {"DravonWalkerMiscConfig",
         "DravonWalkingConfig v0: Walk sound id:" + std::to_string(kTypeNameString) + " Run sound id:" +
             std::to_string(kTypeNameString) + " Fall sound id:" + std::to_string(kTypeNameString) +
             " One At A Time:" + std::to_string(kTypeBool) + " Ignore Doors:" + std::to_string(kTypeBool) +
             " Add Ignore Mask:11"},
        {"DravonWalkingComponent", "DravonComponent v0:"},
        {"DravonWalkerMiscComponent", "DravonComponent v0:"},
        {"DravonNewMovementComponent", "DravonComponent v0:"},
    };
    for (const auto& r : records)
        EXPECT_EQ(WalkerKeys(r.className), r.keys) << r.className;

    // Defaults of a new configuration, as the factory makes it.
    std::unique_ptr<RTTIPolyBaseClass> walkerMade(ClassFactory::Create("DravonWalkerConfig"));
    // The cast gives null both when the factory made nothing and when it made another class, so
    // the one assertion below covers both before any member is read.
    const auto* walker = dynamic_cast<DravonWalkerConfig*>(walkerMade.get());
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->m_walkSpeed, 2.0f);
    EXPECT_EQ(walker->m_slowWalkSpeed, 1.2f);
    EXPECT_EQ(walker->m_runSpeed, 6.5f);
    EXPECT_EQ(walker->m_specialMovementMultiplier, 1.0f);
    EXPECT_EQ(walker->m_stairsWalkSpeedMultiplier, 1.0f);
    EXPECT_EQ(walker->m_stairsRunSpeedMultiplier, 1.0f);
    // The largest int as the level means that no ordinary morale value reaches it, so a new
    // configuration does not stop running because of morale.
    EXPECT_EQ(walker->m_minMoraleLevelToDisableRun, INT_MAX);
    std::unique_ptr<RTTIPolyBaseClass> miscMade(ClassFactory::Create("DravonWalkerMiscConfig"));
    const auto* misc = dynamic_cast<DravonWalkerMiscConfig*>(miscMade.get());
    ASSERT_NE(misc, nullptr);
    EXPECT_STREQ(misc->m_walkSoundId.c_str(), "Walk");
    EXPECT_STREQ(misc->m_runSoundId.c_str(), "Run");
    EXPECT_STREQ(misc->m_fallSoundId.c_str(), "Fall");
    EXPECT_TRUE(misc->m_oneAtATime);
    EXPECT_FALSE(misc->m_ignoreDoors);
    EXPECT_EQ(misc->m_addIgnoreMask, 0u);

    const struct
    {
        const char* configName;
        // Expected in subscription order. The comparison below is between whole vectors, so a
        // missing, extra, repeated or moved event fails it.
        std::vector<i32> events;
    } makes[] = {
        {"DravonWalkingConfig", {DRAVON_EVENT_ONAFTERINIT, DRAVON_EVENT_REFRESHCELLRESERVATION}},
        {"DravonWalkerMiscConfig", {DRAVON_EVENT_GET_WALKER_MISC_CONFIG}},
        // The movement component: every host event it answers, in the order
        // it subscribes to them.
        {"DravonWalkerConfig",
         {DRAVON_EVENT_PLAYSIMPLEANIMATION, DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING,
          DRAVON_EVENT_GOTOCELL, DRAVON_EVENT_UPDATE, DRAVON_EVENT_GETOCCUPIEDWALKINGNODE,
          DRAVON_EVENT_ISDURINGMOVEMENT, DRAVON_EVENT_SINGLESHOT, DRAVON_EVENT_HASSHOTOCCURED,
          DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, DRAVON_EVENT_CARRYITEM, DRAVON_EVENT_ISRUNNINGITEMACTION,
          DRAVON_EVENT_BEGINTARGETING, DRAVON_EVENT_ISINCOVER, DRAVON_EVENT_DIE, DRAVON_EVENT_GETCARRIEDITEM,
          DRAVON_EVENT_BEGINCOVERLEAN, DRAVON_EVENT_ENDCOVERLEAN, DRAVON_EVENT_TURNTOWARDSPOINT,
          DRAVON_EVENT_SUFFER, DRAVON_EVENT_GETSUFFERSTATE, DRAVON_EVENT_SETSTAMINAPARAMS,
          DRAVON_EVENT_GETSTAMINA, DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS, DRAVON_EVENT_GETSOUNDPOSITION,
          DRAVON_EVENT_ENTERCLOSECOMBATSTATE, DRAVON_EVENT_LEAVECLOSECOMBATSTATE,
          DRAVON_EVENT_GETPOTENTIALSTOPPOSITION, DRAVON_EVENT_PUSHAFTERCLOSECOMBAT,
          DRAVON_EVENT_GETMOVEMENTSTATE, DRAVON_EVENT_REDUCESTAMINA, DRAVON_EVENT_ANIMATIONTAGSCHANGED,
          DRAVON_EVENT_ISENTITYONPATH, DRAVON_EVENT_GETMOVEMENTDESTINATION, DRAVON_EVENT_STOPCURRENTACTION,
          DRAVON_EVENT_CHANGEACTIONANIMATION, DRAVON_EVENT_GETADDITIONALIGNOREMASK, DRAVON_EVENT_PUSHDOWN,
          DRAVON_EVENT_PULLUP, DRAVON_EVENT_ISDURINGFREEFLY, DRAVON_EVENT_START_ACTION,
          DRAVON_EVENT_GETPENDINGITEMACTION, DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION,
          DRAVON_EVENT_PUSHAFTERSHOT, DRAVON_EVENT_FOCUS, DRAVON_EVENT_ONENDDAYORNIGHT,
          DRAVON_EVENT_ONAFTERINIT, DRAVON_EVENT_GETMOVEMENTPATH, DRAVON_EVENT_CALCULATEDISTANCETO,
          DRAVON_EVENT_MOVEWITHGAMEPAD, DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS,
          DRAVON_EVENT_GETPREVIOUSITEMACTION, DRAVON_EVENT_GET_DOOR_MODE, DRAVON_EVENT_BLOCKENTITY,
          DRAVON_EVENT_FORCEENDOFSUFFER, DRAVON_EVENT_GETOUTOFLEVEL, DRAVON_EVENT_GETCURRENTLINKINDEX,
          DRAVON_EVENT_REPOSITION, DRAVON_EVENT_DAYBEGIN, DRAVON_EVENT_PLACE_IN_RANDOM_POSITION,
          DRAVON_EVENT_ISINANYSUFFER, DRAVON_EVENT_GETGAMEPADMOVEATTEMPTTIME,
          DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION, DRAVON_EVENT_ISDURINGREPOSITION,
          DRAVON_EVENT_SET_ROTATION}},
    };
    for (const auto& m : makes)
    {
        SCOPED_TRACE(m.configName);
        // Owns the configuration for the whole turn of the loop. The component points back to it,
        // so the component is released further down while the configuration still exists.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(m.configName));
        auto* config = dynamic_cast<DravonComponentConfig*>(made.get());
        ASSERT_NE(config, nullptr);
        EXPECT_STREQ(config->GetClassName(), m.configName);
        // The component comes back as a raw pointer that this test has to release. The checks
        // after the null test are EXPECT and not ASSERT, because an ASSERT returns from the
        // function at once and would skip the Release.
        DravonComponent* component = config->CreateComponent(0);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->GetConfig(), config);
        // Found by name only as "DravonComponent"; no script, nothing saved.
        EXPECT_STREQ(component->GetClassName().c_str(), "DravonComponent");
        EXPECT_FALSE(component->UsesScript());
        EXPECT_FALSE(component->HasSavedState());
        const Dynarray<i32>& ids = component->GetEventIds();
        // The ids are copied into a vector so that length, contents and order are compared in one
        // step and gtest can print both lists on failure.
        EXPECT_EQ(std::vector<i32>(ids.Data, ids.Data + ids.Size()), m.events);
        component->Release();
    }
    std::unique_ptr<RTTIPolyBaseClass> walkingMade(ClassFactory::Create("DravonWalkerConfig"));
    // The unchecked cast relies on the loop above: a failed assertion there leaves the test, so
    // this line is reached only after the same class has passed the dynamic_cast to
    // DravonComponentConfig.
    DravonComponent* movement = static_cast<DravonComponentConfig*>(walkingMade.get())->CreateComponent(0);
    EXPECT_NE(dynamic_cast<DravonNewMovementComponent*>(movement), nullptr);
    movement->Release();
}

// The level is inclusive: with 3 set, morale 2 still allows running while 3 and 4 do not. A run
// speed of zero forbids running whatever the morale.
TEST(WalkingConfigRecords, RunningStopsFromTheMoraleLevelOrWithoutARunSpeed)
{
    DravonWalkerConfig walker;
    EXPECT_TRUE(walker.AllowsRunningAtMorale(4)) << "the default level is never reached";
    walker.m_minMoraleLevelToDisableRun = 3;
    EXPECT_TRUE(walker.AllowsRunningAtMorale(2));
    EXPECT_FALSE(walker.AllowsRunningAtMorale(3));
    EXPECT_FALSE(walker.AllowsRunningAtMorale(4));
    // The level goes back to the one that does not disable running, so the refusal at morale 0
    // below can only come from the run speed.
    walker.m_minMoraleLevelToDisableRun = DravonWalkerConfig::kNeverDisableRun;
    walker.m_runSpeed = 0.0f;
    EXPECT_FALSE(walker.AllowsRunningAtMorale(0));
}

// ---- Templates read as the game reads its binary templates ----

// A game entity template listing a walker configuration of the speeds
// below and "MinMoraleLevelToDisableRun" 3, and, when asked, a walker misc
// configuration of values other than the defaults.
std::string WalkerTemplateSource(bool withMisc)
{
    // The values here are repeated elsewhere and have to change together: the six speeds in
    // kFileSpeeds, the level 3 in AsWrittenAtWalkerVersion1, and the type 769 in ReadTemplate. The
    // speeds are sums of powers of two, so they go from text to float without rounding and can be
    // compared exactly, even byte by byte.
    std::string source = "<TemplateStub GUID=\"6B2F8D41-1C5E-4F32-8B70-4D3E9F102345\" Type=\"769\"/>\n"
                         "<DravonGameEntityTemplate><Properties ClassName=\"DravonGameEntityTemplate\">"
                         "<Prop Name=\"Components\">"
                         "<Entry Class=\"DravonWalkerConfig\"><Properties ClassName=\"DravonWalkerConfig\">"
                         "<Prop Name=\"Walk speed\" Value=\"1.75\" />"
                         "<Prop Name=\"Slow walk speed\" Value=\"0.5\" />"
                         "<Prop Name=\"Run speed\" Value=\"4.25\" />"
                         "<Prop Name=\"Special movement multiplier\" Value=\"1.5\" />"
                         "<Prop Name=\"Stairs movement speed multiplier (WALK)\" Value=\"0.75\" />"
                         "<Prop Name=\"Stairs movement speed multiplier (RUN)\" Value=\"0.625\" />"
                         "<Prop Name=\"MinMoraleLevelToDisableRun\" Value=\"3\" />"
                         "</Properties></Entry>";
    // The misc entry comes after the walker entry, so it reads properly only if the walker entry
    // before it consumed exactly its own bytes. Each value differs from its default, for instance
    // mask 12 against 0, so a setting that was not taken over is noticed.
    if (withMisc)
        source += "<Entry Class=\"DravonWalkerMiscConfig\"><Properties ClassName=\"DravonWalkerMiscConfig\">"
                  "<Prop Name=\"Walk sound id\" Value=\"Step_Soft\" />"
                  "<Prop Name=\"Run sound id\" Value=\"Step_Hard\" />"
                  "<Prop Name=\"Fall sound id\" Value=\"Body_Thud\" />"
                  "<Prop Name=\"One At A Time\" Value=\"0\" />"
                  "<Prop Name=\"Ignore Doors\" Value=\"1\" />"
                  "<Prop Name=\"Add Ignore Mask\" Value=\"12\" />"
                  "</Properties></Entry>";
    source += "</Prop></Properties></DravonGameEntityTemplate>\n";
    return source;
}

// Listed in the property order of the walker configuration, because the same array serves as the
// byte pattern to search for and as the expected values after reading.
constexpr float kFileSpeeds[] = {1.75f, 0.5f, 4.25f, 1.5f, 0.75f, 0.625f};
// The binary template's header before the object's payload size.
constexpr size_t kTemplateRecordHeaderSize = 16 + 4 + 4;

// Runs the template converter on the text and returns the record's bytes, or an empty vector when
// the conversion fails. The GUID and type that the converter also hands out are not used.
std::vector<u8> ConvertedRecord(const std::string& source)
{
    SimpleGUID guid;
    u32 typeId = 0;
    Dynarray<u8> record;
    if (!ConvertTemplateSource(source.c_str(), "Test/Walker", guid, typeId, record))
        return {};
    return std::vector<u8>(record.Data, record.Data + record.Size());
}

// The record as a writer of the walker configuration's class version 1 had
// it: that level's header says version 1 and the level ends after the
// stairs multipliers. Empty when the level is not found.
std::vector<u8> AsWrittenAtWalkerVersion1(std::vector<u8> record)
{
    // The exact bytes of the walker level as version 2 writes it: 4 for the marker, 4 for the
    // version, 24 for the six floats and 4 for the morale level, 36 in all.
    std::vector<u8> level(8 + sizeof(kFileSpeeds) + 4);
    StoreLE32(level.data(), kSolidLevelMarker);
    // The class version follows the marker. It has to equal the version of the current record, or
    // the search below finds nothing.
    StoreLE32(level.data() + 4, 2);
    for (size_t i = 0; i < std::size(kFileSpeeds); ++i)
    {
        // The float's bits are copied into an integer so that they can be stored in little-endian
        // order on any host. 1.75f is 0x3FE00000 and becomes the bytes 00 00 E0 3F.
        u32 bits = 0;
        std::memcpy(&bits, &kFileSpeeds[i], 4);
        StoreLE32(level.data() + 8 + 4 * i, bits);
    }
    // The morale level fills the last four bytes, at offset 32, which is the part that is cut out
    // again below.
    StoreLE32(level.data() + level.size() - 4, 3);
    // Searching for the full 36 bytes, and not just for the marker, picks out the walker's own
    // level, since other levels in the record may start with the same marker.
    const auto found = std::search(record.begin(), record.end(), level.begin(), level.end());
    // The second condition makes sure that the four-byte payload size at offset 24 lies inside the
    // record before it is read and written below.
    if (found == record.end() || record.size() < kTemplateRecordHeaderSize + 4)
        return {};
    // Kept as an index, from which both edits are worked out. The version word at at + 4 lies
    // before the removed bytes, so the erase does not move it.
    const size_t at = static_cast<size_t>(found - record.begin());
    StoreLE32(record.data() + at + 4, 1);
    // Removes bytes at + 32 up to at + 36, the morale level alone. Whatever follows, such as the
    // misc configuration, moves forward by four.
    record.erase(record.begin() + static_cast<std::ptrdiff_t>(at + level.size() - 4),
                 record.begin() + static_cast<std::ptrdiff_t>(at + level.size()));
    // The stored payload size has to shrink by the same four bytes, otherwise it would claim more
    // data than the record still holds. The field lies in front of the removed bytes, so its
    // offset is unchanged.
    u8* payloadSize = record.data() + kTemplateRecordHeaderSize;
    StoreLE32(payloadSize, LoadLE32(payloadSize) - 4);
    return record;
}

// Entities made from templates read from binary records, with the real
// script host the entity's initialisation calls.
class WalkerTemplates : public ::testing::Test
{
protected:
    // The script host has to be running before the package is opened on its state. If Init fails,
    // the assertion ends SetUp, and gtest skips the test body but still calls TearDown.
    void SetUp() override
    {
        LinkGameEntityKinds();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
    }
    // The order matters: the entities' movement components refer to configurations held by the
    // templates, so entities go first, then templates, and the script host closes when neither is
    // left.
    void TearDown() override
    {
        m_entities.clear();
        m_templates.clear();
        g_luaWrapper.Close();
    }

    // The template of `record`; null when the record does not read.
    DravonGameEntityTemplate* ReadTemplate(const std::vector<u8>& record)
    {
        // Held locally until the record has been read, so each failing return also frees the
        // template.
        std::unique_ptr<EntityTemplate> read(EntityTemplate::CreateOfType("Test/Walker", 769));
        auto* gameTemplate = dynamic_cast<DravonGameEntityTemplate*>(read.get());
        // The checks run from left to right: a failed creation or an empty record, which is how
        // ConvertedRecord reports failure, ends here before the reader is called.
        if (gameTemplate == nullptr || record.empty() ||
            !gameTemplate->ReadBinaryRecord(record.data(), static_cast<u32>(record.size())))
            return nullptr;
        // Ownership moves to the fixture, but the object itself stays where it is, so gameTemplate
        // remains valid until TearDown.
        m_templates.push_back(std::move(read));
        return gameTemplate;
    }

    // A new, initialised entity of `gameTemplate`.
    DravonGameEntity* NewEntity(DravonGameEntityTemplate& gameTemplate)
    {
        auto* entity = static_cast<DravonGameEntity*>(gameTemplate.CreateEntity());
        // The fixture takes ownership before the entity is initialised, so the pointer returned to
        // the test must not be deleted there.
        m_entities.emplace_back(entity);
        // The template is applied first and Init runs afterwards, on an entity that already has
        // its components.
        entity->InitFromTemplate(&gameTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->Init();
        return entity;
    }

    // Returns the first component of that type, or null when the entity has none. The component
    // still belongs to the entity.
    static DravonNewMovementComponent* MovementOf(DravonGameEntity& entity)
    {
        for (DravonComponent* component : entity.GetComponents())
        {
            if (auto* movement = dynamic_cast<DravonNewMovementComponent*>(component))
                return movement;
        }
        return nullptr;
    }

    // The pointer leads into the template's own component list, which lets a test compare its
    // address with the configuration that a component uses.
    static const DravonWalkerConfig* WalkerOf(DravonGameEntityTemplate& gameTemplate)
    {
        for (DravonComponentConfig* config : gameTemplate.GetComponents())
        {
            if (auto* walker = dynamic_cast<DravonWalkerConfig*>(config))
                return walker;
        }
        return nullptr;
    }

    // Declared before the entities on purpose of lifetime: members are destroyed in reverse order,
    // so the entities would go first even without the explicit clearing in TearDown.
    std::vector<std::unique_ptr<EntityTemplate>> m_templates;
    std::vector<std::unique_ptr<DravonGameEntity>> m_entities;
};

// The same template is read twice, once as converted and once cut back to version 1. In the older
// record the morale property is absent, so the member keeps its default INT_MAX, while the newer
// one gives 3. The speeds have to be the same in both.
TEST_F(WalkerTemplates, AVersionOneFileNeverStopsRunningForMoraleAndAVersionTwoFileGivesItsLevel)
{
    const std::vector<u8> current = ConvertedRecord(WalkerTemplateSource(true));
    ASSERT_FALSE(current.empty());
    const struct
    {
        const char* name;
        std::vector<u8> record;
        i32 minMoraleLevel;
    } cases[] = {
        {"version 2", current, 3},
        {"version 1", AsWrittenAtWalkerVersion1(current), INT_MAX},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // An empty record here means that the conversion succeeded but the walker level was not
        // found in it, which points at the byte pattern and not at the reader.
        ASSERT_FALSE(c.record.empty());
        DravonGameEntityTemplate* gameTemplate = ReadTemplate(c.record);
        ASSERT_NE(gameTemplate, nullptr) << log.All();
        // If the reader took the missing morale level from a version 1 record, it would swallow
        // four bytes of the next entry; finding both entries shows that it stopped in time.
        ASSERT_EQ(gameTemplate->GetComponents().Size(), 2)
            << "the walker misc configuration after it still reads";
        const DravonWalkerConfig* walker = WalkerOf(*gameTemplate);
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->m_minMoraleLevelToDisableRun, c.minMoraleLevel);
        const float speeds[] = {walker->m_walkSpeed,
                                walker->m_slowWalkSpeed,
                                walker->m_runSpeed,
                                walker->m_specialMovementMultiplier,
                                walker->m_stairsWalkSpeedMultiplier,
                                walker->m_stairsRunSpeedMultiplier};
        // Exact comparison of floats is sound here, because the chosen values have exact binary
        // forms and are only copied.
        EXPECT_EQ(std::vector<float>(std::begin(speeds), std::end(speeds)),
                  std::vector<float>(std::begin(kFileSpeeds), std::end(kFileSpeeds)));

        // The movement component of an entity made from it is bound to it.
        DravonNewMovementComponent* movement = MovementOf(*NewEntity(*gameTemplate));
        ASSERT_NE(movement, nullptr);
        // Compares addresses, not contents: the component uses the template's configuration itself
        // and holds no copy, so the template has to outlive the entity.
        EXPECT_EQ(&movement->GetWalkerConfig(), walker);
        EXPECT_EQ(movement->GetWalkerConfig().m_minMoraleLevelToDisableRun, c.minMoraleLevel);
    }
}

// Both cases run the same steps; only the misc entry in the template differs. Without it the
// component has to show the defaults, and with it the values from the file.
TEST_F(WalkerTemplates, TheMovementComponentTakesItsEntitysWalkerMiscSettingsOrKeepsTheDefaults)
{
    const struct
    {
        bool withMisc;
        const char* runSound;
        const char* walkSound;
        const char* fallSound;
        bool ignoreDoors;
        bool oneAtATime;
        u32 addIgnoreMask;
    } cases[] = {
        {false, "Run", "Walk", "Fall", false, true, 0},
        {true, "Step_Hard", "Step_Soft", "Body_Thud", true, false, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.withMisc ? "with a walker misc configuration" : "without one");
        DravonGameEntityTemplate* gameTemplate =
            ReadTemplate(ConvertedRecord(WalkerTemplateSource(c.withMisc)));
        ASSERT_NE(gameTemplate, nullptr);
        DravonGameEntity* entity = NewEntity(*gameTemplate);
        DravonNewMovementComponent* movement = MovementOf(*entity);
        ASSERT_NE(movement, nullptr);
        using Access = DravonNewMovementComponentTestAccess;
        EXPECT_STREQ(Access::runSound(*movement).c_str(), c.runSound);
        EXPECT_STREQ(Access::walkSound(*movement).c_str(), c.walkSound);
        EXPECT_STREQ(Access::fallSound(*movement).c_str(), c.fallSound);
        EXPECT_EQ(Access::ignoreDoors(*movement), c.ignoreDoors);
        EXPECT_EQ(Access::oneAtATime(*movement), c.oneAtATime);
        // The movement component's mask is compared as signed while the table and the info
        // structure hold it unsigned, hence the cast.
        EXPECT_EQ(Access::addIgnoreMask(*movement), static_cast<i32>(c.addIgnoreMask));

        // Asked directly, the misc component answers the same; a null
        // payload is left alone.
        DravonWalkerMiscInfo asked;
        // The return value is compared with the number of components that should answer: one with
        // the misc configuration, none without. With no listener the structure keeps its own
        // defaults, which is why the same expected values fit both cases.
        const i32 listeners = entity->SendGameEvent(DRAVON_EVENT_GET_WALKER_MISC_CONFIG, &asked, true);
        EXPECT_EQ(listeners, c.withMisc ? 1 : 0);
        EXPECT_STREQ(asked.RunSound.c_str(), c.runSound);
        EXPECT_EQ(asked.AddIgnoreMask, c.addIgnoreMask);
        entity->SendGameEvent(DRAVON_EVENT_GET_WALKER_MISC_CONFIG, nullptr, true);
    }
}

// ---- The Shelter's dwellers, from the project's sample data ----

class SampleDwellerWalking : public SampleSceneFixture
{
};

// Works on sample data and not on a template written here, so the speeds are checked by their
// order, not by exact numbers. Adjusting them in the data keeps the test valid as long as run,
// walk and slow walk stay in that order above zero.
TEST_F(SampleDwellerWalking, ASampleDwellerWalksAtItsTemplatesSpeedsWithItsFootstepSounds)
{
    DravonGameEntity* dweller = DravonGameEntity::From(
        Manager.CreateEntityInGame("Characters/DwellerEntity", nullptr, Matrix::ONE, 0));
    ASSERT_NE(dweller, nullptr) << m_log.All();
    // The running scene initialises what it is given.
    m_scene->AddEntity(dweller);
    DravonNewMovementComponent* movement = nullptr;
    // Counted and not just found, so that a template listing the misc configuration twice fails as
    // well.
    i32 walkerMiscComponents = 0;
    for (DravonComponent* component : dweller->GetComponents())
    {
        if (auto* found = dynamic_cast<DravonNewMovementComponent*>(component))
            movement = found;
        if (dynamic_cast<DravonWalkerMiscComponent*>(component) != nullptr)
            ++walkerMiscComponents;
    }
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(walkerMiscComponents, 1);
    const DravonWalkerConfig& walker = movement->GetWalkerConfig();
    EXPECT_GT(walker.m_runSpeed, walker.m_walkSpeed);
    EXPECT_GT(walker.m_walkSpeed, walker.m_slowWalkSpeed);
    EXPECT_GT(walker.m_slowWalkSpeed, 0.0f);
    // Together with the next check this fixes the sample's level at 4: running is allowed at 3 and
    // refused from 4 on.
    EXPECT_TRUE(walker.AllowsRunningAtMorale(3));
    EXPECT_FALSE(walker.AllowsRunningAtMorale(4)) << "a broken dweller no longer runs";
    using Access = DravonNewMovementComponentTestAccess;
    // These sounds and the flag equal the defaults that a movement component has without a misc
    // configuration, so it is the count above that shows the dweller really has one.
    EXPECT_STREQ(Access::walkSound(*movement).c_str(), "Walk");
    EXPECT_STREQ(Access::runSound(*movement).c_str(), "Run");
    EXPECT_TRUE(Access::oneAtATime(*movement));
    // Nothing has ordered the dweller to move, so being added to the scene alone must not leave it
    // in a moving state.
    EXPECT_FALSE(dweller->IsDuringMovement());
}
} // namespace walkingtest
