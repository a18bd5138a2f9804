// The game classes scripts hold as values: their defaults, what a copy takes
// (never the other object's weak identity), the location state's own quest
// modules, the sound entry's end and the identity answers.
#include "game/config/DravonQuestModule.h"
#include "game/config/DravonTextureData.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonInventoryElement.h"
#include "game/items/DravonInventoryElementEntry.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonLocationConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/SoundSourceTestEngine.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace scriptvalueclassestest
{
// A texture record's tile as one text, for the table below.
std::string Tile(const DravonTextureData& picture)
{
    // to_string writes six decimals, so tiles compare by text to that precision, in the order x,
    // y, z, w: a fresh record gives "0.000000 0.000000 1.000000 1.000000".
    const Vector& t = picture.m_textureTileData;
    return std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.z) + " " +
           std::to_string(t.w);
}

// One instance of each class is built with no arguments and left const, so the values read below
// can only come from the constructors. The table lists one value per row and a single loop
// compares them.
TEST(ScriptValueClasses, EveryClassStartsAtItsDeclaredDefaults)
{
    const DravonSoundEntry sound;
    const DravonInventoryElementEntry piece;
    const DravonInventoryElement stack;
    const DravonCustomContentDweller dweller;
    const DravonTextureData picture;
    const DravonLocationConfig location;
    const DravonLocationStateInfo state;
    // The default tile is checked as literal text first, because two dweller rows below compare
    // against this string; without the literal check they would only show that the tiles agree
    // with each other.
    const std::string wholeTexture = Tile(DravonTextureData());
    EXPECT_EQ(wholeTexture, "0.000000 0.000000 1.000000 1.000000");

    // Flags, counts and floats all go through double, so true is expected as 1.0 and false as 0.0.
    // The comparison is exact, which holds here because 0, 1, -1 and 30 have exact floating-point
    // forms.
    struct Row
    {
        const char* what;
        double actual;
        double expected;
    };
    // The position row sums absolute values, w included, so components of opposite sign can't
    // cancel: (1, -1, 0, 0) would give 2, not 0.
    const Row rows[] = {
        {"sound Range", sound.Range, 0.0},
        {"sound Position length",
         std::fabs(sound.Position.x) + std::fabs(sound.Position.y) + std::fabs(sound.Position.z) +
             std::fabs(sound.Position.w),
         0.0},
        {"sound source is null", sound.Source.IsNull(), 1.0},
        {"sound pulse countdown", sound.RepeatTimer, 0.0},
        {"sound pulse interval", sound.RepeatInterval, 0.0},
        {"sound Duration", sound.Duration, -1.0},
        {"sound entry name is empty", sound.Name.IsEmpty(), 1.0},
        {"sound emits nothing", sound.Visualise, 0.0},
        {"sound handle", sound.SoundId, 0.0},
        {"sound elapsed", sound.Elapsed, 0.0},
        {"sound lasts until finished", sound.IsTemporary(), 0.0},
        {"piece HP", piece.m_hp, -1.0},
        {"piece in use", piece.m_isEquipped, 0.0},
        {"piece Equipped", piece.m_equipped, 0.0},
        {"stack has no definition", stack.GetDefinition() == nullptr, 1.0},
        {"stack name is empty", stack.GetName().IsEmpty(), 1.0},
        {"stack pieces", stack.GetCount(), 0.0},
        {"dweller name units", dweller.m_name.Size(), 0.0},
        {"dweller has an identity", !(dweller.m_contentGUID == kNullGUID), 1.0},
        {"dweller Gender", dweller.m_gender, 0.0},
        {"dweller from workshop", dweller.m_fromWorkshop, 0.0},
        {"dweller workshop index", dweller.m_workshopItemIndex, -1.0},
        {"dweller PatternName is empty", dweller.m_patternName.IsEmpty(), 1.0},
        {"dweller TemplateName is empty", dweller.m_templateName.IsEmpty(), 1.0},
        {"dweller portrait texture is empty", dweller.m_portraitTextureData.m_textureName.IsEmpty(), 1.0},
        {"dweller closed-eyes texture is empty",
         dweller.m_portraitEyesClosedTextureData.m_textureName.IsEmpty(), 1.0},
        {"dweller portrait shows the whole texture", Tile(dweller.m_portraitTextureData) == wholeTexture,
         1.0},
        {"dweller closed eyes show the whole texture",
         Tile(dweller.m_portraitEyesClosedTextureData) == wholeTexture, 1.0},
        {"picture texture is empty", picture.m_textureName.IsEmpty(), 1.0},
        {"location loaded", location.m_loaded, 0.0},
        {"location SceneVersions", location.m_sceneVersions.Size(), 0.0},
        {"location AdditionalSceneVersions", location.m_additionalSceneVersions.Size(), 0.0},
        {"location all versions", location.m_allVersions.Size(), 0.0},
        {"location CharacterSets", location.m_characterSets.Size(), 0.0},
        {"location names are empty",
         location.m_sceneName.IsEmpty() && location.m_description.IsEmpty() &&
             location.m_shortDescription.IsEmpty() && location.m_bigDescription.IsEmpty() &&
             location.m_spokenComment.IsEmpty() && location.m_charactersLayer.IsEmpty() &&
             location.m_ambientEntryName.IsEmpty(),
         1.0},
        {"location Scavenge Time", location.m_scavengeTime, 30.0},
        {"location DisplayGamepadCombatUI", location.m_displayGamepadCombatUI, 0.0},
        {"state Visited", state.m_visited, 0.0},
        {"state Config Scavenge Time", state.m_config.m_scavengeTime, 30.0},
        {"state LootItemPool", state.m_lootItemPool.Size(), 0.0},
        {"state CharacterSpawns", state.m_characterSpawns.Size(), 0.0},
        {"state CharacterAdditionalInfo", state.m_characterAdditionalInfo.Size(), 0.0},
        {"state QuestModules", state.GetQuestModuleCount(), 0.0},
        {"state text units", state.m_descriptionText.Size(), 0.0},
        {"state Group", state.m_group, 0.0},
    };
    // A mismatch doesn't end the loop, so one run reports each wrong default, named by its row.
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.what;
}

