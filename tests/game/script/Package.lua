-- The game's script package as a whole: its classes, constants and globals.

function tests.TheDelegateAndTheDiaryAreThere()
  expect(DravonDiary ~= nil, 'the diary class')
  expect(gGameDelegate ~= nil, 'the delegate global')
end

-- Every constant with its value; `member` marks the ones that live in the
-- class table DravonCollectionContainerComponent instead of the globals.
local constants = {
  {'DRAVON_WALKGRAPHLINK_ONLYDWELLER', 1},
  {'DRAVON_GROUP_ROOM', 1}, {'DRAVON_GROUP_DWELLER', 2}, {'DRAVON_GROUP_ENEMY', 4},
  {'DRAVON_GROUP_DESTROYABLE', 8}, {'DRAVON_GROUP_ELECTRIC', 16}, {'DRAVON_GROUP_CLICKABLE', 32},
  {'DRAVON_GROUP_INGOREVISIBILITY', 64}, {'DRAVON_GROUP_ITEM', 256}, {'DRAVON_GROUP_VISIBLETOSENSORS', 512},
  {'DRAVON_GROUP_ATTACKABLE', 1024}, {'DRAVON_GROUP_GAMEENTITY', 2048}, {'DRAVON_GROUP_TAKEN', 4096},
  {'DRAVON_EVENT_SETSPEECHVARIANT', 113}, {'DRAVON_EVENT_CLEARDIALOGUETAGS', 114},
  {'DRAVON_EVENT_ADDDIALOGUETAG', 115}, {'DRAVON_EVENT_DEBUGPRINTPSYCHE', 81},
  {'DRAVON_EVENT_FORCEFINISHCONVERSATION', 105}, {'DRAVON_EVENT_UPDATEITEMACTION', 14},
  {'DRAVON_EVENT_UPDATEACTIONDURATION', 289}, {'DRAVON_EVENT_UPDATEMORALE', 82},
  {'DRAVON_SPECIALNODETYPE_NONE', 0}, {'DRAVON_SPECIALNODETYPE_CRATE', 1},
  {'DRAVON_SPECIALNODETYPE_RUBBLE', 2}, {'DRAVON_SPECIALNODETYPE_MAX', 3},
  {'DRAVON_ACTIONCOMPLETE_SUCCESS', 0}, {'DRAVON_ACTIONCOMPLETE_FAILURE', 1},
  {'DRAVON_ACTIONCOMPLETE_EMOFAILURE', 2}, {'DRAVON_ACTIONCOMPLETE_INTERRUPT', 4},
  {'DRAVON_ACTIONCOMPLETE_WRONGUSER', 5},
  {'STIMULANT_INVALID', 0}, {'STIMULANT_COFFEE', 1}, {'STIMULANT_CIGARETTE', 2}, {'STIMULANT_BOOZE', 4},
  {'DRAVON_DIARYFLAG_TYPE_EVENT', 0}, {'DRAVON_DIARYFLAG_TYPE_DWELLER', 1},
  {'DRAVON_DIARYFLAG_TYPE_SHELTER', 2}, {'DRAVON_DIARYFLAG_TYPE_MAJOR', 4},
  {'DRAVON_DIARYFLAG_COMMENTDISABLED', 8}, {'DRAVON_DIARYFLAG_SCAVENGE', 16},
  {'DRAVON_DIARYFLAG_DISABLED', 32},
  {'CONTAINER_MODE_TO_SECURE', 0, member = true}, {'CONTAINER_MODE_COLLECTION', 1, member = true},
  {'CONTAINER_MODE_TRUCK', 2, member = true}, {'CONTAINER_STATE_SAFE', 0, member = true},
  {'CONTAINER_STATE_FLOODING_STARTED', 1, member = true}, {'CONTAINER_STATE_FLOODED', 2, member = true},
  {'CONTAINER_STATE_ENDANGERED', 3, member = true}, {'CONTAINER_STATE_DESTROYED', 4, member = true},
  {'CONTAINER_STATE_INACTIVE', 5, member = true},
  {'HERITAGE_STATE_DEFAULT', 0}, {'HERITAGE_STATE_SECURING_PREP', 1}, {'HERITAGE_STATE_SECURING', 2},
  {'HERITAGE_STATE_SECURE', 3}, {'HERITAGE_STATE_EVACUATING_PREP', 4}, {'HERITAGE_STATE_EVACUATING', 5},
  {'HERITAGE_STATE_EVACUATED', 6}, {'HERITAGE_STATE_SENT_TO_MUSEUM', 7}, {'HERITAGE_STATE_BURNT', 8},
  {'HERITAGE_STATE_STOLEN', 9}, {'HERITAGE_STATE_DESTROYED', 10}, {'HERITAGE_STATE_UNKNOWN', 11},
  {'HERITAGE_STATE_BURNING_PREP', 12},
}

