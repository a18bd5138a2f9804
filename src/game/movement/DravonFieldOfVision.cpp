/*
 * Works out on the main thread what each dweller sees and sends it to the render thread as
 * deferred calls that begin with the vision object's address. Update drives a frame: it advances
 * the peep timers, computes and posts one region per dweller, resends the hidden floor areas if a
 * dweller entered a new one, and ends with the compose command. The posting order matters, because
 * the render side draws into one mask until compose closes it. The line tests at the end read the
 * same scene's occluders directly and post nothing.
 */
#include "game/movement/DravonFieldOfVision.h"

#include "app/game/Game.h"
#include "core/math/HDRColor.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonFieldOfVisionCommands.h"
#include "game/movement/DravonFieldOfVisionRenderSide.h"
#include "game/movement/DravonVisionLines.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderThread.h"

#include <algorithm>
#include <new>

namespace
{
DravonFieldOfVision g_fieldOfVision;

// What one eye's command carries before its segments: the object, the eye
// and the count.
constexpr u32 kVisionEyeHeaderBytes = RenderTaskWriter::kPointerBytes + RenderTaskWriter::kVectorBytes + 4;
// The most segments one eye command takes: it must fit a task block.
constexpr u32 kVisionSegmentsPerTask =
    (RenderThread::kMaxTaskPayloadBytes - kDeferredCallHeaderBytes - kVisionEyeHeaderBytes) /
    sizeof(DravonVisionSegment);

// `dataBytes` counts only what the caller writes afterwards, since the object's address is added
// here. The caller must write exactly that many bytes, in the order the render side's Execute
// reads them: a hidden-area command asks for 4 plus a pointer's size, then writes the count and
// the pointer.
RenderTaskWriter VisionBeginCommand(DravonFieldOfVision* vision, u32 subCommand, u32 dataBytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &DravonFieldOfVisionDispatch, subCommand, RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(vision);
    return writer;
}

Vector VisionColour(const HDRColor& colour)
{
    Vector out;
    colour.ToLinearVector(out);
    return out;
}

// The dweller's eye: its position 2 higher, or its collidable child's eye.
Vector VisionEyeOf(const DravonGameEntity& dweller)
{
    const Vector& position = dweller.GetGlobalPosition();
    Vector eye(position.x, position.y, position.z + DravonFieldOfVision::kEyeHeight, 1.0f);
    if (dweller.GetCollidableChild() != nullptr)
        dweller.GetEyePosition(eye);
    return eye;
}

// The event's answer is read straight from the stack payload after sending. If no handler writes
// it, the range is the default of DravonSensesRange.
float VisionSensesRange(DravonGameEntity& dweller)
{
    DravonSensesRange range;
    dweller.SendGameEvent(DRAVON_EVENT_GETSENSESRANGE, &range, false);
    return range.SightRange;
}
} // namespace

DravonFieldOfVision& GetDravonFieldOfVision()
{
    return g_fieldOfVision;
}

DravonFieldOfVision::DravonFieldOfVision() : m_renderSide(std::make_unique<DravonFieldOfVisionRenderSide>())
{
}

// Defined here because the header only forward-declares the render side, and unique_ptr needs the
// complete type to delete it.
DravonFieldOfVision::~DravonFieldOfVision() = default;

DravonPeepSettings DravonFieldOfVision::ReadPeepSettings()
{
    const DravonMainParams& params = GetDravonMainParams();
    DravonPeepSettings peep;
    peep.Speed = params.m_peepSpeed;
    peep.StartWidth = params.m_peepStartWidth;
    peep.CompleteWidth = params.m_peepCompleteWidth;
    peep.WidthChangeTime = params.m_peepWidthChangeTime;
    peep.RangeStart = params.m_peepRangeStart;
    peep.RangeEnd = params.m_peepRangeEnd;
    return peep;
}

