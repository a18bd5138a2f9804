/*
 * Gives Lua test cases a view of the render side of UI elements and sets up and tears down the
 * host around them. SetUp registers the helpers as Lua globals. A helper that needs render state
 * copies it in a task on the render thread, waits for that task, and then builds its Lua results
 * on the calling thread, so the Lua state is not touched from the render thread. TearDown drains
 * the queue, checks that no payload was misread, and closes the interpreter before the data is
 * unmounted.
 */
#include "bindings/ui/UIRowsFixture.h"

#include "rendercore/RenderTaskStream.h"
#include "script/binding/LuaConversions.h"
#include "ui/UIElement.h"
#include "ui/actions/UIActionContent.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UITemplateView.h"

#include <functional>
#include <lua.hpp>
#include <string>
#include <vector>

namespace uirows
{
namespace
{
// Runs `work` on the render thread behind everything posted so far and
// waits for it.
void OnRenderThread(const std::function<void()>& work)
{
    // The task receives the address of work, not a copy. This holds because the flush below does
    // not return before the task has run, and for the same reason the callers' lambdas may capture
    // their locals by reference.
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(&work);
    RenderTaskStream::FlushTasks(true);
}

template <typename T> T* Arg(lua_State* state, int index)
{
    return luabind::RequireObject<T>(state, index, true);
}

void PushVector(lua_State* state, const Vector& value)
{
    luabind::Result<Vector>::Push(state, Vector(value), 0);
}

// The setters here expect the table on top of the stack. Once the value is pushed the table lies
// at -2, and lua_setfield pops the value, so the table is on top again for the next call.
void SetVector(lua_State* state, const char* field, const Vector& value)
{
    PushVector(state, value);
    lua_setfield(state, -2, field);
}

void SetNumber(lua_State* state, const char* field, double value)
{
    lua_pushnumber(state, value);
    lua_setfield(state, -2, field);
}

void SetBool(lua_State* state, const char* field, bool value)
{
    lua_pushboolean(state, value ? 1 : 0);
    lua_setfield(state, -2, field);
}

int RenderOf(lua_State* state)
{
    UIElement* element = Arg<UIElement>(state, 1);
    UIElementRenderState copy;
    std::string tag;
    int childCount = 0;
    // The values are copied field by field inside the task, so that the calling thread does not
    // read the live render state while the render thread may be changing it.
    OnRenderThread(
        [&]
        {
            const UIElementRenderState& render = element->RenderState();
            copy.position = render.position;
            copy.anchor = render.anchor;
            copy.rotation = render.rotation;
            copy.scale = render.scale;
            copy.size = render.size;
            copy.color = render.color;
            copy.extraParam = render.extraParam;
            copy.flags = render.flags;
            copy.state = render.state;
            copy.windowAlignment = render.windowAlignment;
            copy.aspectScaling = render.aspectScaling;
            copy.colorMode = render.colorMode;
            copy.blendMode = render.blendMode;
            // Copied as a string, since a bare pointer would still lead into the render state
            // after the task has ended.
            tag = render.tag.c_str();
            // Counts along the render side's own links. The number can differ from the main side's
            // tree if a change has not reached the render thread.
            for (UIElement* child = render.firstChild; child; child = child->RenderState().nextSibling)
                ++childCount;
        });
    lua_newtable(state);
    SetVector(state, "position", copy.position);
    SetVector(state, "anchor", copy.anchor);
    SetVector(state, "rotation", copy.rotation);
    SetVector(state, "scale", copy.scale);
    SetVector(state, "size", copy.size);
    SetVector(state, "color", copy.color);
    SetVector(state, "extraParam", copy.extraParam);
    SetNumber(state, "flags", copy.flags);
    SetNumber(state, "state", copy.state);
    SetNumber(state, "windowAlignment", copy.windowAlignment);
    SetNumber(state, "aspectScaling", copy.aspectScaling);
    SetNumber(state, "colorMode", copy.colorMode);
    SetNumber(state, "blendMode", copy.blendMode);
    lua_pushstring(state, tag.c_str());
    lua_setfield(state, -2, "tag");
    SetNumber(state, "childCount", childCount);
    return 1;
}

// Holds plain copies, so that nothing refers to an action once the render task is over; kind
// points to string literals, which last for the whole run.
struct ActionRecord
{
    const char* kind;
    float duration;
    u32 flags;
    u32 channel;
    bool hasTarget;
    Vector target;
};

// The casts are tried in order and also match derived classes, so a class derived from another one
// in the list has to be tested before it. The action must not be null, which the loop in ActionsOf
// ensures.
const char* KindOf(const UIAction* action)
{
    if (dynamic_cast<const UIActionMove*>(action))
        return "Move";
    if (dynamic_cast<const UIActionRotate*>(action))
        return "Rotate";
    if (dynamic_cast<const UIActionScale*>(action))
        return "Scale";
    if (dynamic_cast<const UIActionChangeSize*>(action))
        return "ChangeSize";
    if (dynamic_cast<const UIActionColor*>(action))
        return "Color";
    if (const auto* blend = dynamic_cast<const UIActionBlendAndShowHide*>(action))
        return blend->IsShowing() ? "BlendIn" : "BlendOut";
    if (dynamic_cast<const UIActionHide*>(action))
        return "Hide";
    if (dynamic_cast<const UIActionDelete*>(action))
        return "Delete";
    if (dynamic_cast<const UIActionLocalRotateWithOffset*>(action))
        return "Content";
    // Compares the exact type, because a cast to UIAction would match every action. A derived
    // class that is not listed above comes out as "Other".
    return typeid(*action) == typeid(UIAction) ? "Wait" : "Other";
}

int ActionsOf(lua_State* state)
{
    UIElement* element = Arg<UIElement>(state, 1);
    // A negative channel turns into a very large unsigned number: -1 becomes 4294967295. It then
    // fails the range check in the task, and the script gets an empty table instead of an error.
    const u32 channel = static_cast<u32>(luaL_checkinteger(state, 2));
    std::vector<ActionRecord> records;
    OnRenderThread(
        [&]
        {
            if (channel >= UIElement::kActionChannelCount)
                return;
            for (UIAction* action = element->RenderState().actionHeads[channel]; action;
                 action = action->GetNext())
            {
                ActionRecord record{
                    KindOf(action), action->GetDuration(), action->GetFlags(), action->GetChannel(), false,
                    Vector()};
                // Only vector blends have a target to report; for other kinds the field is left
                // out and reads as nil in Lua.
                if (const auto* blend = dynamic_cast<const UIActionVectorBlend*>(action))
                {
                    record.hasTarget = true;
                    record.target = blend->GetTarget();
                }
                records.push_back(record);
            }
        });
    lua_createtable(state, static_cast<int>(records.size()), 0);
    for (size_t i = 0; i < records.size(); ++i)
    {
        const ActionRecord& record = records[i];
        lua_newtable(state);
        lua_pushstring(state, record.kind);
        lua_setfield(state, -2, "kind");
        SetNumber(state, "duration", record.duration);
        SetNumber(state, "flags", record.flags);
        SetNumber(state, "channel", record.channel);
        if (record.hasTarget)
            SetVector(state, "target", record.target);
        // Stores the record's table and pops it, leaving the list on top. Lua lists start at 1, so
        // record 0 becomes entry 1 and the order of the channel's chain is kept.
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// Updates the element's actions once on the render thread and waits for it, so that a script can
// step through them without drawing frames and see the result in its next RenderOf or ActionsOf
// call.
int StepActions(lua_State* state)
{
    UIElement* element = Arg<UIElement>(state, 1);
    OnRenderThread([element] { element->_UpdateActions(); });
    return 0;
}

// Reads the main side's words directly, without a render task, so a flag raised by the script
// shows here at once. A script that wants just the first of the three values has to cut off the
// rest.
int FlagsOf(lua_State* state)
{
    const UIElement* element = Arg<UIElement>(state, 1);
    lua_pushnumber(state, element->GetFlags());
    lua_pushnumber(state, element->GetStateFlags());
    lua_pushnumber(state, element->GetDefaultActionFlags());
    return 3;
}

int PictureOf(lua_State* state)
{
    UIPicture* picture = Arg<UIPicture>(state, 1);
    UIPictureRenderState copy;
    // Mapping and channel come from the render side; the textures further down are asked from the
    // picture itself and reported just as present or absent.
    OnRenderThread(
        [&]
        {
            copy.mappingScale = picture->PictureRenderState().mappingScale;
            copy.mappingOffset = picture->PictureRenderState().mappingOffset;
            copy.renderGatheringChannel = picture->PictureRenderState().renderGatheringChannel;
        });
    lua_newtable(state);
    SetVector(state, "scale", copy.mappingScale);
    SetVector(state, "offset", copy.mappingOffset);
    SetNumber(state, "channel", copy.renderGatheringChannel);
    SetBool(state, "texture0", picture->GetTexture(0) != nullptr);
    SetBool(state, "texture1", picture->GetTexture(1) != nullptr);
    return 1;
}

int AtlasOf(lua_State* state)
{
    UIPictureAtlas* atlas = Arg<UIPictureAtlas>(state, 1);
    std::vector<ScreenQuadVertex> vertices;
    OnRenderThread(
        [&]
        {
            // The table may be null, in which case the script gets an empty list. The vertices are
            // copied here because the pointer is valid for the render thread's use and not kept
            // beyond the task.
            const ScreenQuadVertex* table = atlas->GetRenderVertices();
            if (table)
                vertices.assign(table, table + atlas->GetRenderVertexCount());
        });
    lua_createtable(state, static_cast<int>(vertices.size()), 0);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const ScreenQuadVertex& vertex = vertices[i];
        lua_newtable(state);
        SetVector(state, "colour",
                  Vector(vertex.colour[0], vertex.colour[1], vertex.colour[2], vertex.colour[3]));
        // Positions have three parts and texture coordinates two; the rest of each Vector is
        // filled with zero.
        SetVector(state, "position",
                  Vector(vertex.position[0], vertex.position[1], vertex.position[2], 0.0f));
        SetVector(state, "uv", Vector(vertex.texCoord[0], vertex.texCoord[1], 0.0f, 0.0f));
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int BlurOf(lua_State* state)
{
    UIBlur* blur = Arg<UIBlur>(state, 1);
    float softness = 0.0f;
    i32 passes = 0;
    float saturation = 0.0f;
    // Fetches the three values in one task, so that they belong to the same moment on the render
    // thread.
    OnRenderThread(
        [&]
        {
            softness = blur->GetRenderSoftness();
            passes = blur->GetRenderPassCount();
            saturation = blur->GetRenderSaturation();
        });
    lua_pushnumber(state, softness);
    lua_pushnumber(state, passes);
    lua_pushnumber(state, saturation);
    return 3;
}

int RoundedRectOf(lua_State* state)
{
    UIRoundedRect* rect = Arg<UIRoundedRect>(state, 1);
    float radius = 0.0f;
    OnRenderThread([&] { radius = rect->GetRenderCornerRadius(); });
    // Counts the pieces with a texture in slot 0. A piece that is null counts as untextured and is
    // not dereferenced.
    int textured = 0;
    for (i32 i = 0; i < UIRoundedRect::kPieceCount; ++i)
        textured += rect->GetPiece(i) && rect->GetPiece(i)->GetTexture(0) ? 1 : 0;
    lua_pushnumber(state, radius);
    lua_pushnumber(state, textured);
    return 2;
}

int TemplateViewOf(lua_State* state)
{
    UITemplateView* view = Arg<UITemplateView>(state, 1);
    Matrix content;
    i32 preset = 0;
    bool restartPending = false;
    OnRenderThread(
        [&]
        {
            content = view->GetRenderContentMatrix();
            preset = view->GetRenderShaderPreset();
            restartPending = view->IsRenderRestartPending();
        });
    lua_newtable(state);
    SetBool(state, "hasTemplate", view->GetTemplate() != nullptr);
    SetNumber(state, "preset", preset);
    SetBool(state, "restartPending", restartPending);
    // The matrix goes to Lua as four vectors, content[0] as row0 through content[3] as row3.
    const char* rows[] = {"row0", "row1", "row2", "row3"};
    for (int row = 0; row < 4; ++row)
        SetVector(state, rows[row], content[row]);
    return 1;
}

// An element that writes down the events it handles as their target, with
// the "immediate" value the state setters passed on.
class ProbeElement : public UIElement
{
public:
    bool HandleEvent(UIEventData& event) override
    {
        // Events aimed at another element may pass through here as well and are not written down.
        // An entry is kind, slash, value, and entries are parted by a blank, as in "15/1 16/0".
        // The base class still handles the event afterwards, so the probe behaves like a normal
        // element.
        if (event.info.element == this)
        {
            if (!events.empty())
                events += ' ';
            events += std::to_string(event.kind) + "/" + std::to_string(event.value);
        }
        return UIElement::HandleEvent(event);
    }
    std::string events;
};

int NewProbe(lua_State* state)
{
    // Pushed as a plain UIElement, so scripts use it like any other element; EventsOf finds the
    // probe again with a dynamic_cast.
    return luabind::Result<UIElement*>::Push(state, new ProbeElement(), 0);
}

int EventsOf(lua_State* state)
{
    auto* probe = dynamic_cast<ProbeElement*>(Arg<UIElement>(state, 1));
    if (!probe)
        return luaL_error(state, "EventsOf: not a probe");
    // Lua makes its own copy of the text, so the record can be cleared right after. Each call thus
    // returns the events since the one before.
    lua_pushstring(state, probe->events.c_str());
    probe->events.clear();
    return 1;
}
} // namespace

void UIRowsTest::SetUp()
{
    BoundHostTest::SetUp();
    // Taken before the test posts work of its own, as the starting point for the comparison in
    // TearDown.
    m_misreads = RenderTaskStream::GetMisreadTaskCount();
    ScriptCallInterface::Install(&m_calls);
    m_data.Mount();
    // A fatal failure inside Mount ends just that function, so it has to be asked for here to stop
    // the setup as well.
    ASSERT_FALSE(HasFatalFailure());
    const luaL_Reg helpers[] = {
        {"RenderOf", &RenderOf}, {"ActionsOf", &ActionsOf},         {"StepActions", &StepActions},
        {"FlagsOf", &FlagsOf},   {"PictureOf", &PictureOf},         {"AtlasOf", &AtlasOf},
        {"BlurOf", &BlurOf},     {"RoundedRectOf", &RoundedRectOf}, {"TemplateViewOf", &TemplateViewOf},
        {"NewProbe", &NewProbe}, {"EventsOf", &EventsOf},
    };
    for (const luaL_Reg& helper : helpers)
        lua_register(m_state, helper.name, helper.func);
}

void UIRowsTest::TearDown()
{
    // The queue has to be empty before the count is compared, or a task still waiting could be
    // misread unnoticed.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreads) << "a payload was misread";
    // Closed as the program closes it (the calls uninstalled first): the
    // script-owned elements still alive end here, on the render thread.
    ScriptCallInterface::Install(nullptr);
    // Closing releases script-owned elements, whose frees go to the render thread. The flush after
    // it carries them out before the data is unmounted.
    m_host.Close();
    RenderTaskStream::FlushTasks(true);
    m_data.Unmount();
}

// Returns null when the global is unset, is not a UIElement or refers to one that has ended, so
// callers should check before use. The pointer does not keep the element alive.
UIElement* UIRowsTest::Global(const char* name)
{
    lua_getglobal(m_state, name);
    const LuaObjectRef ref = ToLuaObject(m_state, -1, "UIElement", true);
    lua_pop(m_state, 1);
    return ref.status == LuaObjectStatus::Live ? luabind::FromAddress<UIElement>(ref.address) : nullptr;
}
} // namespace uirows
