-- The story systems' rows through the real package. The test program
-- provides `location` (a location state with no version and no module),
-- `profile` (a game profile with an empty history) and `reinforcement`
-- (a stable room reinforcement component of no room).

local hostile = { 0 / 0, 1e300, -1e300, -1, 'text', {}, true, print, DravonSoundEntry() }

function tests.QuestModulesAreAddedAndReadByIndex()
  expect_eq(location:GetQuestModuleByIndex(0), nil, 'no module yet')
  expect_eq(location:AddQuestModule('DravonQuestModuleThief'), 0, 'the first module')
  for _, name in ipairs({ 'DravonQuestModule', 'dravonquestmodulethief', 'Nope', '' }) do
    expect_eq(location:AddQuestModule(name), -1, 'no module kind: ' .. name)
  end
  expect_eq(location:AddQuestModule(nil), -1, 'no name')
  expect_eq(location:AddQuestModule('DravonQuestModuleThief'), 1, 'the second module')

  local first, second = location:GetQuestModuleByIndex(0), location:GetQuestModuleByIndex(1)
  expect(first ~= nil and second ~= nil and first ~= second, 'two modules')
  expect_eq(getmetatable(first), DravonQuestModuleThief, 'a thief module is handed out as one')
  expect_eq(tolua.cast(first, 'DravonQuestModule'), first, 'and is a quest module')
  -- Index -> which module (nil: none); numbers truncate toward zero, and
  -- what no integer holds reads 0.
  local cases = {
    { -1, nil }, { 0, first }, { 1, second }, { 2, nil }, { 1e9, nil },
    { 0.9, first }, { 1.9, second }, { -0.5, first }, { '1', second },
    { 0 / 0, first }, { 1e300, first }, { -1e300, first }, { 'x', first }, { {}, first },
  }
  for _, case in ipairs(cases) do
    expect_eq(location:GetQuestModuleByIndex(case[1]), case[2], 'module at ' .. tostring(case[1]))
  end
  expect_eq(location:GetQuestModuleByIndex(), first, 'an absent index is 0')
end

function tests.WithoutAVersionTheVersionNamesAreNil()
  expect_eq(location:GetInitialSetupName(), nil, 'set-up name')
  expect_eq(location:GetLocationVersionName(), nil, 'version name')
end

function tests.SoundEntryIsTemporaryUnlessItsDurationIsNegative()
  local cases = { { 0, true }, { -1, false }, { 2.5, true }, { -0.001, false }, { -1e300, false }, { 1e300, true } }
  local entry = DravonSoundEntry()
  expect_eq(entry:IsTemporary(), false, 'a new entry lasts until it is finished')
  for _, case in ipairs(cases) do
    entry.Duration = case[1]
    expect_eq(entry:IsTemporary(), case[2], 'duration ' .. tostring(case[1]))
  end
  -- Finishing an entry outside a running scene changes nothing.
  entry:Finish()
  expect_eq(entry:IsTemporary(), true, 'still the same entry')
end

function tests.MessageBoxInstanceTakesSixNamesAndTheDefaults()
  local box = DravonUIMessageBoxParams:Instance('Text', 'Picture', 'Heirloom', 'HeirloomName', 'Ok', 'Cancel')
  expect_eq(getmetatable(box), DravonUIMessageBoxParams, 'message-box parameters')
  expect_eq(box.Mode, 0, 'one button')
  expect_eq(box.Darken, false, 'no darkening')
  expect_eq(box.HeritageTakable, false, 'no take button')
  made = box
  -- The object is the script's to fill.
  box.Mode = 1
  box.Darken = true
  expect_eq(box.Mode, 1, 'mode set')
  -- Each call makes its own object, also with nothing or anything given.
  expect(DravonUIMessageBoxParams:Instance() ~= DravonUIMessageBoxParams:Instance(), 'two objects')
  for _, value in ipairs(hostile) do
    local ok, other = pcall(DravonUIMessageBoxParams.Instance, DravonUIMessageBoxParams, value, value, value, value,
                            value, value, value)
    expect(ok and getmetatable(other) == DravonUIMessageBoxParams, 'made with ' .. tostring(value))
  end
end

function tests.EmptyParameterInstances()
  for _, class in ipairs({ DravonUIPanelRadioParams, DravonUIPanelBroadcastRadioParams,
                           DravonUIPanelHeritageManagerParams }) do
    local params = class:Instance()
    expect_eq(getmetatable(params), class, 'an object of its class')
    expect_eq(params.User, nil, 'no user')
    expect(class.Instance(nil, 1, 'x') ~= params, 'another object, whatever is given')
  end
  local radio = DravonUIPanelRadioParams:Instance()
  expect_eq(radio.RadioItem, nil, 'no radio')
  local broadcast = DravonUIPanelBroadcastRadioParams:Instance()
  expect_eq(broadcast.Action, nil, 'no action')
  expect_eq(broadcast.Item, nil, 'no item')
  expect_eq(DravonUIPanelHeritageManagerParams:Instance().Item, nil, 'no container')
end

function tests.MainParamsGetters()
  local cases = {
    { 'GetChanceToHurt', 0.25 }, { 'GetAddWounds', 1.5 }, { 'GetDontHurtWhenWoundsAbove', 3 },
    { 'GetDebugSkipIntro', false },
  }
  for _, case in ipairs(cases) do
    expect_eq(gDravonMainParams[case[1]](gDravonMainParams), case[2], case[1])
  end
end

function tests.ProfilePrintsItsHistory()
  profile:PrintGameHistory()
end

-- Every row of every class of these systems, called on nil, on an object of
-- another class, on a plain value and on a real object with hostile
-- arguments: a script error or an answer, never a crash. The rows that
-- take no object must answer on their own object.
function tests.HostileCalls()
  local module = location:GetQuestModuleByIndex(location:AddQuestModule('DravonQuestModuleThief'))
  local objects = {
    { DravonHeritageManager, gDravonHeritageManager },
    { DravonVisitsSystem, gDravonVisitsSystem },
    { DravonLocationStateInfo, location },
    { DravonQuestModuleThief, module },
    { DravonSoundEntry, DravonSoundEntry() },
    { DravonMainParams, gDravonMainParams },
    { VCDravonGamerProfile, profile },
    { DravonReinforcementComponent, reinforcement },
  }
  local wrong = { nil, 5, 'text', {}, DravonUIPanelRadioParams:Instance(), gDravonDiary }
  for position, pair in ipairs(objects) do
    local class, object = pair[1], pair[2]
    local rows = 0
    for name, row in pairs(class) do
      if type(row) == 'function' and type(name) == 'string' and name:sub(1, 1) ~= '_' and name:sub(1, 1) ~= '.'
         and name ~= 'new' and name ~= 'new_local' then
        rows = rows + 1
        for index = 1, 6 do
          local ok, message = pcall(row, wrong[index])
          expect(not ok and tostring(message):find(name, 1, true),
                 name .. ' on a wrong object (' .. index .. '): ' .. tostring(message))
        end
        for _, value in ipairs(hostile) do
          local ok, message = pcall(row, object, value, value, value)
          expect(ok, name .. ' with ' .. tostring(value) .. ': ' .. tostring(message))
        end
      end
    end
    expect(rows > 0, 'rows of class ' .. position)
  end
end
