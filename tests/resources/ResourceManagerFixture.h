#pragma once
#include "TestResources.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"

#include <atomic>
#include <gtest/gtest.h>

// The process-wide manager, started for one test and closed after it, with
// test resources registered in its pools.
class ResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeletedTestResources().clear();
        ASSERT_TRUE(manager.Init(false));
    }
    void TearDown() override
    {
        SetLoadableTypes(ResourceManager::kAllTypes);
        manager.Close();
    }

    // A new, unloaded, unreferenced resource in the pool of its type.
    TestResource* Add(const char* name, u32 type = kResourceTexture)
    {
        auto* resource = new TestResource(name, type);
        EXPECT_TRUE(manager.RegisterResource(resource)) << name;
        return resource;
    }
    // The indexed resource of that name, with a reference; null when absent.
    Resource* Find(const char* name, u32 type = kResourceTexture)
    {
        return manager.GetResource(type, name, 0, false, 0);
    }
    // Command 23, which nothing in the engine posts.
    void SetLoadableTypes(u32 mask)
    {
        if (manager.IsRunning() &&
            manager.BeginCommand(ResourceManager::kCommandSetLoadableTypes, sizeof(mask)))
        {
            manager.Ring().WriteValue(mask);
            manager.EndCommand();
        }
        manager.Flush();
    }
    void EvictAndWait(u32 typeMask, u32 flagMask = 0, u32 flagValue = 0)
    {
        manager.RequestEviction(typeMask, 0, flagMask, flagValue);
        manager.Flush();
    }

    LogCapture log;
    ResourceManager& manager = ResourceManager::Get();
};

// Holds the manager's worker inside a call command until opened (or
// destroyed), so that commands queue up behind it.
class WorkerGate
{
public:
    explicit WorkerGate(BaseThread& worker);
    ~WorkerGate() { Open(); }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;

    void Open();
};
