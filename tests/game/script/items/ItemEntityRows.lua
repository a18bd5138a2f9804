-- The item entity's rows for its actions, inventory and equipment, story
-- texts, trading and use fields. ItemEntityRowsTest.cpp makes the entities
-- (globals named as each case says), defines the items and checks what the
-- rows left behind.

function tests.AKeptActionTimeGoesToTheNextActionOfItsClass()
  rewritten = nil
  bed:RewriteTimeToItem(0, 'RowsAction')
  bed:RewriteTimeToItem(0 / 0, 'RowsAction')
  bed:AddAction('RowsAction')
  expect_eq(rewritten, nil, 'a time of 0 or NaN is not kept')
  bed:RewriteTimeToItem(5, 'RowsAction')
  bed:RewriteTimeToItem(2.5, 'rowsaction')
  bed:RewriteTimeToItem(2.5, nil)
  bed:RewriteTimeToItem(4, 'RowsAction')
  bed:AddAction('RowsAction')
  expect_eq(rewritten, 4, 'the latest time kept under the class')
  rewritten = nil
  bed:AddAction('RowsAction')
  expect_eq(rewritten, nil, 'a kept time goes to one action')
end

-- `holder` has four Wood and two Coffee in the container its checks read.
function tests.TheChecksSeeWoodAndCoffee()
  expect_eq(holder:CheckItem('Wood'), true, 'wood is there')
  expect_eq(holder:CheckItem('Rope'), false, 'rope is not')
  expect_eq(holder:CheckItem(nil), false, 'no name')
  expect_eq(holder:CheckItemWithTag('Coffee', 'Drink'), true, 'coffee is a drink')
  expect_eq(holder:CheckItemWithTag('Coffee', 'Gun'), false, 'coffee is no gun')
  expect_eq(holder:CheckItemWithTag('Wood', 'Drink'), false, 'wood is no drink')
  expect_eq(holder:CheckItemWithTag('Coffee', nil), false, 'no tag')
  expect_eq(holder:LooseItem('Wood', 2), 2, 'two lost')
  expect_eq(holder:LooseItem('Wood'), 1, 'one lost by default')
  expect_eq(holder:LooseItem('Wood', 10), 1, 'the last one lost')
  expect_eq(holder:LooseItem('Wood'), 0, 'none left to lose')
end

-- `crate`, while scavenging: its own container takes and loses.
function tests.HostileCountsAndNamesAddAndRemoveNothing()
  crate:AddItems('Wood', 2)
  for _, count in ipairs({ 0 / 0, 1e300, -1e300, -3, 0, 'many', {}, false }) do
    crate:AddItems('Wood', count)
  end
  crate:AddItems(nil, 3)
  crate:AddItems({}, 3)
  crate:AddItems('Rope', 3)
  crate:AddItems('', 3)
  for _, count in ipairs({ 0 / 0, 1e300, -1e300, 0, 'many', {} }) do
    expect_eq(crate:LooseItem('Wood', count), 0, 'lost for ' .. tostring(count))
  end
  expect_eq(crate:LooseItem(nil, 5), 0, 'nothing lost without a name')
  expect_eq(crate:GetEquipmentCount(), 1, 'one stack')
end

-- The shelter's stock holds seven Wood, and a stack of Rope whose definition
-- is gone.
function tests.TheGlobalRowsIgnoreTheirFirstArgument()
  local firsts = { DravonItemEntity, crate, 12, 'x', false, DravonSoundEntry() }
  for i = 0, #firsts do
    local first = firsts[i]
    local what = tostring(first)
    expect_eq(DravonItemEntity.CheckGlobalItem(first, 'Wood'), true, 'wood after ' .. what)
    expect_eq(DravonItemEntity.CheckGlobalItem(first, 'Rope'), false, 'rope after ' .. what)
    expect_eq(DravonItemEntity.GetGlobalItemCount(first, 'Wood'), 7, 'wood count after ' .. what)
    expect_eq(DravonItemEntity.GetGlobalItemCount(first, nil), 0, 'no name after ' .. what)
  end
  expect_eq(DravonItemEntity:GetGlobalItemCount('Wood'), 7, 'on the class')
  expect_eq(crate:CheckGlobalItem('Wood'), true, 'on an item')
end

