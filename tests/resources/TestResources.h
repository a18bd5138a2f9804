#pragma once
#include "filesystem/stream/FileReader.h"
#include "resources/Resource.h"
#include "resources/ResourcePool.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// A resource of any type whose load is scripted by the test: it answers a
// chosen result, remembers the thread it ran on, may read a record of a
// known length from a stream (as templates read the optimised-template
// stream), and may hold references to other resources that it drops when it
// is deleted (as templates hold their textures).
class TestResource final : public Resource
{
public:
    TestResource(const char* name, u32 type) : Resource(name), m_type(type) {}
    ~TestResource() override;

    u32 GetResourceType() const override { return m_type; }
    bool _Load() override;
    // Records "preheat <name>" in TestResourceEvents.
    void Preheat() override;

    // Takes over one reference to `resource`, dropped at deletion.
    void Hold(Resource* resource) { m_held.push_back(resource); }

    bool succeed = true;
    // The load records "load <name>" in TestResourceEvents and then asks the
    // manager to preheat its successor, as loads of files do once their file
    // is open.
    bool recordsEvents = false;
    // With a stream: the load takes the optimised-template record that the
    // manager read for it into `record`.
    FileReader* stream = nullptr;
    std::string record;

    std::atomic<int> loads{0};
    std::thread::id loadThread;

private:
    u32 m_type;
    std::vector<Resource*> m_held;
};

// Loads and preheats of test resources that record them, in order.
std::vector<std::string>& TestResourceEvents();

// Names of the test resources deleted so far, in order.
std::vector<std::string>& DeletedTestResources();
bool WasDeleted(const std::string& name);

// A pool of test resources of one type.
class TestResourcePool final : public ResourcePool
{
public:
    explicit TestResourcePool(u32 type = kResourceTexture) : m_type(type) {}
    Resource* CreateResource(const char* name, u32 parameter) override;

    // Parameter 1 makes the pool refuse.
    static constexpr u32 kRefuse = 1;

private:
    u32 m_type;
};
