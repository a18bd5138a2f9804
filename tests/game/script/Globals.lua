-- The game's script globals: the running scene, the game's singletons and
-- the plain globals the delegate stores.

local singletons = {
  { name = 'gDravonDiary', class = 'DravonDiary' },
  { name = 'gDravonHeritageManager', class = 'DravonHeritageManager' },
  { name = 'gDravonGlobalState', class = 'DravonGlobalState' },
  { name = 'gDravonFieldOfVision', class = 'DravonFieldOfVision' },
}

-- Values that are no game object of the global's class. `except` is left
-- out (the global's own value).
local function foreign_values(except)
  local values = {
    { what = 'nil', value = nil },
    { what = 'a number', value = 12 },
    { what = 'a string', value = 'DravonScene' },
    { what = 'a boolean', value = true },
    { what = 'a table', value = {} },
    { what = 'a function', value = print },
    { what = 'a class table', value = DravonGameDelegate },
    { what = 'the delegate', value = gGameDelegate },
  }
  for _, singleton in ipairs(singletons) do
    if singleton.name ~= except then
      values[#values + 1] = { what = singleton.name, value = _G[singleton.name] }
    end
  end
  return values
end

-- Assigns every foreign value to the global `name`; each assignment must
-- run without a script error and leave the global reading `expected`.
-- Answers how many were tried.
local function refuse_all(name, expected)
  local values = foreign_values(name)
  for _, entry in ipairs(values) do
    local ok, message = pcall(function() _G[name] = entry.value end)
    expect(ok, name .. ' = ' .. entry.what .. ' raised ' .. tostring(message))
    expect(rawequal(_G[name], expected), name .. ' changed after ' .. entry.what)
  end
  expect(rawget(_G, name) == nil, name .. ' was stored as a plain global')
  return #values
end

function tests.TheSceneIsNilBetweenScenesAndTakesNothing()
  expect(gDravonScene == nil, 'no scene runs')
  refusals = refuse_all('gDravonScene', nil)
end

function tests.TheRunningSceneIsTheSceneAndOnlyItself()
  expect(gDravonScene ~= nil, 'a scene runs')
  expect_eq(tolua.type(gDravonScene), 'DravonScene', 'its class')
  expect(rawequal(gDravonScene, gScene), 'the same script value as gScene')
  gDravonScene = gDravonScene
  expect(rawequal(gDravonScene, gScene), 'the running scene assigned to itself')
  refusals = refuse_all('gDravonScene', gScene)
end

function tests.AnEndedScenesValueIsRefused()
  expect(ended ~= nil and not rawequal(ended, gScene), 'the ended scene was kept')
  local current = gDravonScene
  local ok = pcall(function() gDravonScene = ended end)
  expect(ok, 'the assignment raised')
  expect(rawequal(gDravonScene, current), 'the global still reads the running scene')
end

function tests.TheSingletonsReadAsThemselvesAndTakeOnlyThemselves()
  refusals = 0
  for _, singleton in ipairs(singletons) do
    local value = _G[singleton.name]
    expect(value ~= nil, singleton.name .. ' is there')
    expect_eq(tolua.type(value), singleton.class, singleton.name .. "'s class")
    expect(rawequal(_G[singleton.name], value), singleton.name .. ' is one script value')
    _G[singleton.name] = value
    expect(rawequal(_G[singleton.name], value), singleton.name .. ' assigned to itself')
    refusals = refusals + refuse_all(singleton.name, value)
  end
end

-- Each singleton written with another object of its class (the global
-- "other_" .. its name holds it): no script error, the global still reads
-- the game's own object, and the other object stays a value of its own.
function tests.AnotherObjectOfTheClassIsCopiedIn()
  for _, singleton in ipairs(singletons) do
    local own = _G[singleton.name]
    local other = _G['other_' .. singleton.name]
    expect(other ~= nil and not rawequal(other, own), singleton.name .. ': another object is given')
    local ok, message = pcall(function() _G[singleton.name] = other end)
    expect(ok, singleton.name .. ' = another object raised ' .. tostring(message))
    expect(rawequal(_G[singleton.name], own), singleton.name .. ' still reads the game\'s object')
    expect(rawget(_G, singleton.name) == nil, singleton.name .. ' is still a variable')
  end
end

function tests.ThePlainGlobalsHoldTheConfigurations()
  local plain = {
    { name = 'gGameDelegate', class = 'DravonGameDelegate' },
    { name = 'gDravonItemConfig', class = 'DravonItemConfig' },
    { name = 'gDravonVisitsSystem', class = 'DravonVisitsSystem' },
    { name = 'gDravonEmotionalInfluenceConfig', class = 'DravonEmotionalInfluenceConfig' },
    { name = 'gDravonMainParams', class = 'DravonMainParams' },
  }
  for _, global in ipairs(plain) do
    local value = rawget(_G, global.name)
    expect(value ~= nil, global.name .. ' is a plain global')
    expect_eq(tolua.type(value), global.class, global.name .. "'s class")
  end
end

-- Before the package opens again: values and a script field to find after.
function tests.RememberTheGlobals()
  kept = { delegate = gGameDelegate, diary = gDravonDiary, state = gDravonGlobalState }
  gDravonDiary.scriptNote = 'kept'
end

function tests.TheGlobalsAreTheSameAfterTheSecondOpening()
  expect(rawequal(gGameDelegate, kept.delegate), 'the delegate is the same script value')
  expect(rawequal(gDravonDiary, kept.diary), 'the diary is the same script value')
  expect(rawequal(gDravonGlobalState, kept.state), 'the campaign state is the same script value')
  expect_eq(gDravonDiary.scriptNote, 'kept', "the diary's script field")
  expect(rawget(_G, 'gDravonDiary') == nil, 'gDravonDiary is still a variable')
  expect_eq(tolua.type(gDravonMainParams), 'DravonMainParams', 'the main parameters')
  expect(distributionMainRan, 'the distribution script ran')
  expect(gDravonScene == nil, 'still no scene')
end

-- The accessors themselves, reached through the global table's metatable
-- and called with whatever a script likes: no error, nothing changes.
function tests.TheAccessorsCalledDirectlyChangeNothing()
  local diary = gDravonDiary
  local accessors = getmetatable(_G)
  local odd = { {}, { 1 }, { _G, nil }, { _G, 'gDravonDiary' }, { nil, diary, diary }, { diary, _G } }
  for _, name in ipairs({ 'gDravonScene', 'gDravonDiary', 'gDravonHeritageManager', 'gDravonGlobalState',
                          'gDravonFieldOfVision' }) do
    local get = accessors['.get'][name]
    local set = accessors['.set'][name]
    expect(get ~= nil and set ~= nil, name .. ' has both accessors')
    for i, arguments in ipairs(odd) do
      local ok, message = pcall(set, unpack(arguments, 1, 3))
      expect(ok, name .. ' setter, call ' .. i .. ': ' .. tostring(message))
      ok, message = pcall(get, unpack(arguments, 1, 3))
      expect(ok, name .. ' getter, call ' .. i .. ': ' .. tostring(message))
    end
  end
  expect(rawequal(gDravonDiary, diary), 'the diary is still the game diary')
  expect(gDravonScene == nil, 'still no scene')
end