// The identity is made during default construction; two dwellers built one after the other must
// already differ, with no call in between.
TEST(ScriptValueClasses, EveryNewDwellerGetsItsOwnVersionFourIdentity)
{
    const DravonCustomContentDweller first;
    const DravonCustomContentDweller second;
    EXPECT_FALSE(first.m_contentGUID == second.m_contentGUID);
    for (const DravonCustomContentDweller* dweller : {&first, &second})
    {
        // The text form's third group starts with the version, the fourth
        // with the variant bits 10.
        const std::string text = dweller->m_contentGUID.ToStringUnsafe();
        // The length has to be right before characters 14 and 19 are read. With groups of 8, 4, 4,
        // 4 and 12 digits joined by dashes, the third group starts at 8+1+4+1 = 14 and the fourth
        // at 14+4+1 = 19.
        ASSERT_EQ(text.size(), SimpleGUID::kTextLength);
        EXPECT_EQ(text[14], '4') << text;
        // Variant bits 10 leave two free bits in the digit, so 1000 to 1011 gives 8, 9, A or B.
        // The search is case-sensitive: the text form is expected in capitals.
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
    }
}

TEST(ScriptValueClasses, ASoundIsTemporaryUnlessItsDurationIsBelowZero)
{
    // NaN compares false with everything, so its row tells "not below zero" (true) apart from
    // "zero or more" (false). Negative zero is likewise not below zero and counts as temporary.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float duration;
        bool temporary;
    } cases[] = {{-1.0f, false}, {-0.001f, false}, {-inf, false}, {0.0f, true},
                 {-0.0f, true},  {2.5f, true},     {inf, true},   {nan, true}};
    for (const auto& c : cases)
    {
        DravonSoundEntry sound;
        sound.Duration = c.duration;
        EXPECT_EQ(sound.IsTemporary(), c.temporary) << c.duration;
    }
}

