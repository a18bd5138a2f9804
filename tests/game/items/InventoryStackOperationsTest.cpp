/*
 * Checks what a stack of inventory pieces does when its pieces wear, break, are put in use or are
 * added. The damage and equip suites read their cases from tables and build stacks without a
 * definition, so each outcome depends on the pieces alone. The tests on the fixture take
 * definitions from the game's item configuration, which is refilled before each of them, so a
 * definition pointer is good for one test only. Results are read back from the piece list as well
 * as from the return values, because a wrong removal can still give the right answer.
 */
#include "InventoryItemsFixture.h"
#include "game/items/DravonInventoryElement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using inventorytest::InventoryItems;
using inventorytest::PieceHPs;
using inventorytest::StackOfPieces;

namespace
{
struct DamageCase
{
    const char* what;
    std::vector<float> before;
    // May lie outside the pieces on either side; the call must then answer false and change
    // nothing.
    i32 index;
    float amount;
    // What DamageEntry answers: true only when the piece was removed, not when it merely wore.
    bool broke;
    std::vector<float> after;
};

// Failures name the case.
void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.what;
}

class StackDamage : public ::testing::TestWithParam<DamageCase>
{
};

// A piece goes once its HP reaches zero or less. In the middle-piece case 0.25 - 0.5 is -0.25, so
// index 1 is removed and 0.75 moves from index 2 to 1. A piece at -1 is also below zero but must
// stay, so it has to be told apart before the subtraction.
const DamageCase kDamageCases[] = {
    {"a piece that never wears", {-1.0f}, 0, 5.0f, false, {-1.0f}},
    {"wear that leaves some HP", {1.0f}, 0, 0.25f, false, {0.75f}},
    {"wear down to exactly zero", {0.5f}, 0, 0.5f, true, {}},
    {"wear past zero", {0.5f}, 0, 2.0f, true, {}},
    {"a piece already at zero", {0.0f}, 0, 0.0f, true, {}},
    {"a broken middle piece lets the later ones move down",
     {1.0f, 0.25f, 0.75f},
     1,
     0.5f,
     true,
     {1.0f, 0.75f}},
    {"only the piece at the index wears", {1.0f, 1.0f}, 1, 0.5f, false, {1.0f, 0.5f}},
    {"an index below the pieces", {0.5f}, -1, 1.0f, false, {0.5f}},
    {"an index past the pieces", {0.5f, 0.5f}, 2, 1.0f, false, {0.5f, 0.5f}},
    {"a stack without pieces", {}, 0, 1.0f, false, {}},
};
} // namespace