-- `wren` is a dweller at home; the shelter's stock holds a Pistol, a Hammer
-- and a Knife that breaks at its first use.
function tests.ADwellerEquipsItemsAndToolsFromTheShelterStock()
  expect_eq(wren:CanEquipItem('Pistol'), true, 'a pistol can be equipped')
  expect_eq(wren:CanEquipItem('Rope'), false, 'a rope cannot')
  expect_eq(wren:EquipItem('Rope'), false, 'equipping what is not there')
  expect_eq(wren:EquipItem('Pistol'), true, 'the pistol equipped')
  expect_eq(wren:HasEquippedItemOrTool('Pistol'), true, 'the pistol is worn')
  wren:UnEquipItem('Pistol')
  expect_eq(wren:HasEquippedItemOrTool('Pistol'), false, 'the pistol taken off')

  expect_eq(wren:CanEquipTool('Hammer'), true, 'a hammer can be used')
  expect_eq(wren:EquipTool('Hammer'), true, 'the hammer taken')
  expect_eq(wren:HasEquippedItemOrTool('Hammer'), true, 'the hammer is in use')
  expect_eq(wren:CanEquipTool('Hammer'), false, 'the only hammer is in use')
  expect_eq(wren:EquipTool('Hammer'), false, 'no second hammer')
  wren:UnEquipTool('Hammer')
  expect_eq(wren:HasEquippedItemOrTool('Hammer'), false, 'the hammer put away')

  expect_eq(wren:EquipItem('Knife'), true, 'the knife equipped')
  wren:OnEquippedItemUsed('Knife')
  expect_eq(DravonItemEntity:GetGlobalItemCount('Scrap'), 1, 'the used knife broke')

  for _, name in ipairs({ 'UnEquipItem', 'UnEquipTool', 'OnEquippedItemUsed' }) do
    expect(pcall(wren[name], wren, nil), name .. ' without a name')
  end
  expect_eq(wren:HasEquippedItemOrTool(nil), false, 'nothing without a name')
  expect_eq(wren:CanEquipItem(nil), false, 'no item without a name')
  expect_eq(wren:EquipTool(nil), false, 'no tool without a name')
end

-- `wren` and two Coffee (one use a day) in the shelter's stock.
function tests.ConsumingTakesFromTheShelterStock()
  expect_eq(wren:CanConsumedItem('Coffee', true), true, 'coffee not taken yet today')
  expect_eq(wren:ConsumeGlobalItem('Coffee'), true, 'coffee taken')
  expect_eq(wren:ConsumeGlobalItem('Rope', true), false, 'rope is not there')
  expect_eq(wren:CanConsumedItem('Coffee', true), false, 'refused silently for today')
  expect_eq(wren:CanConsumedItem('Coffee'), false, 'refused aloud for today')
  expect_eq(wren:CanConsumedItem(nil), false, 'no item without a name')
end

-- `letter` has its story fields set (no story string yet); `blank` none.
function tests.TheStoryRowsReadTheStoryFields()
  expect_eq(letter:GetStoryImage(), 'Photo', 'image')
  expect_eq(letter:GetStoryHeritageId(), 'Locket', 'heritage id')
  expect_eq(letter:GetStoryHeritageTitle(), 'Gran', 'heritage title')
  expect_eq(letter:GetStoryHeritageTakableEvent(), 'Found', 'takable event')
  expect_eq(letter:UseAlternateStoryItemIcon(), true, 'alternate icon')
  expect_eq(letter:GetStoryTreasureEntitiesCount(), 2, 'two treasures')
  expect_eq(letter:GetStoryTreasureEntity(0), 'Ring', 'the first treasure')
  expect_eq(letter:GetStoryTreasureEntity(), 'Ring', 'the first treasure by default')
  expect_eq(letter:GetStoryTreasureEntity(1.7), 'Watch', 'the second treasure')
  -- 2^32 and 2^32 + 1 are outside the list, not wrapped onto its entries.
  for _, index in ipairs({ 2, -1, 0 / 0, 4294967296, 4294967297, 1e300, -1e300 }) do
    expect_eq(letter:GetStoryTreasureEntity(index), nil, 'treasure ' .. tostring(index))
  end

  local names = { 'GetStoryString', 'GetStoryImage', 'GetStoryHeritageId', 'GetStoryHeritageTitle',
    'GetStoryHeritageTakableEvent' }
  for _, name in ipairs(names) do
    expect_eq(blank[name](blank), nil, name .. ' not set')
  end
  expect_eq(letter:GetStoryString(), nil, 'no story string yet')
  expect_eq(blank:UseAlternateStoryItemIcon(), false, 'plain icon')
  expect_eq(blank:GetStoryTreasureEntitiesCount(), 0, 'no treasures')
  expect_eq(blank:GetStoryTreasureEntity(0), nil, 'no first treasure')

  letter:SetStoryString('Letters/Second')
  expect_eq(letter:GetStoryString(), 'Letters/Second', 'the story string set')
  blank:SetStoryString(nil)
  expect_eq(blank:GetStoryString(), nil, 'a nil story string is none')
end

-- `none` has no components; `speaker` answers counts (ten per component
-- id) and the name of entry 1 only.
function tests.TheComponentTreasureRows()
  expect_eq(none:GetComponentStoryTreasureEntitiesCount(5), -1, 'no count without components')
  expect_eq(none:GetComponentStoryTreasureEntity(5, 1), nil, 'no name without components')
  expect_eq(speaker:GetComponentStoryTreasureEntitiesCount(5), 50, 'the count of component 5')
  expect_eq(speaker:GetComponentStoryTreasureEntitiesCount(0 / 0), 0, 'component 0 for NaN')
  expect_eq(speaker:GetComponentStoryTreasureEntity(3, 1), 'Treasure3', 'entry 1 of component 3')
  expect_eq(speaker:GetComponentStoryTreasureEntity(3, 0), nil, 'entry 0 unanswered')
  expect_eq(speaker:GetComponentStoryTreasureEntity(3, 4294967297), nil, 'a huge entry is not entry 1')
