// The game's walking rules for one path search, asked link by link as the
// path search asks them: a small shelter of four storeys (floor areas), rooms
// on three of them, walkers of every kind, items the rules gather from a real
// entity manager's grid and the running scene's item list, doors, crates and
// rubble on nodes, and a raider to keep away from. Links and nodes are the
// walking graph's own records; their evaluator sets and special records live
// in the running scene's world object, and the script gate is a Lua class
// run by the real script host.
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/RecordingMovementComponent.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace edgetest
{
// The cost factors the shelter's main parameters are given: each a distinct
// number, so that a product tells which factors went into it.
constexpr float kSimple = 1.5f;
constexpr float kStairs = 2.0f;
constexpr float kLadder = 3.0f;
constexpr float kLadderLong = 5.0f;
constexpr float kEdgeLeft = 7.0f;
constexpr float kEdgeRight = 11.0f;
constexpr float kHole = 13.0f;
constexpr float kDoorIn = 17.0f;
constexpr float kDoorOut = 19.0f;
constexpr float kOpenDoor = 0.5f;
constexpr float kClosedDoor = 4.0f;
constexpr float kLockedDoor = 8.0f;
constexpr float kBlockedDoor = 16.0f;
constexpr float kCrate = 32.0f;
constexpr float kRubble = 64.0f;
constexpr float kTagA = 0.25f;
constexpr float kTagB = 6.0f;

struct EdgeParamValue
{
    float DravonMainParams::*member;
    float value;
};
const EdgeParamValue kEdgeParams[] = {
    {&DravonMainParams::m_simpleMoveCostMult, kSimple},
    {&DravonMainParams::m_stairsMoveCostMult, kStairs},
    {&DravonMainParams::m_ladderMoveCostMult, kLadder},
    {&DravonMainParams::m_longLadderMoveCostMult, kLadderLong},
    {&DravonMainParams::m_edgeLeftMoveCostMult, kEdgeLeft},
    {&DravonMainParams::m_edgeRightMoveCostMult, kEdgeRight},
    {&DravonMainParams::m_holeMoveCostMult, kHole},
    {&DravonMainParams::m_doorInMoveCostMult, kDoorIn},
    {&DravonMainParams::m_doorOutMoveCostMult, kDoorOut},
    {&DravonMainParams::m_walkOpenDoorCostMultiplier, kOpenDoor},
    {&DravonMainParams::m_walkClosedDoorCostMultiplier, kClosedDoor},
    {&DravonMainParams::m_walkLockedDoorCostMultiplier, kLockedDoor},
    {&DravonMainParams::m_walkBlockedDoorCostMultiplier, kBlockedDoor},
    {&DravonMainParams::m_walkCrateCostMultiplier, kCrate},
    {&DravonMainParams::m_walkBlockingRubbleCostMultiplier, kRubble},
};

// What the evaluator of a row is told besides its walker.
enum class Rules
{
    Plain,
    RevealedOnly,
    Scripts,
    ScriptsIgnored,
    Forbidden,
    CostTags,
    // Keep away from the raider standing in the open, in a cover that
    // shields both ways, in a one-sided cover; from a drifter without a body.
    Avoid,
    AvoidBothSidedCover,
    AvoidOneSidedCover,
    AvoidBodiless,
};

// A script gate that lets the visitor not through its links, and counts
// the directions it is asked about.
constexpr const char* kEdgeGateScript = R"(
gateAsked = { forwards = 0, backwards = 0 }
function EdgeGate:Evaluate(walker, forwards)
  if forwards then gateAsked.forwards = gateAsked.forwards + 1
  else gateAsked.backwards = gateAsked.backwards + 1 end
  return walker ~= theVisitor
end
)";

// A link's two ends: (from x, from z) and (to x, to z).
struct EdgeNodes
{
    float fromX, fromZ, toX, toZ;
};

struct EdgeCase
{
    const char* what;
    Rules rules;
    // A walker by name; null for a search without one.
    const char* walker;
    u32 kind;
    EdgeNodes nodes;
    // What stands on the to node: a special-node record by name, or null.
    const char* onNode;
    // The link's evaluator set by name; null when it has none.
    const char* set;
    bool passes;
    float cost;
};

