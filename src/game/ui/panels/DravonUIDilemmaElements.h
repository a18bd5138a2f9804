#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"

class DravoDilemmAnswer;
class DravoDilemmEntry;
class DravonUIPanelController;
class DravonUIPanelParams;
class UIElement;
class UIScreen;

// What the two dilemma panels ("Dillemas" and "Escape") share: finding their
// widgets by kind, the answer buttons' texts, the focused dweller's card and
// the ambience both play while open.
//
// Main thread only.
namespace DravonUIDilemmaElements
{
// The ambient sound group both panels play while they are open.
constexpr const char* kAmbientGroup = "Ambient_ZK2_DIlemaUI";
constexpr const char* kCharacterSlotName = "CHARACTER_SLOT";
constexpr const char* kAnswerTextName = "BUTTON_TEXT";

// The element `name` under `parent` (its first of that name, depth first)
// when it is a text element, a button or a picture; null otherwise or
// without a parent.
UIElement* FindText(UIElement* parent, const char* name);
UIElement* FindButton(UIElement* parent, const char* name);
UIElement* FindPicture(UIElement* parent, const char* name);

// `text` (a text element or null) shows the string of `key`; an empty key
// leaves the text as it was.
void ShowLocalized(UIElement* text, const NameString& key);
// A text element whose two form selectors become 0.
void ResetFormSelectors(UIElement* text);
// An answer button (null: nothing) shows the answer's text key on its
// "BUTTON_TEXT" and is shown and enabled exactly when the key is set.
void ShowAnswerButton(UIElement* button, const NameString& key);
// The picture (null: nothing) shows the texture and tile; an empty name
// leaves it as it was.
void ShowAnswerPicture(UIElement* picture, const NameString& texture, const Vector& tile);
// The "CHARACTER_SLOT" under `root` shows the focused dweller; nothing
// without either.
void FillFocusedDwellerCard(UIElement* root);
// Starts and stops the panels' ambient group.
void StartAmbience();
void StopAmbience();
// A panel asks one dilemma at a time, and the dilemmas configuration may
// open it again for another before the first is answered: that one waits
// its turn in `waiting`.
//
// While the panel still waits for the answer to `asked`, the dilemma of
// `params` joins `waiting` and the opening is to go no further (true):
// shown over the unanswered one, that one would never be answered and the
// night's end would wait for it for ever.
bool WaitsItsTurn(const DravonUIPanelParams* params, const DravoDilemmEntry* asked,
                  Dynarray<const DravoDilemmEntry*>& waiting);
// Opens `panel` again with the first of `waiting`, in order, that still
// waits for its answer (taken out with those before it; those gone from the
// run's list meanwhile are let go, and the configuration forgets them).
// False when none is left.
bool OpenNextWaiting(DravonUIPanelController& panel, Dynarray<const DravoDilemmEntry*>& waiting);
// The root keeps presses outside it out (mode 2) or lets them through again,
// and the panel screen forgets the element a press began on.
void HoldInput(UIElement* root);
void ReleaseInput(UIElement* root, UIScreen* screen);
} // namespace DravonUIDilemmaElements
