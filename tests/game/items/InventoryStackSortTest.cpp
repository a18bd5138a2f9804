#include "InventoryItemsFixture.h"
#include "game/items/DravonInventoryElement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
// A piece told apart from the others of its HP by a letter: its two flags
// (A neither, B stored "Equipped", C in use, D both).
struct TaggedPiece
{
    float hp;
    char tag;
    bool operator==(const TaggedPiece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TaggedPiece& piece)
{
    return out << piece.hp << piece.tag;
}

DravonInventoryElement StackOfTagged(const std::vector<TaggedPiece>& pieces)
{
    DravonInventoryElement stack;
    for (const TaggedPiece& p : pieces)
        stack.AddEntry(
            inventorytest::Piece(p.hp, p.tag == 'C' || p.tag == 'D', p.tag == 'B' || p.tag == 'D'));
    return stack;
}

std::vector<TaggedPiece> TaggedPiecesOf(const DravonInventoryElement& stack)
{
    std::vector<TaggedPiece> pieces;
    for (const DravonInventoryElementEntry& piece : stack.GetEntries())
    {
        const char tag = piece.m_isEquipped ? (piece.m_equipped ? 'D' : 'C') : (piece.m_equipped ? 'B' : 'A');
        pieces.push_back({piece.m_hp, tag});
    }
    return pieces;
}

struct SortCase
{
    const char* what;
    std::vector<TaggedPiece> before;
    std::vector<TaggedPiece> after;
};

// Failures name the case.
void PrintTo(const SortCase& c, std::ostream* out)
{
    *out << c.what;
}

class StackSort : public ::testing::TestWithParam<SortCase>
{
};

// The orders are worked out from the sort's steps: the middle
// pivot, the piece at hi taking its place, "not above" joining the lower
// part, the lower part sorted before the upper.
const SortCase kSortCases[] = {
    {"no pieces", {}, {}},
    {"one piece", {{0.5f, 'A'}}, {{0.5f, 'A'}}},
    {"two equal pieces trade places", {{5.0f, 'A'}, {5.0f, 'B'}}, {{5.0f, 'B'}, {5.0f, 'A'}}},
    {"three equal pieces", {{1.0f, 'A'}, {1.0f, 'B'}, {1.0f, 'C'}}, {{1.0f, 'C'}, {1.0f, 'A'}, {1.0f, 'B'}}},
    {"four equal pieces",
     {{1.0f, 'A'}, {1.0f, 'B'}, {1.0f, 'C'}, {1.0f, 'D'}},
     {{1.0f, 'C'}, {1.0f, 'A'}, {1.0f, 'D'}, {1.0f, 'B'}}},
    {"ties on both sides of the pivot",
     {{2.0f, 'A'}, {1.0f, 'A'}, {2.0f, 'B'}, {1.0f, 'B'}, {2.0f, 'C'}},
     {{1.0f, 'B'}, {1.0f, 'A'}, {2.0f, 'A'}, {2.0f, 'C'}, {2.0f, 'B'}}},
    {"pieces that never wear come first",
     {{0.5f, 'A'}, {-1.0f, 'A'}, {0.5f, 'B'}, {-1.0f, 'B'}},
     {{-1.0f, 'B'}, {-1.0f, 'A'}, {0.5f, 'A'}, {0.5f, 'B'}}},
    {"an ordered stack still reorders its tie",
     {{1.0f, 'A'}, {2.0f, 'A'}, {2.0f, 'B'}, {3.0f, 'A'}},
     {{1.0f, 'A'}, {2.0f, 'B'}, {2.0f, 'A'}, {3.0f, 'A'}}},
    {"a reversed stack",
     {{3.0f, 'A'}, {2.0f, 'A'}, {2.0f, 'B'}, {1.0f, 'A'}},
     {{1.0f, 'A'}, {2.0f, 'B'}, {2.0f, 'A'}, {3.0f, 'A'}}},
    {"twelve pieces of three HPs",
     {{3.0f, 'A'},
      {1.0f, 'B'},
      {2.0f, 'C'},
      {3.0f, 'D'},
      {1.0f, 'A'},
      {2.0f, 'B'},
      {3.0f, 'C'},
      {1.0f, 'D'},
      {2.0f, 'A'},
      {1.0f, 'B'},
      {3.0f, 'C'},
      {2.0f, 'D'}},
     {{1.0f, 'D'},
      {1.0f, 'B'},
      {1.0f, 'B'},
      {1.0f, 'A'},
      {2.0f, 'C'},
      {2.0f, 'A'},
      {2.0f, 'D'},
      {2.0f, 'B'},
      {3.0f, 'C'},
      {3.0f, 'D'},
      {3.0f, 'A'},
      {3.0f, 'C'}}},
};
} // namespace

