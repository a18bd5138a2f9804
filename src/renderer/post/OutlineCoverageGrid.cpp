// The outline coverage grid: outlined boxes projected onto 40 x 24 screen
// cells, the covered cells turned into quads per outline class and uploaded
// into one of two index buffers over a static grid of points.
#include "renderer/post/OutlineCoverageGrid.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/states/DeviceBuffers.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/SceneLists.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Finds which screen cells the outlined objects may touch and turns them into indexed quads, so
// that an outline class can be drawn over its own cells alone. Build clears the last frame's
// cells, marks the projected bounds of the matching entries, then merges the marked cells into
// quads and uploads their indices. The marking reads m_view, which must therefore describe the
// current frame before Build runs. Cell rows and columns and the points made by
// CreateDeviceObjects share one layout, so a change to the grid's size affects both.
constexpr float kLargest = 3.4028235e38f;
// The smallest normal float: a corner whose w is not above it lies on or
// behind the camera plane.
constexpr float kSmallestNormal = 1.1754944e-38f;
constexpr float kMarginPixels = 3.0f;
constexpr u32 kGridPointStride = OutlineCoverageGrid::kColumns + 1;
constexpr u32 kIndicesPerQuad = 6;

// -1..1; a value that is not a number counts as -1 (it covers nothing).
float ClampToClip(float value)
{
    if (value > 1.0f)
        return 1.0f;
    return value >= -1.0f ? value : -1.0f;
}

u32 ClassMask(u32 outlineClass)
{
    // Class 0 accepts a cell marked with any of the eight bits, while class n accepts bit n alone:
    // class 3 tests 0x08. Bit 0 therefore shows up in class 0 only.
    return outlineClass == 0 ? 0xFFu : (1u << outlineClass);
}
} // namespace

OutlineGridView OutlineGridView::FromRenderer(VornexRenderer& renderer)
{
    OutlineGridView view;
    view.viewProjection = renderer.GetRenderCamera().GetViewProjection();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    device.GetTargetSize(RenderingDeviceBase::kTargetRenderSize, view.renderWidth, view.renderHeight);
    view.simplified = device.UsesSimplifiedPipeline();
    view.marginOffset = g_projectConfig.m_mobileOutlineMarginOffset;
    return view;
}

void OutlineCoverageGrid::Reset()
{
    // The index list and the class starts are left alone; with the quad counts at zero there is
    // nothing to draw from them.
    m_presentBits = 0;
    std::memset(m_cells, 0, sizeof(m_cells));
    for (u32& count : m_quadCounts)
        count = 0;
}

void OutlineCoverageGrid::Build(u32 mask, u32 count, const SceneContextEntry* entries)
{
    Reset();
    if (mask == 0)
        return;
    for (u32 i = 0; entries != nullptr && i < count; ++i)
    {
        const RenderingContextBase* context = entries[i].context;
        if (context == nullptr)
            continue;
        const u32 bits = context->GetDrawMask();
        // One shared bit is enough to take the entry, but its full draw mask is passed on, so its
        // cells can also carry class bits that are not in `mask`.
        if ((bits & mask) != 0)
            _MarkBounds(context->GetLocalBounds(), context->GetWorldMatrix(), bits);
    }
    _BuildIndices();
}

