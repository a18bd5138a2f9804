-- Every row of the scene, the world grid and the walking-link evaluator as
-- a hostile script calls it: without its object, on an object of another
-- class, and with NaN, huge numbers, wrong types and nothing at all as its
-- arguments. A missing or foreign object is the binder's script error
-- naming the row; any argument list gets a neutral answer.

local classes = {
  {
    class = DravonScene,
    object = gDravonScene,
    rows = { 'GetDravonObject', 'StartSound', 'FinishSound', 'ScheduleKill', 'IsThereAClimableItemNextTo',
             'AddEntity', 'AddSceneSetupLayerGroup', 'SetSceneSetupParentGroupName', 'GetHomeEntity',
             'GetHourDurationInSeconds', 'GetCurrentDay', 'GetCurrentHour', 'IsWinterEffects', 'ApplyFSE',
             'IsAnyDwellerAlive', 'IsAnyChildAlive', 'GetDwellerCount', 'GetDweller', 'GetDwellerByName',
             'GetDwellerByTag', 'GetAnyItemWithTag', 'UpdateRoomOccupation', 'GetCharacterByName',
             'GetLocationState', 'LogDwellerSick', 'LogDwellerWounded', 'LogDwellerLateFromScavenge',
             'LogShelterAttacked', 'LogCharacterJoinShelter', 'LogCharacterKilled', 'LogDwellerDied',
             'DebugStartSequence', 'TryToReposition', 'PlaySoundEntryWithTags', 'GetSceneCenter',
             'ChangeDwellerParameter' },
  },
  {
    class = Dravon,
    object = gDravonScene:GetDravonObject(),
    rows = { 'GetCellSafe', 'GetCellAt', 'GetCellIndexAt', 'GetPositionOfCell', 'IsOutermostCell',
             'GetCellIndexXAt', 'GetCellIndexZAt', 'GetPositionXOfCell', 'GetPositionZOfCell', 'GetCellCountX',
             'GetCellCountZ', 'GetBoundingBox', 'IsInBoundsOfDravon', 'EnableClosestWalkingNode',
             'IsClosestWalkingNodeEnabled', 'AddMaskToClosestWalkingNode', 'AddLinkEvaluator',
             'SetSpecialNodeType' },
  },
  {
    class = VCDravonWalkingLinkEvaluator,
    object = gate,
    rows = { 'Evaluate' },
  },
}

local argumentLists = {
  {},
  { 0 / 0, 0 / 0, 0 / 0, 0 / 0, 0 / 0 },
  { 1e300, -1e300, 1 / 0, -1 / 0, 2 ^ 53 },
  { 'text', {}, true, print, gDravonScene },
  { Mara, Mara, Mara, Mara, Mara, Mara, Mara, Mara },
  { nil, nil, nil, nil, nil, nil, nil, nil },
}

tests.missing_or_foreign_object = function()
  local foreign = Vector:Instance(1, 2, 3, 1)
  for _, class in ipairs(classes) do
    for _, row in ipairs(class.rows) do
      local method = class.class[row]
      expect(type(method) == 'function', row .. ' is bound')
      for _, self in ipairs({ false, 42, foreign }) do
        local ok, message = pcall(method, self ~= false and self or nil)
        expect(not ok, row .. ' without its object')
        expect(type(message) == 'string' and message:find(row, 1, true) ~= nil,
               row .. ' names itself: ' .. tostring(message))
      end
    end
  end
end

tests.hostile_arguments = function()
  for _, class in ipairs(classes) do
    for _, row in ipairs(class.rows) do
      for i, arguments in ipairs(argumentLists) do
        local ok, message = pcall(class.class[row], class.object, unpack(arguments, 1, 8))
        -- FinishSound refuses anything but nil or a sound entry, by design.
        if row ~= 'FinishSound' then
          expect(ok, row .. ' with argument list ' .. i .. ': ' .. tostring(message))
        end
      end
    end
  end
  -- The answers stay neutral.
  local world = gDravonScene:GetDravonObject()
  expect_eq(world:GetCellSafe(0 / 0, 1e300), world:GetCellSafe(0, 0), 'NaN and huge indexes are 0')
  expect_eq(world:GetCellAt(0 / 0, 0 / 0, false), nil, 'NaN is outside the grid')
  expect_eq(world:IsInBoundsOfDravon(0 / 0), false, 'no vector')
  expect_eq(gDravonScene:GetDwellerByName(0 / 0), nil, 'a number names nobody')
  expect_eq(gDravonScene:StartSound(0 / 0, 0 / 0, 0 / 0, 0 / 0), nil, 'no entry named nan')
end

-- A released evaluator raises the binder's error in its rows.
tests.released_evaluator = function()
  local released = gDravonScene:GetDravonObject():AddLinkEvaluator(13, 21, 'GateForTest')
  released:Release()
  for _, row in ipairs({ 'Evaluate', 'Release' }) do
    local ok, message = pcall(VCDravonWalkingLinkEvaluator[row], released)
    expect(not ok, row .. ' on a released evaluator')
    expect(tostring(message):find('released', 1, true) ~= nil, row .. ': ' .. tostring(message))
  end
end