// Assigns a filled object over another and copy-constructs one, each while
// weak pointers refer to the objects, then destroys the source: every weak
// pointer keeps reading its own object, the copies start without referrers
// of the source's, and `sameValue` finds the copies equal to the source.
template <class T, class Fill, class Same> void ExpectCopiesKeepTheirOwnIdentity(Fill fill, Same sameValue)
{
    // The source lives on the heap so that it can be destroyed halfway through, while both copies
    // on the stack live on.
    auto source = std::make_unique<T>();
    fill(*source);
    T assigned;
    // Both weak pointers are taken before the assignment. If assigning also copied the source's
    // link, toAssigned would stop leading to `assigned`, which the checks below would catch.
    const SafePointer<T> toSource(source.get());
    const SafePointer<T> toAssigned(&assigned);
    assigned = *source;
    // This goes through the copy constructor, where the line above used assignment; a class may
    // get one right and the other wrong, so both results are compared.
    T constructed(*source);
    EXPECT_TRUE(sameValue(assigned, *source));
    EXPECT_TRUE(sameValue(constructed, *source));
    EXPECT_EQ(toAssigned.Get(), &assigned);
    EXPECT_EQ(toSource.Get(), source.get());
    // No weak pointer to `constructed` is ever made here, so a link found on it could only have
    // come from the source.
    EXPECT_FALSE(constructed.HasLink()) << "a copy starts with no referrers";

    // `same` is another name for `assigned`, which makes the next line a self-assignment. It must
    // leave the object reachable through the weak pointer it already had.
    const T& same = assigned;
    assigned = same;
    EXPECT_EQ(toAssigned.Get(), &assigned) << "assigned to itself";

    // Destroying the source must clear its own weak pointer and no other. Had the copy shared the
    // source's link, toAssigned would turn null here as well.
    source.reset();
    EXPECT_TRUE(toSource.IsNull());
    EXPECT_EQ(toAssigned.Get(), &assigned) << "the source's end is not the copy's";
}

TEST(ScriptValueClasses, CopiesTakeTheValueButKeepTheirOwnWeakIdentity)
{
    {
        // The trace adds the class name to failures raised inside the shared template, whose own
        // messages don't tell which class was being copied.
        SCOPED_TRACE("DravonSoundEntry");
        ExpectCopiesKeepTheirOwnIdentity<DravonSoundEntry>(
            [](DravonSoundEntry& s)
            {
                // Each fill sets values unlike the defaults, here 6 against 0 and 2 against -1, so
                // a copy that took nothing can't pass as equal.
                s.Range = 6.0f;
                s.Duration = 2.0f;
                s.Name.Set("Knock");
                s.Position = Vector(1.0f, 2.0f, 3.0f, 1.0f);
            },
            [](const DravonSoundEntry& a, const DravonSoundEntry& b)
            {
                return a.Range == b.Range && a.Duration == b.Duration && a.Name == b.Name &&
                       a.Position.y == b.Position.y;
            });
    }
    {
        SCOPED_TRACE("DravonInventoryElementEntry");
        ExpectCopiesKeepTheirOwnIdentity<DravonInventoryElementEntry>(
            [](DravonInventoryElementEntry& p)
            {
                p.m_hp = 0.25f;
                p.m_equipped = true;
            },
            [](const DravonInventoryElementEntry& a, const DravonInventoryElementEntry& b)
            { return a.m_hp == b.m_hp && a.m_equipped == b.m_equipped; });
    }
    {
        SCOPED_TRACE("DravonCustomContentDweller");
        ExpectCopiesKeepTheirOwnIdentity<DravonCustomContentDweller>(
            [](DravonCustomContentDweller& d)
            {
                d.m_gender = 1;
                d.m_patternName.Set("Steady");
                d.m_portraitTextureData.m_textureTileData = Vector(1.0f, 0.0f, 2.0f, 2.0f);
            },
            [](const DravonCustomContentDweller& a, const DravonCustomContentDweller& b)
            {
                // The content GUID is part of the value: a new dweller gets its own, yet a copy
                // must take over the source's. That is separate from the weak identity, which
                // stays with the object.
                return a.m_contentGUID == b.m_contentGUID && a.m_gender == b.m_gender &&
                       a.m_patternName == b.m_patternName &&
                       Tile(a.m_portraitTextureData) == Tile(b.m_portraitTextureData);
            });
    }
    {
        SCOPED_TRACE("DravonLocationConfig");
        ExpectCopiesKeepTheirOwnIdentity<DravonLocationConfig>(
            [](DravonLocationConfig& l)
            {
                l.m_sceneName.Set("Depot");
                l.m_scavengeTime = 12.0f;
                // Growing the empty list by two gives it two elements; only the count is compared
                // afterwards, not what the elements hold.
                l.m_sceneVersions.Grow(2, true);
            },
            [](const DravonLocationConfig& a, const DravonLocationConfig& b)
            {
                return a.m_sceneName == b.m_sceneName && a.m_scavengeTime == b.m_scavengeTime &&
                       a.m_sceneVersions.Size() == b.m_sceneVersions.Size();
            });
    }
    {
        SCOPED_TRACE("DravonLocationStateInfo");
        ExpectCopiesKeepTheirOwnIdentity<DravonLocationStateInfo>(
            [](DravonLocationStateInfo& s)
            {
                s.m_visited = true;
                s.m_group = 3;
                s.m_config.m_sceneName.Set("Depot");
            },
            [](const DravonLocationStateInfo& a, const DravonLocationStateInfo& b)
            {
                return a.m_visited == b.m_visited && a.m_group == b.m_group &&
                       a.m_config.m_sceneName == b.m_config.m_sceneName;
            });
    }
}