end

-- `letter` has every use field set; `blank` none.
function tests.TheUseRowsReadTheUseFields()
  expect_eq(letter:GetMaxUseCount(), 3, 'max uses')
  expect_eq(letter:GetUseCount(), 1, 'uses')
  letter:IncreaseUseCount()
  expect_eq(letter:GetUseCount(), 2, 'one use more')
  local set = {
    { 'GetReqTag', 'Brave' }, { 'IsTagReq', true },
    { 'GetReqEventName', 'Fire' }, { 'GetReqEventGroup', 'Town' }, { 'IsReqEvent', true },
    { 'GetDaysAfterReqEvent', 4 },
    { 'GetDisabledEventName', 'Flood' }, { 'GetDisabledEventGroup', 'River' }, { 'HasDisabledEvent', true },
    { 'GetEventOnUseName', 'Bell' }, { 'GetEventOnUseGroup', 'Church' }, { 'IsEventOnUse', true },
    { 'GetTagAfterUsage', 'Calm' }, { 'HasTagToAddAfterUsage', true },
  }
  for _, row in ipairs(set) do
    local name, value = row[1], row[2]
    expect_eq(letter[name](letter), value, name)
    -- Unset: names are nil, the tests false, the days 0.
    local unset = nil
    if type(value) == 'boolean' then unset = false elseif type(value) == 'number' then unset = 0 end
    expect_eq(blank[name](blank), unset, name .. ' unset')
  end
  expect_eq(blank:GetMaxUseCount(), -1, 'no use limit')
  expect_eq(blank:GetUseCount(), 0, 'never used')
end

-- The rows of these groups, each called on what is no live item entity.
local rows = {
  'AddAction', 'RemoveAction', 'GetActionWithTag', 'HasAnyRunningAction', 'HasAnyReservedAction',
  'GetRunningActionCount', 'RefreshContextMenu', 'SetNearestActionIconMode', 'RewriteTimeToItem',
  'GetItemActionBTreeName', 'GetItemActionBTreeTemplate',
  'GiveAllEquipmentElementsTo', 'GetEquipmentCount', 'AddItems', 'CheckItem', 'CheckItemWithTag',
  'ConsumeGlobalItem', 'ConsumeStimulant', 'CanConsumedItem', 'LooseItem', 'CarryItem',
  'HasEquippedItemOrTool', 'CanEquipItem', 'EquipItem', 'UnEquipItem', 'CanEquipTool', 'EquipTool',
  'UnEquipTool', 'OnEquippedItemUsed', 'GetUseItemAnimationId', 'GetRandomUseItemSpecialAnimationId',
  'GetStoryString', 'GetStoryImage', 'GetStoryHeritageId', 'GetStoryHeritageTitle',
  'GetStoryHeritageTakableEvent', 'UseAlternateStoryItemIcon', 'SetStoryString',
  'GetStoryTreasureEntitiesCount', 'GetStoryTreasureEntity', 'GetComponentStoryTreasureEntitiesCount',
  'GetComponentStoryTreasureEntity',
  'StartTrading', 'StartNPCRequestTrading', 'SpeakAboutItem', 'SpeakComment',
  'GetMaxUseCount', 'GetUseCount', 'IncreaseUseCount', 'GetReqTag', 'IsTagReq', 'GetReqEventName',
  'GetReqEventGroup', 'IsReqEvent', 'GetDaysAfterReqEvent', 'GetDisabledEventName', 'GetDisabledEventGroup',
  'HasDisabledEvent', 'GetEventOnUseName', 'GetEventOnUseGroup', 'IsEventOnUse', 'GetTagAfterUsage',
  'HasTagToAddAfterUsage',
}

-- The shelter's stock holds one Wood.
function tests.ARowWithoutAnItemEntityIsAScriptErrorNamingIt()
  local released = DravonItemEntity:new_local()
  released:DeleteMe()
  local selves = { { 'nil', nil }, { 'a sound entry', DravonSoundEntry() }, { 'a vector', Vector:Instance(1, 2, 3, 0) },
    { 'a released entity', released }, { 'a number', 5 }, { 'a text', 'Wood' }, { 'the class', DravonItemEntity } }
  for _, name in ipairs(rows) do
    local row = DravonItemEntity[name]
    expect(type(row) == 'function', name .. ' is a row')
    for _, self in ipairs(selves) do
      -- Arguments that fit the checked forms: they must not let a wrong
      -- object through.
      local ok, message = pcall(row, self[2], 'Wood', Vector:Instance(1, 2, 3, 0))
      expect(not ok and tostring(message):find("'" .. name .. "'", 1, true) ~= nil,
        name .. ' on ' .. self[1] .. ': ' .. tostring(message))
    end
  end
  for _, name in ipairs({ 'CheckGlobalItem', 'GetGlobalItemCount' }) do
    for _, self in ipairs(selves) do
      local ok, answer = pcall(DravonItemEntity[name], self[2], 'Wood')
      expect(ok and (answer == true or answer == 1), name .. ' after ' .. self[1] .. ': ' .. tostring(answer))
    end
  end
end
