-- Who owns what scripts create: the creation forms of item entities and
-- sound entries, and what hostile scripts may do with them. The C++ side
-- (GameScriptOwnershipTest.cpp) watches the objects themselves.

-- What "new" made: the script does not own it, so the C++ side ends it.
unowned = {}
local function keep(object)
  unowned[#unowned + 1] = object
  return object
end

local forms = {
  { 'new', function(class) return keep(class:new()) end },
  { 'new_local', function(class) return class:new_local() end },
  { 'class call', function(class) return class() end },
}

function tests.EveryFormMakesAnObjectOfItsClass()
  for _, class in ipairs({ DravonItemEntity, DravonSoundEntry }) do
    for _, form in ipairs(forms) do
      local made = form[2](class)
      expect(made ~= nil, form[1] .. ' makes an object')
      expect_eq(getmetatable(made), class, form[1] .. ' makes an object of the class')
    end
  end
  -- Each call makes its own object.
  expect(DravonSoundEntry:new_local() ~= DravonSoundEntry:new_local(), 'two entries')
  local entity = DravonItemEntity()
  expect(entity:IsInGroups(256), "a made entity is an item (DRAVON_GROUP_ITEM)")
  expect_eq(DravonSoundEntry():IsTemporary(), false, 'a made entry lasts until it is finished')
end

-- Creation takes no arguments: extra ones of any kind are ignored, and the
-- forms also answer when reached through an object or without the class.
function tests.HostileCreationMakesPlainObjects()
  local odd = { nil, 0 / 0, 1e300, -1e300, 'text', {}, DravonSoundEntry, print }
  for _, class in ipairs({ DravonItemEntity, DravonSoundEntry }) do
    for _, extra in pairs(odd) do
      for _, name in ipairs({ 'new', 'new_local' }) do
        local ok, made = pcall(class[name], class, extra, extra)
        if ok and name == 'new' then keep(made) end
        expect(ok and getmetatable(made) == class, name .. ' with ' .. tostring(extra))
      end
      local ok, made = pcall(class, extra)
      expect(ok and getmetatable(made) == class, 'class call with ' .. tostring(extra))
    end
    local instance = class:new_local()
    for _, name in ipairs({ 'new', 'new_local' }) do
      local ok, made = pcall(function() return instance[name](instance) end)
      if ok and name == 'new' then keep(made) end
      expect(ok and made ~= instance, name .. ' on an object makes another')
      ok, made = pcall(function() return class[name]() end)
      if ok and name == 'new' then keep(made) end
      expect(ok, name .. ' without the class table')
    end
    -- An object is no constructor.
    expect(not pcall(function() return instance() end), 'calling an object')
  end
end

-- There is no delete: scripts end what they own by dropping it.
function tests.ScriptsCannotDeleteOrCollectByHand()
  local made = {
    { keep(DravonItemEntity:new()), 'IsInGroups' },
    { DravonItemEntity:new_local(), 'IsInGroups' },
    { keep(DravonSoundEntry:new()), 'IsTemporary' },
    { DravonSoundEntry(), 'IsTemporary' },
  }
  for index, case in ipairs(made) do
    local object, probe = case[1], case[2]
    expect(not pcall(function() object:delete() end), index .. ': delete is no row')
    expect(not pcall(getmetatable(object).__gc, object), index .. ': the collection event on a live object')
    expect(pcall(object[probe], object, 0), index .. ': the object still answers')
  end
end

-- An entity destroyed through its own rows leaves a released value behind.
function tests.UseAfterDestructionIsAnError()
  local entity = DravonItemEntity:new_local()
  entity:DeleteMe()
  local ok, message = pcall(entity.IsInGroups, entity, 256)
  expect(not ok, 'a destroyed entity does not answer')
  expect(tostring(message):find('released', 1, true), 'the error names a released object: ' .. tostring(message))
  expect(not pcall(entity.DeleteMe, entity), 'destroying it again')
  collectgarbage()
  collectgarbage()
end

-- Every row an item entity has, called on one made by a script (no template,
-- no components), with no arguments and with a few hostile ones: each
-- answers or raises a script error ("new" is left out: what it makes is
-- nobody's).
function tests.EveryRowIsSafeOnAMadeEntity()
  local names = {}
  local class = DravonItemEntity
  while class ~= nil do
    for name, value in pairs(class) do
      if type(name) == 'string' and type(value) == 'function' and name:sub(1, 1) ~= '.'
          and name:sub(1, 2) ~= '__' and name ~= 'new' then
        names[name] = true
      end
    end
    class = getmetatable(class)
  end
  local argumentSets = {
    {},
    { nil, nil, nil },
    { 0 / 0, 0 / 0, 0 / 0 },
    { 1e300, -1e300, 1e300 },
    { 'text', 'text', 'text' },
    { DravonSoundEntry(), Vector:Instance(1, 2, 3, 1), true },
  }
  local rows, answered = 0, 0
  for name in pairs(names) do
    rows = rows + 1
    for set, arguments in ipairs(argumentSets) do
      local entity = DravonItemEntity:new_local()
      local ok = pcall(entity[name], entity, arguments[1], arguments[2], arguments[3])
      if ok and set == 1 then answered = answered + 1 end
    end
    collectgarbage()
  end
  -- The sweep reaches the rows themselves, not only their argument checks.
  expect(rows > 50 and answered > rows / 2, rows .. ' rows, ' .. answered .. ' answered without arguments')
  collectgarbage()
  collectgarbage()
end
