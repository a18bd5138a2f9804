#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

// Partners and items reach the rows as entities of their own script
// classes. Nil, or an entity of the wrong kind, is nobody: the trade events
// then carry no partner and no inventory, and nothing is said.
namespace ItemEntityTradingRows
{
// The trader (self) opens its trade with `partner`, who trades from its own
// inventory while scavenging and from the shelter's at home.
void StartTradingRow(DravonItemEntity& self, Entity* partner)
{
    self.StartTrading(DravonItemEntity::From(partner));
}

void StartNPCRequestTradingRow(DravonItemEntity& self, Entity* partner)
{
    self.StartNPCRequestTrading(DravonItemEntity::From(partner));
}

// Self speaks about `item`: a key its components answer, or a comment of
// its definition's speak package.
void SpeakAboutItemRow(DravonItemEntity& self, Entity* item)
{
    DravonItemEntity::SpeakAboutItem(&self, DravonGameEntity::From(item));
}

void SpeakCommentRow(DravonItemEntity& self, Entity* item)
{
    DravonItemEntity::SpeakComment(&self, DravonGameEntity::From(item));
}
} // namespace ItemEntityTradingRows

void RegisterItemEntityTradingRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityTradingRows;
    item.Method<&StartTradingRow>("StartTrading");
    item.Method<&StartNPCRequestTradingRow>("StartNPCRequestTrading");
    item.Method<&SpeakAboutItemRow>("SpeakAboutItem");
    item.Method<&SpeakCommentRow>("SpeakComment");
}
