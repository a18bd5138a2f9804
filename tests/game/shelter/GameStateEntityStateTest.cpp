/*
 * Takes sample boxes through capture, serialisation and restore, and judges each result by the
 * flags of the three remove-after-use components. Those sit at component indexes 1, 3 and 4, while
 * a full capture holds their entries at 0, 2 and 3, with the child protector's entry at 1.
 * Restoring matches entries to components by position and count alone, so the tests vary the
 * number of entries, damage one, or leave out the entity. The last test goes up to the container
 * and rebuilds the layer of states that were saved without one.
 */
#include "GameStateEntityFixture.h"

#include <cstring>

// One entity's saved state over the sample box: capture, the saved form,
// restore, the matching of component entries and the layer repair of
// states saved without a layer.
namespace entitystatetest
{
namespace
{
// Together these are the four combinations of the two flags, so an entry that lands on the wrong
// component shows up as a different value. kNeither is also what a new box's components hold.
constexpr RemoveFlags kRemoved{true, false};
constexpr RemoveFlags kScavenged{false, true};
constexpr RemoveFlags kBoth{true, true};
constexpr RemoveFlags kNeither{false, false};
constexpr const char* kProtectorChild = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";

// Reads four bytes, lowest first, with no bounds check: the caller makes sure that at + 3 lies
// inside the vector. The bytes 2, 0, 0, 0 give 2.
u32 ReadU32At(const std::vector<u8>& bytes, size_t at)
{
    // The cast comes before the shift because a u8 would be promoted to int, and a top byte of 128
    // or more shifted by 24 would reach the sign bit.
    return static_cast<u32>(bytes[at]) | (static_cast<u32>(bytes[at + 1]) << 8) |
           (static_cast<u32>(bytes[at + 2]) << 16) | (static_cast<u32>(bytes[at + 3]) << 24);
}
} // namespace

// Each component that keeps a state gets a value of its own, so a swap or a loss anywhere between
// capture and restore fails a check.
TEST_F(GameStateEntities, ACapturedBoxWithStatefulComponentsComesBackWholeThroughTheSavedForm)
{
    DravonGameEntity* box = NewBox();
    ASSERT_NE(box, nullptr);
    SetFlags(*box, 1, kRemoved);
    ProtectorOf(*box).m_currentChildGUID = GUIDOf(kProtectorChild);
    SetFlags(*box, 3, kScavenged);
    SetFlags(*box, 4, kBoth);
    box->SetLayer(3);
    box->AddTag(NameString("Searched"));
    box->SetGlobalPosition(Vector(2.5f, 0.0f, 4.0f, 1.0f));
    // Kept as a value because the box is removed before the restored entity is compared with it.
    const SimpleGUID boxGUID = box->GetGUID();

    DravonGameStateEntityState state;
    state.m_flags = DravonGameStateEntityState::kFlagAway;
    state.Capture(box);
    EXPECT_EQ(state.m_guid, boxGUID);
    EXPECT_EQ(state.m_templateGUID, GUIDOf(kBoxTemplateGUID));
    EXPECT_EQ(state.m_layer, 3);
    EXPECT_EQ(state.m_flags, DravonGameStateEntityState::kFlagAway) << "a capture leaves the flags";
    EXPECT_FALSE(state.m_stateData.IsEmpty());
    ASSERT_EQ(state.m_componentData.Size(), kBoxSavingComponents) << "one entry per component keeping a state";
    for (const DravonGameStateCompomenetState& entry : state.m_componentData)
    {
        EXPECT_TRUE(entry.m_className.Equals("")) << "entries are matched by position, never by name";
        EXPECT_FALSE(entry.m_stateData.IsEmpty());
    }

    // The saved form: a versioned level (marker, version 2) read back equal.
    const std::vector<u8> form = WriteForm(state);
    // Nine bytes are the two four-byte words read next, at offsets 0 and 4, and at least one byte
    // of property data.
    ASSERT_GE(form.size(), 9u);
    EXPECT_EQ(ReadU32At(form, 0), kSolidLevelMarker);
    EXPECT_EQ(ReadU32At(form, 4), 2u);
    DravonGameStateEntityState loaded;
    ASSERT_TRUE(ReadForm(form, loaded)) << m_log.All();
    EXPECT_EQ(loaded.m_guid, state.m_guid);
    EXPECT_EQ(loaded.m_templateGUID, state.m_templateGUID);
    EXPECT_EQ(loaded.m_flags, state.m_flags);
    EXPECT_EQ(loaded.m_layer, 3);
    // The sizes have to agree before memcmp runs, since it reads the captured size from both
    // buffers.
    ASSERT_EQ(loaded.m_stateData.Size(), state.m_stateData.Size());
    EXPECT_EQ(std::memcmp(loaded.m_stateData.Data, state.m_stateData.Data, state.m_stateData.Size()), 0);
    ASSERT_EQ(loaded.m_componentData.Size(), kBoxSavingComponents);
    // Writing the loaded state again also covers what is not compared above, such as the bytes
    // inside the component entries.
    EXPECT_EQ(WriteForm(loaded), form);

    // The scene restores it as a new entity of the same template.
    m_scene->RemoveEntityNow(box);
    // The first box is already gone from the scene, so the restored entity can take over its GUID
    // and the lookup below has one entity to find. Restore sets only the GUID directly; layer, tag
    // and position have to arrive through the state's own calls.
    DravonGameEntity* restored = Restore(loaded);
    ASSERT_NE(restored, nullptr) << m_log.All();
    EXPECT_EQ(restored->GetGUID(), boxGUID);
    EXPECT_EQ(Manager.FindEntityByGUID(boxGUID), restored);
    EXPECT_EQ(restored->GetLayer(), 3);
    EXPECT_TRUE(restored->HasTag("Searched"));
    EXPECT_FLOAT_EQ(restored->GetGlobalPosition().x, 2.5f);
    EXPECT_EQ(AllFlags(*restored), (std::vector<RemoveFlags>{kRemoved, kScavenged, kBoth}));
    EXPECT_EQ(ProtectorOf(*restored).m_currentChildGUID, GUIDOf(kProtectorChild));
    // Four entries for four saving components is a fitting count, so the child protector must not
    // be passed over.
    EXPECT_FALSE(m_log.Contains("ignore")) << m_log.All();
}

// With four saving components, four or eight entries fit, and the child protector then takes entry
// 1. With any other count tested here it is skipped with a log line, and components 1, 3 and 4
// take entries 0, 1 and 2.
TEST_F(GameStateEntities, ComponentEntriesAreTakenByPositionAndTheChildComponentStepsAsideUnlessTheCountFits)
{
    // A capture of a box with the child protector, for the counts that fit.
    DravonGameEntity* source = NewBox();
    ASSERT_NE(source, nullptr);
    SetFlags(*source, 1, kRemoved);
    ProtectorOf(*source).m_currentChildGUID = GUIDOf(kProtectorChild);
    SetFlags(*source, 3, kScavenged);
    SetFlags(*source, 4, kBoth);
    DravonGameStateEntityState captured;
    captured.Capture(source);
    ASSERT_EQ(captured.m_componentData.Size(), kBoxSavingComponents);

    struct Case
    {
        const char* name;
        // Entries: captured ones first (count), then remove-after-use ones.
        i32 capturedEntries;
        std::vector<RemoveFlags> removeEntries;
        // Flags of components 1, 3 and 4 after the restore, in that order.
        std::vector<RemoveFlags> expectedFlags;
        // Decides two checks: whether the child's GUID comes back, and whether the ignore line is
        // absent or logged exactly once.
        bool protectorRestored;
    };
    // In "one over", five entries are neither four nor eight, so the components take scavenged,
    // both and removed, and entries 3 and 4 go unused. In "two", component 4 finds no entry and
    // keeps a new box's flags. In the double count, entries 4 to 7 hold other flags, so reading
    // the second half would be noticed.
    const Case cases[] = {
        {"equal count: each its own entry", 4, {}, {kRemoved, kScavenged, kBoth}, true},
        {"double count: the first half", 4, {kBoth, kBoth, kRemoved, kScavenged}, {kRemoved, kScavenged, kBoth}, true},
        // Saved before the box had its child protector.
        {"one short", 0, {kRemoved, kScavenged, kBoth}, {kRemoved, kScavenged, kBoth}, false},
        {"one over: the rest ignored", 0, {kScavenged, kBoth, kRemoved, kScavenged, kBoth},
         {kScavenged, kBoth, kRemoved}, false},
        {"two: the last component keeps its own", 0, {kBoth, kRemoved}, {kBoth, kRemoved, kNeither}, false},
        {"three times: not a fitting count", 0,
         {kScavenged, kBoth, kRemoved, kBoth, kBoth, kBoth, kBoth, kBoth, kBoth, kBoth, kBoth, kBoth},
         {kScavenged, kBoth, kRemoved}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonGameStateEntityState state;
        for (i32 i = 0; i < c.capturedEntries; ++i)
        {
            // Grow returns the index of the first new element, which is the old size.
            const i32 at = state.m_componentData.Grow(1, true);
            ASSERT_TRUE(state.m_componentData[at].m_stateData.Assign(captured.m_componentData[i].m_stateData));
        }
        for (const RemoveFlags& flags : c.removeEntries)
        {
            DravonGameStateCompomenetState entry = RemoveEntry(flags);
            const i32 at = state.m_componentData.Grow(1, true);
            state.m_componentData[at] = std::move(entry);
        }
        DravonGameEntity* box = NewBox();
        ASSERT_NE(box, nullptr);
        // Cleared after the scratch boxes and the target box are made, so the counts below cover
        // this case's restore alone.
        m_log.Clear();
        state.RestoreComponentStates(box);
        EXPECT_EQ(AllFlags(*box), c.expectedFlags);
        EXPECT_EQ(ProtectorOf(*box).m_currentChildGUID == GUIDOf(kProtectorChild), c.protectorRestored);
        EXPECT_EQ(m_log.Count("! ignore DravonChildProtectorComponent"), c.protectorRestored ? 0 : 1)
            << m_log.All();
        EXPECT_FALSE(m_log.Contains("RestoreComponentState")) << "the single entity's own line";
        m_scene->RemoveEntityNow(box);
    }
}

// 3000 is neither four nor eight, so the child protector is skipped and the other three take
// entries 0, 1 and 2. Only entry 0 differs from the rest, which shows that reading starts there.
TEST_F(GameStateEntities, AStateFromASaveMayHoldAnyNumberOfEntries)
{
    // Far more entries than components: the first ones are taken, the rest
    // are read past without a bound of their own.
    const DravonGameStateCompomenetState first = RemoveEntry(kScavenged);
    const DravonGameStateCompomenetState other = RemoveEntry(kBoth);
    DravonGameStateEntityState state;
    constexpr i32 kEntries = 3000;
    ASSERT_EQ(state.m_componentData.Grow(kEntries, true), 0);
    for (i32 i = 0; i < kEntries; ++i)
        ASSERT_TRUE(state.m_componentData[i].m_stateData.Assign(i == 0 ? first.m_stateData : other.m_stateData));

    DravonGameEntity* box = NewBox();
    ASSERT_NE(box, nullptr);
    state.RestoreComponentStates(box);
    EXPECT_EQ(AllFlags(*box), (std::vector<RemoveFlags>{kScavenged, kBoth, kBoth}));
    EXPECT_EQ(m_log.Count("! ignore DravonChildProtectorComponent"), 1) << m_log.All();
}

TEST_F(GameStateEntities, AStateWithoutEntriesOrWithoutAnEntityChangesNothing)
{
    DravonGameEntity* box = NewBox();
    ASSERT_NE(box, nullptr);
    // Set away from a new box's values, so a restore that reset the component would be seen.
    SetFlags(*box, 1, kBoth);
    DravonGameStateEntityState empty;
    empty.RestoreComponentStates(box);
    EXPECT_EQ(FlagsAt(*box, 1), kBoth);
    EXPECT_FALSE(m_log.Contains("ignore")) << "no entries: not even the child is looked at";

    DravonGameStateEntityState state;
    // Captured first so that the null capture below has four entries it could wrongly clear.
    state.Capture(box);
    state.RestoreComponentStates(nullptr);
    state.Capture(nullptr);
    EXPECT_EQ(state.m_componentData.Size(), kBoxSavingComponents) << "a null entity captures nothing";
}

// The shortened entry keeps its place, so there are still four entries and components 3 and 4 find
// theirs at 2 and 3. Component 1's flags are not checked, because its entry cannot be read whole.
TEST_F(GameStateEntities, ADamagedEntryIsLoggedAndTheOthersStillRead)
{
    DravonGameEntity* source = NewBox();
    ASSERT_NE(source, nullptr);
    SetFlags(*source, 3, kScavenged);
    SetFlags(*source, 4, kBoth);
    DravonGameStateEntityState state;
    state.Capture(source);
    // The first remove-after-use entry cut short.
    state.m_componentData[0].m_stateData.SetSize(1);

    DravonGameEntity* box = NewBox();
    ASSERT_NE(box, nullptr);
    state.RestoreComponentStates(box);
    EXPECT_TRUE(m_log.Contains("damaged saved state of component DravonRemoveAfterUseComponent")) << m_log.All();
    EXPECT_EQ(FlagsAt(*box, 3), kScavenged);
    EXPECT_EQ(FlagsAt(*box, 4), kBoth);
}

TEST_F(GameStateEntities, StatesSavedWithoutALayerGetItBackFromTheirTemplateOrStayUnknown)
{
    DravonGameEntity* box = NewBox();
    ASSERT_NE(box, nullptr);
    box->SetLayer(3);
    DravonGameStateEntityState state;
    state.Capture(box);

    // The first class version's form: no version marker, no layer.
    std::vector<u8> form = WriteForm(state);
    ASSERT_EQ(ReadU32At(form, 0), kSolidLevelMarker);
    ASSERT_EQ(form.back(), 3) << "the layer is the level's last field";
    // Drops the eight bytes of marker and version at the front and the single layer byte at the
    // end. ReadForm accepts the rest only if it is used up exactly.
    const std::vector<u8> firstVersion(form.begin() + 8, form.end() - 1);
    DravonGameStateEntityContainer container;
    // Entries are remembered by index, because later calls to Grow may move the list's elements.
    const i32 known = container.m_entities.Grow(1, true);
    ASSERT_TRUE(ReadForm(firstVersion, container.m_entities[known])) << m_log.All();
    EXPECT_EQ(container.m_entities[known].m_layer, DravonGameStateEntityState::kLayerUnknown);

    // A state whose template is gone, one that knows its layer, and a
    // disabled one.
    const i32 unknown = container.m_entities.Grow(1, true);
    container.m_entities[unknown].m_templateGUID = GUIDOf("01020304-0506-0708-090A-0B0C0D0E0F10");
    const i32 current = container.m_entities.Grow(1, true);
    ASSERT_TRUE(container.m_entities[current].m_stateData.Assign(state.m_stateData));
    container.m_entities[current].m_templateGUID = state.m_templateGUID;
    // The state data was captured at layer 3, so a rebuild that touched this entry would turn the
    // 2 into a 3.
    container.m_entities[current].m_layer = 2;
    // The disabled entry shares the template of the known one but is captured at layer 5.
    // Expecting 3 for one and 5 for the other shows that the layer comes from each state's own
    // data.
    box->SetLayer(5);
    const i32 disabled = container.m_disabledEntities.Grow(1, true);
    container.m_disabledEntities[disabled].Capture(box);
    // Capture has just stored 5 here, so it is overwritten to make the entry look like one saved
    // without a layer.
    container.m_disabledEntities[disabled].m_layer = DravonGameStateEntityState::kLayerUnknown;

    m_log.Clear();
    container.RebuildLegacyLayers();
    EXPECT_EQ(container.m_entities[known].m_layer, 3);
    EXPECT_EQ(container.m_entities[unknown].m_layer, DravonGameStateEntityState::kLayerUnknown);
    EXPECT_EQ(container.m_entities[current].m_layer, 2) << "a known layer is kept, even against the template";
    EXPECT_EQ(container.m_disabledEntities[disabled].m_layer, 5);
    // The three are the known, the unknown and the disabled entry; the one that has its layer is
    // not reported.
    EXPECT_EQ(m_log.Count("DravonGameStateEntityState deserialized legacy format without Layer value; reconstructing"),
              3)
        << m_log.All();
    EXPECT_EQ(m_log.Count("Unable to find template by guid: "), 1) << m_log.All();
}
} // namespace entitystatetest
