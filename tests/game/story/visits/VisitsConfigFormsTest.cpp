// The visits configuration through its two forms and its file: every visit
// type and every kind of visit the class factory knows, the groups and the
// joining states; the types' priorities, which a read takes from their
// places in the list; the editor's label of a type.
#include "game/config/ScratchCommonMount.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace visitsconfigformstest
{
NameString N(const char* text)
{
    return NameString(text);
}

// Every kind of visit by class name; a kind the factory lacks is left out.
const char* const kVisitKinds[] = {
    "DravonVisitEntry",
    "DravonGiveItemsVisitEntry",
    "DravonDemandItemsVisitEntry",
    "DravonDemandCharacterVisitEntry",
    "DravonWoundsVisitEntry",
    "DravonSniperVisitEntry",
    "DravonJoiningDwellerVisitEntry",
    "DravonForceJoinDwellerVisitEntry",
    "DravonEndWarVisitEntry",
};

// The default stored priority of 9 lies beyond every place in the lists built here, the longest
// having five types. A read that kept the stored value would therefore be noticed.
DravonVisitTypeInfo* AddType(DravonVisitsSystemConfig& config, u32 type, float gain, u32 storedPriority = 9)
{
    auto* info = new DravonVisitTypeInfo();
    info->m_type = type;
    info->m_dailyPointsGain = gain;
    info->m_dailyPointsRandMin = 0.25f;
    info->m_dailyPointsRandMax = 0.75f;
    info->m_priority = storedPriority;
    config.m_visitTypes.Add(info);
    return info;
}

// A visit of class `kind` whose every shared key differs from its default;
// null when the factory does not know the kind.
DravonVisitEntry* MakeVisit(const char* kind, i32 index)
{
    // dynamic_cast passes a null on, so the one check below covers both a class the factory does
    // not know and one that is not a visit.
    auto* visit = dynamic_cast<DravonVisitEntry*>(ClassFactory::Create(kind));
    if (visit == nullptr)
        return nullptr;
    // The index makes each name distinct, which matters because a group refers to its visits by
    // name.
    const std::string name = std::string("Visit_") + std::to_string(index);
    visit->m_name = N(name.c_str());
    visit->m_type = kVisitTypeTrader;
    visit->m_visitTitle = N("Str_Visit_Title");
    visit->m_visitDescription = N("Str_Visit_Desc");
    visit->m_templatesToSpawn.Add(N("Tpl_Wanderer"));
    visit->m_templatesToSpawn.Add(N("Tpl_Mule"));
    visit->m_tagsForSawnedEntities.Add(N("Pedlar"));
    visit->m_speechTagsForSawnedEntities.Add(N("Hoarse"));
    visit->m_speechVariantForSawnedEntities = N("Gruff");
    visit->m_portraitTextureName = N("Portrait_Wanderer");
    visit->m_portraitTextureTileData = Vector(0.5f, 0.25f, 0.5f, 0.75f);
    visit->m_state = DravonVisitEntry::kPostponed;
    visit->m_childDependency = DravonVisitEntry::kOnlyWhenChildPresent;
    visit->m_isImportant = true;
    visit->m_isRepetable = true;
    visit->m_fixedSpawnHour = 9;
    visit->m_fixedExitHour = 15;
    visit->m_canBePostponed = true;
    visit->m_neverendingPostpone = true;
    visit->m_fixedDaysPostpone = 2;
    visit->m_postponed = true;
    visit->m_postponedVisitDescription = N("Str_Visit_LaterDesc");
    visit->m_postponedVisitTitle = N("Str_Visit_LaterTitle");
    visit->m_storyEnabled = true;
    visit->m_initialVisit = true;
    visit->m_positiveNextVisitName = N("Visit_Thanks");
    visit->m_negativeNextVisitName = N("Visit_Grudge");
    return visit;
}

// Every key of the configuration away from its default: a type of each
// value (the dweller's one of the joining kind), a group, a visit of each
// kind and a joining state.
void FillVisitsConfig(DravonVisitsSystemConfig& config)
{
    AddType(config, kVisitTypeHelper, 0.1f);
    AddType(config, kVisitTypeTrader, 0.2f);
    // Built by hand because AddType creates the base class. It stands third, at place 2, with the
    // same stale priority of 9 as the others.
    auto* joining = new DravonVisitTypeDwellerJoinInfo();
    joining->m_type = kVisitTypeDweller;
    joining->m_dailyPointsRandMax = 0.5f;
    joining->m_priority = 9;
    joining->m_dailyPointGainsWithDwellers.Add(0.6f);
    joining->m_dailyPointGainsWithDwellers.Add(0.3f);
    config.m_visitTypes.Add(joining);
    AddType(config, kVisitTypeQuest, 0.4f);
    AddType(config, kVisitTypeForceDwellerJoin, 0.5f);

    // Grow returns the index of the new element. The reference stays good through the loop below
    // because only the group's own list and the list of visits grow there, not m_visitGroups.
    DravonVisitEntryGroup& group = config.m_visitGroups[config.m_visitGroups.Grow(1, true)];
    group.m_name = N("Valley");
    group.m_initialBucketValueHelper = 0.5f;
    group.m_initialBucketValueTrader = 1.5f;
    group.m_initialBucketValueDweller = 2.5f;
    group.m_initialBucketValueQuest = 3.5f;
    for (i32 i = 0; i < static_cast<i32>(std::size(kVisitKinds)); ++i)
    {
        // A kind that the factory lacks still uses up its index, so names, days and priorities
        // stay tied to the place in kVisitKinds. Without the fourth kind, the visit after it would
        // still be Visit_4, with days 7 to 13 and priority 4.
        DravonVisitEntry* visit = MakeVisit(kVisitKinds[i], i);
        if (visit == nullptr)
            continue;
        config.m_visits.Add(visit);
        DravonVisitEntryInGroup& member = group.m_visits[group.m_visits.Grow(1, true)];
        // The member holds the visit's name and not a pointer, so this has to match the name
        // MakeVisit gave.
        member.m_name = visit->m_name;
        member.m_validFromEnterTrigger = N("Trg_Gate");
        member.m_validFromEventName = N("Ev_Bridge");
        member.m_validFromEventGroup = N("Grp_Bridge");
        member.m_disabledFromEventName = N("Ev_Flood");
        member.m_disabledFromEventGroup = N("Grp_Flood");
        member.m_requiredNPCAlive = N("Hedda");
        member.m_fixedDaysAfterPassRequirments = 2;
        member.m_validFromDay = 3 + i;
        member.m_validToDay = 9 + i;
        member.m_exactDay = true;
        member.m_priority = i;
    }

    config.m_dailyPointsVisitTreshold = 1.5f;
    config.m_spawnHourMin = 7;
    config.m_spawnHourMax = 11;
    config.m_spawnPointEntityName = N("Door_Spawn");
    config.m_debugMode = true;
    config.m_minOverallStateForHelpers = 2.5f;
    config.m_minDaysBetweenHelpers = 4;
    config.m_followingStoryVisitProbability = 0.6f;
    config.m_newStoryVisitProbability = 0.3f;
    config.m_simpleQuestVisitProbability = 0.1f;
    config.m_defaultDepression = 3;

    // State, variant and parameter are nested lists. Each reference is taken after its own list
    // has grown, and from then on only the lists inside it grow.
    DravonJoiningDwellerInitialStateEntry& state =
        config.m_joiningDwellersInitialStates[config.m_joiningDwellersInitialStates.Grow(1, true)];
    state.m_dayFrom = 4;
    // A negative day shows that the number is written with its sign: the XML test looks for the
    // value "-1".
    state.m_dayTo = -1;
    DravonJoiningDwellerInitialStateVariantEntry& variant = state.m_variants[state.m_variants.Grow(1, true)];
    DravonJoiningDwellerInitialStateVariantParamEntry& param =
        variant.m_params[variant.m_params.Grow(1, true)];
    param.m_param = N("Wounded");
    param.m_paramValue = 0.5f;
}

// The types' places as their priorities, as a read leaves them.
void SetPrioritiesToPlaces(DravonVisitsSystemConfig& config)
{
    // Applied to a configuration that was never read, this gives the same numbers a read would, so
    // that the two can be compared as equal.
    for (i32 i = 0; i < config.m_visitTypes.Size(); ++i)
        config.m_visitTypes[i]->m_priority = static_cast<u32>(i);
}

bool ConfigsEqual(const DravonVisitsSystemConfig& a, const DravonVisitsSystemConfig& b)
{
    // The comparison goes through the registered properties, priorities included, so a field that
    // is not registered as a property would not be noticed here.
    return DravonVisitsSystemConfig::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(&a),
                                                                           RTTIObjectAddress(&b));
}

