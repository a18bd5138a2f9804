-- The emotion configuration's rows on gDravonEmotionalInfluenceConfig and
-- the field of vision's on gDravonFieldOfVision; the C++ side fills the
-- configuration before each case.

local function check_rows(object, rows)
  for _, row in ipairs(rows) do
    local name, args, expected = row[1], row[2], row[3]
    local answer = object[name](object, unpack(args))
    local shown = {}
    for i = 1, #args do shown[i] = tostring(args[i]) end
    expect_eq(answer, expected, name .. '(' .. table.concat(shown, ', ') .. ')')
  end
end

-- Help records: Bandage twice (the first counts), Soup without speech or
-- victim animation. Cheer sets: 0 "Hug" (distance 1.5), 1 "Joke" (0.75).
tests.records = function()
  local config = gDravonEmotionalInfluenceConfig
  check_rows(config, {
    { 'GetHelpDwellerSpeak', { 'Bandage' }, 'Speech/Bandage' },
    { 'GetHelpDwellerAnimationName', { 'Bandage' }, 'HelpWrap' },
    { 'GetHelpDwellerVictimAnimationName', { 'Bandage' }, 'HelpWrapped' },
    { 'GetHelpDwellerSpeak', { 'Soup' }, nil },
    { 'GetHelpDwellerAnimationName', { 'Soup' }, 'HelpFeed' },
    { 'GetHelpDwellerVictimAnimationName', { 'Soup' }, nil },
    { 'GetHelpDwellerSpeak', { 'Stone' }, nil },
    { 'GetHelpDwellerSpeak', {}, nil },
    { 'GetCheerDwellerAnimationSetCount', {}, 2 },
    { 'GetCheerDwellerAnimationName', { 1 }, 'JokeA' },
    { 'GetCheerDwellerAnimationNamePhaseTwo', { 1 }, 'JokeA2' },
    { 'GetCheerDwellerVictimAnimationName', { 1 }, 'JokeV' },
    { 'GetCheerDwellerVictimAnimationNamePhaseTwo', { 1 }, 'JokeV2' },
    { 'GetCheerDwellerAnimationDistance', { 1 }, 0.75 },
    -- The index truncated toward zero; absent is set 0.
    { 'GetCheerDwellerAnimationName', { 1.9 }, 'JokeA' },
    { 'GetCheerDwellerAnimationName', {}, 'HugA' },
    { 'GetCheerDwellerAnimationDistance', {}, 1.5 },
  })
  -- Outside the list: nil names and distance 0.
  for _, index in ipairs({ -1, 2, 1e9, -2 ^ 31 }) do
    check_rows(config, {
      { 'GetCheerDwellerAnimationName', { index }, nil },
      { 'GetCheerDwellerAnimationNamePhaseTwo', { index }, nil },
      { 'GetCheerDwellerVictimAnimationName', { index }, nil },
      { 'GetCheerDwellerVictimAnimationNamePhaseTwo', { index }, nil },
      { 'GetCheerDwellerAnimationDistance', { index }, 0 },
    })
  end
end

-- Mara's psyche changes depression by -2.7, Ivo's by 3.9; Pip is a kid
-- whose protector is Mara (times the configuration's 2).
tests.depression_change = function()
  check_rows(gDravonEmotionalInfluenceConfig, {
    { 'GetDepressionChangeOnCheer', { Mara, Ivo }, -2 },
    { 'GetDepressionChangeOnCheer', { Ivo, Mara }, 3 },
    { 'GetDepressionChangeOnCheer', { Mara, Pip }, -5 },
    { 'GetDepressionChangeOnCheer', { Ivo, Pip }, 3 },
    { 'GetDepressionChangeOnCheer', { Pip, Mara }, 0 },
    { 'GetDepressionChangeOnCheer', { nil, Mara }, 0 },
    { 'GetDepressionChangeOnCheer', { gDravonDiary, Mara }, 0 },
    { 'GetDepressionChangeOnCheer', { Mara }, -2 },
  })
end

tests.hostile = function()
  local config = gDravonEmotionalInfluenceConfig
  local rows = { 'GetHelpDwellerSpeak', 'GetHelpDwellerAnimationName', 'GetHelpDwellerVictimAnimationName',
                 'GetCheerDwellerAnimationName', 'GetCheerDwellerVictimAnimationName',
                 'GetCheerDwellerAnimationNamePhaseTwo', 'GetCheerDwellerVictimAnimationNamePhaseTwo',
                 'GetCheerDwellerAnimationDistance', 'GetCheerDwellerAnimationSetCount',
                 'GetDepressionChangeOnCheer', 'GetRandomCheerAnimationSetIndex' }
  local strangers = { false, gDravonDiary, DravonEmotionalInfluenceConfig, 12 }
  for _, name in ipairs(rows) do
    for _, self in ipairs(strangers) do
      local ok, message = pcall(config[name], self or nil, 0, 0)
      expect(not ok and string.find(tostring(message), name, 1, true), name .. ' on ' .. tostring(self)
        .. ': ' .. tostring(message))
    end
  end
  for _, name in ipairs({ 'Enable', 'IsEnabled' }) do
    for _, self in ipairs(strangers) do
      local ok, message = pcall(gDravonFieldOfVision[name], self or nil, true, true)
      expect(not ok and string.find(tostring(message), name, 1, true), name .. ' on ' .. tostring(self)
        .. ': ' .. tostring(message))
    end
  end
  -- NaN and huge indices follow the one integer rule (0 here: the only
  -- set); wrong values where names or characters go find nothing.
  local nan, huge = 0 / 0, 1e300
  check_rows(config, {
    { 'GetCheerDwellerAnimationName', { nan }, 'HugA' },
    { 'GetCheerDwellerAnimationDistance', { huge }, 1.5 },
    { 'GetCheerDwellerAnimationName', { {} }, 'HugA' },
    { 'GetHelpDwellerSpeak', { nan }, nil },
    { 'GetHelpDwellerSpeak', { gDravonDiary }, nil },
    { 'GetDepressionChangeOnCheer', { nan, huge }, 0 },
    { 'GetRandomCheerAnimationSetIndex', { {}, 'Mara' }, 0 },
  })
  gDravonFieldOfVision:Enable(nil, nan)
  expect_eq(gDravonFieldOfVision:IsEnabled(), false, 'Enable(nil, nan)')
end
