#pragma once

// Makes sure every kind of diary entry can be made by its class name: a
// saved diary names its entries' classes, and a kind whose compiled unit no
// code of the program refers to would otherwise be left out of the link,
// and with it its registration. The diary calls it when its own class is
// registered.
void EnsureDravonDiaryEntryKindsRegistered();
