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

// The event's text: its status, and a mark when its other fields are not
// those of a translation event (no element, no tap).
std::string EventText(const UIEventInfo* event)
{
    std::string text = std::to_string(event->userData);
    if (event->element != nullptr || event->tapId != 0xFFFF || event->tapSource != 0xFFFF)
        text += " (not a translation event)";
    return text;
}

void TovelHeard(SafePointerRoot* target, UIEventInfo* event)
{
    auto* listener = static_cast<TovelListener*>(target);
    g_tovelHeard.push_back(listener->Name + " " + EventText(event));
    if (listener->LeavesOnFirst)
        g_tovelManager->RemoveTovelListener(listener);
    if (listener->Adds != nullptr)
        g_tovelManager->AddTovelListener(listener->Adds, &TovelHeard);
}

void TovelHeardOther(SafePointerRoot* target, UIEventInfo* event)
{
    g_tovelHeard.push_back(static_cast<TovelListener*>(target)->Name + " again " + EventText(event));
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
    manager.AddTovelListener(&first, &TovelHeard);
    manager.AddTovelListener(second.get(), &TovelHeard);
    manager.AddTovelListener(&third, &TovelHeard);
    // A second registration replaces the callback; nulls register nothing.
    manager.AddTovelListener(&third, &TovelHeardOther);
    manager.AddTovelListener(nullptr, &TovelHeard);
    manager.AddTovelListener(&first, nullptr);
    EXPECT_EQ(manager.GetListenerCount(), 3);

    manager.SendTovelEvent(DravonTovelManager::kStatusPackLoaded);
    EXPECT_EQ(g_tovelHeard, (std::vector<std::string>{"first 5", "second 5", "third again 5"}));

    // A listener gone is dropped; one that leaves from its callback, and one
    // it adds, are safe.
    g_tovelHeard.clear();
    second.reset();
    TovelListener late("late");
    first.LeavesOnFirst = true;
    first.Adds = &late;
    manager.SendTovelEvent(DravonTovelManager::kStatusDownloadFailed);
    EXPECT_EQ(g_tovelHeard, (std::vector<std::string>{"first 2", "third again 2"}));
    EXPECT_EQ(manager.GetListenerCount(), 2);
    g_tovelHeard.clear();
    manager.SendTovelEvent(DravonTovelManager::kStatusCatalogueFetched);
    EXPECT_EQ(g_tovelHeard, (std::vector<std::string>{"third again 3", "late 3"}));

    manager.RemoveTovelListener(&third);
    manager.RemoveTovelListener(&third);
    EXPECT_EQ(manager.GetListenerCount(), 1);
    g_tovelManager = nullptr;
}
