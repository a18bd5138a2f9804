#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "script/ScriptObject.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/UIPropertyCallbackListener.h"

#include <atomic>

class RenderTaskReader;
class RenderTaskWriter;
struct RenderingTexture;
class UIAction;
class UIElement;
class UIElementRecipe;
class UIProperties;
class UIRecipeTemplate;
class UITextBase;

// The render thread's copy of what drawing needs of an element. The game side
// writes it only in the constructors; every later change arrives as a render
// command (ui/UIElementCommands.h) and is applied on the render thread, which
// alone reads and writes it from then on.
struct UIElementRenderState
{
    // The free text tag (SetTag): inline child elements and input icons are
    // found by it.
    NameString tag;
    // The render copy of the UIFLAG_ word.
    u32 flags = 0;
    // kRenderStateHiddenByPlacement | kRenderStatePendingDeletion | kRenderStateModal.
    u32 state = 0;
    // Bit 0x2: follows the pointer with tooltip placement.
    u32 extraFlags = 0;
    i32 windowAlignment = UIWINDOWALIGNMENT_NONE;
    i32 aspectScaling = UIWINDOWASPECTSCALING_NONE;
    i32 colorMode = UICOLOR_MULTIPLYBYPARENTALPHA;
    i32 blendMode = BLEND_ALPHA;
    // 0 untextured, 1 textured, 2 video, 3 blur, 4 blur with saturation, 6
    // textured with blurred background.
    i32 drawTechnique = 0;
    // Built from position, rotation and scale whenever one of them changes.
    Matrix localMatrix = Matrix::ONE;
    // (0,0,0,1)..(width, height, depth, 1), kept by size changes.
    BoundingBox4 bounds;
    Vector position{0.0f, 0.0f, 0.0f, 0.0f};
    // Stored negated in x, y and z (w as given): the point of the element
    // that sits at its position.
    Vector anchor{0.0f, 0.0f, 0.0f, 0.0f};
    // Euler angles in degrees; a single screen-plane angle is z.
    Vector rotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vector scale{1.0f, 1.0f, 1.0f, 0.0f};
    Vector size{64.0f, 64.0f, 0.0f, 0.0f};
    // Widens the hit area.
    Vector selectionFrame{0.0f, 0.0f, 0.0f, 0.0f};
    // Linear red, green, blue, alpha.
    Vector color{1.0f, 1.0f, 1.0f, 1.0f};
    // A free shader parameter; x is also the fade distance at the parent's
    // border.
    Vector extraParam{0.0f, 0.0f, 0.0f, 0.0f};
    UIElement* firstChild = nullptr;
    UIElement* lastChild = nullptr;
    UIElement* parent = nullptr;
    UIElement* prevSibling = nullptr;
    UIElement* nextSibling = nullptr;
    UIAction* actionHeads[4] = {};
    UIAction* actionTails[4] = {};
    // The hand-over frame (UIPendingRelease::CurrentFrame) at which the
    // element's actions were last stepped (a walk visited it): an element
    // none of whose ancestors was stepped for a while lies in a tree nobody
    // draws.
    u32 walkedFrame = 0;
    // 1 when the product of the scale's x, y and z is negative or not a number.
    u8 mirrored = 0;

    static constexpr u32 kRenderStateHiddenByPlacement = 0x1;
    static constexpr u32 kRenderStatePendingDeletion = 0x2;
    static constexpr u32 kRenderStateModal = 0x4;
};

