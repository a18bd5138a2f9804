// The end-log picture picks of a story event: the child and protector picks
// (a draw of the shared MWC generator, stepping to a picture that suits the
// gender) and the end-log pick with its list of used pictures. Every case
// chooses where the draw starts by seeding the generator.
#include "StoryEventConfigFills.h"
#include "core/random/RandomMWC.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using namespace storyeventtest;
using T = DravonStoryEventConfigEntryTexture;
constexpr u32 kM = T::kGenderMale;
constexpr u32 kF = T::kGenderFemale;
constexpr u32 kAny = T::kGenderAny;

// Seeds the shared generator for each case and puts its state back after.
class StoryEventPicturePick : public ::testing::Test
{
protected:
    void SetUp() override { ReadRandomMWCSeed(m_savedZ, m_savedW); }
    void TearDown() override { SeedRandomMWC(m_savedZ, m_savedW); }

    // Seeds the generator so that its next draw modulo `count` is `start`:
    // a half h << 16 steps to h, so the draw is (count << 16) + start + count.
    static void SeedDrawAt(u32 start, u32 count) { SeedRandomMWC(count << 16, (start + count) << 16); }

    // Pictures named "0", "1", ... of the given genders.
    static void Fill(DynarraySafe<T>& pictures, std::initializer_list<u32> genders)
    {
        for (u32 gender : genders)
            pictures.Add(Picture(std::to_string(pictures.Size()).c_str(), gender));
    }

    // The index of `picture` in `pictures`, -1 for null.
    static i32 IndexOf(const DynarraySafe<T>& pictures, const T* picture)
    {
        return picture == nullptr ? -1 : static_cast<i32>(picture - pictures.Data);
    }

    DravonStoryEventConfigEntry m_entry;

private:
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
};

TEST_F(StoryEventPicturePick, ChildAndProtectorPicksStepToAFittingPicture)
{
    struct Case
    {
        std::vector<u32> genders;
        u32 start;
        u32 gender;
        i32 expected;
    };
    const std::vector<Case> cases = {
        {{}, 0, kM, -1},            // nothing to pick
        {{kF}, 0, kM, 0},           // the only picture, whatever its gender
        {{kM, kF, kM}, 0, kF, 1},   // steps past the other gender
        {{kM, kF, kM}, 2, kF, 1},   // wrapping round
        {{kF, kF, kM}, 0, kM, 2},   //
        {{kF, kAny, kM}, 0, kM, 1}, // a picture for anyone fits
        {{kF, kM, kF}, 1, kM, 1},   // the drawn picture itself
        {{kM, kF}, 0, kAny, -1},    // for "Any" only pictures for anyone fit
        {{kF, kF, kF}, 1, kM, -1},  // none fits
    };
    using Pick = const T* (DravonStoryEventConfigEntry::*)(u32) const;
    struct List
    {
        const char* name;
        DynarraySafe<T> DravonStoryEventConfigEntry::*pictures;
        Pick pick;
    };
    for (const List& list : {List{"child", &DravonStoryEventConfigEntry::m_endLogChildPictures,
                                  &DravonStoryEventConfigEntry::PickEndLogChildPicture},
                             List{"protector", &DravonStoryEventConfigEntry::m_endLogProtectorPictures,
                                  &DravonStoryEventConfigEntry::PickEndLogProtectorPicture}})
    {
        for (size_t i = 0; i < cases.size(); ++i)
        {
            const Case& c = cases[i];
            DravonStoryEventConfigEntry entry;
            DynarraySafe<T>& pictures = entry.*list.pictures;
            for (u32 gender : c.genders)
                pictures.Add(Picture(std::to_string(pictures.Size()).c_str(), gender));
            SeedDrawAt(c.start, c.genders.empty() ? 1u : static_cast<u32>(c.genders.size()));
            EXPECT_EQ(IndexOf(pictures, (entry.*list.pick)(c.gender)), c.expected)
                << list.name << " case " << i;
            EXPECT_TRUE(entry.GetUsedEndLogPictures().IsEmpty());
        }
    }
}