// The names come from each object's own class, so a read that made a base type in place of a
// derived one shows up. A null element gets a name of its own, which keeps it visible in the
// comparison and avoids a call through it.
template <class T> std::vector<std::string> ClassNames(const Dynarray<T*>& objects)
{
    std::vector<std::string> names;
    for (const T* object : objects)
        names.emplace_back(object != nullptr ? object->GetRTTIClass()->GetClassName() : "(null)");
    return names;
}

std::vector<u32> Priorities(const DravonVisitsSystemConfig& config)
{
    std::vector<u32> priorities;
    for (const DravonVisitTypeInfo* info : config.m_visitTypes)
        priorities.push_back(info->m_priority);
    return priorities;
}

// The bytes are copied into a std::vector so that two images can be compared with ==. A failed
// write is reported here, and the test goes on with whatever was written.
std::vector<u8> FileImage(DravonVisitsSystemConfig& config)
{
    Dynarray<u8> bytes;
    EXPECT_TRUE(config.SolidSerializeToImage(bytes, 0));
    return std::vector<u8>(bytes.Data, bytes.Data + bytes.CurrentSize);
}

std::string Label(const DravonVisitTypeInfo& info)
{
    // The buffer starts zeroed and its size is handed to the caption function, so a caption that
    // writes nothing reads as an empty string.
    char buffer[64] = {};
    // The function is taken from the object's own class, so the joining kind is asked through its
    // own class and not through that of the base.
    const RTTIClass::DisplayTextFunction caption = info.GetRTTIClass()->GetDisplayTextFunction();
    if (caption == nullptr)
        return "(no label)";
    caption(RTTIObjectAddress(&info), buffer, sizeof(buffer));
    return buffer;
}

