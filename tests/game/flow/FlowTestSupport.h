#pragma once
#include "DelegateTestSupport.h"
#include "ParkedState.h"
#include "core/names/NameString.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include <initializer_list>
#include <map>
#include <string>

// What the day-flow tests share: states for a test delegate, item
// definitions of the game's item configuration and an element that keeps
// the integer UI properties it is sent.
namespace flowtest
{
// The "Game" state as the flow sees it: a game state with a plain input
// controller and the flow controller the test hands it.
class GameStateWithFlow : public DravonGameStateBase
{
public:
    GameStateWithFlow() : DravonGameStateBase("FlowTestGame") { CreatePlainInputController(); }
    void OnEnter() override {}
    void OnExit() override {}
    bool IsGameState() const override { return true; }
    DravonGameFlowController* GetFlowController() const override { return controller; }

    DravonGameFlowController* controller = nullptr;
};

// The "Game" state with its day flow and an in-game screen without recipe,
// whose HUD calls go nowhere.
class GameStateWithFlowAndScreen : public GameStateWithFlow
{
public:
    GameStateWithFlowAndScreen() : m_screen(new DravonUIScreenInGame("UI/NoSuchHUD")) {}
    ~GameStateWithFlowAndScreen() override { delete m_screen; }
    GameStateWithFlowAndScreen(const GameStateWithFlowAndScreen&) = delete;
    GameStateWithFlowAndScreen& operator=(const GameStateWithFlowAndScreen&) = delete;
    DravonUIScreenInGame* GetInGameScreen() const override { return m_screen; }

private:
    DravonUIScreenInGame* m_screen;
};

// Replaces the game's item definitions by the named ones while it lives.
class ScopedItemDefinitions
{
public:
    explicit ScopedItemDefinitions(std::initializer_list<const char*> names)
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Free();
        for (const char* name : names)
            Add(name);
    }
    ~ScopedItemDefinitions() { GetDravonItemConfig().GetEntries().Free(); }
    ScopedItemDefinitions(const ScopedItemDefinitions&) = delete;
    ScopedItemDefinitions& operator=(const ScopedItemDefinitions&) = delete;

    static void Add(const char* name)
    {
        DravonItemElementConfig definition;
        definition.m_name.Set(name);
        GetDravonItemConfig().GetEntries().Add(definition);
    }
};

// Takes integer properties; every value it is sent is kept, in order.
class IntPropertyProbe : public UIElement
{
public:
    bool AcceptsIntProperty() const override { return true; }
    void OnIntPropertyChanged(int value) override { received.push_back(value); }

    std::vector<int> received;
};

// Probes bound to "<prefix><item>Count" of a property bag, one per item;
// the values delivered at binding are dropped.
class CounterProbes
{
public:
    CounterProbes(UIProperties& properties, const char* prefix, std::initializer_list<const char*> items)
    {
        for (const char* item : items)
        {
            IntPropertyProbe& probe = m_probes[item];
            properties.Bind(NameString((std::string(prefix) + item + "Count").c_str()), &probe);
            probe.received.clear();
        }
    }
    // The values `item`'s property was set to since binding (or the last
    // Take), then forgets them.
    std::vector<int> Take(const char* item)
    {
        std::vector<int> values;
        values.swap(m_probes[item].received);
        return values;
    }
    bool NoneWritten()
    {
        for (auto& [item, probe] : m_probes)
        {
            if (!probe.received.empty())
                return false;
        }
        return true;
    }

private:
    std::map<std::string, IntPropertyProbe> m_probes;
};
} // namespace flowtest