TEST_P(StackSort, OrdersByAscendingHPAndPlacesEqualPiecesAsItsStepsDo)
{
    const SortCase& c = GetParam();
    DravonInventoryElement stack = StackOfTagged(c.before);
    stack.SortEntriesByHP();
    EXPECT_EQ(TaggedPiecesOf(stack), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, StackSort, ::testing::ValuesIn(kSortCases));

namespace
{
// The sort's steps as they read, on plain values: the pivot is held aside
// while the piece at hi takes its place, and comes back after the lower
// part. Only for checking longer stacks than the table's.
void ReferenceSort(std::vector<TaggedPiece>& pieces, int lo, int hi)
{
    if (lo >= hi)
        return;
    const int middle = (lo + hi) / 2;
    const TaggedPiece pivot = pieces[middle];
    pieces[middle] = pieces[hi];
    int lowerEnd = lo;
    for (int i = lo; i <= hi - 1; ++i)
    {
        if (!(pieces[i].hp > pivot.hp))
            std::swap(pieces[i], pieces[lowerEnd++]);
    }
    pieces[hi] = pieces[lowerEnd];
    pieces[lowerEnd] = pivot;
    ReferenceSort(pieces, lo, lowerEnd - 1);
    ReferenceSort(pieces, lowerEnd + 1, hi);
}
} // namespace

TEST(StackSortLongStacks, RunsOfEqualPiecesLandWhereTheStepsPutThem)
{
    const char tags[] = "ABCD";
    // HP patterns with long runs of equal pieces, a few values mixed in.
    const std::vector<std::vector<float>> patterns = {
        std::vector<float>(61, 1.0f),
        {3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 3, 3, 3, 3, 3, 3},
        {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2},
        {-1, -1, 0.5f, -1, -1, -1, 0.5f, 0.5f, -1, -1, 0.25f, -1, -1, -1, -1, 0.25f, -1, -1},
    };
    for (size_t p = 0; p < patterns.size(); ++p)
    {
        std::vector<TaggedPiece> pieces;
        for (size_t i = 0; i < patterns[p].size(); ++i)
            pieces.push_back({patterns[p][i], tags[(i * 7 + i / 4) % 4]});
        DravonInventoryElement stack = StackOfTagged(pieces);
        ReferenceSort(pieces, 0, static_cast<int>(pieces.size()) - 1);
        stack.SortEntriesByHP();
        EXPECT_EQ(TaggedPiecesOf(stack), pieces) << "pattern " << p;
    }
}

TEST(StackSortLongStacks, AHugeStackOfUnwornPiecesSortsInOnePass)
{
    // Sorting equal pieces by partitions alone would take about n * n / 2
    // comparisons (some 5e9 here).
    DravonInventoryElement stack;
    constexpr i32 kPieces = 100000;
    ASSERT_EQ(stack.GetEntries().Grow(kPieces, true), 0);
    stack.GetEntries()[kPieces / 3].m_hp = 0.5f;
    stack.SortEntriesByHP();
    ASSERT_EQ(stack.GetCount(), kPieces);
    EXPECT_FLOAT_EQ(stack.GetEntries()[kPieces - 1].m_hp, 0.5f);
    EXPECT_FLOAT_EQ(stack.GetEntries()[0].m_hp, -1.0f);
    EXPECT_FLOAT_EQ(stack.GetEntries()[kPieces - 2].m_hp, -1.0f);
}
