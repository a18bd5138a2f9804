// The item script fixture itself: a made item reaches scripts under its
// name, and an answering component hears the events raised on its host.
#include "ItemScriptHost.h"

#include "game/entities/DravonGameEvents.h"

namespace
{
using ItemScriptHostCheck = ItemScriptHost;
}

TEST_F(ItemScriptHostCheck, AMadeItemIsAScriptGlobalAndItsComponentHearsItsHostEvents)
{
    DravonItemEntity& stove = MakeItem("stove");
    AnsweringComponent& fuel = AddAnsweringComponent(stove, {{DRAVON_EVENT_GETFUEL, {}}});
    EXPECT_EQ(Text("stove:GetName()"), "stove");
    stove.SendGameEvent(DRAVON_EVENT_GETFUEL, nullptr, false);
    EXPECT_EQ(fuel.heard, std::vector<std::string>{std::to_string(DRAVON_EVENT_GETFUEL)});
}
