/*
 * Keeps linked GL programs in an array sorted by shader identities, so that a pair is found by
 * binary search and linked only when it has no entry. Acquire searches and, on a miss, links the
 * pair and inserts the new entry at the position the search gave. Release counts down and finds
 * the entry again by the same search, so an entry's identities must not change while it is in the
 * array. A pair that failed to link is kept like one that linked, so it is not tried again while
 * its entry lives.
 */
#include "rendercore/gl/GlProgramCache.h"

#include "core/log/GameConsole.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/states/DeviceShader.h"
#include "rendercore/states/VertexAttributeLocations.h"

#include <atomic>
#include <cstdio>
#include <new>

namespace
{
// Vertex identity decides, pixel identity only breaks a tie: (1, 9) sorts before (2, 3), and (2,
// 3) before (2, 5). Search and insertion depend on this same order.
bool ProgramKeyLess(u64 vertexA, u64 pixelA, u64 vertexB, u64 pixelB)
{
    return vertexA != vertexB ? vertexA < vertexB : pixelA < pixelB;
}

void DeleteProgramEntry(GlProgramCache::Entry* entry)
{
    // Program 0 stands for a failed link, which left no GL object behind.
    if (entry->program != 0)
        glDeleteProgram(entry->program);
    delete entry;
}
} // namespace

GlProgramCache::~GlProgramCache()
{
    // Deletes GL programs if entries remain, so the context must still be current here.
    Clear();
}

u32 GlProgramCache::Link(const DeviceShader& vertexShader, const DeviceShader& pixelShader)
{
    if (vertexShader.GetGlShader() == 0 || pixelShader.GetGlShader() == 0)
    {
        GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer,
                                  "Shader program not linked: a shader of the pair did not compile");
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader.GetGlShader());
    glAttachShader(program, pixelShader.GetGlShader());
    // Inputs declared without a location get the device's location of
    // their name, so that one vertex layout serves every program.
    for (u32 location = 0; location < vertexattributes::kLocationCount; ++location)
        glBindAttribLocation(program, location, vertexattributes::kLocationNames[location]);
    // Attribute locations take effect only at a link, so they have to be bound before this call.
    glLinkProgram(program);
    // Detached, the shaders are freed with their objects; the program keeps
    // its code.
    glDetachShader(program, vertexShader.GetGlShader());
    glDetachShader(program, pixelShader.GetGlShader());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof(message), nullptr, message);
        GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer, "Shader program link failed: %s", message);
        glDeleteProgram(program);
        return 0;
    }

    // A block the linked program does not use has no index, and binding GL_INVALID_INDEX would
    // raise a GL error.
    const GLuint vertexBlock = glGetUniformBlockIndex(program, "VertexRegisters");
    if (vertexBlock != GL_INVALID_INDEX)
        glUniformBlockBinding(program, vertexBlock, kVertexRegisterBinding);
    const GLuint pixelBlock = glGetUniformBlockIndex(program, "PixelRegisters");
    if (pixelBlock != GL_INVALID_INDEX)
        glUniformBlockBinding(program, pixelBlock, kPixelRegisterBinding);

    // Sampler uniforms are program state set through the current program;
    // the caller's current program is put back.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    for (u32 unit = 0; unit < kSamplerUnits; ++unit)
    {
        // The longest name, "s15", takes four bytes with its terminator.
        char name[8];
        std::snprintf(name, sizeof(name), "s%u", unit);
        const GLint location = glGetUniformLocation(program, name);
        if (location >= 0)
            glUniform1i(location, static_cast<GLint>(unit));
    }
    glUseProgram(static_cast<GLuint>(previous));
    return program;
}

i32 GlProgramCache::LowerBound(u64 vertex, u64 pixel) const
{
    // Entries before `low` sort below the key, entries from `high` on do not. With three entries
    // of which two are below the key, middle 1 moves low to 2, middle 2 moves high to 2, and the
    // answer is 2. A key above every entry gives Size(), so callers check the range before
    // indexing.
    i32 low = 0;
    i32 high = m_entries.Size();
    while (low < high)
    {
        const i32 middle = (low + high) / 2;
        const Entry* entry = m_entries[middle];
        if (ProgramKeyLess(entry->vertexIdentity, entry->pixelIdentity, vertex, pixel))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

GlProgramCache::Entry* GlProgramCache::Acquire(const DeviceShader* vertexShader,
                                               const DeviceShader* pixelShader)
{
    if (vertexShader == nullptr || pixelShader == nullptr)
        return nullptr;
    const u64 vertex = vertexShader->GetIdentity();
    const u64 pixel = pixelShader->GetIdentity();
    const i32 position = LowerBound(vertex, pixel);
    // The search only gives the first entry not below the key, so both identities are compared
    // before it counts as a hit.
    if (position < m_entries.Size() && m_entries[position]->vertexIdentity == vertex &&
        m_entries[position]->pixelIdentity == pixel)
    {
        ++m_entries[position]->references;
        return m_entries[position];
    }
    Entry* entry = new (std::nothrow) Entry;
    if (entry == nullptr)
        return nullptr;
    entry->vertexIdentity = vertex;
    entry->pixelIdentity = pixel;
    entry->program = Link(*vertexShader, *pixelShader);
    entry->references = 1;
    // One counter serves every cache in the process. It starts at 1, so the field's default of 0
    // is never handed out; relaxed order is enough because only uniqueness matters.
    static std::atomic<u64> nextIdentity{1};
    entry->identity = nextIdentity.fetch_add(1, std::memory_order_relaxed);
    if (m_entries.InsertAt(entry, position) < 0)
    {
        // Without a place in the array no later search could find the entry, so it goes at once,
        // together with its program.
        DeleteProgramEntry(entry);
        return nullptr;
    }
    return entry;
}

bool GlProgramCache::IsEntryOf(const Entry* entry, const DeviceShader* vertexShader,
                               const DeviceShader* pixelShader)
{
    if (vertexShader == nullptr || pixelShader == nullptr)
        return entry == nullptr;
    return entry != nullptr && entry->vertexIdentity == vertexShader->GetIdentity() &&
           entry->pixelIdentity == pixelShader->GetIdentity();
}

void GlProgramCache::Release(Entry* entry)
{
    // Null and a count already at 0 stop before the decrement, which would wrap the unsigned
    // count. A count of 2 drops to 1 and returns; a count of 1 drops to 0 and goes on to delete.
    if (entry == nullptr || entry->references == 0 || --entry->references != 0)
        return;
    const i32 position = LowerBound(entry->vertexIdentity, entry->pixelIdentity);
    // The entry leaves the array before it is deleted, so later searches never read a freed one.
    if (position < m_entries.Size() && m_entries[position] == entry)
        m_entries.RemoveAt(position);
    DeleteProgramEntry(entry);
}

void GlProgramCache::Clear()
{
    for (Entry* entry : m_entries)
        DeleteProgramEntry(entry);
    m_entries.Free();
}