// A visits source as the data folder holds one: two types named by their
// value names with stale stored priorities, in the order given.
std::string TypesSource(const char* first, const char* second)
{
    // The name is put into the text unchanged, so a number given as text works as well. The stored
    // priority of 7 cannot be a place in a list of two, so finding 0 and 1 after a read proves
    // that it was replaced.
    auto type = [](const char* name)
    {
        return std::string(
                   "<Entry Class=\"DravonVisitTypeInfo\"><Properties ClassName=\"DravonVisitTypeInfo\">"
                   "<Prop Name=\"Type\" Value=\"") +
               name + "\" /><Prop Name=\"Priority\" Value=\"7\" /></Properties></Entry>";
    };
    return std::string("<DravonVisitsSystemConfig><Properties ClassName=\"DravonVisitsSystemConfig\">"
                       "<Prop Name=\"VisitTypes\">") +
           type(first) + type(second) + "</Prop></Properties></DravonVisitsSystemConfig>";
}

TEST(VisitsConfigForms, TheSolidFormKeepsEveryTypeGroupVisitAndJoiningState)
{
    DravonVisitsSystemConfig written;
    FillVisitsConfig(written);
    // With no visits at all, the comparison of class names below would pass on two empty lists.
    ASSERT_GE(written.m_visits.Size(), 1) << "the base visit is always known";
    const std::vector<u8> image = FileImage(written);
    DravonVisitsSystemConfig read;
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));

    EXPECT_EQ(ClassNames(read.m_visitTypes),
              (std::vector<std::string>{"DravonVisitTypeInfo", "DravonVisitTypeInfo",
                                        "DravonVisitTypeDwellerJoinInfo", "DravonVisitTypeInfo",
                                        "DravonVisitTypeInfo"}));
    EXPECT_EQ(ClassNames(read.m_visits), ClassNames(written.m_visits));
    EXPECT_EQ(Priorities(read), (std::vector<u32>{0, 1, 2, 3, 4})) << "stored 9s give way to the places";
    // The written side still holds its 9s, so the two must differ. Once they are replaced by the
    // places, the configurations are equal, which shows that the priorities were the only
    // difference.
    EXPECT_FALSE(ConfigsEqual(written, read));
    SetPrioritiesToPlaces(written);
    EXPECT_TRUE(ConfigsEqual(written, read));
    // Writing the read configuration again gives the same bytes, now that both sides carry the
    // places as priorities.
    EXPECT_EQ(FileImage(read), FileImage(written));
}