// One node of the user interface: a screen, a panel, a button, a text, a
// picture, or a plain element that groups others.
//
// Every element lives on two threads. The main thread owns the tree that
// game code and scripts see (names, ids, the flag word, state bits, recipes)
// and changes it directly; everything drawing needs is the render thread's
// copy (UIElementRenderState), which the main thread changes only by posting
// render commands that the render thread executes later, in posting order.
//
// Lifetime: Release (or a queued Delete reaching its turn) runs the game-side
// clean-up at once (OnRelease: weak pointers read null, the script value is
// dropped) and posts the element's destruction, which frees the object on
// the render thread after every command posted before it has run. After
// Release the main thread never touches or posts for the element again.
class UIElement : public RTTIReflected<UIElement, LuaNamedBaseClass>, public UIPropertyCallbackListener
{
public:
    static constexpr const char* kRTTIClassName = "UIElement";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<UIElement>& builder);
    // ---- Added by the element model ----
    // The class record hangs directly under the root: the script-object
    // levels carry no properties and the record keeps the base name that
    // stored data and tools know.
    static constexpr const char* kRTTIRecordBaseName = "RTTIPropertiesBase";
    // ---- End of the element model's additions ----

    // State bits (the state word; visible and enabled at construction).
    static constexpr u32 kStateVisible = 0x1;
    static constexpr u32 kStateModal2 = 0x2;
    static constexpr u32 kStateModal1 = 0x4;
    static constexpr u32 kStateEnabled = 0x8;
    static constexpr u32 kStateHighlighted = 0x10;
    static constexpr u32 kStatePressed = 0x20;
    static constexpr u32 kStateSelected = 0x40;
    static constexpr u32 kStateFocused = 0x80;
    static constexpr u32 kStateTriState = 0x200;
    static constexpr u32 kInitialState = kStateVisible | kStateEnabled;
    // Extra flag bits.
    static constexpr u32 kExtraFlagNoDrag = 0x1;
    static constexpr u32 kExtraFlagTooltipPlacement = 0x2;
    static constexpr u32 kExtraFlagNoBubbling = 0x4;
    // Action channels per element.
    static constexpr u32 kActionChannelCount = 4;

    // Main thread. A new id; the render-side defaults; under the memory guard
    // when it is on; counted as constructed.
    UIElement();
    // Render thread (through the destruction command): destroys the queued
    // actions, unlinks from the render parent, destroys the render children,
    // counts the element as destroyed.
    ~UIElement() override;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    // ---- Virtual operations ----

    // Destroys the element and its subtree now (game side) and posts its
    // destruction. The element must not be used afterwards.
    virtual void Release();
    virtual bool IsUIPicture() const { return false; }
    virtual bool IsUITextBase() const { return false; }
    virtual bool IsUIText() const { return false; }
    virtual bool IsUITextInput() const { return false; }
    virtual bool IsUIUniTextInput() const { return false; }
    virtual bool IsUITextBox() const { return false; }
    virtual bool IsUIList() const { return false; }
    virtual bool IsUIRoundList() const { return false; }
    virtual bool IsUIButton() const { return false; }
    virtual bool IsUITemplateView() const { return false; }
    virtual bool IsUIScreen() const { return false; }
    virtual bool IsUIScreenWithPanels() const { return false; }
    virtual bool IsUIPanel() const { return false; }
    virtual bool IsUIRadioContainer() const { return false; }
    virtual bool IsUIPage() const { return false; }
    virtual bool IsUIScrollPane() const { return false; }
    virtual bool IsUILayout() const { return false; }
    // Creation from a recipe also creates the recipe's children (lists
    // answer otherwise).
    virtual bool ShouldCreateRecipeChildren(u32 mode) const { return (void)mode, true; }
    // A preset applied to a subtree is not carried into such an element.
    virtual bool StopsPresetPropagation() const { return false; }
    // Has UIFLAG_FOCUSABLEWITHMOUSE or UIFLAG_FOCUSABLEWITHGAMEPAD.
    virtual bool IsInteractive() const;
    // Registers the element in the interactive table when it is interactive.
    virtual void OnCreatedFromRecipe(u32 mode);
    // Render thread: the new size (size and bounds; derived classes re-lay
    // out their content).
    virtual void _ApplySize(const Vector& size);
    virtual void OnContentChanged() {}
    // Marks the resources the element draws with (pictures, texts, template
    // views); nothing here.
    virtual void SetResourcesRequired(u32 resourceFlags) { (void)resourceFlags; }
    // The game-side clean-up of a released element: out of the interactive
    // table, recipe and recipe template let go, weak pointers reset, the
    // script value dropped. Derived classes release their own after it.
    virtual void OnRelease();
    // Once per frame for elements registered with their screen.
    virtual void Update() {}
    // A drag step of a draggable element that holds the press.
    virtual bool OnDrag(const Vector& position, u32 tapSource, u32 tapId)
    {
        (void)position;
        (void)tapSource;
        (void)tapId;
        return false;
    }
    virtual bool IsDraggable() const { return false; }
    // Hierarchy tests. Visible and enabled need the element's own bit and
    // the parent's answer; highlighted, pressed, selected and tri-state are
    // the own bit or else the parent's answer; focused is the own bit; the
    // modal mode is the element's own or else its direct parent's own.
    virtual bool IsVisible() const;
    virtual u32 IsModal() const;
    virtual bool IsEnabled() const;
    virtual bool IsHighlighted() const;
    virtual bool IsPressed() const;
    virtual bool IsSelected() const;
    virtual bool IsFocused() const;
    virtual bool IsTriState() const;

    // State hooks: called by the setters with `immediate`; play the
    // recipe's event sounds and run its event recipe (animated changes), or
    // else answer the default hook. Widgets override the default hooks.
    virtual bool OnShow(bool immediate);
    virtual bool OnHide(bool immediate);
    virtual bool OnEnable(bool immediate);
    virtual bool OnSelect(bool immediate);
    virtual bool OnUnselect(bool immediate);
    virtual bool OnHighlight(bool immediate);
    virtual bool OnSelectedHighlight(bool immediate);
    virtual bool OnPress(bool immediate);
    virtual bool OnUnpress(bool immediate);
    virtual bool OnFocus(bool immediate);
    virtual bool OnDisable(bool immediate);
    virtual bool OnDisabledSelect(bool immediate);
    virtual bool OnDisabledUnselect(bool immediate);
    virtual bool OnDisabledHighlight(bool immediate);
    virtual bool OnDisabledSelectedHighlight(bool immediate);
    virtual bool OnDisabledPress(bool immediate);
    virtual bool OnDisabledUnpress(bool immediate);
    virtual bool OnDisabledFocus(bool immediate);
    virtual bool OnCustomEvent(bool immediate);
    // Default hooks: enable and disable apply the recipe's "ENABLED" and
    // "DISABLED" presets to the subtree; show and hide answer true; the
    // others do nothing and answer false.
    virtual bool DefaultOnShow(bool immediate);
    virtual bool DefaultOnHide(bool immediate);
    virtual bool DefaultOnEnable(bool immediate);
    virtual bool DefaultOnSelect(bool immediate);
    virtual bool DefaultOnUnselect(bool immediate);
    virtual bool DefaultOnHighlight(bool immediate);
    virtual bool DefaultOnSelectedHighlight(bool immediate);
    virtual bool DefaultOnPress(bool immediate);
    virtual bool DefaultOnUnpress(bool immediate);
    virtual bool DefaultOnFocus(bool immediate);
    virtual bool DefaultOnDisable(bool immediate);
    virtual bool DefaultOnDisabledSelect(bool immediate);
    virtual bool DefaultOnDisabledUnselect(bool immediate);
    virtual bool DefaultOnDisabledHighlight(bool immediate);
    virtual bool DefaultOnDisabledSelectedHighlight(bool immediate);
    virtual bool DefaultOnDisabledPress(bool immediate);
    virtual bool DefaultOnDisabledUnpress(bool immediate);
    virtual bool DefaultOnDisabledFocus(bool immediate);
    virtual bool DefaultOnCustomEvent(bool immediate);

    // Event handling. CaptureModal runs on every ancestor of an event's
    // target, root last (a modal ancestor writes itself into the event),
    // AfterCaptureModal on the way back, root first. ApplyStateEvent decides
    // whether a show, hide, enable or disable reaches the element from its
    // parent and its subtree (true: go on below). FilterEvent runs when an
    // ancestor asked for it (here it asks the parent; the root answers
    // true). HandleEvent runs the element's callbacks.
    virtual void CaptureModal(UIEventData& event);
    virtual void AfterCaptureModal(UIEventData& event) { (void)event; }
    virtual bool ApplyStateEvent(UIEventData& event);
    virtual void AfterApplyStateEvent(UIEventData& event) { (void)event; }
    virtual bool FilterEvent(UIEventData& event);
    virtual bool HandleEvent(UIEventData& event);
    // Show clears UIFLAG_HIDDEN; an immediate hide raises it, an animated one
    // queues a hide action that lasts as long as the element's and its
    // visible children's hide animations. Both answer true.
    virtual bool BeforeShow(bool immediate);
    virtual bool FinishHide(bool immediate);

    // ---- Tree (main thread) ----

    // The most ancestors an element may have. Every walk over a tree
    // (drawing, destruction, searches, event propagation) may go as deep as
    // the tree, so AddChild keeps trees within this many levels below their
    // root.
    static constexpr i32 kMaxTreeDepth = 1024;

    // Appends `child` as the last child (moving it from another parent); the
    // child and its subtree take this element's default action flags. Posts
    // the render-side append even when the child already was the last child.
    // Refused (logged, nothing changes) when `child` is this element or one
    // of its ancestors, or when its subtree would reach deeper than
    // kMaxTreeDepth (logged once per refusing parent). Costs a walk of the
    // child's subtree when it has children, nothing more.
    void AddChild(UIElement* child);
    // Unlinks `child` when it is a child of this element; the render-side
    // removal is posted either way (the render side checks again).
    void RemoveChild(UIElement* child);
    // Releases every descendant; the render side deletes them.
    void DeleteChildren();
    UIElement* GetParent() const { return m_parent; }
    UIElement* GetFirstChild() const { return m_firstChild; }
    UIElement* GetLastChild() const { return m_lastChild; }
    UIElement* GetNextSibling() const { return m_nextSibling; }
    UIElement* GetPrevSibling() const { return m_prevSibling; }
    // The root of this element's tree (this element without a parent).
    UIElement* GetTopParent();
    // The number of ancestors (0 for a root).
    i32 GetTreeDepth() const { return m_depth; }
    // How many elements linking and unlinking have visited over the run
    // (the subtree walks of AddChild and RemoveChild): the measure of what
    // building trees costs. Main thread.
    static u64 GetTreeLinkSteps();

    u32 GetId() const { return m_id; }
    // Release has run: the element belongs to the render side, and nothing
    // more is posted for it but its destruction.
    bool IsReleased() const { return m_releaseStage != ReleaseStage::Live; }
    const NameString& GetName() const { return m_name; }
    void SetName(const char* name);
    // Shares the interned name (recipes hand theirs over this way).
    void SetInternedName(const NameString& name) { m_name = name; }
    void SetLuaClass(const char* luaClassName) { SetLuaClassName(luaClassName); }
    // A number the element's owner keeps on it (an icon's action id); game
    // side only, 0 until set.
    u64 GetUserValue() const { return m_userValue; }
    void SetUserValue(u64 value) { m_userValue = value; }

    // ---- Searches (depth first, this element first; null when none) ----

    UIElement* FindElementByName(const char* name);
    UIElement* FindElementByNameString(const NameString& name);
    // Direct children only.
    UIElement* FindChild(const NameString& name);
    void FindAllElementsByName(const NameString& name, Dynarray<UIElement*>& out);
    // This element or its nearest ancestor of that name.
    UIElement* FindAncestorByNameString(const NameString& name);
    UIElement* FindElementById(u32 id);
    bool HasElementWithId(u32 id);
    // The first element whose flag word masked with `mask` equals `value`.
    UIElement* FindElementByFlag(u32 value, u32 mask);
    // The text elements named `name` (with `all`: this element and every
    // descendant of that name; otherwise this element or else the first
    // match below it) show `text` (the key cleared) or, for an empty text,
    // are hidden with their text kept. Answers the last text element
    // handled, or null.
    UITextBase* SetTextOfNamedElements(const char* name, const char* text, bool all);
    // True when `other` is this element or one of its ancestors.
    bool IsDescendantOf(const UIElement* other) const;
    // Visible with every ancestor, and none blocks focus.
    bool IsHierarchyFocusable() const;

    // ---- Flags (main thread) ----

    u32 GetFlags() const { return m_flags; }
    // The flag word; interactive elements join (or leave) the interactive
    // table; the render copy changes too (for the whole render subtree when
    // `recursive`).
    void RaiseFlag(u32 bits, bool recursive = false);
    void ClearFlag(u32 bits, bool recursive = false);
    void BlockFocus() { RaiseFlag(UIFLAG_BLOCKFOCUS); }
    void UnblockFocus() { ClearFlag(UIFLAG_BLOCKFOCUS); }
    u32 GetExtraFlags() const { return m_extraFlags; }
    void RaiseExtraFlag(u32 bits, bool recursive);

    // ---- State (main thread) ----

    // The state word (the kState bits).
    u32 GetStateFlags() const { return m_state; }
    void SetStateFlags(u32 state) { m_state = state; }

    // The state setters. Each does nothing when the element already is in
    // the requested state (SetVisible unless `force`); otherwise it changes
    // the bit, runs the state hooks that show the new look (animated unless
    // `immediate`) and dispatches the state's event. `tapSource` and `tapId`
    // travel in the event.
    void SetVisible(bool visible, bool immediate = true, bool force = false);
    void Show() { SetVisible(true, true, true); }
    void Hide() { SetVisible(false, true, true); }
    void SetEnable(bool enable, bool immediate = true);
    void SetHighlight(bool highlight, bool immediate = true, u32 tapSource = kUINoTap);
    // Pressing a tri-state element toggles its selection first.
    void SetPress(bool press, bool immediate = true, u32 tapSource = kUINoTap, u32 tapId = kUINoTap);
    // Only a tri-state element is ever selected.
    void SetSelect(bool select, bool immediate = true, u32 tapSource = kUINoTap, u32 tapId = kUINoTap);
    void SetFocus(bool focus, bool immediate = true);
    // The tri-state bit alone: no hook, no event. The second argument is
    // not used.
    void SetTriState(bool on, bool unused = true);
    // Mode 1 closes when pressed outside, mode 2 warns and keeps the press
    // out; any other mode clears it. Nothing for an element whose parent is
    // modal. The second argument is not used.
    void SetModal(u32 mode, bool unused = true);

    // The element's own bits, ancestors not asked.
    bool IsVisibleFlag() const { return (m_state & kStateVisible) != 0; }
    bool IsEnabledFlag() const { return (m_state & kStateEnabled) != 0; }
    bool IsHighlightedFlag() const { return (m_state & kStateHighlighted) != 0; }
    bool IsPressedFlag() const { return (m_state & kStatePressed) != 0; }
    // Selected and tri-state both.
    bool IsSelectedFlag() const { return IsFlag(kStateSelected | kStateTriState); }
    bool IsFocusedFlag() const { return (m_state & kStateFocused) != 0; }
    bool IsTriStateFlag() const { return (m_state & kStateTriState) != 0; }
    // 1 or 2 for the element's own modal mode, else 0.
    u32 IsModalFlag() const { return (m_state & kStateModal1) ? 1u : (m_state & kStateModal2) ? 2u : 0u; }
    // Every one of `bits` is set.
    bool IsFlag(u32 bits) const { return (m_state & bits) == bits; }
    // True while SetVisible runs on this element (its hooks and callbacks
    // included); a further visibility change is then ignored.
    bool IsChangingVisibility() const { return m_inSetVisible; }

    // ---- Input and events (main thread) ----

    // Dispatch UIEVENT_MOUSEDOWN (then UIEVENT_DRAGBEGIN for a draggable
    // element) and answer whether the press was handled.
    bool ConsumeMouseDown(u32 tapSource, u32 tapId);
    // A pressed element first clicks (and double-clicks when the previous
    // click was at most half a second earlier); then UIEVENT_MOUSEUP (and
    // UIEVENT_DRAGEND for a draggable element). Answers whether the
    // mouse-up was handled.
    bool ConsumeMouseUp(u32 tapSource, u32 tapId);
    bool ConsumeMouseOverBegin();
    bool ConsumeMouseOverEnd();
    // The event passes the ancestors' CaptureModal (and, when asked, the
    // FilterEvent chain), is handled here, then bubbles to the ancestors and
    // (show, hide, enable, disable) propagates to the children. Answers
    // whether it was handled.
    bool DispatchEvent(UIEventData& event);
    // A new record of `kind` (no modal element, no dispatch flags) dispatched
    // to this element.
    bool DispatchStateEvent(u32 kind, u32 value, u32 tapSource, u32 tapId);

    // ---- Event callbacks (main thread) ----

    // Appends a callback unless an identical one (target, function, kind,
    // user data and flags) is registered already.
    void AddEventCallback(SafePointerRoot* target, UIEventFunction function, u32 kind, u64 userData,
                          u32 flags = UIEVENTFLAG_ONENABLE);
    // Removes the first callback of `kind` registered for `target`.
    void RemoveEventCallback(SafePointerRoot* target, u32 kind);
    // Drops every callback.
    void ClearEventCallbacks();
    // The element of that name in this subtree (this element first) gets the
    // callback (flags UIEVENTFLAG_ONENABLE), after losing all its callbacks
    // when `clearFirst`; answers it, or null when there is none.
    UIElement* FindElementAndAddCallback(const char* name, SafePointerRoot* target, UIEventFunction function,
                                         u32 kind, u64 userData, bool clearFirst);
    // The same, for a button only (null, nothing registered, otherwise).
    UIElement* FindButtonAndAddCallback(const char* name, SafePointerRoot* target, UIEventFunction function,
                                        u32 kind, u64 userData, bool clearFirst);
    UIElement* AddEventCallbackToSelf(SafePointerRoot* target, UIEventFunction function, u32 kind,
                                      u64 userData, bool clearFirst);
    // Finds the button as FindButtonAndAddCallback does and removes the
    // callback there; null when there is no such button.
    UIElement* FindButtonAndRemoveCallback(const char* name, SafePointerRoot* target, u32 kind);
    // Runs the callbacks of `kind` whose flags match the element's enabled
    // state, skipping (and dropping) those whose target died; answers
    // whether one consumed the event. With callbacks suppressed nothing runs
    // and the answer is true.
    bool RunEventCallbacks(u32 kind, UIEventInfo& info);
    i32 GetEventCallbackCount() const { return m_eventCallbacks.Size(); }

    // ---- Registration with the screen ----

    // Joins the update list of the screen at the root of the tree; false when
    // the root is no screen.
    bool RegisterForScreenUpdate();
    void UnregisterFromScreenUpdate();
    bool IsRegisteredForUpdate() const { return m_registeredForUpdate; }

    // ---- Recipe ----

    UIElementRecipe* GetRecipe() const { return m_recipe; }
    UIRecipeTemplate* GetRecipeTemplate() const { return m_recipeTemplate; }
    // Stores the recipe and takes one use of the template (releasing the
    // previous one's).
    void SetRecipe(UIElementRecipe* recipe, UIRecipeTemplate* recipeTemplate);
    // The recipe's "Prefab" text; null without a recipe.
    const char* GetRecipePrefab() const;
    // A value of the recipe, or of its preset `presetName` when that is given
    // and found, read by property name. Without a recipe, without such a
    // property or for a property of another type, the bool answers false and
    // the loads leave `out` unchanged. The colour is loaded in linear space.
    bool GetRecipeBoolProperty(const char* name, const char* presetName) const;
    void LoadRecipeVectorProperty(Vector& out, const char* name, const char* presetName) const;
    void LoadRecipeLinearColorProperty(Vector& out, const char* name, const char* presetName) const;

    // Marks the resources of the whole subtree with 0x300.
    void MarkAsTemporaryLoadingScreenUI();

    // ---- Creation from recipes (main thread) ----
    // Elements built from a recipe keep it and hold its template in use.
    // Failures log on channel 3.

    // The tree of the UI recipe template at `templatePath` (loaded and waited
    // for when needed): of its recipe `subRecipeName`, or without a name
    // (null or empty) a transparent container of the root recipe's children,
    // to which the root's own values are not applied. Text elements bind to
    // `properties`. Null, logged, for an unknown path, a template of
    // another kind or a sub-recipe that gives no element.
    static UIElement* CreateFromRecipe(const char* templatePath, const char* subRecipeName,
                                       UIProperties* properties);
    // The same below an already found root recipe; nothing is logged.
    static UIElement* CreateFromRecipeRoot(UIElementRecipe* rootRecipe, UIRecipeTemplate* recipeTemplate,
                                           const char* subRecipeName, UIProperties* properties);
    // A new tree of the recipe `element` was built from, or of a recipe below
    // it (the element's own name copies its tree), bound to the global
    // property bag; null when the element has no recipe.
    static UIElement* CreateElementFromSubRecipe(UIElement* element, const char* subRecipeName);

    // ---- Gamepad ----

    bool IsClickableWithGamepad() const { return m_clickableWithGamepad; }
    void SetClickableWithGamepad(bool clickable) { m_clickableWithGamepad = clickable; }
    // Elements the directional focus search from this one must not move to.
    DynarraySafe<SafePointer<UIElement>>& GetNavigationExclusions() { return m_focusExclusions; }
    const DynarraySafe<SafePointer<UIElement>>& GetNavigationExclusions() const { return m_focusExclusions; }
    // ---- Focus-navigation candidates ----
    // Elements the directional focus search from this one may move to
    // besides its neighbours on the screen (owners append them; an entry
    // may be null or gone, and is then skipped).
    DynarraySafe<SafePointer<UIElement>>& GetNavigationCandidates() { return m_focusCandidates; }
    const DynarraySafe<SafePointer<UIElement>>& GetNavigationCandidates() const { return m_focusCandidates; }
    // ---- End of focus-navigation candidates ----
    bool GetSuppressCallbacks() const { return m_suppressCallbacks; }
    void SetSuppressCallbacks(bool suppress) { m_suppressCallbacks = suppress; }

    // ---- Immediate setters (each posts one render command) ----

    void SetPosition(const Vector& position);
    void SetPosition(float x, float y, float z = 0.0f);
    void SetPositionWithMask(float x, float y, float z, bool useX, bool useY, bool useZ);
    void SetAnchor(const Vector& anchor);
    void SetAnchor(float x, float y, float z = 0.0f);
    void SetRotation(const Vector& degrees);
    void SetRotation(float angle);
    void SetRotation(float x, float y, float z);
    void SetScale(const Vector& scale);
    void SetScale(float factor);
    void SetScale(float x, float y, float z);
    void SetSize(const Vector& size);
    void SetSize(float width, float height);
    void SetSelectionFrame(const Vector& frame);
    // sRGB in: red, green and blue are raised to 2.2 before posting.
    void SetColor(const Vector& srgb);
    void SetColor(float r, float g, float b, float a = 1.0f);
    void SetLinearColor(const Vector& linear);
    void SetLinearColor(float r, float g, float b, float a = 1.0f);
    void SetWindowAlignment(u32 alignment = UIWINDOWALIGNMENT_NONE);
    void SetAspectScaling(u32 scaling = UIWINDOWASPECTSCALING_NONE);
    void SetBlendMode(u32 mode = BLEND_NONE);
    void SetColorMode(u32 mode = UICOLOR_STATIC);
    // Null clears the tag.
    void SetTag(const char* tag);
    void SetExtraParamVector(const Vector& value);
    void SetExtraParamVector(float x, float y, float z, float w);
    // Nothing for a null element.
    void MorphIntoConnectionBetween(UIElement* a, UIElement* b);
    // Placement at a projected world point (the screen's entity tracking).
    void SetTrackedPosition(const Vector& projected, float baseScale, u32 trackingFlags);

    // ---- Queued actions (main thread; the render side owns them) ----

    // Hands the action to the render side (it may refuse and destroy it).
    void AddAction(UIAction* action);
    // -1 (the default): every channel.
    void RemoveAllActions(i32 channel = -1);
    void RemoveAllActionsRecursive(i32 channel);
    u32 GetDefaultActionFlags() const { return m_defaultActionFlags; }
    void SetDefaultActionFlags(u32 flags, bool recursive = true);
    void Move(float seconds, const Vector& target, u32 flags = 0, u32 channel = 0);
    void Move2(float seconds, float x, float y, u32 flags = 0, u32 channel = 0);
    void Move3(float seconds, float x, float y, float z, u32 flags = 0, u32 channel = 0);
    void Rotate(float seconds, const Vector& target, u32 flags = 0, u32 channel = 0);
    void Rotate(float seconds, float angle, u32 flags = 0, u32 channel = 0);
    void Rotate3(float seconds, float x, float y, float z, u32 flags = 0, u32 channel = 0);
    void Scale(float seconds, const Vector& target, u32 flags = 0, u32 channel = 0);
    void Scale(float seconds, float factor, u32 flags = 0, u32 channel = 0);
    void Scale3(float seconds, float x, float y, float z, u32 flags = 0, u32 channel = 0);
    void ChangeSize(float seconds, const Vector& target, u32 flags = 0, u32 channel = 0);
    void ChangeColor(float seconds, const Vector& srgb, u32 flags = 0, u32 channel = 0);
    void ChangeColor(float seconds, float r, float g, float b, float a, u32 flags = 0, u32 channel = 0);
    void ChangeLinearColor(float seconds, const Vector& linear, u32 flags = 0, u32 channel = 0);
    void ChangeLinearColor(float seconds, float r, float g, float b, float a, u32 flags = 0, u32 channel = 0);
    void BlendOutAndHide(float seconds, u32 flags = 0, u32 channel = 0, bool hideNow = true);
    void ShowAndBlendIn(float seconds, u32 flags = 0, u32 channel = 0);
    void Wait(float seconds, u32 flags = 0, u32 channel = 0);
    // Released when the channel reaches it; the default action flags are not
    // added. A hidden element takes it too; on an element that no walk
    // reaches (in no tree, or under a root that is no screen and is not
    // drawn) the frames' hand-over starts it within two frames.
    void Delete(u32 flags = 0, u32 channel = 0);
    bool ApplyRecipePreset(const char* name, bool recursive = false, float seconds = 0.0f, u32 flags = 0,
                           u32 channel = 0, bool removeOtherActions = true, bool allProperties = true);

    // ---- Input icons (main thread) ----
    // Input icons of a text: mode 1 shows them while the gamepad is the
    // input mode, 2 always, 0 never. A new mode drops the icons made for the
    // old one and makes them again; the same mode changes nothing.
    void _SetInputIconsMode(u8 mode);
    // Drops the element's icon children and makes them again for the
    // current input mode (after the input mode changed).
    void _RefreshInputIcons();
    u8 _GetInputIconsMode() const { return m_inputIconsMode; }

    // ---- Render side (render thread only) ----

    UIElementRenderState& RenderState() { return m_render; }
    const UIElementRenderState& RenderState() const { return m_render; }
    // The entry function of the element family's commands (kinds 0-29) and
    // its executor; `kind` is the command kind, the reader stands after the
    // element's address.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    virtual void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader);
    // The transform setters of the render side (commands and actions): the
    // local matrix is rebuilt at once, the mirrored flag with the scale.
    void _SetRenderPosition(const Vector& position);
    void _SetRenderRotation(const Vector& degrees);
    void _SetRenderScale(const Vector& scale);
    void _RenderUnlinkChild(UIElement* child);
    void _RenderDeleteChildren();
    void _RenderRaiseFlag(u32 bits, bool recursive);
    void _RenderClearFlag(u32 bits, bool recursive);
    void _RenderRaiseExtraFlag(u32 bits, bool recursive);
    // Queues the action on its channel, or refuses and destroys it.
    void _AddRenderAction(UIAction* action);
    // Destroys the actions of one channel, or of all four for -1.
    void _RemoveRenderActions(i32 channel);
    // Steps the queued actions once (the walk calls it for every element it
    // visits).
    void _UpdateActions();
    // A delete action reached: hidden, unlinked, pushed for the hand-over.
    void _PendDeletion();
    // Render thread, at the frame's scene task: publishes the newest pending
    // element when the main thread has taken the previous one.
    static void _PopPendingRelease();
    // Main thread, just before the frame's scene task is posted: releases the
    // published element, if any.
    static void _TakePendingRelease();
    // ---- Render walk (render thread) ----

    // Bits of the alignment state word passed down the walk.
    static constexpr u32 kAlignedHorizontally = 0x1;
    static constexpr u32 kAlignedVertically = 0x2;
    static constexpr u32 kAlignWithEdgeMatrices = 0x4;

    // Walks this element and its render subtree once: steps the actions,
    // places, composes the world matrix with the parent's, aligns to the
    // display's edges, derives the colour from the parent's, culls, clips,
    // draws (Render) and leaves hit areas in the current screen. A hidden
    // element (after its actions ran) is skipped with its subtree.
    void _RenderHierarchy(const Matrix& parentMatrix, const Vector& parentColor, u8 parity,
                          u32 alignmentState);
    // _RenderHierarchy, then the four quad batches are drawn.
    void _RenderAndFlush(const Matrix& parentMatrix, const Vector& parentColor, u8 parity,
                         u32 alignmentState);
    // The frame state of an in-world UI draw: canvas and fit 1, the pointer
    // at the origin, the renderer's camera and clocks, and edge matrices
    // that move by (-edgeX, 0), (edgeX, 0), (0, -edgeY), (0, edgeY).
    static void _BeginInWorldUIFrame(float edgeX, float edgeY);
    // Tooltip placement at the pointer, flipped to the pointer's other side
    // where the element would reach the canvas's right or bottom edge.
    void _PlaceAtPointer();
    // Placement at a projected world point (clip space, not yet divided by
    // w) with the entity-tracking flags; behind the camera hides instead.
    void _PlaceAtProjectedPosition(const Vector& projected, float baseScale, u32 trackingFlags);
    // Becomes a bar of its own height from a's position to b's.
    void _MorphIntoConnection(UIElement* a, UIElement* b);

    // ---- Drawing (render thread) ----

    // Draws the element's own look with its anchored world matrix (the
    // unit rectangle scaled by the size is placed by it), its final colour
    // and the mirrored parity. Here: one untextured quad of the colour in
    // quad batch 0 with the element's blend mode and draw technique.
    virtual void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity);
    // The four corners of the element's rectangle in local units: (0,0),
    // (w,0), (w,h), (0,h), each with w = 1.
    virtual void GetCorners(Vector (&corners)[4]) const;
    // The unit square scaled to the element's size, then placed by the
    // anchored matrix: where every quad of the element's rectangle goes.
    Matrix _QuadMatrix(const Matrix& anchoredMatrix) const;
    // The element's rectangle as one untextured quad in quad batch 0 with
    // the given blend mode and draw technique.
    void _AddFlatQuad(const Matrix& anchoredMatrix, const Vector& color, u8 parity, i32 blendMode,
                      i32 technique) const;
    // One quad drawn at once, outside the batches, with the pipeline of the
    // element's blend mode and draw technique; `texture` (may be null) on
    // stage 0 with the sampler mode; texture coordinates corner * scale +
    // offset; `pixelConstant` for the techniques that read one.
    void _DrawRect(const Matrix& anchoredMatrix, const Vector& color, u8 parity, RenderingTexture* texture,
                   u32 samplerMode, const Vector& mappingScale = Vector(1.0f, 1.0f, 1.0f, 1.0f),
                   const Vector& mappingOffset = Vector(0.0f, 0.0f, 0.0f, 0.0f),
                   const Vector& pixelConstant = Vector(0.0f, 0.0f, 0.0f, 0.0f));

    // The corners' bounds of the render children (render thread).
    void GetChildrenBounds(Vector& outMin, Vector& outMax, u32 excludeFlags) const;

    // ---- Element model (main thread) ----

    // The interactive elements, sorted by id.
    static void _RegisterInteractive(UIElement* element);
    static void _UnregisterInteractive(UIElement* element);
    static i32 GetInteractiveCount();
    static UIElement* GetInteractive(i32 index);
    // Main thread, when the UI closes (the engine's close, once scripts and
    // game code have let go): releases every element not released yet, tree
    // by tree (elements never attached, or attached to trees nobody
    // released), so that each element is freed once, and frees what the
    // delete hand-over still keeps.
    static void ReleaseAllElements();
    // The debugging guard: while on, every new element becomes its child.
    static void EnableUIMemoryGuard();
    static void UIMemoryGuardReportElement(UIElement* element);
    static void DisableUIMemoryGuard();