// Four storeys 4 m high; on the ground a stretch nobody has seen and one
// that is only lit.
const FloorArea kEdgeFloors[] = {
    {BoundingBox4{Vector(-30.0f, -5.0f, 0.0f, 1.0f), Vector(30.0f, 5.0f, 4.0f, 1.0f)}, 0, true, false},
    {BoundingBox4{Vector(30.0f, -5.0f, 0.0f, 1.0f), Vector(40.0f, 5.0f, 4.0f, 1.0f)}, 0, false, false},
    {BoundingBox4{Vector(40.0f, -5.0f, 0.0f, 1.0f), Vector(50.0f, 5.0f, 4.0f, 1.0f)}, 0, false, true},
    {BoundingBox4{Vector(-30.0f, -5.0f, 4.0f, 1.0f), Vector(50.0f, 5.0f, 8.0f, 1.0f)}, 1, true, false},
    {BoundingBox4{Vector(-30.0f, -5.0f, 8.0f, 1.0f), Vector(50.0f, 5.0f, 12.0f, 1.0f)}, 2, true, false},
    {BoundingBox4{Vector(-30.0f, -5.0f, 12.0f, 1.0f), Vector(50.0f, 5.0f, 16.0f, 1.0f)}, 3, true, false},
};

class EdgeEvaluation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("EdgeGate", VCDravonWalkingLinkEvaluator::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kEdgeGateScript));
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f), Vector(100.0f, 20.0f, 100.0f, 1.0f), 10.0f));
        for (const EdgeParamValue& param : kEdgeParams)
        {
            m_savedParams.push_back(GetDravonMainParams().*param.member);
            GetDravonMainParams().*param.member = param.value;
        }
        Scene = &DravonScene::StartNew();
        World = Scene->GetDravonObject();
        ASSERT_NE(World, nullptr) << "the running scene owns its world object";
        for (const FloorArea& area : kEdgeFloors)
            Scene->AddFloorArea(area);

        m_climbable = std::make_unique<DravonItemEntityTemplate>();
        m_climbable->m_climbable = true;
        m_plain = std::make_unique<DravonItemEntityTemplate>();

        for (const char* name : {"Dweller", "Visitor", "Defective", "Heritage", "Kid"})
        {
            auto* walker = new DravonItemEntity();
            walker->SetName(name);
            walker->SetParent(Manager.GetRootEntity());
            Walkers[name] = walker;
        }
        for (const char* name : {"Dweller", "Defective", "Heritage", "Kid"})
            Walkers[name]->SetGroup(Walkers[name]->GetGroup() | DRAVON_GROUP_DWELLER);
        Walkers["Defective"]->AddTag(NameString("Defective"));
        Walkers["Heritage"]->AddTag(NameString("HeritageCarrier"));
        Walkers["Kid"]->AddTag(NameString("Kid"));
        ASSERT_TRUE(SetScriptGlobal(Walkers["Visitor"], Walkers["Visitor"]->GetLuaClassName(), "theVisitor"));

        // Something to climb by, and a box that is no help.
        AddItem(*m_climbable, "Ladder", Vector(10.0f, 0.0f, 0.0f, 1.0f), nullptr);
        AddItem(*m_plain, "Box", Vector(20.0f, 0.0f, 0.0f, 1.0f), nullptr);
        // Forbidden near it; far back in depth, which the rules ignore.
        AddItem(*m_plain, "Fire", Vector(-10.0f, 3.0f, 0.0f, 1.0f), "Burning");
        // The cost tags: one on the first floor, one beside a stair top
        // there.
        AddItem(*m_plain, "Radio", Vector(-15.0f, 0.0f, 6.0f, 1.0f), "Noisy");
        AddItem(*m_plain, "Bucket", Vector(5.0f, 0.0f, 6.0f, 1.0f), "Smelly");

        AddRoom("Ground", 3.0f, 2.0f);
        AddRoom("FirstFloor", 3.0f, 6.0f);
        AddRoom("SecondFloor", 0.0f, 10.0f);
        AddRoom("Far", 20.0f, 2.0f);
        VCDravonWalkingLinkEvaluator* gate = World->CreateLinkEvaluator(NameString("EdgeGate"));
        ASSERT_NE(gate, nullptr);
        AddSet("Gated", nullptr)->Evaluators.Add(SafePointer<VCDravonWalkingLinkEvaluator>(gate));
        AddSet("Roomless", nullptr);
        // Indices a link or node may hold that name no entry of the world.
        Sets["PastTheTable"] = 999;
        Specials["PastTheTable"] = 999;

        AddDoor("LockedDoor", {"Locked"});
        AddDoor("BlockedDoor", {"Blocked"});
        AddDoor("ClosedDoor", {"Closed"});
        AddDoor("OpenDoor", {});
        AddDoor("LockedClosedDoor", {"Closed", "Locked"});
        AddSpecial("Crate")->SpecialType = DRAVON_SPECIALNODETYPE_CRATE;
        AddSpecial("Rubble")->SpecialType = DRAVON_SPECIALNODETYPE_RUBBLE;

        // The raider's body stands at the origin, far from the raider's own
        // place; the drifter has no body and stands at (16, 0).
        Raider = AddCharacter("Raider", Vector(-40.0f, 0.0f, 0.0f, 1.0f), &RaiderMovement);
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(Raider);
        Matrix bodyPlace = Matrix::ONE;
        bodyPlace[3] = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        body->SetGlobalLocationMatrix(bodyPlace);
        Drifter = AddCharacter("Drifter", Vector(16.0f, 0.0f, 0.0f, 1.0f), nullptr);
        m_bothSidedWall.AddAction("HideAction", Vector())->AddTag(NameString("CoverBoth"));
        m_oneSidedWall.AddAction("HideAction", Vector())->AddTag(NameString("Cover"));
    }

    void TearDown() override
    {
        // The world releases the gate while the host that knows it is open.
        DravonScene::StartNew();
        Manager.Close();
        m_climbable.reset();
        m_plain.reset();
        for (size_t i = 0; i < m_savedParams.size(); ++i)
            GetDravonMainParams().*kEdgeParams[i].member = m_savedParams[i];
        g_luaWrapper.Close();
        ScriptCallInterface::Install(m_previousCalls);
        VCDravonWalkingLinkEvaluator::ForgetScriptFailures();
    }

    // A new evaluator set of the running world, by name, built by `room`.
    DravonLinkEvaluatorSet* AddSet(const char* name, DravonRoomEntity* room)
    {
        const i32 index = World->EvaluatorSets.Grow(1, true);
        Sets[name] = static_cast<i16>(index);
        DravonLinkEvaluatorSet& set = World->EvaluatorSets[index];
        set.Room = room;
        return &set;
    }

    // A new special record of the running world, by name. (Taken afresh
    // from the world for every use: the table moves as it grows.)
    DravonSpecialNodeRecord* AddSpecial(const char* name)
    {
        const i32 index = World->SpecialRecords.Grow(1, true);
        Specials[name] = static_cast<i16>(index);
        return &World->SpecialRecords[index];
    }

    // How often the gate was asked, forwards and backwards.
    static std::string GateAsked()
    {
        if (!g_luaWrapper.ExecuteString("return gateAsked.forwards .. ' ' .. gateAsked.backwards", 1))
            return "(not asked)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }

    // A scene item of the template at `position`, 0.2 m across, carrying
    // `tag` when one is given.
    void AddItem(DravonItemEntityTemplate& itemTemplate, const char* name, const Vector& position,
                 const char* tag)
    {
        auto* item = new DravonItemEntity();
        item->InitFromTemplate(&itemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        if (tag != nullptr)
            item->AddTag(NameString(tag));
        item->SetParent(Manager.GetRootEntity());
        Scene->AddEntity(item);
        item->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.1f, -0.1f, -0.1f, 1.0f), Vector(0.1f, 0.1f, 0.1f, 1.0f)});
        item->SetGlobalPosition(position);
        item->RefreshWorldBounds();
    }

    // A room 4 m wide and high centred at (x, 0, z), and the evaluator set
    // of a link it built.
    void AddRoom(const char* name, float x, float z)
    {
        auto* room = new DravonRoomEntity();
        room->SetName(name);
        room->SetLocalBoundingBox(
            BoundingBox4{Vector(-2.0f, -1.0f, -2.0f, 1.0f), Vector(2.0f, 1.0f, 2.0f, 1.0f)});
        room->SetParent(Manager.GetRootEntity());
        room->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        AddSet(name, room);
    }

    void AddDoor(const char* name, std::initializer_list<const char*> tags)
    {
        auto* door = new DravonGameEntity();
        door->SetName(name);
        for (const char* tag : tags)
            door->AddTag(NameString(tag));
        door->SetParent(Manager.GetRootEntity());
        AddSpecial(name)->Door = door;
    }

    // A character that answers the cover query through its movement
    // component.
    DravonItemEntity* AddCharacter(const char* name, const Vector& position,
                                   RecordingMovementComponent** movement)
    {
        auto* character = new DravonItemEntity();
        character->SetName(name);
        character->SetParent(Manager.GetRootEntity());
        character->SetGlobalPosition(position);
        auto* component = new RecordingMovementComponent();
        character->AddComponent(component);
        if (movement != nullptr)
            *movement = component;
        return character;
    }

    void Apply(Rules rules, DravonNewMovementComponentEdgeEvaluator& evaluator)
    {
        DravonCoverInfo cover;
        if (rules == Rules::AvoidBothSidedCover)
            cover = DravonCoverInfo{true, &m_bothSidedWall};
        if (rules == Rules::AvoidOneSidedCover)
            cover = DravonCoverInfo{true, &m_oneSidedWall};
        RaiderMovement->Answers.Cover = cover;
        switch (rules)
        {
        case Rules::Plain:
            break;
        case Rules::RevealedOnly:
            evaluator.RevealedAreasOnly = true;
            break;
        case Rules::Scripts:
            evaluator.UseScriptEvaluators = true;
            break;
        case Rules::ScriptsIgnored:
            evaluator.UseScriptEvaluators = true;
            evaluator.IgnoreScriptEvaluators = true;
            break;
        case Rules::Forbidden:
            evaluator.ForbiddenTags.Add(NameString("Wet"));
            evaluator.ForbiddenTags.Add(NameString("Burning"));
            break;
        case Rules::CostTags:
            evaluator.CostTagA.Set("Noisy");
            evaluator.CostTagAMultiplier = kTagA;
            evaluator.CostTagB.Set("Smelly");
            evaluator.CostTagBMultiplier = kTagB;
            break;
        case Rules::Avoid:
        case Rules::AvoidBothSidedCover:
        case Rules::AvoidOneSidedCover:
            evaluator.AvoidedEntity = Raider;
            evaluator.AvoidDistance = 12.0f;
            break;
        case Rules::AvoidBodiless:
            evaluator.AvoidedEntity = Drifter;
            evaluator.AvoidDistance = 12.0f;
            break;
        }
    }

    EntityManager& Manager = GetEntityManager();
    DravonScene* Scene = nullptr;
    Dravon* World = nullptr;
    std::map<std::string, DravonItemEntity*> Walkers;
    // Indices into the world's evaluator sets and special records.
    std::map<std::string, i16> Sets;
    std::map<std::string, i16> Specials;
    DravonItemEntity* Raider = nullptr;
    RecordingMovementComponent* RaiderMovement = nullptr;
    DravonItemEntity* Drifter = nullptr;

