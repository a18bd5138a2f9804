-- Every row of the delegate, the focus data and the campaign state called
-- as a hostile script would: on nil and on an object of an unrelated class
-- (a script error naming the row), and on the right object with nil,
-- unrelated objects, tables, NaN and huge numbers (a neutral answer).

local hostile_arguments = {
  {n = 0},
  {n = 4, nil, nil, nil, nil},
  {n = 4, gDravonDiary, gDravonDiary, gDravonDiary, gDravonDiary},
  {n = 4, {}, {}, {}, {}},
  {n = 4, 0 / 0, 0 / 0, 0 / 0, 0 / 0},
  {n = 4, 1e300, -1e300, 1e300, -1e300},
  {n = 4, 2 ^ 53, -(2 ^ 31) - 1, 2 ^ 32 + 5, 4294967295},
  {n = 4, '', 'Porch', '', ''},
  {n = 4, true, false, true, false},
  {n = 5, 'Story/Hint', walker, walker, walker, walker},
}

local function check_rows(object, class_name, names, static_names)
  for _, name in ipairs(names) do
    local row = object[name]
    expect(type(row) == 'function', class_name .. '.' .. name .. ' is bound')
    if type(row) == 'function' then
      if not static_names[name] then
        local ok, message = pcall(row, nil)
        expect(not ok and string.find(tostring(message), name, 1, true) ~= nil,
          name .. ' on nil: ' .. tostring(message))
        ok, message = pcall(row, gDravonDiary)
        expect(not ok and string.find(tostring(message), name, 1, true) ~= nil,
          name .. ' on another class: ' .. tostring(message))
      end
      for index, arguments in ipairs(hostile_arguments) do
        local ok, message = pcall(row, object, unpack(arguments, 1, arguments.n))
        expect(ok, name .. ' with hostile arguments ' .. index .. ': ' .. tostring(message))
      end
    end
  end
end

tests.delegate = function()
  check_rows(gGameDelegate, 'DravonGameDelegate', {
    'GetGameOverlayScreen', 'OpenUIPanel', 'PopUIPanel', 'ShowSimpleMessageBox', 'ShowInfoBox',
    'ShowInfoBoxRaw', 'ShowHeritageInfoBox', 'StartDilemmaUI', 'OnNPCSpeechWindowAction', 'ShowHUD',
    'UnlockAchievement', 'RegisterStoryItemFound', 'RegisterRadioUsage', 'OnStoryItemUse', 'OnPeepAction',
    'OnActionItemUse', 'OnBroadcastFeedbackCompleteAction', 'SetBroadcastRadioItem', 'GetFocusData',
    'OnExitLocation', 'IsScavenge', 'IsCoreGameplayPhase', 'IsDuringInteractivePrologue', 'RequestState',
    'SetAIBlackboardValue', 'GetAIBlackboardValue', 'GetTimelineName', 'EnterCutsceneMode',
    'ExitCutsceneMode', 'BlockSceneTransition', 'PauseGameClock', 'EndDay', 'EndWar', 'EndGame',
    'GetLoggedInProfile', 'VibrateGamepad', 'SetTimeMultiplier', 'IsEntityInTrigger', 'GetZK1VirelleCure',
    'SetZK1VirelleCure', 'GetZK1VirelleFeed', 'SetZK1VirelleFeed', 'ZK2_IsRadioRepairInProgress',
    'IAmCheater', 'HealAll', 'ToggleBulletproof', 'IsBulletproofCheatEnabled', 'DebugEndLog',
  }, {})
end

tests.focus_data = function()
  check_rows(gGameDelegate:GetFocusData(), 'DravonFocusData', {'GetFocusedDweller', 'SetFocusedDweller'}, {})
end

tests.global_state = function()
  check_rows(gDravonGlobalState, 'DravonGlobalState', {
    'IsJustShelterChanged', 'GetIsWinter', 'GetAverageTemperature', 'CheckGlobalItem', 'GetGlobalItemCount',
    'GetShelterItemCount', 'IsEntityInTrigger', 'IsEntityInAnyTriggerNamed', 'InjectTemperatureTimeline',
    'GetEntityManager', 'IsStoriesMode', 'IsJustLoadedGame',
  }, {GetEntityManager = true})
end