TEST(ScriptValueClasses, ACopiedStackHasEqualPiecesEachStillItsOwn)
{
    // The source holds two pieces, 0.5 in use as equipped and 0.75 not. They differ in both
    // fields, so pieces copied in the wrong order would show.
    DravonInventoryElement source;
    DravonInventoryElementEntry worn(0.5f);
    worn.m_equipped = true;
    source.AddEntry(worn);
    source.AddEntry(DravonInventoryElementEntry(0.75f));
    DravonInventoryElement destination;
    destination.AddEntry(DravonInventoryElementEntry(1.0f));
    destination.AddEntry(DravonInventoryElementEntry(1.0f));

    // Both stacks keep their buffers (the destination already holds as many
    // pieces), so the weak pointers below stay meaningful.
    const SafePointer<DravonInventoryElementEntry> toSourcePiece(&source.GetEntries()[0]);
    // These point at the first piece of each stack, not at the stacks. After the assignment each
    // must still lead to the piece in its own buffer, which shows that the pieces are assigned in
    // place and their links stay put.
    const SafePointer<DravonInventoryElementEntry> toDestinationPiece(&destination.GetEntries()[0]);
    destination = source;
    // The count is asserted, since the checks below index pieces 0 and 1.
    ASSERT_EQ(destination.GetCount(), 2);
    EXPECT_EQ(destination.GetName(), source.GetName());
    EXPECT_FLOAT_EQ(destination.GetEntries()[0].m_hp, 0.5f);
    EXPECT_TRUE(destination.GetEntries()[0].m_equipped);
    EXPECT_FLOAT_EQ(destination.GetEntries()[1].m_hp, 0.75f);
    EXPECT_EQ(toDestinationPiece.Get(), &destination.GetEntries()[0]);
    EXPECT_EQ(toSourcePiece.Get(), &source.GetEntries()[0]);

    // The copy is a stack of its own: changing it leaves the source alone.
    destination.GetEntries()[0].m_hp = 0.1f;
    // The destination's first piece is now 0.1; a source still at 0.5 shows the two stacks share
    // no pieces.
    EXPECT_FLOAT_EQ(source.GetEntries()[0].m_hp, 0.5f);
}