TEST(VisitsConfigForms, TheXMLFormKeepsEveryKeyAndNamesTheTypes)
{
    DravonVisitsSystemConfig written;
    FillVisitsConfig(written);
    // The places are set before writing, unlike in the solid form's test, so the read can be
    // compared with the source directly.
    SetPrioritiesToPlaces(written);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(written, text));
    const std::string xml = text.Data;
    // The fragments cover a value written by name, the class of a derived element, a key whose
    // name includes its range in brackets, and a negative number. A rename of any of these changes
    // the text that existing sources are matched against.
    for (const char* fragment : {"\"Type\" Value=\"Helper\"", "\"Type\" Value=\"ForceDwellerJoin\"",
                                 "Class=\"DravonVisitTypeDwellerJoinInfo\"", "Class=\"DravonVisitEntry\"",
                                 "\"FollowingStoryVisitProbability [0-1]\"", "\"InitialBucketValueQuest\"",
                                 "\"DayTo\" Value=\"-1\""})
    {
        EXPECT_NE(xml.find(fragment), std::string::npos) << fragment << "\n" << xml;
    }

    DravonVisitsSystemConfig read;
    // The captured log is printed only if the read fails, to show the reader's own messages.
    LogCapture log;
    ASSERT_TRUE(XMLDeserializeFromText(read, text.Data, "VisitsConfig.bin.xml")) << log.All();
    EXPECT_TRUE(ConfigsEqual(written, read));
    EXPECT_EQ(ClassNames(read.m_visits), ClassNames(written.m_visits));
    // Both configurations give the same solid bytes, so the trip through XML lost nothing that the
    // solid form stores.
    EXPECT_EQ(FileImage(read), FileImage(written));
}

// The data build turns a source into the file the game reads; the read
// replaces the stored priorities by the places, so moving a type in the
// list moves its priority.
TEST(VisitsConfigForms, ABuiltFileGivesEachTypeItsPlaceAsPriorityAfterAReorder)
{
    ScratchCommonMount mount;
    ASSERT_TRUE(mount.IsMounted());
    // Load fills the game's shared configuration, so the test works on that object and not on one
    // of its own.
    DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
    struct Case
    {
        const char* first;
        const char* second;
    };
    // The same two types are built in both orders, so a priority bound to the type and not to its
    // place would fail in one of the rounds.
    for (const Case& order : {Case{"Trader", "Quest"}, Case{"Quest", "Trader"}})
    {
        std::vector<u8> image;
        std::string error;
        // The source is converted by the data build's own function and the result is written to
        // the mount as the file that Load then reads.
        ASSERT_TRUE(databuild::ConvertXMLSource(TypesSource(order.first, order.second),
                                                "VisitsConfig.bin.xml", image, error))
            << error;
        mount.WriteFile("VisitsConfig.bin", image);
        // Emptied before each load, so the second round cannot pass on what the first one left
        // behind.
        config.Reset();
        ASSERT_TRUE(config.Load());
        ASSERT_EQ(config.m_visitTypes.Size(), 2);
        EXPECT_STREQ(GetVisitTypeName(config.m_visitTypes[0]->m_type), order.first);
        EXPECT_EQ(Priorities(config), (std::vector<u32>{0, 1}));
        const DravonVisitTypeInfo* quest = config.FindVisitType(kVisitTypeQuest);
        ASSERT_NE(quest, nullptr);
        // With "Quest" listed first its priority is 0, and with "Trader" first it is 1, although
        // both sources store 7.
        EXPECT_EQ(quest->m_priority, std::string(order.first) == "Quest" ? 0u : 1u);
    }
    // The shared configuration is emptied again so that later tests do not find these two types in
    // it.
    config.Reset();
}

