-- The game's script package as a whole: its classes, constants and globals.

function tests.TheDelegateAndTheDiaryAreThere()
  expect(DravonDiary ~= nil, 'the diary class')
  expect(gGameDelegate ~= nil, 'the delegate global')
end