// The flag must be stored before SubmitVisibilityAreas, which reads it: switching off thus sends a
// count of 0, switching on sends the areas still hidden.
void DravonFieldOfVision::Enable(bool enable, bool secondFlag)
{
    ReleaseAreaMesh();
    m_enabled = enable ? 1 : 0;
    m_secondFlag = secondFlag ? 1 : 0;
    SubmitVisibilityAreas();
    VisionBeginCommand(this, kVisionCommandSetEnabled, 1).Write(m_enabled);
}

// Answers true only when the mark changes, so that Update rebuilds the hidden-area mesh once per
// newly entered area and not every frame a dweller stands there.
bool DravonFieldOfVision::MarkSeen(DravonScene& scene, const Vector& point)
{
    FloorArea* area = scene.FindFloorAreaAt(point);
    if (area == nullptr || area->Seen)
        return false;
    area->Seen = true;
    return true;
}

void DravonFieldOfVision::Update()
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    const DravonMainParams& params = GetDravonMainParams();
    // The vision needs its own flag and at least one of the two configuration switches. Without
    // them the marks are still kept up, so that areas visited meanwhile are left out when the
    // hidden areas are next sent.
    if (m_enabled == 0 || !(params.m_drawFieldOfVision || params.m_drawFieldOfVisionInShelter))
    {
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            if (const DravonGameEntity* dweller = scene->GetDweller(i))
            {
                const Vector& position = dweller->GetGlobalPosition();
                MarkSeen(*scene, Vector(position.x, position.y, position.z + kEyeHeight, 1.0f));
            }
        }
        return;
    }

    VisionBeginCommand(this, kVisionCommandBeginFrame, 0);
    const GameTimer& timer = GetGame().GetGameplayTimer();
    const DravonPeepSettings peep = ReadPeepSettings();
    // Once a frame, however many eyes look through the gap.
    DynarraySafe<OccluderRect>& dynamic = scene->GetDynamicOccluders();
    for (OccluderRect& rect : dynamic)
    {
        // A StateKey of 0 leaves the counter alone. The timers run before the first region is
        // computed, so every eye of the frame sees the same gap width.
        if (rect.StateKey != 0)
            rect.Counter = DravonAdvancePeepTimer(peep, rect.Counter, timer.GetElapsedGameTime());
    }
    const float gameSeconds = Time::ToSeconds(timer.GetGameTime());

    bool seenChanged = false;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller == nullptr)
            continue;
        const Vector eye = VisionEyeOf(*dweller);
        // Overwrites m_region, which is shared by all eyes, so PostEye has to copy the boundary
        // out before the next dweller's turn.
        DravonComputeVisionRegion(m_region, eye.x, eye.z, VisionSensesRange(*dweller),
                                  scene->GetBoxOccluders(), dynamic, peep, gameSeconds);
        PostEye(eye);
        if (MarkSeen(*scene, eye))
            seenChanged = true;
    }
    // Sent before the compose command, so the area just entered is already missing from the dark
    // quads of this frame's mask.
    if (seenChanged)
        SubmitVisibilityAreas();
    const Vector blur = VisionColour(params.m_blurColor);
    const Vector dark = VisionColour(params.m_darkColor);
    RenderTaskWriter writer =
        VisionBeginCommand(this, kVisionCommandCompose, 2 * RenderTaskWriter::kVectorBytes);
    writer.Write(blur);
    writer.Write(dark);
}

// A long boundary becomes several commands with the same eye, each a complete fan of its own. If a
// task took 100 segments, 250 would go as 100, 100 and 50. The loop tests at its end, so an empty
// boundary still sends one command with count 0, which lets the render side draw the remover
// boxes.
void DravonFieldOfVision::PostEye(const Vector& eye)
{
    const DynarraySafe<DravonVisionSegment>& boundary = m_region.GetBoundary();
    const u32 total = static_cast<u32>(boundary.Size());
    u32 first = 0;
    do
    {
        const u32 count = std::min(kVisionSegmentsPerTask, total - first);
        RenderTaskWriter writer =
            VisionBeginCommand(this, kVisionCommandDrawEye,
                               RenderTaskWriter::kVectorBytes + 4 + count * sizeof(DravonVisionSegment));
        writer.Write(eye);
        writer.Write(count);
        // An empty boundary has no element 0 to take the address of.
        if (count > 0)
            writer.Write(&boundary[static_cast<i32>(first)], count * sizeof(DravonVisionSegment));
        first += count;
    } while (first < total);
}

