// Capturing a scene into its container and bringing a freshly loaded scene
// back to the captured states, through the real entity manager.
#include "HomeSceneFixture.h"

namespace homescenetest
{
namespace
{
// Gives the state the GUID pattern that Mark and Marked use, id in byte 0 and 0xA5 in byte 15, so
// that Find and StateIds can name it by the same id. Template GUID and state data keep their
// default values, so such a state suits checks of the lists, not the re-creation of an entity.
DravonGameStateEntityState RestoreTestState(u8 id, u32 flags)
{
    DravonGameStateEntityState state;
    state.m_guid.m_bytes[0] = id;
    state.m_guid.m_bytes[15] = 0xA5;
    state.m_flags = flags;
    return state;
}
} // namespace

TEST_F(HomeScene, CaptureKeepsTheAwayStatesAndTheParkedOnesAndTakesEverySavableEntityInOrder)
{
    // Four states or entities must drop out or stay apart here: 2 is neither away nor in the
    // scene, 11 and 12 are not savable, and 3 belongs to the parked list. What remains is the away
    // state 1 first, then the box 10 and the stove 13 in the order they were spawned.
    DravonGameStateEntityContainer container;
    DravonGameStateEntityState away = RestoreTestState(1, kAway);
    DravonGameStateEntityState stale = RestoreTestState(2, 0);
    container.AddState(away);
    container.AddState(stale);
    DravonGameStateEntityState parked = RestoreTestState(3, 0);
    Append(container.m_disabledEntities, std::move(parked));
    // A default record is enough, because only the size of this list is checked after the capture.
    container.m_disabledPlainEntities.Grow(1, true);

    Mark(Spawn(kBox), 10);
    Mark(Spawn(kPlacement), 11);
    Mark(Spawn(kCrate), 12);
    Entity* stove = Spawn(kStove);
    Mark(stove, 13);
    stove->SetLocalPosition(Vector(4.0f, 0.0f, 2.0f, 1.0f));

    container.CaptureScene();

    EXPECT_EQ(StateIds(container.m_entities), (std::vector<u8>{1, 10, 13}));
    EXPECT_EQ(container.m_entities[0].m_flags, kAway);
    EXPECT_EQ(SimpleGUID::Compare(container.m_entities[2].m_templateGUID, TemplateOf(stove)), 0);
    EXPECT_FALSE(container.m_entities[2].m_stateData.IsEmpty());
    EXPECT_EQ(StateIds(container.m_disabledEntities), (std::vector<u8>{3}));
    EXPECT_EQ(container.m_disabledPlainEntities.Size(), 1);
    EXPECT_FALSE(container.IsEmpty());
}

TEST_F(HomeScene, RestoringTwiceReusesTheMatchingEntitiesAndPutsTheirSavedStateBack)
{
    Entity* box = Spawn(kBox);
    Mark(box, 10);
    box->SetLocalPosition(Vector(3.0f, 0.0f, 1.0f, 1.0f));
    Entity* stove = Spawn(kStove);
    Mark(stove, 11);
    DravonGameStateEntityContainer container;
    container.CaptureScene();

    // Moved after the capture, so x can only read 3 again if the restore writes the saved position
    // back over -7.
    box->SetLocalPosition(Vector(-7.0f, 0.0f, 5.0f, 1.0f));
    const SafePointer<Entity> weakBox(box);
    const SafePointer<Entity> weakStove(stove);
    const u32 liveBefore = Manager.GetLiveEntityCount();
    // The second round shows that a restore does not use up the states. A restore that created a
    // duplicate would raise the live count, and one that deleted and re-created an entity would
    // leave the weak pointers empty.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        container.RestoreToScene();
        EXPECT_EQ(weakBox.Get(), box);
        EXPECT_EQ(weakStove.Get(), stove);
        EXPECT_EQ(Manager.GetLiveEntityCount(), liveBefore);
        EXPECT_EQ(box->GetGlobalPosition().x, 3.0f);
    }
    // The states stay in the container.
    EXPECT_EQ(StateIds(container.m_entities), (std::vector<u8>{10, 11}));
}

