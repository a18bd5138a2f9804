-- The scene's rows on the running scene. The fixture made the dwellers
-- Mara, Ivo and Pip (tagged "Kid"), and the item Radio (tagged "Radio",
-- no dweller), each in the global of its name.

local scene = gDravonScene

tests.dwellers_by_index = function()
  expect_eq(scene:GetDwellerCount(), 3, 'count')
  expect(scene:GetDweller(0) == Mara, 'the first dweller is the script object Mara is')
  expect(scene:GetDweller(2) == Pip, 'the last')
  expect_eq(scene:GetDweller(1):GetName(), 'Ivo', 'pushed under its own class')
  -- Outside the list there is no entry; integer rule: 2^32 + 1 is 1.
  for _, index in ipairs({ -1, 3, 1e9, -2^31 }) do
    expect_eq(scene:GetDweller(index), nil, 'index ' .. tostring(index))
  end
  expect(scene:GetDweller(2^32 + 1) == Ivo, 'the integer rule keeps the low 32 bits')
end

-- Run after the fixture destroyed Ivo: its slot stays until the lists are
-- pruned, and reads as nil.
tests.gone_dweller = function()
  expect_eq(scene:GetDwellerCount(), 3, 'the slot is still listed')
  expect_eq(scene:GetDweller(1), nil, 'the gone entity')
  expect(scene:GetDweller(2) == Pip, 'the others stay')
end

tests.lookups = function()
  local cases = {
    { 'GetDwellerByName', 'Ivo', Ivo },
    { 'GetDwellerByName', 'Nobody', nil },
    { 'GetDwellerByName', nil, nil },
    { 'GetDwellerByTag', 'Kid', Pip },
    { 'GetDwellerByTag', 'Radio', nil },
    { 'GetAnyItemWithTag', 'Radio', Radio },
    { 'GetAnyItemWithTag', 'Nothing', nil },
    { 'GetAnyItemWithTag', nil, nil },
  }
  for _, case in ipairs(cases) do
    local row, argument, expected = case[1], case[2], case[3]
    expect(scene[row](scene, argument) == expected, row .. ' ' .. tostring(argument))
  end
  expect_eq(scene:IsAnyDwellerAlive(), true, 'a dweller lives')
  expect_eq(scene:IsAnyChildAlive(), true, 'Pip lives')
  expect_eq(scene:GetLocationState(), nil, 'no location state for an unnamed scene')
  expect_eq(scene:GetHomeEntity(), nil, 'no entity named Home')
end

tests.world_and_centre = function()
  local world = scene:GetDravonObject()
  expect(world ~= nil, 'the world grid')
  expect(world == scene:GetDravonObject(), 'the same object each time')
  expect_eq(world:GetCellCountX(), 4, 'its rows read the grid')
  local centre = scene:GetSceneCenter()
  expect_eq(centre.x, 0, 'the start-up centre of an empty scene')
  expect(not pcall(function() centre.x = 5 end), 'the scene owns its centre: a read-only view')
end

tests.setup_and_entities = function()
  scene:SetSceneSetupParentGroupName('Upstairs')
  scene:AddSceneSetupLayerGroup('Cellar')
  scene:ScheduleKill(Ivo)
  scene:ScheduleKill(nil)
  scene:ScheduleKill(scene)
  scene:AddEntity(nil)
  scene:AddEntity(42)
end

tests.clock = function()
  expect_eq(type(scene:GetCurrentDay()), 'number', 'day')
  expect_eq(type(scene:GetCurrentHour()), 'number', 'hour')
  expect_eq(type(scene:GetHourDurationInSeconds()), 'number', 'hour length')
  expect_eq(type(scene:IsWinterEffects()), 'boolean', 'winter')
  expect_eq(scene:IsThereAClimableItemNextTo(0, 0), false, 'nothing to climb')
  expect_eq(scene:DebugStartSequence('NoSuchSequence'), false, 'unknown sequence')
  expect_eq(scene:DebugStartSequence(nil), false, 'no sequence')
end

tests.sounds = function()
  expect_eq(scene:StartSound(nil, nil, 'NoSuchEntry'), nil, 'no entry of that name')
  kept = scene:StartSound(Vector:Instance(1, 2, 3, 1), nil, 'Knock')
  expect(kept ~= nil, 'an entry of the configuration')
  expect_eq(kept.Range, 6, 'its range')
  local dropped = scene:StartSound(nil, Mara, 'Knock')
  expect(dropped ~= nil, 'a second one, at Mara')
  dropped = nil
  collectgarbage('collect')
end

tests.finish_sound = function()
  scene:FinishSound(kept)
  scene:FinishSound(nil)
  expect(not pcall(function() scene:FinishSound(42) end), 'a number is no entry')
end

tests.sound_table_plays = function()
  expect(scene:PlaySoundEntryWithTags('Step_Grit', Mara, 0, 0) ~= 0, 'at full volume')
  expect(scene:PlaySoundEntryWithTags('Step_Grit', Pip, 0, 0, 0.25) ~= 0, 'quieter')
  expect_eq(scene:PlaySoundEntryWithTags('NoSuchSound', Mara, 0, 0), 0, 'nothing played')
end

tests.reposition = function()
  scene:TryToReposition(Mara, Ivo)
  scene:TryToReposition(Mara, Ivo, 2, true, true, false, false, true)
  scene:TryToReposition(Mara, Ivo, 3, true, false, true)
  scene:TryToReposition(Mara, nil, 1)
  scene:TryToReposition(scene, Ivo, 1)
end

-- Mara is focused; the fixture calls Ivo's "OnDayBegin" hook, which logs
-- through the scene while Ivo's script runs.
tests.diary_outside_any_entity = function()
  scene:LogDwellerSick(2)
  scene:LogDwellerWounded(1)
  scene:LogDwellerDied('Cold')
  scene:LogShelterAttacked(5)
end