private:
    ScriptCallInterface* m_previousCalls = nullptr;
    std::vector<float> m_savedParams;
    std::unique_ptr<DravonItemEntityTemplate> m_climbable;
    std::unique_ptr<DravonItemEntityTemplate> m_plain;
    DravonItemEntity m_bothSidedWall;
    DravonItemEntity m_oneSidedWall;
};

// Ends of the links of the table.
// Level, on the ground and away from every item.
constexpr EdgeNodes kLevel{-20.0f, 1.0f, -19.0f, 1.0f};
// Up an edge half a metre from the ladder at x 10, a metre from it, beside
// the box at x 20; down and up far from both.
constexpr EdgeNodes kUpByLadder{10.5f, 0.0f, 10.5f, 4.0f};
constexpr EdgeNodes kUpAMetreOff{11.0f, 0.0f, 11.0f, 4.0f};
constexpr EdgeNodes kUpByBox{20.0f, 0.0f, 20.0f, 4.0f};
constexpr EdgeNodes kDownFar{14.0f, 4.0f, 14.0f, 0.0f};
constexpr EdgeNodes kUpFar{14.0f, 0.0f, 14.0f, 4.0f};
// Into the unseen stretch, the lit one, the seen ground, beyond every area,
// and just below the seen first floor over the unseen stretch.
constexpr EdgeNodes kIntoUnseen{34.0f, 0.0f, 35.0f, 0.0f};
constexpr EdgeNodes kIntoLit{44.0f, 0.0f, 45.0f, 0.0f};
constexpr EdgeNodes kIntoSeen{4.0f, 0.0f, 5.0f, 0.0f};
constexpr EdgeNodes kBeyondAreas{59.0f, 0.0f, 60.0f, 0.0f};
constexpr EdgeNodes kBelowFirstFloor{34.0f, 3.7f, 35.0f, 3.7f};
// Half a metre and two metres from the fire at x -10.
constexpr EdgeNodes kToFire{-9.0f, 0.0f, -9.5f, 0.0f};
constexpr EdgeNodes kPastFire{-9.0f, 0.0f, -8.0f, 0.0f};
// Up the stairs to the bucket on the radio's floor; along that floor; along
// the ground below it.
constexpr EdgeNodes kToBucket{4.3f, 2.0f, 5.3f, 6.0f};
constexpr EdgeNodes kRadioFloor{-6.0f, 4.5f, -5.0f, 4.5f};
constexpr EdgeNodes kBelowRadio{-6.0f, 1.0f, -5.0f, 1.0f};