// Two types of one value: the look-up finds the first, yet the second still
// takes a place, shifting the priorities of the types after it.
TEST(VisitsConfigForms, ADuplicateTypeIsNeverFoundButShiftsThePrioritiesAfterIt)
{
    DravonVisitsSystemConfig written;
    // The two traders differ in their gain, 1 and 2, which tells which of them the look-up
    // returns.
    AddType(written, kVisitTypeTrader, 1.0f);
    AddType(written, kVisitTypeQuest, 0.0f);
    AddType(written, kVisitTypeTrader, 2.0f);
    AddType(written, kVisitTypeHelper, 0.0f);
    const std::vector<u8> image = FileImage(written);
    DravonVisitsSystemConfig read;
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));

    const DravonVisitTypeInfo* trader = read.FindVisitType(kVisitTypeTrader);
    ASSERT_NE(trader, nullptr);
    // The pointer must be the list's first element itself, so the look-up hands out the stored
    // object and not a copy.
    EXPECT_EQ(trader, read.m_visitTypes[0]);
    EXPECT_FLOAT_EQ(trader->m_dailyPointsGain, 1.0f);
    // The helper is the third distinct type but the fourth entry, so its priority is 3 and not 2.
    EXPECT_EQ(read.FindVisitType(kVisitTypeHelper)->m_priority, 3u);
    // A type that is not in the list gives null, so callers have to check the result.
    EXPECT_EQ(read.FindVisitType(kVisitTypeDweller), nullptr);
}

TEST(VisitsConfigForms, AnEnumeratedTypeReadsByNameOrNumber)
{
    DravonVisitsSystemConfig read;
    LogCapture log;
    // The first type is given by its name and the second by the text "2", which has to be read as
    // the number of the dweller type.
    ASSERT_TRUE(
        XMLDeserializeFromText(read, TypesSource("ForceDwellerJoin", "2").c_str(), "VisitsConfig.bin.xml"))
        << log.All();
    ASSERT_EQ(read.m_visitTypes.Size(), 2);
    EXPECT_EQ(read.m_visitTypes[0]->m_type, static_cast<u32>(kVisitTypeForceDwellerJoin));
    EXPECT_EQ(read.m_visitTypes[1]->m_type, static_cast<u32>(kVisitTypeDweller));
}

TEST(VisitsConfigForms, TheEditorLabelsATypeByItsValueName)
{
    DravonVisitTypeInfo trader;
    trader.m_type = kVisitTypeTrader;
    EXPECT_EQ(Label(trader), "VisitType: Trader");
    // The joining kind must give the same form of label as the base class, though it is a class of
    // its own.
    DravonVisitTypeDwellerJoinInfo joining;
    joining.m_type = kVisitTypeDweller;
    EXPECT_EQ(Label(joining), "VisitType: Dweller");
    DravonVisitTypeInfo unnamed;
    // No type is named for 12, so the label falls back to the number itself.
    unnamed.m_type = 12;
    EXPECT_EQ(Label(unnamed), "VisitType: 12");
}

} // namespace visitsconfigformstest
