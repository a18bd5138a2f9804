/*
 * Checks the texture descriptor's reflected layout and the locking of the container that holds
 * descriptors. The first tests go through the RTTI record to measure, compare and list properties.
 * The container tests then write a solid image, read it back and probe the lock from a second
 * thread, since serialising and editing are bracketed by hooks that enter and leave it.
 * PausingContainer stops a load halfway, so that an edit can be shown to wait for it.
 */
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SolidStream.h"
#include "resources/texture/ResourceTextureDescriptor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
const RTTIClass* DescriptorRecord()
{
    return ResourceTextureDescriptor::GetStaticRTTIClass();
}

// Builds a descriptor with a recognisable time: the bytes run 0xA0, 0xA1, 0xA2 and so on, each
// different, so a lost or swapped byte shows up in a comparison.
ResourceTextureDescriptor Descriptor(const char* name, u8 resolutionMode)
{
    ResourceTextureDescriptor descriptor;
    descriptor.m_name.Set(name);
    descriptor.m_textureResolutionMode = resolutionMode;
    for (u32 i = 0; i < ResourceTextureDescriptor::kModificationTimeBytes; ++i)
        descriptor.m_modificationTime[i] = static_cast<u8>(0xA0 + i);
    return descriptor;
}

// True when a thread other than the caller can take the container's lock at once.
bool LockIsFree(ResourceTextureDescriptorContainer& container)
{
    bool free = false;
    // The probe needs its own thread because the caller may be the one holding the lock, and the
    // question is whether others are kept out. Enter(false) reports failure instead of waiting,
    // and the join makes the result ready to read.
    std::thread(
        [&]
        {
            free = container.GetLock().Enter(false);
            if (free)
                container.GetLock().Leave();
        })
        .join();
    return free;
}

// Stops inside its deserialisation, after the data is read and before the
// "after" hook runs, until the test lets it go on.
class PausingContainer : public ResourceTextureDescriptorContainer
{
public:
    // Runs on the loading thread while the container's lock is still held. "load finished" is
    // recorded before the base hook is called, because that hook lets go of the lock and a waiting
    // edit may then run at once. The private mutex is released first, so it is not held while the
    // base hook runs.
    void OnPostDeserialize(u32 mode) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_paused = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_goOn; });
        m_events.push_back("load finished");
        lock.unlock();
        ResourceTextureDescriptorContainer::OnPostDeserialize(mode);
    }

    void WaitUntilPaused()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waiting on a flag rather than on the bare notification means that a pause reached before
        // this call is not missed.
        m_changed.wait(lock, [this] { return m_paused; });
    }
    void GoOn()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_goOn = true;
        m_changed.notify_all();
    }
    void Record(const char* event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Both flags go from false to true once and are not reset, so one object serves for a single
    // paused load. They share m_changed, and each waiter checks its own flag on waking.
    bool m_paused = false;
    bool m_goOn = false;
    std::vector<std::string> m_events;
};
} // namespace

TEST(TextureDescriptor, SolidFormIsTheNameSixChoicesAndAnEightByteTime)
{
    const RTTIProperty* time = DescriptorRecord()->FindProperty("Modification time");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetTypeCode(), 29u);
    ResourceTextureDescriptor fresh;
    // Without a buffer the writer only counts, so the property's size can be read without storing
    // anything.
    SolidWriter measure(nullptr, 0, 0);
    time->SolidSerialize(measure, RTTIObjectAddress(&fresh));
    EXPECT_EQ(measure.GetSize(), 8u);

    // The name (a 0 byte when empty, else 1, its characters and a 0 byte),
    // one byte per choice, the time.
    EXPECT_EQ(DescriptorRecord()->MeasureSolidProperties(RTTIObjectAddress(&fresh), 0), 1u + 6u + 8u);
    const ResourceTextureDescriptor named = Descriptor("Hall", 3);
    EXPECT_EQ(DescriptorRecord()->MeasureSolidProperties(RTTIObjectAddress(&named), 0), 6u + 6u + 8u);
}