TEST_F(HomeScene, RestoringReplacesADifferentTemplateRecreatesTheMissingAndDeletesTheUnsaved)
{
    // The saved shelter: a box (10), a stove (11), a box (12).
    Mark(Spawn(kBox), 10);
    Mark(Spawn(kStove), 11);
    Entity* missing = Spawn(kBox);
    Mark(missing, 12);
    missing->SetLocalPosition(Vector(6.0f, 0.0f, 0.0f, 1.0f));
    DravonGameStateEntityContainer container;
    container.CaptureScene();
    // Read before the scene changes, while index 0 is still the box 10 and index 1 the stove 11.
    const SimpleGUID boxTemplate = container.m_entities[0].m_templateGUID;
    const SimpleGUID stoveTemplate = container.m_entities[1].m_templateGUID;

    // The freshly loaded scene differs: a stove where box 10 was, no 12,
    // a savable box nobody saved (20) and an unsaved placement point (21).
    Find(10)->DeleteMe();
    // The box gives up GUID 10 first, then the stove takes it, so the restore meets a matching
    // GUID with the wrong template.
    Mark(Spawn(kStove), 10);
    Find(12)->DeleteMe();
    const SafePointer<Entity> unsaved(Spawn(kBox));
    Mark(unsaved.Get(), 20);
    const SafePointer<Entity> notSavable(Spawn(kPlacement));
    Mark(notSavable.Get(), 21);
    const SafePointer<Entity> stove(Find(11));

    container.RestoreToScene();

    ASSERT_NE(Find(10), nullptr);
    EXPECT_EQ(SimpleGUID::Compare(TemplateOf(Find(10)), boxTemplate), 0) << "replaced by the saved template";
    EXPECT_EQ(Find(11), stove.Get()) << "the same template is kept";
    EXPECT_EQ(SimpleGUID::Compare(TemplateOf(Find(11)), stoveTemplate), 0);
    ASSERT_NE(Find(12), nullptr) << "re-created from its state";
    EXPECT_EQ(Find(12)->GetGlobalPosition().x, 6.0f);
    EXPECT_EQ(unsaved.Get(), nullptr) << "a savable entity without a state goes";
    EXPECT_NE(notSavable.Get(), nullptr) << "entities nobody saves stay";
}

TEST_F(HomeScene, RestoringSkipsAwayStatesAndUnknownTemplatesAndBringsParkedStatesBack)
{
    Entity* box = Spawn(kBox);
    Mark(box, 10);
    DravonGameStateEntityContainer container;
    container.CaptureScene();
    // States of the same box under other GUIDs.
    auto stateOfBox = [box](u8 id, u32 flags)
    {
        DravonGameStateEntityState state;
        // Captured from a real box, so the template and data are usable and only the values
        // overwritten below can keep a state out of the scene. The GUID has to be set after
        // Capture, or each copy would carry the box's own GUID 10.
        state.Capture(DravonGameEntity::From(box));
        state.m_guid = Marked(id);
        state.m_flags = flags;
        return state;
    };
    // Away (a dweller out scavenging): never put into the scene.
    DravonGameStateEntityState away = stateOfBox(30, kAway);
    container.AddState(away);
    // A template that no longer exists.
    DravonGameStateEntityState unknown = stateOfBox(31, 0);
    // An XOR with a value other than zero changes the byte whatever it held, so this GUID is
    // certain to differ from the box's template.
    unknown.m_templateGUID.m_bytes[3] ^= 0x5A;
    container.AddState(unknown);
    // A parked state of a layer that this scene does not switch off.
    Append(container.m_disabledEntities, stateOfBox(32, 0));
    container.m_disabledPlainEntities.Grow(1, true);

    container.RestoreToScene();

    EXPECT_EQ(Find(30), nullptr);
    EXPECT_EQ(Find(31), nullptr);
    EXPECT_TRUE(m_log.Contains("Unable to find template by guid")) << m_log.All();
    EXPECT_NE(Find(32), nullptr);
    // States that could not be put into the scene are still kept: 30 and 31 hold their places, and
    // the parked 32 is appended behind them.
    EXPECT_EQ(StateIds(container.m_entities), (std::vector<u8>{10, 30, 31, 32}));
    EXPECT_TRUE(container.m_disabledEntities.IsEmpty());
    EXPECT_TRUE(container.m_disabledPlainEntities.IsEmpty());
}

TEST_F(HomeScene, AnEmptyContainerRestoresNothing)
{
    // The box is savable and has no state, which in a filled container means deletion. An empty
    // container is the exception, so the box must survive.
    const SafePointer<Entity> box(Spawn(kBox));
    DravonGameStateEntityContainer container;
    container.RestoreToScene();
    EXPECT_NE(box.Get(), nullptr);
    EXPECT_TRUE(container.IsEmpty());
}
} // namespace homescenetest