function tests.ConstantsHaveTheirValuesInTheirHomes()
  expect_eq(#constants, 63, 'constants listed')
  local container = DravonCollectionContainerComponent
  for _, row in ipairs(constants) do
    local name, value = row[1], row[2]
    if row.member then
      expect_eq(container[name], value, 'DravonCollectionContainerComponent.' .. name)
      expect_eq(rawget(_G, name), nil, name .. ' as a global')
    else
      expect_eq(rawget(_G, name), value, name)
    end
  end
end

-- The families hold nothing beyond the list: no group 128, no completion
-- code 3, the group named with its old spelling only.
function tests.ConstantFamiliesHoldNothingElse()
  local listed = {}
  for _, row in ipairs(constants) do listed[row[1]] = true end
  for _, prefix in ipairs({'DRAVON_GROUP_', 'DRAVON_ACTIONCOMPLETE_', 'HERITAGE_STATE_', 'DRAVON_DIARYFLAG_',
                           'STIMULANT_', 'DRAVON_SPECIALNODETYPE_', 'DRAVON_WALKGRAPHLINK_', 'CONTAINER_'}) do
    for name, value in pairs(_G) do
      if type(name) == 'string' and name:sub(1, #prefix) == prefix then
        expect(listed[name], 'an unlisted constant ' .. name .. ' = ' .. tostring(value))
      end
    end
  end
  for name, value in pairs(_G) do
    if type(name) == 'string' then
      if name:sub(1, 13) == 'DRAVON_GROUP_' then expect(value ~= 128, 'a group of value 128: ' .. name) end
      if name:sub(1, 22) == 'DRAVON_ACTIONCOMPLETE_' then expect(value ~= 3, 'a completion code 3: ' .. name) end
    end
  end
  expect_eq(DRAVON_GROUP_IGNOREVISIBILITY, nil, 'the corrected spelling')
end

-- Every class of the package and its script base (false: none).
local bases = {
  {'DravonItemActionAnimationCallbackObject', 'AnimationCallbackObject'},
  {'VCDravonItemAction', 'LuaBaseClass'},
  {'VCDravonGamerProfile', 'LocalGamerProfile'},
  {'DravonGameEntity', 'CompoundEntity'},
  {'DravonItemEntity', 'DravonGameEntity'},
  {'DravonEnemyEntity', 'DravonItemEntity'},
  {'DravonFocusData', false},
  {'DravonGameDelegate', 'LuaGameDelegate'},
  {'DravonComponent', 'LuaBaseClass'},
  {'DravonLocationStateInfo', 'RTTIPolyBaseClass'},
  {'DravonScene', 'LuaBaseClass'},
  {'DravonSoundEntry', 'LuaBaseClass'},
  {'DravonCellDescriptor', 'LuaBaseClass'},
  {'DravonRoomEntity', 'DravonGameEntity'},
  {'DravonTriggerEntity', 'TriggerEntity'},
  {'DravonAmbientTriggerEntity', 'TriggerEntity'},
  {'DravonAmbientTagTriggerEntity', 'TriggerEntity'},
  {'Dravon', 'LuaBaseClass'},
  {'DravonDiary', 'LuaBaseClass'},
  {'DravonMainParams', 'LuaBaseClass'},
  {'DravonItemConfig', 'DravonConfigBase'},
  {'DravonItemElementConfig', 'RTTIPropertiesBase'},
  {'DravonEmotionalInfluenceConfig', 'LuaBaseClass'},
  {'VCDravonWalkingLinkEvaluator', 'LuaBaseClass'},
  {'DravonVisitsSystem', 'LuaBaseClass'},
  {'DravonQuestModule', 'RTTIPolyBaseClass'},
  {'DravonQuestModuleThief', 'DravonQuestModule'},
  {'DravonUIPanelParams', false},
  {'DravonUIPanelRadioParams', 'DravonUIPanelParams'},
  {'DravonUIPanelBroadcastRadioParams', 'DravonUIPanelParams'},
  {'DravonUIPanelHeritageManagerParams', 'DravonUIPanelParams'},
  {'DravonUIMessageBoxParams', 'DravonUIPanelParams'},
  {'DravonCollectionContainerComponent', 'DravonComponent'},
  {'DravonHeritageManager', 'RTTIPropertiesBase'},
  {'DravonReinforcementComponent', 'DravonComponent'},
  {'DravonGlobalState', 'RTTIPropertiesBase'},
  {'DravonFieldOfVision', false},
}

-- The class tables that are some global's value, by table.
local function class_names()
  local names = {}
  for name, value in pairs(_G) do
    if type(value) == 'table' and type(name) == 'string' then names[value] = name end
  end
  return names
end

function tests.EveryClassHasItsScriptBase()
  expect_eq(#bases, 37, 'classes listed')
  local names = class_names()
  for _, row in ipairs(bases) do
    local class, base = _G[row[1]], row[2]
    expect(type(class) == 'table', row[1] .. ' is registered')
    if type(class) == 'table' then
      local found = getmetatable(class)
      if base then
        expect_eq(found and names[found], base, 'the base of ' .. row[1])
      else
        -- A root class: its metatable is no class of the globals.
        expect_eq(found and names[found], nil, row[1] .. ' has no base')
      end
    end
  end
end

-- Whole chains down to their engine roots, as derived objects answer them.
function tests.BaseChainsReachTheEngineRoots()
  local names = class_names()
  local function chain(name)
    local walked, class = {}, _G[name]
    while class ~= nil and names[class] ~= nil and #walked < 16 do
      walked[#walked + 1] = names[class]
      class = getmetatable(class)
    end
    return table.concat(walked, ' > ')
  end
  expect_eq(chain('DravonEnemyEntity'), 'DravonEnemyEntity > DravonItemEntity > DravonGameEntity > CompoundEntity > Entity', 'the enemy')
  expect_eq(chain('VCDravonGamerProfile'), 'VCDravonGamerProfile > LocalGamerProfile > GamerProfile', 'the profile')
  expect_eq(chain('DravonReinforcementComponent'), 'DravonReinforcementComponent > DravonComponent > LuaBaseClass', 'the reinforcement')
  expect_eq(chain('DravonQuestModuleThief'), 'DravonQuestModuleThief > DravonQuestModule > RTTIPolyBaseClass', 'the thief')
  -- Rows of a base are seen from a class without rows of its own.
  expect(type(DravonRoomEntity.HasTag) == 'function', 'a room answers the game entity rows')
  expect(type(DravonEnemyEntity.GetFuelProgress) == 'function', 'an enemy answers the item rows')
  expect(type(DravonCollectionContainerComponent.GetMyHost) == 'function', 'a container answers the component rows')
end

-- `first` and `second` are one item entity pushed first as a game entity,
-- then as an item entity (the test sets them).
function tests.OneObjectKeepsOneValueAndTakesTheDerivedClass()
  expect(rawequal(first, second), 'one script value for one object')
  expect_eq(tolua.type(first), 'DravonItemEntity', 'the value took the derived class')
  expect(type(first.GetFuelProgress) == 'function', 'the first value answers the item rows')
  expect_eq(type(first:GetFuelProgress()), 'number', 'an item row runs on it')
  expect(first:HasTag('') == false, 'and the game entity rows still')
end

function tests.ScriptsKeepTheirOwnFieldsOnEngineObjects()
  first.note = 'kept'
  expect_eq(second.note, 'kept', 'a field set through one push reads through the other')
  gGameDelegate.visits = 3
  expect_eq(gGameDelegate.visits, 3, 'a field of the delegate')
  -- A field does not leak to the class or to another object.
  expect_eq(DravonItemEntity.note, nil, 'the class has no such field')
  expect_eq(other.note, nil, 'nor another item')
  -- A field may shadow a row for this object only.
  first.HasTag = function() return 'mine' end
  expect_eq(first:HasTag('x'), 'mine', 'the object own function')
  expect_eq(other:HasTag('x'), false, 'another item keeps the row')
end

-- Wrong objects as self and names a class lacks: script errors, caught.
function tests.WrongSelvesAndMissingNamesAreScriptErrors()
  local cases = {
    {'a Vector as an item', function() return DravonItemEntity.GetFuelProgress(Vector(1, 2, 3, 4)) end},
    {'nil as an item', function() return DravonItemEntity.GetFuelProgress(nil) end},
    {'a number as an item', function() return DravonItemEntity.TurnOn(5, true) end},
    {'the delegate as an item', function() return DravonItemEntity.GetFuelProgress(gGameDelegate) end},
    {'an item as the delegate', function() return DravonGameDelegate.IsScavenge(other) end},
    {'a class table as self', function() return DravonItemEntity.GetFuelProgress(DravonItemEntity) end},
    {'a released object as self', function() return released:IsTemporary() end},
    {'a released object with its class row', function() return DravonSoundEntry.IsTemporary(released) end},
    {'a name the class lacks', function() return other:NoSuchRow() end},
    {'a name on a class without rows', function() return DravonRoomEntity.NoSuchRow() end},
  }
  for _, case in ipairs(cases) do
    local ok, message = pcall(case[2])
    expect(not ok, case[1] .. ' raises')
    expect(type(message) == 'string' and #message > 0, case[1] .. ' says why')
  end
end

-- What the package holds before a second opening, to compare after it.
function tests.RememberThePackage()
  remembered = {
    item = DravonItemEntity,
    container = DravonCollectionContainerComponent,
    hook = function() return 'scene hook' end,
  }
  DravonScene.OnTestHook = remembered.hook
  first.note = 'before'
end

function tests.ThePackageIsTheSameAfterASecondOpening()
  expect(rawequal(DravonItemEntity, remembered.item), 'the same class table')
  expect(rawequal(DravonCollectionContainerComponent, remembered.container), 'the same container class')
  expect(rawequal(DravonScene.OnTestHook, remembered.hook), 'a script hook on a class stays')
  expect_eq(first.note, 'before', 'an object field stays')
  expect(rawequal(first, second), 'the object keeps its value')
  expect_eq(DravonCollectionContainerComponent.CONTAINER_MODE_TRUCK, 2, 'a class constant')
  expect_eq(rawget(_G, 'CONTAINER_MODE_TRUCK'), nil, 'still no global container constant')
  expect_eq(DRAVON_GROUP_ITEM, 256, 'a global constant')
  expect_eq(getmetatable(DravonEnemyEntity), DravonItemEntity, 'a base stays')
  expect(type(first.GetFuelProgress) == 'function', 'rows stay')
end