protected:
    // Posting: begins a command of the element family with entry function
    // `entry`, kind `kind` and `payloadBytes` after the element's address;
    // the caller writes exactly that many bytes through the writer.
    RenderTaskWriter BeginCommand(void (*entry)(u32, RenderTaskReader&), u32 kind, u32 payloadBytes);
    RenderTaskWriter BeginElementCommand(u32 kind, u32 payloadBytes);

private:
    // Render thread: the two halves of the element family's executor. The
    // tree half takes destruction, the render-side tree, flags and state
    // (kinds 0-7 and 27); the property half everything else.
    void _ExecuteTreeCommand(u32 kind, RenderTaskReader& reader);
    void _ExecutePropertyCommand(u32 kind, RenderTaskReader& reader);

    // Window alignment of one element: follows `world` with an edge matrix
    // (edge-matrix mode) or produces an offset in normalised device units;
    // marks the aligned axes in `alignmentState`. True when an offset was
    // produced.
    bool _ApplyWindowAlignment(Matrix& world, u32& alignmentState, float& offsetX, float& offsetY) const;
    // Leaves the element's hit area (its rectangle widened by the selection
    // frame, projected) in the current screen.
    void _AddHitArea(const Matrix& anchoredMatrix);

    // Game side: unlinks `child` when this element is its parent; with
    // `rebaseDepths` the child's subtree counts its depths from the child
    // (left out when it is moved elsewhere or released).
    void Unlink(UIElement* child, bool rebaseDepths = true);
    // The element after `element` in a depth-first walk of the subtree of
    // `root` (each element before its children, siblings in order); null
    // past its end. Needs no stack, so it goes as deep as the tree.
    static UIElement* NextInSubtree(UIElement* element, const UIElement* root);
    // Releases every descendant, each child before its own subtree.
    void ReleaseSubtree();
    // Main thread: off the list of live elements (at release, or when the
    // element dies unreleased).
    void LeaveLiveList();

    UIElementRenderState m_render;
    NameString m_name;
    u64 m_userValue = 0;
    u32 m_flags = 0;
    u32 m_extraFlags = 0;
    u32 m_id = 0;
    UIElementRecipe* m_recipe = nullptr;
    UIRecipeTemplate* m_recipeTemplate = nullptr;
    u32 m_defaultActionFlags = 0;
    UIElement* m_firstChild = nullptr;
    UIElement* m_lastChild = nullptr;
    UIElement* m_parent = nullptr;
    UIElement* m_prevSibling = nullptr;
    UIElement* m_nextSibling = nullptr;
    // Ancestors on the game side (kept by AddChild and Unlink).
    i32 m_depth = 0;
    // A too-deep child was refused and logged (once per parent).
    bool m_deepChildRefusalLogged = false;
    bool m_registeredForUpdate = false;
    i64 m_lastClickTime = 0;
    u32 m_state = kInitialState;
    bool m_inSetVisible = false;
    bool m_suppressCallbacks = false;
    bool m_clickableWithGamepad = false;
    DynarraySafe<SafePointer<UIElement>> m_focusExclusions;
    // ---- Focus-navigation candidates ----
    DynarraySafe<SafePointer<UIElement>> m_focusCandidates;
    // ---- End of focus-navigation candidates ----
    // In registration order.
    DynarraySafe<UIEventCallback> m_eventCallbacks;

    // ---- Added by the element model ----
    // How far Release has gone on the game side: the clean-up (OnRelease)
    // ran, then the destruction was posted. A second Release (an element
    // handed back by a queued Delete after its parent's release took it)
    // repeats neither.
    enum class ReleaseStage : u8
    {
        Live,
        CleanedUp,
        DestructionPosted,
    };
    ReleaseStage m_releaseStage = ReleaseStage::Live;
    // The list of elements not released yet (ReleaseAllElements), newest
    // first.
    UIElement* m_livePrev = nullptr;
    UIElement* m_liveNext = nullptr;
    // ---- End of the element model's additions ----
    u8 m_inputIconsMode = 0;
};