TEST_F(EdgeEvaluation, EachLinkPassesOrNotAndCostsAsTheWalkerAndItsRulesSay)
{
    using R = Rules;
    const EdgeCase cases[] = {
        // Doors, crates and rubble slow those who are no dwellers.
        {"dweller, locked door", R::Plain, "Dweller", 7, kLevel, "LockedDoor", nullptr, true, kDoorIn},
        {"visitor, locked door", R::Plain, "Visitor", 7, kLevel, "LockedDoor", nullptr, true,
         kDoorIn * kLockedDoor},
        {"visitor, blocked door", R::Plain, "Visitor", 7, kLevel, "BlockedDoor", nullptr, true,
         kDoorIn * kBlockedDoor},
        {"visitor, closed door", R::Plain, "Visitor", 7, kLevel, "ClosedDoor", nullptr, true,
         kDoorIn * kClosedDoor},
        {"visitor, open door", R::Plain, "Visitor", 7, kLevel, "OpenDoor", nullptr, true,
         kDoorIn * kOpenDoor},
        {"locked outranks closed", R::Plain, "Visitor", 7, kLevel, "LockedClosedDoor", nullptr, true,
         kDoorIn * kLockedDoor},
        {"nobody, closed door", R::Plain, nullptr, 7, kLevel, "ClosedDoor", nullptr, true,
         kDoorIn * kClosedDoor},
        {"door link to a bare node", R::Plain, "Visitor", 7, kLevel, nullptr, nullptr, true, kDoorIn},
        {"record past the table", R::Plain, "Visitor", 0, kLevel, "PastTheTable", nullptr, true, kSimple},
        {"door out, no door factor", R::Plain, "Visitor", 8, kLevel, "ClosedDoor", nullptr, true, kDoorOut},
        {"dweller, crate", R::Plain, "Dweller", 0, kLevel, "Crate", nullptr, true, kSimple},
        {"visitor, crate", R::Plain, "Visitor", 0, kLevel, "Crate", nullptr, true, kSimple * kCrate},
        {"dweller, rubble", R::Plain, "Dweller", 0, kLevel, "Rubble", nullptr, true, kSimple},
        {"visitor, hole onto rubble", R::Plain, "Visitor", 6, kLevel, "Rubble", nullptr, true,
         kHole * kRubble},
        {"non-stop costs as it is", R::Plain, "Visitor", 9, kLevel, nullptr, nullptr, true, 1.0f},

        // "Defective" keeps to simple, door and non-stop links;
        // "HeritageCarrier" may also take stairs.
        {"defective, simple", R::Plain, "Defective", 0, kLevel, nullptr, nullptr, true, kSimple},
        {"defective, stairs", R::Plain, "Defective", 1, kLevel, nullptr, nullptr, false, kStairs},
        {"defective, ladder", R::Plain, "Defective", 2, kLevel, nullptr, nullptr, false, kLadder},
        {"defective, long ladder", R::Plain, "Defective", 3, kLevel, nullptr, nullptr, false, kLadderLong},
        {"defective, edge left", R::Plain, "Defective", 4, kLevel, nullptr, nullptr, false, kEdgeLeft},
        {"defective, edge right", R::Plain, "Defective", 5, kLevel, nullptr, nullptr, false, kEdgeRight},
        {"defective, hole", R::Plain, "Defective", 6, kLevel, nullptr, nullptr, false, kHole},
        {"defective, door in", R::Plain, "Defective", 7, kLevel, nullptr, nullptr, true, kDoorIn},
        {"defective, door out", R::Plain, "Defective", 8, kLevel, nullptr, nullptr, true, kDoorOut},
        {"defective, non-stop", R::Plain, "Defective", 9, kLevel, nullptr, nullptr, true, 1.0f},
        {"heritage, simple", R::Plain, "Heritage", 0, kLevel, nullptr, nullptr, true, kSimple},
        {"heritage, stairs", R::Plain, "Heritage", 1, kLevel, nullptr, nullptr, true, kStairs},
        {"heritage, ladder", R::Plain, "Heritage", 2, kLevel, nullptr, nullptr, false, kLadder},
        {"heritage, long ladder", R::Plain, "Heritage", 3, kLevel, nullptr, nullptr, false, kLadderLong},
        {"heritage, edge left", R::Plain, "Heritage", 4, kLevel, nullptr, nullptr, false, kEdgeLeft},
        {"heritage, edge right", R::Plain, "Heritage", 5, kLevel, nullptr, nullptr, false, kEdgeRight},
        {"heritage, hole", R::Plain, "Heritage", 6, kLevel, nullptr, nullptr, false, kHole},
        {"heritage, door in", R::Plain, "Heritage", 7, kLevel, nullptr, nullptr, true, kDoorIn},
        {"heritage, door out", R::Plain, "Heritage", 8, kLevel, nullptr, nullptr, true, kDoorOut},
        {"heritage, non-stop", R::Plain, "Heritage", 9, kLevel, nullptr, nullptr, true, 1.0f},
        {"untagged, ladder", R::Plain, "Dweller", 2, kLevel, nullptr, nullptr, true, kLadder},

        // Up an edge only beside something climbable, and never as a kid;
        // down needs nothing.
        {"adult up by the ladder", R::Plain, "Dweller", 4, kUpByLadder, nullptr, nullptr, true, kEdgeLeft},
        {"visitor up by the ladder", R::Plain, "Visitor", 5, kUpByLadder, nullptr, nullptr, true, kEdgeRight},
        {"nobody up by the ladder", R::Plain, nullptr, 4, kUpByLadder, nullptr, nullptr, true, kEdgeLeft},
        {"kid up by the ladder", R::Plain, "Kid", 4, kUpByLadder, nullptr, nullptr, false, kEdgeLeft},
        {"adult up a metre off", R::Plain, "Dweller", 4, kUpAMetreOff, nullptr, nullptr, false, kEdgeLeft},
        {"adult up by a box", R::Plain, "Dweller", 5, kUpByBox, nullptr, nullptr, false, kEdgeRight},
        {"adult down", R::Plain, "Dweller", 5, kDownFar, nullptr, nullptr, true, kEdgeRight},
        {"kid down", R::Plain, "Kid", 4, kDownFar, nullptr, nullptr, true, kEdgeLeft},
        {"kid up a ladder link", R::Plain, "Kid", 2, kUpFar, nullptr, nullptr, true, kLadder},

        // Keeping away from the raider (its body at the origin, the entity
        // itself at x -40): climbing, stairs and hole links of rooms near it
        // on its storey and the next are refused.
        {"stairs, raider's room", R::Avoid, "Visitor", 1, kLevel, nullptr, "Ground", false, kStairs},
        {"hole, raider's room", R::Avoid, "Visitor", 6, kLevel, nullptr, "Ground", false, kHole},
        {"simple, raider's room", R::Avoid, "Visitor", 0, kLevel, nullptr, "Ground", true, kSimple},
        {"door, raider's room", R::Avoid, "Visitor", 7, kLevel, nullptr, "Ground", true, kDoorIn},
        {"ladder a storey up", R::Avoid, "Visitor", 2, kLevel, nullptr, "FirstFloor", false, kLadder},
        {"ladder two storeys up", R::Avoid, "Visitor", 2, kLevel, nullptr, "SecondFloor", true, kLadder},
        {"ladder far along", R::Avoid, "Visitor", 2, kLevel, nullptr, "Far", true, kLadder},
        {"link without a set", R::Avoid, "Visitor", 2, kLevel, nullptr, nullptr, true, kLadder},
        {"set past the table", R::Avoid, "Visitor", 1, kLevel, nullptr, "PastTheTable", true, kStairs},
        {"set without a room", R::Avoid, "Visitor", 2, kLevel, nullptr, "Roomless", true, kLadder},
        {"raider covered both ways", R::AvoidBothSidedCover, "Visitor", 1, kLevel, nullptr, "Ground", true,
         kStairs},
        {"raider covered one way", R::AvoidOneSidedCover, "Visitor", 1, kLevel, nullptr, "Ground", false,
         kStairs},
        {"bodiless, near far room", R::AvoidBodiless, "Visitor", 2, kLevel, nullptr, "Far", false, kLadder},
        {"bodiless, off ground room", R::AvoidBodiless, "Visitor", 2, kLevel, nullptr, "Ground", true,
         kLadder},

        // Only seen or lit areas, or none, when asked; the area is the one
        // half a metre above the node.
        {"unseen", R::RevealedOnly, "Dweller", 0, kIntoUnseen, nullptr, nullptr, false, kSimple},
        {"unseen, not asked", R::Plain, "Dweller", 0, kIntoUnseen, nullptr, nullptr, true, kSimple},
        {"lit", R::RevealedOnly, "Dweller", 0, kIntoLit, nullptr, nullptr, true, kSimple},
        {"seen", R::RevealedOnly, "Dweller", 0, kIntoSeen, nullptr, nullptr, true, kSimple},
        {"beyond every area", R::RevealedOnly, "Dweller", 0, kBeyondAreas, nullptr, nullptr, true, kSimple},
        {"below the first floor", R::RevealedOnly, "Dweller", 0, kBelowFirstFloor, nullptr, nullptr, true,
         kSimple},

        // The link's script gate; a link without a set, or one past the
        // world's table, has none.
        {"visitor at the gate", R::Scripts, "Visitor", 0, kLevel, nullptr, "Gated", false, kSimple},
        {"dweller at the gate", R::Scripts, "Dweller", 0, kLevel, nullptr, "Gated", true, kSimple},
        {"nobody at the gate", R::Scripts, nullptr, 0, kLevel, nullptr, "Gated", true, kSimple},
        {"visitor ignoring it", R::ScriptsIgnored, "Visitor", 0, kLevel, nullptr, "Gated", true, kSimple},
        {"visitor, not asked", R::Plain, "Visitor", 0, kLevel, nullptr, "Gated", true, kSimple},
        {"visitor, no set", R::Scripts, "Visitor", 0, kLevel, nullptr, nullptr, true, kSimple},
        {"visitor, set past the table", R::Scripts, "Visitor", 0, kLevel, nullptr, "PastTheTable", true,
         kSimple},

        // Forbidden items near the to node, whatever their depth.
        {"to the fire", R::Forbidden, "Dweller", 0, kToFire, nullptr, nullptr, false, kSimple},
        {"past the fire", R::Forbidden, "Dweller", 0, kPastFire, nullptr, nullptr, true, kSimple},
        {"to the fire, allowed", R::Plain, "Dweller", 0, kToFire, nullptr, nullptr, true, kSimple},

        // The cost tags, the link kind and the obstacle multiply.
        {"stairs to the bucket", R::CostTags, "Visitor", 1, kToBucket, "Rubble", nullptr, true,
         kTagA * kTagB * kStairs * kRubble},
        {"on the radio's floor", R::CostTags, "Dweller", 0, kRadioFloor, nullptr, nullptr, true,
         kTagA * kSimple},
        {"on the ground below", R::CostTags, "Dweller", 0, kBelowRadio, nullptr, nullptr, true, kSimple},
    };

    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonNewMovementComponentEdgeEvaluator evaluator;
        if (c.walker != nullptr)
            evaluator.Walker = Walkers.at(c.walker);
        Apply(c.rules, evaluator);
        DravonWalkingLink link;
        link.Type = c.kind;
        link.EvaluatorSet = c.set != nullptr ? Sets.at(c.set) : -1;
        DravonWalkingNode from;
        from.Position[0] = c.nodes.fromX;
        from.Position[2] = c.nodes.fromZ;
        DravonWalkingNode to;
        to.Position[0] = c.nodes.toX;
        to.Position[2] = c.nodes.toZ;
        to.SpecialIndex = c.onNode != nullptr ? Specials.at(c.onNode) : -1;
        EXPECT_EQ(evaluator.CanPass(link, from, to), c.passes);
        EXPECT_FLOAT_EQ(evaluator.GetCostMultiplier(link, from, to), c.cost);
    }
    EXPECT_EQ(GateAsked(), "2 0") << "asked for the visitor and the dweller, forwards";
}
} // namespace edgetest