TEST(ScriptValueClasses, ACopiedLocationStateOwnsClonesOfTheModulesWithTheirSettings)
{
    // AddQuestModule takes a class name and answers the new module's index. Adding the same class
    // twice makes two separate modules, 0 and 1, and only the first is given settings.
    auto source = std::make_unique<DravonLocationStateInfo>();
    ASSERT_EQ(source->AddQuestModule("DravonQuestModuleThief"), 0);
    ASSERT_EQ(source->AddQuestModule("DravonQuestModuleThief"), 1);
    auto* watcher = static_cast<DravonQuestModuleThief*>(source->GetQuestModuleByIndex(0));
    // The names come as one text divided at the space: "Ring Watch" becomes two entries, with
    // "Watch" at index 1, as checked on the clone.
    watcher->RegisterItemNamesList("Ring Watch");
    watcher->SetTheftPercentageThreshold(0.3f);
    watcher->SetUseOnlyPrivateContainers(true);

    DravonLocationStateInfo copy;
    // The copy starts with a module of its own, so the count afterwards tells replacing from
    // appending: 2 if the old module was dropped, 3 if it was kept.
    ASSERT_EQ(copy.AddQuestModule("DravonQuestModuleThief"), 0) << "replaced by the source's";
    copy = *source;
    // The source and its modules are destroyed before the copy is read, so the settings found
    // below must be held by the clones themselves.
    source.reset();

    ASSERT_EQ(copy.GetQuestModuleCount(), 2);
    // The dynamic cast succeeds only if the clone kept its concrete class and was not reduced to a
    // plain base module.
    auto* cloned = dynamic_cast<DravonQuestModuleThief*>(copy.GetQuestModuleByIndex(0));
    ASSERT_NE(cloned, nullptr);
    // A clone must name the state that now holds it; an owner pointer copied along with the
    // settings would lead to the destroyed source.
    EXPECT_EQ(cloned->GetOwner(), &copy);
    ASSERT_EQ(cloned->m_itemNames.Size(), 2);
    EXPECT_EQ(cloned->m_itemNames[1], NameString("Watch"));
    EXPECT_FLOAT_EQ(cloned->m_theftPercentageThreshold, 0.3f);
    EXPECT_TRUE(cloned->m_onlyPrivateContainers);
    auto* second = dynamic_cast<DravonQuestModuleThief*>(copy.GetQuestModuleByIndex(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_itemNames.Size(), 0) << "each clone is of its own module";
}

TEST(ScriptValueClasses, EachClassAnswersItsOwnIdentity)
{
    // The factory hands over ownership of the new object, kept here through the base class.
    // `sound` only borrows it and stays valid as long as `made` does.
    const std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("DravonSoundEntry"));
    auto* sound = dynamic_cast<DravonSoundEntry*>(made.get());
    ASSERT_NE(sound, nullptr) << "made by name";
    EXPECT_FLOAT_EQ(sound->Duration, -1.0f) << "with its defaults";
    EXPECT_STREQ(sound->GetLuaClassName(), "DravonSoundEntry");

    const DravonInventoryElement stack;
    const DravonInventoryElementEntry piece;
    const DravonCustomContentDweller dweller;
    const DravonLocationConfig location;
    const DravonLocationStateInfo state;
    EXPECT_STREQ(stack.GetClassName(), "DravonInventoryElement");
    EXPECT_STREQ(piece.GetClassName(), "DravonInventoryElementEntry");
    EXPECT_EQ(dweller.GetFileTag(), 0xDEEDEE00u);
    EXPECT_STREQ(dweller.GetFileExtension(), "chr");

    // Each record carries the class's name; the sound entry's stands for a
    // root class.
    const struct
    {
        // The objects are seen through their common base, so each answer comes from the object's
        // actual class and not from the type of the variable. The pointers are borrowed from the
        // locals above.
        const RTTIPolyBaseClass* object;
        const char* record;
    } records[] = {{sound, "DravonSoundEntry"},
                   {&stack, "DravonInventoryElement"},
                   {&piece, "DravonInventoryElementEntry"},
                   {&dweller, "DravonCustomContentDweller"},
                   {&location, "DravonLocationConfig"},
                   {&state, "DravonLocationStateInfo"}};
    for (const auto& row : records)
        EXPECT_STREQ(row.object->GetRTTIClass()->GetClassName(), row.record);
    EXPECT_EQ(sound->GetRTTIClass()->GetBaseClass(), nullptr);
    EXPECT_STREQ(dweller.GetRTTIClass()->GetBaseClass()->GetClassName(), "DravonCustomContentBase");
}

// A scene of the program's entity manager, over a sound engine of the
// test's own.
class ScriptValueSoundFinish : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running on a manager that isn't ready. No
    // scene may be left running either: the test without a scene depends on it.
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        DravonScene::DestroyRunning();
    }
    void TearDown() override
    {
        // The scene goes before the manager it works in, and the character is released while the
        // manager is still open. The Lua state, the manager and the sound parameters are shared by
        // the whole program, so they are closed or emptied here for the next test. The engine
        // handles its queue last, once the scene and the character have issued their final
        // commands.
        Scene.reset();
        if (g_luaWrapper.IsOpen())
            g_luaWrapper.Close();
        m_source.reset();
        Manager.Close();
        GetDravonSoundParams().m_entries.Free();
        Engine.HandleQueued();
    }

    void StartScene()
    {
        // Constructing the scene is enough to make it the running one; the assertion confirms it,
        // since Finish finds its scene without being passed one.
        Scene = std::make_unique<DravonScene>();
        ASSERT_EQ(GetRunningDravonScene(), Scene.get());
    }

    // A script's own entry: on the heap, outside the scene's list, attached
    // to a character.
    DravonSoundEntry* ScriptOwnEntry()
    {
        // The caller gets the entry as a raw pointer and has to see to its end, either by deleting
        // it or through Finish with a scene running. Entry and character refer to each other, by
        // Source and by the character's list. The sound handle, 0 by default, is set to 41 so that
        // a test can tell whether it was touched.
        m_source = std::make_unique<DravonGameEntity>();
        auto* entry = new DravonSoundEntry();
        entry->Source = m_source.get();
        m_source->AddSoundEntry(entry);
        entry->SoundId = 41;
        return entry;
    }

    // Declared first: the sources' last commands still find it.
    SoundSourceTestEngine Engine;
    EntityManager& Manager = GetEntityManager();
    std::unique_ptr<DravonScene> Scene;
    std::unique_ptr<DravonGameEntity> m_source;
};

