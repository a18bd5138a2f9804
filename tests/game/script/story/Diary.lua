-- The diary's rows on gDravonDiary. The C++ side builds the diary (today is
-- day 7) before the cases that read it.

-- Each row: the row's name, its arguments, the answer expected.
local function check_rows(rows)
  for _, row in ipairs(rows) do
    local name, args, expected = row[1], row[2], row[3]
    local answer = gDravonDiary[name](gDravonDiary, unpack(args))
    local shown = {}
    for i = 1, #args do shown[i] = tostring(args[i]) end
    expect_eq(answer, expected, name .. '(' .. table.concat(shown, ', ') .. ')')
  end
end

-- Visits of the Mill on days 2 and 5, of the Depot on day -3; fights of
-- Mara against the Raider (day 1) and the Thug (day 4) that she did not
-- start, and one Ivo started against the Raider (day 6); Mara at the Porch
-- on day 3 and the Pedlar (no dweller) on day 6; Mara's death, the
-- Raider's kill, the Pedlar's request; the event Story/Radio on days 3
-- and 6.
tests.built_diary = function()
  check_rows({
    { 'GetLocationFirstVisitedDay', { 'Mill' }, 2 },
    { 'GetLocationLastVisitedDay', { 'Mill' }, 5 },
    { 'GetDaysSinceLocationFirstVisited', { 'Mill' }, 5 },
    { 'GetDaysSinceLocationLastVisited', { 'Mill' }, 2 },
    -- A stored negative day comes back as it is.
    { 'GetDaysSinceLocationFirstVisited', { 'Depot' }, -3 },
    { 'GetDaysSinceLocationLastVisited', { 'Depot' }, -3 },
    { 'GetLocationLastVisitedDay', { 'Depot' }, -3 },
    { 'GetLocationFirstVisitedDay', { 'Church' }, -1 },
    { 'GetDaysSinceDwellerWasAttacked', { 'Raider' }, 6 },
    { 'GetDaysSinceDwellerWasAttacked', { 'Thug' }, 3 },
    -- An empty opponent fits every fight: the newest one a dweller did not
    -- start.
    { 'GetDaysSinceDwellerWasAttacked', { '' }, 3 },
    { 'GetDaysSinceDwellerWasAttacked', {}, 3 },
    { 'GetDaysSinceDwellerWasAttacked', { 'Wolf' }, -1 },
    { 'GetDaysSinceCharacterWasAttacked', { 'Raider' }, 1 },
    { 'GetDaysSinceCharacterWasAttacked', { 'Thug' }, -1 },
    { 'GetDaysSinceCharacterWasAttacked', { '' }, 1 },
    { 'GetDaysSinceCharacterEnteredTrigger', { 'Mara', 'Porch' }, 4 },
    { 'GetDaysSinceCharacterEnteredTrigger', { 'Pedlar', 'Porch' }, 1 },
    { 'GetDaysSinceCharacterEnteredTrigger', { 'Mara', 'Cellar' }, -1 },
    -- The Pedlar's newer visit is no dweller's.
    { 'GetDaysSinceDwellerEnteredTrigger', { 'Porch' }, 4 },
    { 'GetDaysSinceDwellerEnteredTrigger', { 'Cellar' }, -1 },
    -- The oldest of the two events.
    { 'GetDaysFromEvent', { 'Story', 'Radio' }, 4 },
    { 'GetDaysFromEvent', { 'Story', 'Door' }, -1 },
    { 'GetDaysFromEvent', { 'Radio', 'Story' }, -1 },
    { 'HasDwellerDied', { 'Mara' }, true },
    { 'HasDwellerDied', { 'Ivo' }, false },
    { 'HasKilledCharacter', { 'Raider' }, true },
    { 'HasKilledCharacter', { 'Thug' }, false },
    { 'HasFulfilledCharacterRequest', { 'Pedlar' }, true },
    { 'HasFulfilledCharacterRequest', { 'Mara' }, false },
  })
end

tests.empty_diary = function()
  check_rows({
    { 'GetLocationFirstVisitedDay', { 'Mill' }, -1 },
    { 'GetLocationLastVisitedDay', { 'Mill' }, -1 },
    { 'GetDaysSinceLocationFirstVisited', { 'Mill' }, -1 },
    { 'GetDaysSinceLocationLastVisited', { 'Mill' }, -1 },
    { 'GetDaysSinceDwellerWasAttacked', { '' }, -1 },
    { 'GetDaysSinceCharacterWasAttacked', { '' }, -1 },
    { 'GetDaysSinceCharacterEnteredTrigger', { 'Mara', 'Porch' }, -1 },
    { 'GetDaysSinceDwellerEnteredTrigger', { 'Porch' }, -1 },
    { 'GetDaysFromEvent', { 'Story', 'Radio' }, -1 },
    { 'HasDwellerDied', { 'Mara' }, false },
    { 'HasKilledCharacter', { 'Raider' }, false },
    { 'HasFulfilledCharacterRequest', { 'Pedlar' }, false },
  })
  gDravonDiary:PrintEntries()
end

-- Every row called with a self that is not the diary raises the binder's
-- error naming the row; wrong, missing, NaN and huge arguments answer as
-- nothing found.
tests.hostile = function()
  local rows = { 'PrintEntries', 'HasKilledCharacter', 'HasDwellerDied', 'HasFulfilledCharacterRequest',
                 'GetLocationLastVisitedDay', 'GetLocationFirstVisitedDay', 'GetDaysSinceLocationLastVisited',
                 'GetDaysSinceLocationFirstVisited', 'GetDaysSinceDwellerWasAttacked',
                 'GetDaysSinceCharacterWasAttacked', 'GetDaysSinceCharacterEnteredTrigger',
                 'GetDaysSinceDwellerEnteredTrigger', 'GetDaysFromEvent', 'LogCharacterJoinShelter',
                 'LogPlainText', 'LogQuestEvent' }
  for _, name in ipairs(rows) do
    for _, self in ipairs({ false, gDravonFieldOfVision, DravonDiary, 'diary' }) do
      local ok, message = pcall(gDravonDiary[name], self or nil, 'Mill', 'Porch')
      expect(not ok and string.find(tostring(message), name, 1, true), name .. ' on ' .. tostring(self)
        .. ': ' .. tostring(message))
    end
  end
  local nan, huge = 0 / 0, 1e300
  check_rows({
    { 'GetDaysFromEvent', { {}, gDravonFieldOfVision }, -1 },
    { 'GetDaysFromEvent', { nan, huge }, -1 },
    { 'GetDaysSinceDwellerEnteredTrigger', { function() end }, -1 },
    { 'GetLocationFirstVisitedDay', { nan }, -1 },
    { 'GetDaysSinceCharacterWasAttacked', { huge }, -1 },
    { 'HasDwellerDied', { {} }, false },
  })
  -- One entry each, whatever they are given.
  gDravonDiary:LogPlainText(nil, nil, nan, nan)
  gDravonDiary:LogQuestEvent({}, huge, nil, -huge)
  gDravonDiary:LogCharacterJoinShelter({}, 'yes', math.huge)
end