void OutlineCoverageGrid::_MarkBounds(const BoundingBox4& box, const Matrix& world, u32 bits)
{
    Vector margin(0.0f, 0.0f, 0.0f, 0.0f);
    // A zero target size would make the divisions below infinite, so the margin then stays zero.
    if (!m_view.simplified && m_view.renderWidth != 0 && m_view.renderHeight != 0)
    {
        const float w = static_cast<float>(m_view.renderWidth);
        const float h = static_cast<float>(m_view.renderHeight);
        margin = Vector(-kMarginPixels / w, -kMarginPixels / h, kMarginPixels / w, kMarginPixels / h);
    }

    Matrix placement;
    // The world matrix applies first and the view-projection second, which takes the box's local
    // corners straight to clip space.
    placement.Mul(m_view.viewProjection, world);

    BoundingBox4 rectangle = BoundingBox4::INVALID;
    for (u32 corner = 0; corner < 8; ++corner)
    {
        Vector local;
        box.GetVertex(local, corner);
        Vector clip;
        Vector::TransformPlane(clip, placement, local);
        // Written as a negated comparison so that a NaN w also takes this branch. Dividing by a w
        // at or below zero would mirror the corner or give infinity.
        if (!(clip.w > kSmallestNormal))
        {
            // A wrong rectangle from a corner behind the eye would hide the
            // outline: mark the whole screen instead.
            rectangle.min = Vector(-kLargest, -kLargest, -kLargest, -kLargest);
            rectangle.max = Vector(kLargest, kLargest, kLargest, kLargest);
            break;
        }
        const float inverse = 1.0f / clip.w;
        rectangle.ExpandByPoint(Vector(clip.x * inverse, clip.y * inverse, clip.z * inverse, 1.0f));
    }
    // This widening happens after the perspective divide, so the offset is in clip units and does
    // not shrink with distance.
    rectangle.Grow(m_view.marginOffset);

    // The margin is added in clip units, where the screen spans 2: on a 1920-wide target, 3 / 1920
    // moves an edge by 1.5 pixels. Clamping comes last, so the cell numbers below cannot be
    // negative when they are cast to unsigned.
    const float x0 = ClampToClip(rectangle.min.x + margin.x);
    const float y0 = ClampToClip(rectangle.min.y + margin.y);
    const float x1 = ClampToClip(rectangle.max.x + margin.z);
    const float y1 = ClampToClip(rectangle.max.y + margin.w);

    // Maps -1..1 to 0..40, rounding outwards so that a partly covered cell counts. With x0 = -0.26
    // and x1 = 0.09 the positions are 14.8 and 21.8, giving c0 = 14 and c1 = 22, which marks
    // columns 14 to 21.
    const u32 c0 = static_cast<u32>(std::floor(x0 * 0.5f * kColumns + kColumns / 2));
    const u32 c1 = static_cast<u32>(std::ceil(x1 * 0.5f * kColumns + kColumns / 2));
    const u32 r0 = static_cast<u32>(std::floor(y0 * 0.5f * kRows + kRows / 2));
    const u32 r1 = static_cast<u32>(std::ceil(y1 * 0.5f * kRows + kRows / 2));

    const u8 cellBits = static_cast<u8>(bits & 0xFFu);
    // The end cells are exclusive. A box wholly past the right edge clamps to 40 on both sides and
    // marks nothing.
    for (u32 row = r0; row < r1 && row < kRows; ++row)
        for (u32 column = c0; column < c1 && column < kColumns; ++column)
            m_cells[row][column] |= cellBits;
    // Set even when the box marked no cell, so non-zero present bits do not promise that there are
    // quads.
    m_presentBits |= cellBits;
}

