// The game's script globals through the real host: the tests of Globals.lua,
// with the scenes, objects and start steps only compiled code can make.
#include "GameScriptHost.h"

#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/ScopedDialogueLibrary.h"
#include "game/config/DravonConfigRegistry.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemConfig.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/script/GameScriptGlobals.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "scene/EntityManager.h"
#include "script/binding/LuaConversions.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gamescriptglobalstest
{
// Fixture for the script globals. It adds an entity manager, a clean scene state and a captured
// log to the script host, so a test can run a script case first and then compare the script's view
// with the compiled objects and the warnings logged.
class GameScriptGlobals : public GameScriptHost
{
protected:
    void SetUp() override
    {
        // A failed assertion here returns from SetUp at once, and gtest then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // A scene left running by an earlier test would make gDravonScene non-nil, so it is ended
        // before the script side opens.
        DravonScene::DestroyRunning();
        GameScriptHost::SetUp();
    }
    void TearDown() override
    {
        // The scene ends while both the interpreter and the entity manager are still open; the two
        // then close in the reverse of their opening order.
        DravonScene::DestroyRunning();
        GameScriptHost::TearDown();
        GetEntityManager().Close();
    }

    // Counts the refusal warnings of one global. The name is part of the text searched for, so a
    // warning about another global does not add to the count.
    int Refusals(const std::string& global) const
    {
        return m_log.Count("Script assignment to " + global + " refused");
    }

    // As a member it exists before SetUp runs, so it also holds what the host's own start logged.
    // Tests that expect no "Script assignment" line therefore cover that start too.
    LogCapture m_log;
};

TEST_F(GameScriptGlobals, TheSceneGlobalIsNilBetweenScenesAndRefusesEveryValue)
{
    EXPECT_EQ(RunCase("Globals", "TheSceneIsNilBetweenScenesAndTakesNothing"), "");
    // The script global `refusals` holds the number the warnings are compared with. Number gives
    // NaN when it is not a number, and NaN fails the next assertion, so the cast to int below only
    // sees a real count.
    const double tried = Number("refusals");
    ASSERT_GT(tried, 0.0);
    EXPECT_EQ(Refusals("gDravonScene"), static_cast<int>(tried)) << m_log.All();
    EXPECT_TRUE(m_log.Contains("only the running scene can be assigned (given nil)")) << m_log.All();
    EXPECT_TRUE(m_log.Contains("(given DravonGameDelegate)")) << "the value's class is named";
}

TEST_F(GameScriptGlobals, TheSceneGlobalReadsTheRunningSceneAndTakesOnlyItself)
{
    DravonScene& scene = DravonScene::StartNew(NameString("Bunker"));
    EXPECT_EQ(RunCase("Globals", "TheRunningSceneIsTheSceneAndOnlyItself"), "");
    // ObjectOf returns an untyped address. The scene is converted to its ScriptObject base first,
    // so that both sides name the same part of the object.
    EXPECT_EQ(ObjectOf("gDravonScene", DravonScene::kRTTIClassName), static_cast<ScriptObject*>(&scene));
    EXPECT_EQ(GetRunningDravonScene(), &scene) << "no assignment replaced the scene";
    // The self-assignment is quiet; every foreign value is refused.
    EXPECT_EQ(Refusals("gDravonScene"), static_cast<int>(Number("refusals"))) << m_log.All();

    DravonScene::DestroyRunning();
    // tostring runs inside the script and yields the string "nil"; the bare expression would come
    // back from Text as "<nil>".
    EXPECT_EQ(Text("tostring(gDravonScene)"), "nil") << "nil once the scene has ended";
}

TEST_F(GameScriptGlobals, AnEndedScenesScriptValueIsRefused)
{
    DravonScene::StartNew(NameString("Bunker"));
    // Keeps the first scene's value in a global of its own, so that it outlasts the scene it
    // stands for.
    ASSERT_TRUE(Run("ended = gDravonScene"));
    // Starting "Cellar" ends "Bunker", which leaves `ended` a released object. A scene is running
    // again during the case, so the refusal is about the value and not about a missing scene.
    DravonScene::StartNew(NameString("Cellar"));
    EXPECT_EQ(RunCase("Globals", "AnEndedScenesValueIsRefused"), "");
    EXPECT_TRUE(m_log.Contains("Script assignment to gDravonScene refused: only the running scene can be "
                               "assigned (given a released object)"))
        << m_log.All();
}

TEST_F(GameScriptGlobals, TheSingletonsReadAsTheGamesObjectsAndRefuseForeignValues)
{
    EXPECT_EQ(RunCase("Globals", "TheSingletonsReadAsThemselvesAndTakeOnlyThemselves"), "");
    const struct
    {
        const char* global;
        const char* className;
        const void* object;
    } singletons[] = {
        {"gDravonDiary", DravonDiary::kScriptClassName, &GetDravonDiary()},
        {"gDravonHeritageManager", DravonHeritageManager::kRTTIClassName, &GetDravonHeritageManager()},
        {"gDravonGlobalState", DravonGlobalState::kRTTIClassName, &GetDravonGlobalState()},
        {"gDravonFieldOfVision", DravonFieldOfVision::kScriptClassName, &GetDravonFieldOfVision()},
    };
    // The script counts its refused values over all four singletons together, so the warnings are
    // summed before the comparison. The check inside the loop also makes sure that none of the
    // four stayed silent behind a matching total.
    int refusals = 0;
    for (const auto& singleton : singletons)
    {
        EXPECT_EQ(ObjectOf(singleton.global, singleton.className), singleton.object) << singleton.global;
        EXPECT_GT(Refusals(singleton.global), 0) << singleton.global << " names itself in its warning";
        refusals += Refusals(singleton.global);
    }
    EXPECT_EQ(refusals, static_cast<int>(Number("refusals"))) << "one warning per refused value, none else";
    EXPECT_TRUE(m_log.Contains("Script assignment to gDravonGlobalState refused: nil is not a "
                               "DravonGlobalState object"))
        << m_log.All();
}

TEST_F(GameScriptGlobals, TheAccessorsCalledDirectlyWithOddArgumentsChangeNothing)
{
    EXPECT_EQ(RunCase("Globals", "TheAccessorsCalledDirectlyChangeNothing"), "");
    // The diary must still be the game's own object after the direct calls.
    EXPECT_EQ(ObjectOf("gDravonDiary", DravonDiary::kScriptClassName), &GetDravonDiary());
}

// A script writing a singleton with another object of its class copies
// that object into the game's own: the singleton keeps its address and
// script value, takes the other's contents, and the other keeps its own.
TEST_F(GameScriptGlobals, AnotherObjectOfTheSingletonsClassIsCopiedIn)
{
    // What each singleton holds before, kept to be given back at the end.
    auto savedState = std::make_unique<DravonGlobalState>();
    *savedState = GetDravonGlobalState();
    auto savedHeritage = std::make_unique<DravonHeritageManager>();
    *savedHeritage = GetDravonHeritageManager();
    // The diary is saved by the same assignment that gives it back at the end. The singletons
    // outlive this test, so later tests would otherwise see the contents copied in here.
    DravonDiary savedDiary;
    savedDiary = GetDravonDiary();

    DravonDiary otherDiary;
    // The release() calls hand each entry over to the diary as a raw pointer.
    otherDiary.AppendCombinedEntry(diarytest::EventEntry("Story", "Found_Radio").release());
    otherDiary.AppendCombinedEntry(diarytest::StampEntry(18).release());
    // Remembered by address only, to tell a cloned entry from one that was moved or shared.
    const DravonDiaryEntry* otherFirst = otherDiary.GetEntries()[0];
    auto otherState = std::make_unique<DravonGlobalState>();
    const RTTIClass* stateRecord = DravonGlobalState::GetStaticRTTIClass();
    // The day is set through reflection by property name. The value 17 comes back from
    // GetCurrentDay after the script's assignment.
    ASSERT_TRUE(stateRecord->SetPropertyFromString(RTTIObjectAddress(otherState.get()), "CurrentDay", "17"));
    auto otherHeritage = std::make_unique<DravonHeritageManager>();
    const RTTIClass* heritageRecord = DravonHeritageManager::GetStaticRTTIClass();
    ASSERT_TRUE(heritageRecord->SetPropertyFromString(RTTIObjectAddress(otherHeritage.get()),
                                                      "TotalBurnedHeritagesCount", "5"));
    auto otherVision = std::make_unique<DravonFieldOfVision>();
    const struct
    {
        const char* global;
        const char* className;
        // Kept in the form scripts are given, because the same address and class name are needed
        // again to release the script value at the end.
        void* other;
    } others[] = {
        {"gDravonDiary", DravonDiary::kScriptClassName, luabind::ToAddress(&otherDiary)},
        {"gDravonHeritageManager", DravonHeritageManager::kRTTIClassName,
         luabind::ToAddress(otherHeritage.get())},
        {"gDravonGlobalState", DravonGlobalState::kRTTIClassName, luabind::ToAddress(otherState.get())},
        {"gDravonFieldOfVision", DravonFieldOfVision::kScriptClassName,
         luabind::ToAddress(otherVision.get())},
    };
    // Each object gets a script name built from its singleton's, for example other_gDravonDiary
    // beside gDravonDiary.
    for (const auto& other : others)
        ASSERT_TRUE(
            SetScriptGlobal(other.other, other.className, (std::string("other_") + other.global).c_str()));

    EXPECT_EQ(RunCase("Globals", "AnotherObjectOfTheClassIsCopiedIn"), "");

    EXPECT_FALSE(m_log.Contains("Script assignment")) << m_log.All();
    const DravonDiary& diary = GetDravonDiary();
    ASSERT_EQ(diary.GetEntries().Size(), 2);
    EXPECT_NE(diary.GetEntries()[0], otherFirst) << "the diary holds clones, not the other's entries";
    EXPECT_STREQ(static_cast<const DravonDiaryEntryPlainText*>(diary.GetEntries()[0])->m_description.c_str(),
                 "Found_Radio");
    EXPECT_EQ(otherDiary.GetEntries()[0], otherFirst) << "the other diary keeps its own";
    // Compares the reflected properties of the two objects, so the copy is checked beyond the one
    // property set above.
    EXPECT_TRUE(stateRecord->PropertiesEqual(RTTIObjectAddress(&GetDravonGlobalState()),
                                             RTTIObjectAddress(otherState.get())));
    EXPECT_EQ(GetDravonGlobalState().GetCurrentDay(), 17u);
    EXPECT_TRUE(heritageRecord->PropertiesEqual(RTTIObjectAddress(&GetDravonHeritageManager()),
                                                RTTIObjectAddress(otherHeritage.get())));
    EXPECT_EQ(GetDravonHeritageManager().GetTotalBurnedHeritagesCount(), 5u);

    for (const auto& other : others)
    {
        // The other objects are locals that die when this body returns, while the interpreter
        // stays open until TearDown. Their globals are cleared and their script values released
        // first, so that no script value is left pointing at a dead object.
        ClearScriptGlobal((std::string("other_") + other.global).c_str());
        g_luaWrapper.ReleaseUserType(other.other, other.className);
    }
    GetDravonDiary() = savedDiary;
    GetDravonGlobalState() = *savedState;
    GetDravonHeritageManager() = *savedHeritage;
}

// Every start stores the diary through its global's setter: the diary is
// assigned to itself and keeps every entry, as the counts logged around the
// store show.
TEST_F(GameScriptGlobals, TheStartsStoreOfTheDiaryKeepsEveryEntry)
{
    DravonDiary& diary = GetDravonDiary();
    // Tests of deaths and story progress may leave entries in the game's diary.
    diary.Clear();
    diary.AppendCombinedEntry(diarytest::EventEntry("Story", "Found_Radio").release());
    diary.AppendCombinedEntry(diarytest::StampEntry(18).release());
    const DravonDiaryEntry* first = diary.GetEntries()[0];

    // Only this start's lines: the host's own start, before the entries were
    // made, logged the counts of whatever the diary held then.
    m_log.Clear();
    // Runs the start a second time on the interpreter that is already open, now with two entries
    // in the diary.
    GetDravonGameDelegate().RegisterScriptAPI();

    EXPECT_EQ(m_log.Count("Diary holds 2 entries before the start stores it"), 1) << m_log.All();
    // An assignment that emptied the target before copying from itself would log 0 entries here
    // instead of 2.
    EXPECT_EQ(m_log.Count("Diary holds 2 entries after the start stored it"), 1) << m_log.All();
    ASSERT_EQ(diary.GetEntries().Size(), 2);
    // The count alone would not notice entries replaced by clones; the unchanged address does.
    EXPECT_EQ(diary.GetEntries()[0], first) << "the entries are the diary's own, not copies";
    EXPECT_EQ(ObjectOf("gDravonDiary", DravonDiary::kScriptClassName), &diary);
    diary.Clear();
}

TEST_F(GameScriptGlobals, TheDelegateAndTheConfigurationsArePlainGlobalsOfTheirClasses)
{
    StoreConfigurationScriptGlobals();
    EXPECT_EQ(RunCase("Globals", "ThePlainGlobalsHoldTheConfigurations"), "");
    EXPECT_EQ(ObjectOf("gDravonItemConfig", "DravonItemConfig"), &GetDravonItemConfig());
    EXPECT_EQ(ObjectOf("gDravonVisitsSystem", "DravonVisitsSystem"), &GetDravonVisitsSystem());
    EXPECT_EQ(ObjectOf("gDravonEmotionalInfluenceConfig", "DravonEmotionalInfluenceConfig"),
              &GetDravonEmotionalInfluenceConfig());
    EXPECT_EQ(ObjectOf("gDravonMainParams", "DravonMainParams"), &GetDravonMainParams());
    // Converted to the LuaGameDelegate base before the comparison, since ObjectOf returns an
    // untyped address.
    LuaGameDelegate* delegate = &GetDravonGameDelegate();
    EXPECT_EQ(ObjectOf("gGameDelegate", DravonGameDelegate::kScriptClassName), delegate);
    // The log was not cleared in this test, so the host's start in SetUp is covered as well.
    EXPECT_FALSE(m_log.Contains("Script assignment"))
        << "the start stores the diary through its setter quietly";
}

// The distribution start opens the package a second time on the same host.
class DistributionStart : public GameScriptGlobals
{
protected:
    void SetUp() override
    {
        GameScriptGlobals::SetUp();
        // The reader is started before the directory is mounted, and TearDown stops it only after
        // everything is unmounted.
        PhysicalFileReader::Get().Start();
        const std::string scripts = m_home.Path() + "/common/scripts";
        std::filesystem::create_directories(scripts);
        // A stand-alone main script that only sets a global, which shows from the script side
        // whether it ran.
        ASSERT_TRUE(
            testsupport::WriteFileBytes(scripts + "/DistributionMain.lua", "distributionMainRan = true\n"));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", (m_home.Path() + "/common").c_str()));
    }
    void TearDown() override
    {
        // Undoes the second opening first, while the files are still mounted and the interpreter
        // is still open; the base fixture closes the interpreter last.
        GetDravonGameDelegate().DistributionClose();
        DravonConfigRegistry().ClearConfigurations();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
        GameScriptGlobals::TearDown();
    }

    // Members are destroyed only after TearDown, so the directory's owner is still there when the
    // file system unmounts it.
    testsupport::TempHome m_home;
    ScopedDialogueLibrary m_dialogues;
};

TEST_F(DistributionStart, OpensThePackageAgainWithoutHarm)
{
    // RunCase loads Globals once per test, so what this case remembers is still there for the
    // second case after DistributionInit.
    EXPECT_EQ(RunCase("Globals", "RememberTheGlobals"), "");
    GetDravonGameDelegate().DistributionInit();
    EXPECT_TRUE(GetDravonGameDelegate().IsReportingResources());
    EXPECT_EQ(RunCase("Globals", "TheGlobalsAreTheSameAfterTheSecondOpening"), "");
    // The second opening must not cause a single refused assignment, the diary's store included.
    EXPECT_FALSE(m_log.Contains("Script assignment")) << m_log.All();
}
} // namespace gamescriptglobalstest
