// The translation manager's listeners: registered once, called in order
// while alive, dropped once gone, and safe to change from a callback.
#include "game/content/DravonTovelManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_tovelHeard;
DravonTovelManager* g_tovelManager = nullptr;

class TovelListener : public SafePointerRoot
{
public:
    explicit TovelListener(const char* name) : Name(name) {}
    std::string Name;
    // Removes itself on its first event when set.
    bool LeavesOnFirst = false;
    TovelListener* Adds = nullptr;
};

void TovelHeard(SafePointerRoot* target, u32 event)
{
    auto* listener = static_cast<TovelListener*>(target);
    g_tovelHeard.push_back(listener->Name + " " + std::to_string(event));
    if (listener->LeavesOnFirst)
        g_tovelManager->RemoveListener(listener);
    if (listener->Adds != nullptr)
        g_tovelManager->AddListener(listener->Adds, &TovelHeard);
}

void TovelHeardOther(SafePointerRoot* target, u32 event)
{
    g_tovelHeard.push_back(static_cast<TovelListener*>(target)->Name + " again " + std::to_string(event));
}
} // namespace

TEST(TovelManagerListeners, EachLivingListenerHearsEachEventOnceInOrder)
{
    DravonTovelManager manager;
    g_tovelManager = &manager;
    g_tovelHeard.clear();
    TovelListener first("first");
    auto second = std::make_unique<TovelListener>("second");
    TovelListener third("third");
    manager.AddListener(&first, &TovelHeard);
    manager.AddListener(second.get(), &TovelHeard);
    manager.AddListener(&third, &TovelHeard);
    // A second registration replaces the callback; nulls register nothing.
    manager.AddListener(&third, &TovelHeardOther);
    manager.AddListener(nullptr, &TovelHeard);
    manager.AddListener(&first, nullptr);
    EXPECT_EQ(manager.GetListenerCount(), 3);

    manager.DeliverEvent(DravonTovelManager::kEventTranslationInstalled);
    EXPECT_EQ(g_tovelHeard, (std::vector<std::string>{"first 5", "second 5", "third again 5"}));

    // A listener gone is dropped; one that leaves from its callback, and one
    // it adds, are safe.
    g_tovelHeard.clear();
    second.reset();
    TovelListener late("late");
    first.LeavesOnFirst = true;
    first.Adds = &late;
    manager.DeliverEvent(DravonTovelManager::kEventDownloadFailed);
    EXPECT_EQ(g_tovelHeard, (std::vector<std::string>{"first 2", "third again 2"}));
    EXPECT_EQ(manager.GetListenerCount(), 2);
    g_tovelHeard.clear();
    manager.DeliverEvent(DravonTovelManager::kEventCatalogueRefreshed);
    EXPECT_EQ(g_tovelHeard, (std::vector<std::string>{"third again 3", "late 3"}));

    manager.RemoveListener(&third);
    manager.RemoveListener(&third);
    EXPECT_EQ(manager.GetListenerCount(), 1);
    g_tovelManager = nullptr;
}