TEST_F(ScriptValueSoundFinish, WithoutASceneNothingHappens)
{
    // With no scene Finish doesn't destroy the entry, so the test owns it. With a scene running,
    // such an owner would delete it a second time.
    std::unique_ptr<DravonSoundEntry> entry(ScriptOwnEntry());
    const SafePointer<DravonSoundEntry> alive(entry.get());
    entry->Finish();
    EXPECT_EQ(alive.Get(), entry.get());
    EXPECT_EQ(entry->SoundId, 41u) << "not stopped";
    EXPECT_EQ(entry->Source.Get(), m_source.get());
    // The entry is deleted at the end of this body, before TearDown destroys the character, so it
    // has to leave the character's list first.
    m_source->RemoveSoundEntry(entry.get());
}

TEST_F(ScriptValueSoundFinish, FinishingEndsTheScenesEntryAndAScriptsOwnAlike)
{
    // The scene's sounds go from two to one by finishing `first`; the script's own entry then ends
    // without changing that count, as it never was in the list.
    StartScene();
    DravonSoundParamsEntry params;
    params.m_name = NameString("Hum");
    params.m_duration = -1.0f;
    GetDravonSoundParams().m_entries.Add(params);
    // Weak pointers are used because Finish destroys the entry it is called on: a raw pointer
    // could not be asked afterwards whether its object is still there.
    const SafePointer<DravonSoundEntry> first(
        Scene->StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), nullptr, NameString("Hum"), NameString()));
    const SafePointer<DravonSoundEntry> second(
        Scene->StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), nullptr, NameString("Hum"), NameString()));
    ASSERT_FALSE(first.IsNull());
    ASSERT_EQ(Scene->GetGameplaySounds().Size(), 2);

    first.Get()->Finish();
    EXPECT_TRUE(first.IsNull());
    ASSERT_EQ(Scene->GetGameplaySounds().Size(), 1);
    EXPECT_EQ(Scene->GetGameplaySounds()[0], second.Get()) << "the other entry plays on";

    // A script's own entry, held by the script: finished through its row, it
    // is let go of by its character and destroyed, and the script's value
    // no longer reaches it.
    ASSERT_TRUE(g_luaWrapper.Init());
    // The package registers the game classes in the state, so the state must be open first and the
    // registration done before an entry is pushed.
    OpenGameScriptPackage(g_luaWrapper.GetState());
    const SafePointer<DravonSoundEntry> own(ScriptOwnEntry());
    own.Get()->Range = 3.0f;
    g_luaWrapper.PushObject(own.Get());
    lua_setglobal(g_luaWrapper.GetState(), "held");
    // One result is asked for, left on top of the stack, read at -1 and popped, so the stack is
    // level again before the next call. The read also shows that the value works before Finish.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return held.Range", 1));
    EXPECT_EQ(g_luaWrapper.ToDouble(-1), 3.0);
    g_luaWrapper.Pop(1);
    ASSERT_TRUE(g_luaWrapper.ExecuteString("held:Finish()"));
    EXPECT_TRUE(own.IsNull());
    // pcall turns the script error into a plain false, so ExecuteString itself still succeeds.
    // With one result requested, only that flag is kept and the error message is dropped.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return pcall(function() return held.Range end)", 1));
    EXPECT_FALSE(g_luaWrapper.ToBool(-1)) << "a released value, not freed memory";
    g_luaWrapper.Pop(1);
    EXPECT_EQ(Scene->GetGameplaySounds().Size(), 1);
    // The character is destroyed after its entry, which works only if Finish has already taken the
    // entry out of the character's list.
    m_source.reset();
}
} // namespace scriptvalueclassestest