// Counts the hidden areas first and fills the array in a second walk. Both walks must use the same
// test of Seen and Lit, or the count would not match the quads written.
void DravonFieldOfVision::SubmitVisibilityAreas()
{
    DravonScene* scene = GetRunningDravonScene();
    DravonHiddenAreaQuad* quads = nullptr;
    u32 count = 0;
    // The array goes to the render thread, which frees it: without one the
    // task would be dropped with the array in it.
    if (m_enabled != 0 && scene != nullptr && RenderTaskStream::HasThread())
    {
        const DynarraySafe<FloorArea>& areas = scene->GetFloorAreas();
        for (const FloorArea& area : areas)
        {
            if (!area.Seen && !area.Lit)
                ++count;
        }
        if (count > 0)
            quads = new (std::nothrow) DravonHiddenAreaQuad[count];
        // A failed allocation is sent as no quads. With the count at 0 the filling loop below does
        // not run, so the null array is never written to.
        if (quads == nullptr)
            count = 0;
        u32 next = 0;
        for (i32 i = 0; i < areas.Size() && next < count; ++i)
        {
            const FloorArea& area = areas[i];
            if (area.Seen || area.Lit)
                continue;
            const BoundingBox4& box = area.Box;
            // The corners go round the rectangle, which the render side relies on to split it into
            // two triangles. A box from x 0 to 4 and z 0 to 3 gives (0,0), (4,0), (4,3), (0,3).
            quads[next++] = {
                {box.min.x, box.min.z, box.max.x, box.min.z, box.max.x, box.max.z, box.min.x, box.max.z}};
        }
    }
    RenderTaskWriter writer =
        VisionBeginCommand(this, kVisionCommandSetHiddenAreas, 4 + RenderTaskWriter::kPointerBytes);
    // Posted even when the count is 0, because that is what makes the render side drop its old
    // mesh.
    writer.Write(count);
    writer.WritePointer(quads);
}

void DravonFieldOfVision::AddRemoverBox(const BoundingBox4& box, const Matrix& matrix)
{
    RenderTaskWriter writer =
        VisionBeginCommand(this, kVisionCommandAddRemover, sizeof(BoundingBox4) + sizeof(Matrix));
    writer.Write(box);
    writer.Write(matrix);
}

void DravonFieldOfVision::ClearRemoverBoxes()
{
    VisionBeginCommand(this, kVisionCommandClearRemovers, 0);
}

void DravonFieldOfVision::InitRenderResources()
{
    VisionBeginCommand(this, kVisionCommandInitResources, 0);
}

void DravonFieldOfVision::ReleaseRenderResources()
{
    VisionBeginCommand(this, kVisionCommandReleaseResources, 0);
}

void DravonFieldOfVision::ReleaseAreaMesh()
{
    VisionBeginCommand(this, kVisionCommandReleaseAreaMesh, 0);
}

// The previous test is handed back so that a caller can restore it when done.
DravonSightLineTest* DravonFieldOfVision::SetLineTest(DravonSightLineTest* test)
{
    DravonSightLineTest* previous = m_lineTest;
    m_lineTest = test;
    return previous;
}

// Without a scene the answer is clear, and `peep` and `hit` are left untouched.
bool DravonFieldOfVision::SceneSightLineTest(const Vector& from, const Vector& to, bool* peep, Vector* hit)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return true;
    return DravonTestSightLine(scene->GetBoxOccluders(), scene->GetDynamicOccluders(), from, to, peep, hit);
}

// Goes straight to the scene's fall occluders: a replacement set with SetLineTest has no effect
// here.
bool DravonFieldOfVision::IsClearOfFallOccluders(const Vector& from, const Vector& to, Vector* hit) const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return true;
    return DravonTestFallLine(scene->GetFallOccluders(), from, to, hit);
}