TEST_P(StackDamage, WearsAndRemovesAsTheHPSays)
{
    const DamageCase& c = GetParam();
    DravonInventoryElement stack = StackOfPieces(c.before);
    EXPECT_EQ(stack.DamageEntry(c.index, c.amount), c.broke) << c.what;
    // Compared exactly, without a tolerance. That works because the table's HPs and amounts are
    // binary fractions such as 0.25 and 0.5, whose differences carry no rounding; a value like 0.1
    // could fail here.
    EXPECT_EQ(PieceHPs(stack), c.after) << c.what;
    EXPECT_EQ(stack.GetCount(), static_cast<i32>(c.after.size())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, StackDamage, ::testing::ValuesIn(kDamageCases));

namespace
{
struct EquipCase
{
    // E: EquipOne, U: UnequipOne, in order.
    const char* steps;
    i32 pieces;
    i32 equipped;
    // The m_isEquipped flag of each piece in stack order, so its length must equal the piece
    // count.
    std::vector<bool> inUse;
};

// Failures name the case.
void PrintTo(const EquipCase& c, std::ostream* out)
{
    *out << c.steps;
}

class StackEquip : public ::testing::TestWithParam<EquipCase>
{
};

// "EEU" marks pieces 0 and 1 and then clears 0, leaving only 1 in use. "EEUE" goes on to mark 0
// again, the first free piece, rather than 2. The fourth step of "EEEE" finds no free piece and
// changes nothing, as does a "U" with none in use.
const EquipCase kEquipCases[] = {
    {"EE", 3, 2, {true, true, false}},   {"EEU", 3, 1, {false, true, false}},
    {"EEUE", 3, 2, {true, true, false}}, {"EEEE", 3, 3, {true, true, true}},
    {"U", 3, 0, {false, false, false}},  {"EU", 0, 0, {}},
};
} // namespace

TEST_P(StackEquip, MarksTheFirstPieceWithoutAndClearsTheFirstPieceWithTheFlag)
{
    const EquipCase& c = GetParam();
    DravonInventoryElement stack;
    for (i32 i = 0; i < c.pieces; ++i)
        stack.AddEntry(DravonInventoryElementEntry(1.0f));
    for (const char* step = c.steps; *step != '\0'; ++step)
    {
        // Every letter other than 'E' counts as an unequip, so a typing slip in a table row would
        // not be reported.
        if (*step == 'E')
            stack.EquipOne();
        else
            stack.UnequipOne();
    }
    EXPECT_EQ(stack.GetEquippedCount(), c.equipped) << c.steps;
    std::vector<bool> inUse;
    for (const DravonInventoryElementEntry& piece : stack.GetEntries())
    {
        inUse.push_back(piece.m_isEquipped);
        // The stored flag is nothing the equip steps touch.
        EXPECT_FALSE(piece.m_equipped) << c.steps;
    }
    EXPECT_EQ(inUse, c.inUse) << c.steps;
}

INSTANTIATE_TEST_SUITE_P(Cases, StackEquip, ::testing::ValuesIn(kEquipCases));

// The lowest HP is capped at the full HP: a lone piece at 2.0 gives 1.0, and so does a stack
// without pieces. Damaged means that the lowest lies below the full HP.
TEST(StackHP, WithoutADefinitionTheFullHPIsOneAndTheLowestPieceDecides)
{
    struct Case
    {
        std::vector<float> hps;
        float minHP;
        bool damaged;
    } const cases[] = {
        {{}, 1.0f, false},
        {{1.0f, 1.0f}, 1.0f, false},
        {{1.0f, 0.5f, 0.75f}, 0.5f, true},
        // A piece that never wears counts by its HP too.
        {{-1.0f, 1.0f}, -1.0f, true},
        {{2.0f}, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        const DravonInventoryElement stack = StackOfPieces(c.hps);
        EXPECT_FLOAT_EQ(stack.GetMaxHP(), 1.0f);
        EXPECT_FLOAT_EQ(stack.GetMinHP(), c.minHP) << c.hps.size();
        EXPECT_EQ(stack.IsDamaged(), c.damaged) << c.hps.size();
    }
}

TEST_F(InventoryItems, NewPiecesOfADefinitionStartAtItsHPUnused)
{
    const DravonItemElementConfig* wood = Definition("Wood");
    ASSERT_NE(wood, nullptr);
    DravonInventoryElement stack(wood, 3);
    EXPECT_EQ(stack.GetName(), NameString("Wood"));
    EXPECT_EQ(stack.GetDefinition(), wood);
    ASSERT_EQ(stack.GetCount(), 3);
    // The later pieces must start in the same condition as the constructor's three, so the loop
    // below checks all five alike.
    ASSERT_TRUE(stack.AddPieces(2));
    ASSERT_EQ(stack.GetCount(), 5);
    for (const DravonInventoryElementEntry& piece : stack.GetEntries())
    {
        EXPECT_FLOAT_EQ(piece.m_hp, stack.GetMaxHP());
        EXPECT_FALSE(piece.m_isEquipped);
        EXPECT_FALSE(piece.m_equipped);
    }
    // An item whose pieces do not wear: none is damaged, and wearing one
    // changes nothing.
    EXPECT_FALSE(stack.IsDamaged());
    EXPECT_FLOAT_EQ(stack.GetMinHP(), stack.GetMaxHP());
    EXPECT_FALSE(stack.DamageEntry(0, 1.0f));
    EXPECT_EQ(stack.GetCount(), 5);
}

// A definition with a durability gives its new pieces that HP, which is
// also the stack's full HP; a worn piece makes the stack damaged.
TEST_F(InventoryItems, PiecesOfAWearingItemStartAtTheDefinitionsHP)
{
    DravonItemElementConfig* rifle = GetDravonItemConfig().FindEntry(NameString("Rifle"));
    ASSERT_NE(rifle, nullptr);
    // Changes the configuration's own entry, before the stack is made from it. TearDown empties
    // the configuration, so later tests do not see this HP.
    rifle->m_hp = 2.0f;
    DravonInventoryElement stack(rifle, 2);
    ASSERT_EQ(stack.GetCount(), 2);
    EXPECT_FLOAT_EQ(stack.GetMaxHP(), 2.0f);
    for (const DravonInventoryElementEntry& piece : stack.GetEntries())
        EXPECT_FLOAT_EQ(piece.m_hp, 2.0f);
    EXPECT_FALSE(stack.IsDamaged());
    EXPECT_FALSE(stack.DamageEntry(0, 0.5f)) << "worn, not broken";
    EXPECT_TRUE(stack.IsDamaged());
    EXPECT_FLOAT_EQ(stack.GetMinHP(), 1.5f);
}

TEST_F(InventoryItems, PiecesAreOnlyAddedToAStackWithADefinitionAndACountAboveZero)
{
    DravonInventoryElement undefined;
    EXPECT_FALSE(undefined.AddPieces(2));
    EXPECT_EQ(undefined.GetCount(), 0);
    const DravonInventoryElement none(nullptr, 4);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_TRUE(none.GetName().IsEmpty());

    DravonInventoryElement coffee(Definition("Coffee"), 1);
    EXPECT_FALSE(coffee.AddPieces(0));
    EXPECT_FALSE(coffee.AddPieces(-3));
    EXPECT_EQ(coffee.GetCount(), 1);
}

// A script asking for two billion pieces gets the stack filled to its
// limit, not two billion allocations; a full stack takes no more.
TEST_F(InventoryItems, AStackTakesPiecesUpToItsLimitAndRefusesTheRest)
{
    DravonInventoryElement coffee(Definition("Coffee"), 1);
    // Answers true although only a part fits. The piece already there counts towards the limit, so
    // one fewer than kMaxPiecesAdded is really added.
    EXPECT_TRUE(coffee.AddPieces(2000000000));
    EXPECT_EQ(coffee.GetCount(), DravonInventoryElement::kMaxPiecesAdded);
    EXPECT_FALSE(coffee.AddPieces(1));
    EXPECT_EQ(coffee.GetCount(), DravonInventoryElement::kMaxPiecesAdded);
}

// The two pieces carry opposite flags, so a copy that swapped or merged them would show. Only
// m_isEquipped counts as equipped, which is why the total is 1 and not 2.
TEST(StackPieces, AddEntryCopiesTheHPAndBothFlagsAndAnswersTheNewIndex)
{
    DravonInventoryElement stack;
    EXPECT_EQ(stack.AddEntry(inventorytest::Piece(0.25f, true, false)), 0);
    EXPECT_EQ(stack.AddEntry(inventorytest::Piece(0.5f, false, true)), 1);
    const auto& pieces = stack.GetEntries();
    EXPECT_FLOAT_EQ(pieces[0].m_hp, 0.25f);
    EXPECT_TRUE(pieces[0].m_isEquipped);
    EXPECT_FALSE(pieces[0].m_equipped);
    EXPECT_FLOAT_EQ(pieces[1].m_hp, 0.5f);
    EXPECT_FALSE(pieces[1].m_isEquipped);
    EXPECT_TRUE(pieces[1].m_equipped);
    EXPECT_EQ(stack.GetEquippedCount(), 1);
}