void OutlineCoverageGrid::_BuildIndices()
{
    m_indices.clear();
    // Classes are handled one after another so that the quads of each lie together in the list,
    // which the class starts below depend on. A cell can yield quads in several classes.
    for (u32 outlineClass = 0; outlineClass < kClasses; ++outlineClass)
    {
        const u32 classMask = ClassMask(outlineClass);
        if ((classMask & m_presentBits) == 0)
            continue;
        for (u32 row = 0; row < kRows; ++row)
        {
            u32 column = 0;
            while (column < kColumns)
            {
                if ((m_cells[row][column] & classMask) == 0)
                {
                    ++column;
                    continue;
                }
                // Neighbouring covered cells in a row become a single quad, which keeps the list
                // short. Runs are not merged across rows.
                const u32 first = column;
                while (column < kColumns && (m_cells[row][column] & classMask) != 0)
                    ++column;
                // The run's last cell is column - 1; its quad ends at grid
                // column `column` (40 for a run to the right edge).
                const u16 g = static_cast<u16>(row * kGridPointStride + first);
                const u16 h = static_cast<u16>(row * kGridPointStride + column);
                // Two triangles sharing the edge from h to the point below g in the grid. A run
                // over columns 14 to 21 of row 2 has g = 2 x 41 + 14 = 96 and h = 104, giving 96,
                // 104, 137 and 104, 145, 137.
                const u16 quad[kIndicesPerQuad] = {g,
                                                   h,
                                                   static_cast<u16>(g + kGridPointStride),
                                                   h,
                                                   static_cast<u16>(h + kGridPointStride),
                                                   static_cast<u16>(g + kGridPointStride)};
                // The list grows to exactly what it holds: its storage is
                // kept between builds, so it settles at the largest frame.
                if (m_indices.size() + kIndicesPerQuad > m_indices.capacity())
                    m_indices.reserve(m_indices.size() + kIndicesPerQuad);
                m_indices.insert(m_indices.end(), quad, quad + kIndicesPerQuad);
                ++m_quadCounts[outlineClass];
            }
        }
    }

    if (!m_indices.empty() && m_device != nullptr)
    {
        // Writes the buffer that GetDrawIndexBuffer is not returning, so the one used by earlier
        // draws is left untouched. The toggle flips only after a successful copy, which then makes
        // the new buffer the one to draw.
        DeviceIndexBuffer* buffer = m_indexBuffers[m_uploadToggle ? 0 : 1];
        const u32 bytes = static_cast<u32>(m_indices.size() * sizeof(u16));
        if (void* mapped = m_device->LockBuffer(buffer, 0, bytes, 0))
        {
            std::memcpy(mapped, m_indices.data(), bytes);
            m_device->UnlockBuffer(buffer);
            m_uploadToggle = !m_uploadToggle;
        }
    }

    // Starts count indices, not quads or bytes: quad counts of 3, 1 and 0 give starts of 0, 18 and
    // 24.
    m_classStarts[0] = 0;
    for (u32 outlineClass = 1; outlineClass < kClasses; ++outlineClass)
        m_classStarts[outlineClass] =
            m_classStarts[outlineClass - 1] + kIndicesPerQuad * m_quadCounts[outlineClass - 1];
}

void OutlineCoverageGrid::CreateDeviceObjects(RenderingDeviceDirectXPC& device, u32 indexBufferBytes)
{
    // Releasing first lets this be called again without leaking the previous buffers.
    ReleaseDeviceObjects();
    std::vector<float> points;
    points.reserve(kGridVertices * 3);
    for (u32 row = 0; row <= kRows; ++row)
        for (u32 column = 0; column <= kColumns; ++column)
        {
            // Spaces the 41 points of a row evenly from -1 to 1; the 20 and 12 are half the column
            // and row counts and must follow them.
            points.push_back(static_cast<float>(column) / 20.0f - 1.0f);
            points.push_back(static_cast<float>(row) / 12.0f - 1.0f);
            points.push_back(0.0f);
        }
    m_vertexBuffer = device.CreateVertexBuffer(points.data(), static_cast<u32>(points.size() * sizeof(float)),
                                               false, true);
    // Zeroed indices all name point 0, so drawing them before the first upload gives triangles of
    // no area.
    const std::vector<u8> zeros(indexBufferBytes, 0);
    for (DeviceIndexBuffer*& buffer : m_indexBuffers)
        buffer = device.CreateIndexBuffer(zeros.data(), indexBufferBytes, false, true);
    m_uploadToggle = false;
    for (u32& start : m_classStarts)
        start = 0;
    m_device = &device;
}

void OutlineCoverageGrid::ReleaseDeviceObjects()
{
    // The grid owns these three buffers. The pointers are cleared so that a second release does
    // nothing, and clearing m_device makes later builds skip the upload.
    delete m_vertexBuffer;
    m_vertexBuffer = nullptr;
    for (DeviceIndexBuffer*& buffer : m_indexBuffers)
    {
        delete buffer;
        buffer = nullptr;
    }
    m_device = nullptr;
}

DeviceIndexBuffer* OutlineCoverageGrid::GetDrawIndexBuffer() const
{
    return m_indexBuffers[m_uploadToggle ? 1 : 0];
}