TEST(TextureDescriptor, OneByteOfTheModificationTimeMakesDescriptorsUnequal)
{
    const ResourceTextureDescriptor a = Descriptor("Hall", 3);
    ResourceTextureDescriptor b = Descriptor("Hall", 3);
    EXPECT_TRUE(DescriptorRecord()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
    // Flips the lowest bit of the last byte, 0xA7 to 0xA6. A comparison that stopped short of all
    // eight bytes would still call the two equal.
    b.m_modificationTime[7] ^= 1;
    EXPECT_FALSE(DescriptorRecord()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
}

TEST(TextureDescriptor, ChoicesCarryTheirExactNamesAndHelp)
{
    const auto names = [](const char* property)
    {
        std::vector<std::string> list;
        const RTTIProperty* found = DescriptorRecord()->FindProperty(property);
        // A fatal assertion cannot be used in a function that returns a value, so a missing
        // property is reported here and the lambda then returns an empty list.
        EXPECT_NE(found, nullptr) << property;
        if (found == nullptr)
            return list;
        EXPECT_EQ(found->GetFlags(), 0x80u) << property;
        // The extra data is an array of C strings closed by a null pointer, which is what ends the
        // loop.
        for (auto* name = static_cast<const char* const*>(found->GetExtraData()); *name; ++name)
            list.push_back(*name);
        return list;
    };
    EXPECT_EQ(names("Texture resolution mode"),
              (std::vector<std::string>{"Default", "Ultra low  (tr0)", "Low          (tr1)",
                                        "Medium    (tr2)", "High         (tr3)", "Very high (tr4)"}));
    // Compares the two properties with each other, so a change to one list of scales must be made
    // to the other as well.
    EXPECT_EQ(names("Mobile distro scale"), names("Distro scale"));
    EXPECT_EQ(names("Distro format").size(), 6u);
    EXPECT_EQ(names("Alpha mode"), (std::vector<std::string>{"Gradient", "Mask", "None"}));
    EXPECT_EQ(names("Resolution reduction mode"),
              (std::vector<std::string>{"Automatic", "Preserve original", "Allow reduction"}));
    EXPECT_STREQ(DescriptorRecord()->FindProperty("Texture resolution mode")->GetHelpText(),
                 "Overwrite default resource texture resolution mode.\nSkip mipmaps: \n"
                 " Ultra low - 3\n Low - 2\n Medium - 1\n High - 0\n Very high - 0");
}

TEST(TextureDescriptorContainer, SavesAndLoadsWithoutKeepingItsLock)
{
    ResourceTextureDescriptorContainer source;
    source.m_descriptors.Add(Descriptor("Hall", 3));
    source.m_descriptors.Add(Descriptor("Cellar", 1));
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    // The write enters the lock in its "before" hook. If the "after" hook were skipped, later
    // edits from other threads would wait for ever.
    EXPECT_TRUE(LockIsFree(source)) << "the solid write left its lock entered";

    ResourceTextureDescriptorContainer loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    EXPECT_TRUE(LockIsFree(loaded));
    ASSERT_EQ(loaded.m_descriptors.CurrentSize, 2);
    // Compares through reflection, so the descriptors inside the array are checked by their
    // properties and not just by their number.
    EXPECT_TRUE(ResourceTextureDescriptorContainer::GetStaticRTTIClass()->PropertiesEqual(
        RTTIObjectAddress(&source), RTTIObjectAddress(&loaded)));

    // An edit is bracketed the same way; an "after" hook without its
    // "before" hook releases nothing.
    loaded.OnPrePropertyChange();
    EXPECT_FALSE(LockIsFree(loaded));
    loaded.OnPropertyChanged("Descriptors");
    loaded.OnPropertyChanged("Descriptors");
    EXPECT_TRUE(LockIsFree(loaded));
}

TEST(TextureDescriptorContainer, AnEditOnAnotherThreadWaitsForALoadToFinish)
{
    ResourceTextureDescriptorContainer source;
    source.m_descriptors.Add(Descriptor("Hall", 3));
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));

    PausingContainer target;
    // The thread uses the image and the target by reference, so it must be joined before either
    // goes out of scope.
    std::thread load(
        [&] { target.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0); });
    // The edit may start only once the load is inside its hook. Otherwise the edit could take the
    // lock first and the order of events would prove nothing.
    target.WaitUntilPaused();
    std::thread edit(
        [&]
        {
            // Clear has to wait for the container's lock, and the event is recorded after it
            // returns, so "edit" can come second only if the load kept the lock until its end.
            target.Clear();
            target.Record("edit");
        });
    // Gives the edit every chance to overtake a load that did not hold the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    target.GoOn();
    load.join();
    edit.join();
    EXPECT_EQ(target.Events(), (std::vector<std::string>{"load finished", "edit"}));
    // Empty because the clear ran after the load had filled the array; the other order would have
    // left one descriptor.
    EXPECT_EQ(target.m_descriptors.CurrentSize, 0);
}

TEST(TextureDescriptorContainer, TheProgramsContainerStartsEmptyAndIsEmptiedAtClose)
{
    ResourceTextureDescriptorContainer& global = ResourceTextureDescriptorContainer::Get();
    EXPECT_EQ(&global, &ResourceTextureDescriptorContainer::Get());
    EXPECT_EQ(global.m_descriptors.CurrentSize, 0);
    // Adds an entry so that Clear has something to remove. The container is shared by the whole
    // program, so the test must also leave it empty for others.
    global.m_descriptors.Add(Descriptor("Hall", 3));
    global.Clear();
    EXPECT_EQ(global.m_descriptors.CurrentSize, 0);
    EXPECT_TRUE(LockIsFree(global));
}
