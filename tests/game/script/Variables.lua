-- The game classes' script variables. The fixture publishes the objects
-- (params, other_params, item, item_config, sound, cell, room, game_entity,
-- dweller, action, container, radio, broadcast, heritage, box, released) and
-- compiled(target, key, kind), which reads the field the configuration
-- registers under `key` straight from the object.

-- Variables by type: { object's global, variable, registered key or nil }.
-- A row with a key is checked against the registered field as well.
local floats = {
  { 'params', 'CellSizeX' }, { 'params', 'CellSizeZ' }, { 'params', 'DayDurationInSeconds' },
  { 'params', 'RoomWalkDuration' }, { 'params', 'MoveInputOffset' }, { 'params', 'OutdoorCellSizeX' },
  { 'params', 'OutdoorCellSizeZ' }, { 'params', 'CameraNearPlane' }, { 'params', 'CameraFarPlane' },
  { 'params', 'CameraHeight' }, { 'params', 'CameraMaxFOV' }, { 'params', 'CameraFOV' },
  { 'params', 'CameraMinFOV' }, { 'params', 'CameraZoomMult' }, { 'params', 'CameraZoomLerpSpeed' },
  { 'params', 'VerticalCameraMoveSpeed' }, { 'params', 'HorizontalCameraMoveSpeed' },
  { 'params', 'VerticalCameraMoveThreshold' }, { 'params', 'HorizontalCameraMoveThreshold' },
  { 'params', 'DwellerQueryRange' }, { 'params', 'ItemQueryRange' }, { 'params', 'WeaponQueryRange' },
  { 'params', 'DayStartsAt' }, { 'params', 'DarknessClamp' }, { 'params', 'ReturnFractureOnSale' },
  { 'params', 'FractureOfHealthOnDevastation' }, { 'params', 'GroundLevel' },
  { 'params', 'OnSpeedUpTimeMult' }, { 'params', 'CameraDamping' },
  { 'item', 'Value' }, { 'item', 'PreserveCountFractureAfterEnemyDeath' }, { 'item', 'FuelTimeAmount' },
  { 'item', 'BulletTimeInterval' }, { 'item', 'CombatSinA' }, { 'item', 'CombatSinB' },
  { 'item', 'CombatSinC' }, { 'item', 'CombatSinMax' }, { 'item', 'CooldownTime' },
  { 'item', 'HitReactionTime' }, { 'item', 'DamageBoostMaxDistance' }, { 'item', 'DamageBoostMultiplier' },
  { 'item', 'HP' }, { 'item', 'ConsumeTime' }, { 'item', 'CollectTime' },
  { 'item_config', 'MaxCooldownTime' },
}
local signed = {
  { 'params', 'OutdoorCellCount' },
  { 'item', 'TakeCraftedIconIndex' }, { 'item', 'FuelResourceCount' }, { 'item', 'FuelResourceIconIndex' },
}
local unsigned = {
  { 'item', 'StackSize' }, { 'item', 'IconIndex' }, { 'item', 'DeploymentMode' },
  { 'item', 'BarColor', 'Bar color' }, { 'item', 'BulletsPerShot' },
}
local booleans = {
  { 'params', 'AlwaysDrawDwellerMovementPath' }, { 'params', 'ContextMenuOnRightButton' },
  { 'params', 'GodMode' }, { 'params', 'DrawAllPaths' }, { 'params', 'DrawCells' },
  { 'params', 'DrawOutdoorCells' }, { 'params', 'DrawWalkingGraph' }, { 'params', 'DrawFieldOfVision' },
  { 'params', 'DrawRooms' }, { 'params', 'DrawSounds' }, { 'params', 'DrawSightRange' },
  { 'params', 'DisableSound' }, { 'params', 'WeaponDamageDebug' }, { 'params', 'AllRoomsDeveloped' },
  { 'params', 'DwellerAutoFeed' }, { 'params', 'DebugAddAllItemsToShelter' },
  { 'item', 'CanBeConsumedOnScavenge' }, { 'item', 'OneUsePerDay' }, { 'item', 'LooseFuelOnBreak' },
  { 'item', 'UnFocusDwellerOnOrder' },
}
local vectors = {
  { 'item', 'EquipmentMountPosition', 'Mount position' }, { 'item', 'EquipmentMountRotation', 'Mount rotation' },
  { 'sound', 'Position' },
}
local names = { { 'params', 'ClickableObjectName' } }
local objects = {
  { 'radio', 'RadioItem' }, { 'radio', 'User' }, { 'broadcast', 'Action' }, { 'broadcast', 'User' },
  { 'broadcast', 'Item' }, { 'heritage', 'User' }, { 'heritage', 'Item' }, { 'action', 'Component' },
  { 'cell', 'Room' }, { 'cell', 'StubRoom' },
}
-- Variables the configuration does not register, checked from C++.
local unregistered = {
  f32 = { { 'sound', 'Range' }, { 'sound', 'Duration' } },
  u32 = { { 'box', 'Mode' } },
  bool = { { 'box', 'HeritageTakable' }, { 'box', 'Darken' } },
}

local function where(row) return row[1] .. '.' .. row[2] end

-- Reads the default, writes value(i), checks the registered field and the
-- value read back.
local function over(rows, kind, value)
  for i, row in ipairs(rows) do
    local object, name, key = _G[row[1]], row[2], row[3] or row[2]
    expect_eq(object[name], compiled(row[1], key, kind), where(row) .. ' default')
    object[name] = value(i, object[name])
    expect_eq(compiled(row[1], key, kind), value(i), where(row) .. ' stored')
    expect_eq(object[name], value(i), where(row) .. ' read back')
  end
end

function tests.Floats()
  over(floats, 'f32', function(i) return 0.25 * i - 3 end)
  sound.Range = 7.5
  sound.Duration = -3.25
  expect_eq(sound.Range, 7.5, 'sound.Range')
  expect_eq(sound.Duration, -3.25, 'sound.Duration')
  expect_eq(#floats + #unregistered.f32, 47, 'every float variable is listed')
end

function tests.Integers()
  over(signed, 'i32', function(i) return -1000000 - i end)
  over(unsigned, 'u32', function(i) return 4000000000 + i end)
  box.Mode = 4000000000
  expect_eq(box.Mode, 4000000000, 'box.Mode')
  expect_eq(#signed + #unsigned + #unregistered.u32, 10, 'every integer variable is listed')
end

function tests.Booleans()
  -- Each flips its default; any value but nil and false is true.
  for _, row in ipairs(booleans) do
    local object, name = _G[row[1]], row[2]
    local default = compiled(row[1], name, 'bool')
    expect_eq(object[name], default, where(row) .. ' default')
    object[name] = (not default) and 0 or nil
    expect_eq(compiled(row[1], name, 'bool'), not default, where(row) .. ' stored')
    expect_eq(object[name], not default, where(row) .. ' read back')
  end
  box.HeritageTakable = 'yes'
  box.Darken = true
  expect_eq(box.HeritageTakable, true, 'box.HeritageTakable')
  expect_eq(#booleans + #unregistered.bool, 22, 'every boolean variable is listed')
end

function tests.NumberConversions()
  local cases = {
    -- { object's global, variable, kind, written, read }
    { 'item', 'StackSize', 'u32', -1, 4294967295 },
    { 'item', 'IconIndex', 'u32', 2 ^ 32 + 5, 5 },
    { 'item', 'BarColor', 'u32', 16777217, 16777217 },
    { 'item', 'DeploymentMode', 'u32', 7.9, 7 },
    { 'item', 'FuelResourceCount', 'i32', 2 ^ 31, -2147483648 },
    { 'item', 'BulletsPerShot', 'u32', '12', 12 },
    { 'item', 'IconIndex', 'u32', 'abc', 0 },
    { 'item', 'Value', 'f32', 0.1, 0.10000000149011612 },
    { 'params', 'OutdoorCellCount', 'i32', 3.7, 3 },
    { 'params', 'OutdoorCellCount', 'i32', -2.5, -2 },
  }
  for _, case in ipairs(cases) do
    local object, name, kind, written, read = _G[case[1]], case[2], case[3], case[4], case[5]
    local key = name == 'BarColor' and 'Bar color' or name
    object[name] = written
    local what = case[1] .. '.' .. name .. ' = ' .. tostring(written)
    expect_eq(object[name], read, what)
    expect_eq(compiled(case[1], key, kind), read, what .. ' (field)')
  end
end

function tests.Vectors()
  -- A component changed on the value read changes the owner's field.
  local position = item.EquipmentMountPosition
  expect_eq(position.y, 2, 'the mount position as read')
  position.y = 20
  expect_eq(compiled('item', 'Mount position', 'y'), 20, 'the mount position changed in place')
  local sound_position = sound.Position
  sound_position.x = 30
  expect_eq(sound.Position.x, 30, 'the entry position changed in place')
  -- Assigning copies the four components; the source stays its own.
  local rotation = Vector:Instance(1, 2, 3, 4)
  item.EquipmentMountRotation = rotation
  rotation.x = 9
  expect_eq(compiled('item', 'Mount rotation', 'x'), 1, 'the rotation was copied')
  expect_eq(compiled('item', 'Mount rotation', 'w'), 4, 'every component was copied')
  expect(not rawequal(item.EquipmentMountRotation, rotation), 'the field is not the source object')
  -- A view stays a view into its own owner after another assignment.
  item.EquipmentMountPosition = sound.Position
  expect_eq(position.x, 30, 'the earlier view reads the field it came from')
end

function tests.Names()
  local name = params.ClickableObjectName
  expect_eq(tolua.type(name), 'NameString', 'the name is a name object')
  params.ClickableObjectName = other_params.ClickableObjectName
end

function tests.ObjectFields()
  for _, row in ipairs(objects) do
    if row[2] ~= 'Component' then expect_eq(_G[row[1]][row[2]], nil, where(row) .. ' starts empty') end
  end
  -- A derived class fits; the value read is the object's own script value.
  radio.RadioItem = dweller
  expect(rawequal(radio.RadioItem, dweller), 'radio.RadioItem reads the dweller')
  expect_eq(tolua.type(radio.RadioItem), 'DravonItemEntity', 'under its own class')
  radio.User = dweller
  radio.User = nil
  expect_eq(radio.User, nil, 'nil empties radio.User')
  -- A base-class object where the field needs an item entity is refused and
  -- leaves the field as it was.
  heritage.Item = dweller
  expect(not pcall(function() heritage.Item = game_entity end), 'a game entity is no item entity')
  expect(rawequal(heritage.Item, dweller), 'heritage.Item kept its dweller')
  broadcast.Action = action
  broadcast.Item = game_entity
  broadcast.User = dweller
  expect(rawequal(broadcast.Action, action), 'broadcast.Action')
  expect(rawequal(broadcast.Item, game_entity), 'broadcast.Item')
end

function tests.ObjectFieldsAfterTheirEntityDied()
  expect_eq(radio.RadioItem, nil, 'radio.RadioItem of a dead dweller')
  expect_eq(broadcast.User, nil, 'broadcast.User of a dead dweller')
  expect_eq(heritage.Item, nil, 'heritage.Item of a dead dweller')
  expect(rawequal(broadcast.Item, game_entity), 'a living entity is still named')
end

function tests.Component()
  -- Never pushed before: the component's base class.
  expect_eq(tolua.type(action.Component), 'DravonComponent', 'a fresh component')
  -- Already pushed as its own class: it keeps it.
  action.Component = container
  expect(rawequal(action.Component, container), 'the same script value')
  expect_eq(tolua.type(action.Component), 'DravonCollectionContainerComponent', 'the more derived class')
  expect(not pcall(function() action.Component = dweller end), 'an entity is no component')
end

function tests.CellRooms()
  expect_eq(cell.Room, nil, 'cell.Room starts empty')
  cell.Room = room
  cell.StubRoom = room
  expect(rawequal(cell.Room, room), 'cell.Room reads the room')
  expect_eq(tolua.type(cell.StubRoom), 'DravonRoomEntity', 'under its own class')
  cell.StubRoom = nil
  expect_eq(cell.StubRoom, nil, 'nil empties cell.StubRoom')
  expect(not pcall(function() cell.Room = dweller end), 'an item entity is no room')
  expect(rawequal(cell.Room, room), 'cell.Room kept its room')
end

function tests.CellRoomAfterTheRoomDied()
  expect_eq(cell.Room, nil, 'the room is gone')
end

function tests.HostPart()
  local host = game_entity.__DravonComponentHost__
  expect_eq(tolua.type(host), 'DravonComponentHost', 'the host part')
  expect_eq(tolua.type(dweller.__DravonComponentHost__), 'DravonComponentHost', 'derived classes have it')
  host_view = host
  -- Read-only: the assignment becomes the object's own field.
  dweller.__DravonComponentHost__ = 5
  expect_eq(dweller.__DravonComponentHost__, 5, 'the stored field reads back')
  expect_eq(tolua.type(game_entity.__DravonComponentHost__), 'DravonComponentHost', 'other objects keep the part')
end

-- Every variable written with every hostile value: a script error or a store
-- that leaves a readable value, never a crash. Object, Vector and name
-- variables refuse everything but their own class (and nil, for object
-- fields).
function tests.Hostile()
  local hostile = {
    { 'nil', nil }, { 'a cell', cell }, { 'NaN', 0 / 0 }, { '1e300', 1e300 }, { '-1e300', -1e300 },
    { 'a released entity', released }, { 'a vector', Vector:Instance(1, 2, 3, 4) }, { 'a string', 'text' },
  }
  local families = {
    { floats }, { signed }, { unsigned }, { booleans }, { unregistered.f32 }, { unregistered.u32 },
    { unregistered.bool }, { vectors, strict = true }, { names, strict = true }, { objects, strict = true },
    -- Read-only: every assignment becomes the object's own field.
    { { { 'game_entity', '__DravonComponentHost__' } } },
  }
  local count = 0
  for _, family in ipairs(families) do
    for _, row in ipairs(family[1]) do
      count = count + 1
      local object, name = _G[row[1]], row[2]
      for _, value in ipairs(hostile) do
        local ok = pcall(function() object[name] = value[2] end)
        local fits = (family[1] == objects and value[2] == nil) or (family[1] == vectors and value[1] == 'a vector')
        if family.strict and not fits then
          expect(not ok, where(row) .. ' refuses ' .. value[1])
        end
        expect(pcall(function() return object[name] end), where(row) .. ' reads after ' .. value[1])
      end
    end
  end
  expect_eq(count, 94, 'every variable was written')
  -- Integers take nothing from values outside their range.
  item.StackSize = 0 / 0
  expect_eq(item.StackSize, 0, 'NaN into a u32')
  params.OutdoorCellCount = 1e300
  expect_eq(params.OutdoorCellCount, 0, 'a huge number into an i32')
  -- The host part is read-only and of a released entity unreadable.
  expect(not pcall(function() return released.__DravonComponentHost__ end), 'a released entity has no part')
end
