-- The rows of DravonGameEntity on real game entities. The C++ side
-- (GameEntityScriptTest.cpp) makes the globals `bare` (no components) and,
-- for some cases, `walker` and `other` with components that answer.

-- Every query on an entity that nobody answers gives its default.
function tests.QueriesNobodyAnswersGiveTheirDefaults()
  local cases = {
    { row = 'IsDuringConversation', want = false },
    { row = 'IsDialogueFinished', want = false, args = { 3 } },
    { row = 'PlaySimpleAnimation', want = false, args = { 'Wave', true, false } },
    { row = 'IsPlayingSimpleAnimation', want = false },
    { row = 'IsRunning', want = false },
    { row = 'IsDuringMovement', want = false },
    { row = 'IsRepositioning', want = false },
    { row = 'ShouldCloseDoor', want = false },
    { row = 'IsEntityOnPath', want = false, args = { bare } },
    { row = 'IsWaitingForExitAnimation', want = false },
    { row = 'GetPendingAction', want = nil },
    { row = 'IsRunningItemAction', want = false },
    { row = 'GetActionDuration', want = 0, args = { 1 } },
    { row = 'CanRunAction', want = false, args = { 1, bare } },
    { row = 'GetComponentId', want = -1, args = { 'DravonSpeechComponent' } },
    -- The personal-information record's own default name.
    { row = 'GetDwellerName', want = 'INVALID' },
    { row = 'Suffer', want = false, args = { 'Hurt' } },
    { row = 'IsDrinker', want = false },
    { row = 'IsSleepInBed', want = false },
    { row = 'IsDead', want = false },
    { row = 'IsSavable', want = false },
    { row = 'GetLastAnimationName', want = nil },
    { row = 'GetAIBlackboardValue', want = '', args = { 'Mood' } },
    { row = 'GetTagCount', want = 0 },
    { row = 'GetTag', want = nil, args = { 0 } },
    { row = 'GetCollidableChild', want = nil },
  }
  for _, case in ipairs(cases) do
    local args = case.args or {}
    expect_eq(bare[case.row](bare, args[1], args[2], args[3]), case.want, case.row)
  end
  expect_eq(bare:GetName(), 'bare', 'GetName')
end

-- Each call makes a Vector of its own, zero without a movement answer.
function tests.MovementDestinationIsANewZeroVectorWithoutAnAnswer()
  local first = bare:GetMovementDestination()
  expect_eq(getmetatable(first), Vector, 'a Vector')
  expect(first.x == 0 and first.y == 0 and first.z == 0, 'the zero vector')
  first.x = 5
  local second = bare:GetMovementDestination()
  expect(first ~= second, 'a new Vector per call')
  expect_eq(second.x, 0, 'changing one leaves the next as it was')
end

-- The tag list in order; an index outside it is nil.
function tests.TagsByIndexAndOutsideTheList()
  bare:AddTag('Closed')
  bare:AddTag('Locked')
  bare:AddTag('Closed')
  expect_eq(bare:GetTagCount(), 2, 'a tag is held once')
  expect_eq(bare:GetTag(0), 'Closed', 'first tag')
  expect_eq(bare:GetTag(1), 'Locked', 'second tag')
  for _, index in ipairs({ -1, 2, 1e12, -1e12, 2.5 }) do
    expect_eq(bare:GetTag(index), nil, 'index ' .. tostring(index))
  end
  -- A number that is no integer (NaN, the infinities) reads as index 0.
  expect_eq(bare:GetTag(0 / 0), 'Closed', 'NaN')
  expect_eq(bare:GetTag(1.9), 'Locked', 'an index truncated toward zero')
  expect(bare:HasTag('Locked'), 'HasTag')
  bare:RemoveTag('Closed')
  expect_eq(bare:GetTag(0), 'Locked', 'removing keeps the order of the rest')
  expect_eq(bare:GetTag(1), nil, 'and shortens the list')
end