// One step of a sequence of end-log picks on one event.
struct PickStep
{
    u32 start;
    u32 gender;
    i32 expected;
    std::vector<i32> usedAfter;
};

struct PickSequence
{
    const char* name;
    std::vector<u32> genders;
    std::vector<PickStep> steps;
};

TEST_F(StoryEventPicturePick, EndLogPickAvoidsUsedPicturesAndRefreshesTheList)
{
    const std::vector<PickSequence> sequences = {
        {"a single picture is always given and never marked", {kF}, {{0, kM, 0, {}}, {0, kM, 0, {}}}},
        {"a gender's pictures come round again once all of them are used",
         {kM, kF, kM, kAny},
         {{0, kM, 0, {0}},
          {0, kM, 2, {0, 2}},       // 0 is used: the next unused fitting one
          {3, kF, 3, {0, 2, 3}},    // a picture for anyone fits a woman too
          {0, kM, 0, {3, 0}},       // no male picture left: the male ones are forgotten
          {1, kF, 1, {3, 0, 1}},    //
          {2, kF, 1, {3, 0, 1}},    // the female one is forgotten; 3 stays used
          {1, kM, 2, {3, 0, 1, 2}}, //
          {1, kF, 1, {1}}}},        // a full list is emptied first
        {"for Any the list is emptied each time and the drawn picture taken",
         {kM, kF, kM},
         {{1, kAny, 1, {1}}, {1, kAny, 1, {1}}, {2, kAny, 2, {2}}}},
        {"each gender's pictures are forgotten apart",
         {kM, kF, kM, kF},
         {{0, kF, 1, {1}},
          {0, kM, 0, {1, 0}},
          {0, kF, 3, {1, 0, 3}},
          {0, kF, 1, {0, 1}}, // both female pictures used: only they leave the list
          {0, kM, 2, {0, 1, 2}}}},
        {"when every fitting picture is used the first fitting one is given",
         {kF, kAny, kF},
         {{0, kM, 1, {1}}, {2, kM, 1, {1, 1}}}},
        {"no fitting picture gives null and marks nothing",
         {kF, kF},
         {{1, kM, -1, {}}, {0, kAny, 0, {0}}, {1, kM, -1, {0}}}},
        {"no picture gives null", {}, {{0, kAny, -1, {}}}},
    };
    for (const PickSequence& sequence : sequences)
    {
        DravonStoryEventConfigEntry entry;
        for (u32 gender : sequence.genders)
            entry.m_endLogPictures.Add(
                Picture(std::to_string(entry.m_endLogPictures.Size()).c_str(), gender));
        const u32 count = sequence.genders.empty() ? 1u : static_cast<u32>(sequence.genders.size());
        for (size_t i = 0; i < sequence.steps.size(); ++i)
        {
            const PickStep& step = sequence.steps[i];
            SeedDrawAt(step.start, count);
            EXPECT_EQ(IndexOf(entry.m_endLogPictures, entry.PickEndLogPicture(step.gender)), step.expected)
                << sequence.name << ", step " << i;
            const DynarraySafe<i32>& used = entry.GetUsedEndLogPictures();
            EXPECT_EQ(std::vector<i32>(used.Data, used.Data + used.Size()), step.usedAfter)
                << sequence.name << ", step " << i;
        }
    }
}

TEST_F(StoryEventPicturePick, ForgetUsedPicturesTakesOffOnlyThatGender)
{
    Fill(m_entry.m_endLogPictures, {kM, kF, kAny, kM});
    for (u32 start : {0u, 1u, 2u})
    {
        SeedDrawAt(start, 4);
        m_entry.PickEndLogPicture(kM);
    }
    const DynarraySafe<i32>& used = m_entry.GetUsedEndLogPictures();
    ASSERT_EQ(std::vector<i32>(used.Data, used.Data + used.Size()), (std::vector<i32>{0, 2, 3}));
    m_entry.ForgetUsedPictures(kM);
    EXPECT_EQ(std::vector<i32>(used.Data, used.Data + used.Size()), (std::vector<i32>{2}));
}
} // namespace