-- SetSavable without a value means true; the blackboard keeps texts.
function tests.FlagAndBlackboardRows()
  bare:SetSavable()
  expect_eq(bare:IsSavable(), true, 'SetSavable() sets the flag')
  bare:SetSavable(false)
  expect_eq(bare:IsSavable(), false, 'SetSavable(false) clears it')
  bare:SetAIBlackboardValue('Mood', 'Grim')
  expect_eq(bare:GetAIBlackboardValue('Mood'), 'Grim', 'a stored text')
  bare:SetAIBlackboardValue('Mood', nil)
  expect_eq(bare:GetAIBlackboardValue('Mood'), '', 'nil stores the empty text')
  bare:SetAIBlackboardValue(nil, 'x')
  expect_eq(bare:GetAIBlackboardValue(nil), '', 'nil names no variable')
end

-- Die passes its cause once; a second death changes nothing.
function tests.DieOnce()
  walker:Die('Hunger')
  expect_eq(walker:IsDead(), true, 'dead')
  expect(walker:HasTag('Dead'), 'the tag "Dead"')
  walker:Die('Cold')
end

-- The ids scripts may send, with and without the recursion flag.
function tests.ScriptEventsReachTheListeners()
  expect_eq(walker:SendGameEvent(DRAVON_EVENT_SETSPEECHVARIANT, 'Angry'), 2, 'own and child listener')
  expect_eq(walker:SendGameEvent(DRAVON_EVENT_SETSPEECHVARIANT, 'Calm', false), 1, 'without recursion')
  expect_eq(walker:SendGameEvent(DRAVON_EVENT_UPDATEACTIONDURATION, 'text'), 1, 'an item-action event')
  expect_eq(walker:SendGameEvent(113.9, 'Tired', false), 1, 'the id truncated')
end

-- Ids outside the host events, and ids scripts are not meant to send,
-- dispatch nothing and answer 0.
function tests.OtherEventIdsAreRefused()
  for _, id in ipairs({ -1, 301, 1e12, -1e12, 4294967296 + 113, 0 / 0, 1 / 0, 'abc', 9, 42, 150 }) do
    expect_eq(walker:SendGameEvent(id, 'text'), 0, 'id ' .. tostring(id))
  end
end

-- Every row raises a script error naming it for a missing or unrelated
-- object, and answers nil, a text, a number, a boolean or an object for
-- hostile arguments on a live entity.
function tests.HostileCalls()
  local names = {}
  for name, value in pairs(DravonGameEntity) do
    if type(name) == 'string' and type(value) == 'function' and name:sub(1, 1) ~= '.'
        and name:sub(1, 2) ~= '__' then
      names[#names + 1] = name
    end
  end
  expect(#names >= 67, 'the class has its rows: ' .. #names)
  local strangers = { nil, 0, 'text', {}, gDravonDiary, Vector:Instance(1, 2, 3, 1) }
  for _, name in ipairs(names) do
    for i = 1, 6 do
      local ok, message = pcall(DravonGameEntity[name], strangers[i])
      expect(not ok and tostring(message):find("'" .. name .. "'", 1, true) ~= nil,
        name .. ' with self ' .. tostring(strangers[i]) .. ': ' .. tostring(message))
    end
  end
  local argumentSets = {
    {},
    { nil, nil, nil, nil },
    { 0 / 0, 0 / 0, 0 / 0, 0 / 0 },
    { 1e300, -1e300, 1e300, -1e300 },
    { 'text', 'text', 'text', 'text' },
    { gDravonDiary, {}, true, print },
    { bare, walker, Vector:Instance(1, 2, 3, 1), false },
  }
  for _, name in ipairs(names) do
    for set, arguments in ipairs(argumentSets) do
      local ok, message = pcall(bare[name], bare, arguments[1], arguments[2], arguments[3], arguments[4])
      expect(ok, name .. ' with argument set ' .. set .. ': ' .. tostring(message))
    end
  end
end
