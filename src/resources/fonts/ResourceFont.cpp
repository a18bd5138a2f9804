/*
 * Stores a font's atlas pages and glyph records, decides what each character shows as, and turns
 * the pages into textures. Pages collect through AppendPage until CreateTextures passes their
 * buffers to render jobs; the heights stay behind, and a glyph's page number indexes both heights
 * and textures. ShowCharacter builds on FindDrawableGlyph, so its answers depend on the textures
 * being there. Register runs the whole sequence for a language pack's font before offering it to
 * the pool.
 */
#include "resources/fonts/ResourceFont.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "rendercore/RenderCore.h"
#include "rendercore/TextureJobs.h"
#include "resources/ResourceManager.h"

ResourceFont::ResourceFont(const char* name) : Resource(name)
{
    const char* own = GetName();
    // Only A to Z change; other bytes are copied as they are. The array starts zeroed and has one
    // element more than the limit, so a cut name is still terminated.
    for (u32 i = 0; own != nullptr && own[i] != '\0' && i < kMaxLowerCaseName; ++i)
    {
        const char c = own[i];
        m_lowerCaseName[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

ResourceFont::~ResourceFont()
{
    FreePages();
    ReleaseTextures();
}

void ResourceFont::SetMetrics(u32 baseSize, u32 lineHeight, u16 reductionFactor)
{
    m_baseSize = baseSize;
    m_lineHeight = lineHeight;
    m_reductionFactor = reductionFactor;
}

bool ResourceFont::AppendPage(u8* pixels, u32 height)
{
    if (m_pages.Add(pixels) < 0)
    {
        MemFree(pixels);
        return false;
    }
    if (m_pageHeights.Add(height) < 0)
    {
        MemFree(pixels);
        // Keeps pages and heights paired by index, and keeps FreePages from freeing the same
        // buffer again.
        m_pages.RemoveAt(m_pages.Size() - 1);
        return false;
    }
    return true;
}

const FontGlyph* ResourceFont::FindGlyph(u32 codePoint) const
{
    i32 low = 0;
    i32 high = m_glyphs.Size();
    // Finds the first glyph not below the code point, which relies on ascending order. With codes
    // 32, 65, 72 and 65 wanted, high drops to 1, then low rises to 1, and index 1 matches.
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (m_glyphs[middle].CharCode < codePoint)
            low = middle + 1;
        else
            high = middle;
    }
    return low < m_glyphs.Size() && m_glyphs[low].CharCode == codePoint ? &m_glyphs[low] : nullptr;
}

const FontGlyph* ResourceFont::FindDrawableGlyph(const FontTextCharacter& character) const
{
    if (!character.Valid)
        return nullptr;
    const FontGlyph* glyph = FindGlyph(character.CodePoint);
    if (glyph == nullptr)
        return nullptr;
    // Before CreateTextures has run there are no textures, so every glyph is turned down here.
    const i32 page = glyph->Page;
    if (page >= m_textures.Size() || m_textures[page] == nullptr || page >= m_pageHeights.Size() ||
        m_pageHeights[page] == 0)
        return nullptr;
    return glyph;
}

FontShownCharacter ResourceFont::ShowCharacter(const FontTextCharacter& character) const
{
    FontShownCharacter shown;
    const FontGlyph* glyph = FindDrawableGlyph(character);
    // Has to precede the replacement lookup, or a line feed (0x0A) the font lacks would show as
    // the replacement glyph.
    if (glyph == nullptr && character.Valid && character.CodePoint < 0x20)
        return shown;
    if (glyph == nullptr)
        glyph = FindDrawableGlyph(FontTextCharacter{kReplacementCharacter, 1, true});
    if (glyph != nullptr)
    {
        shown.Glyph = glyph;
        shown.Advance = glyph->Advance;
        shown.CellWidth = glyph->TexRight - glyph->TexLeft;
        return shown;
    }
    const FontMissingBox box = GetMissingBox();
    shown.MissingBox = true;
    shown.Advance = box.Advance;
    shown.CellWidth = box.Right;
    return shown;
}

FontMissingBox ResourceFont::GetMissingBox() const
{
    const float em = static_cast<float>(m_baseSize);
    FontMissingBox box;
    // Rounds half the base size to a whole pixel: 45 gives 23, and 48 gives 24 with edges at 3.6
    // and 20.4.
    box.Advance = static_cast<float>(static_cast<u32>(em * 0.5f + 0.5f));
    box.Left = box.Advance * 0.15f;
    box.Right = box.Advance * 0.85f;
    box.Stroke = em * 0.05f;
    // As tall as a capital: the ink of "H" (one texel inside its cell's
    // margin on either side), else most of the line.
    const FontGlyph* capital = FindGlyph('H');
    // A cell of 2 texels or less would leave no height once both margins are taken off.
    if (capital != nullptr && capital->TexBottom - capital->TexTop > 2.0f)
    {
        // For a BearingY of -10 and a cell 36 high, the top is 11 and the bottom 45.
        box.Top = 1.0f - capital->BearingY;
        box.Bottom = box.Top + capital->TexBottom - capital->TexTop - 2.0f;
        return box;
    }
    const float line = static_cast<float>(m_lineHeight > 0 ? m_lineHeight : m_baseSize);
    box.Top = line * 0.2f;
    box.Bottom = line * 0.9f;
    return box;
}

// Every page's job is posted first and then waited for in page order, so
// the render thread makes the pages one after another while this thread
// goes on; the buffers belong to the jobs from the moment they are made.
void ResourceFont::CreateTextures(bool postAsRenderTask)
{
    // Also resets the data size, so the sum below counts just the new pages.
    ReleaseTextures();
    Dynarray<VornexRendererTextureCreationJob*> jobs;
    jobs.SetCapacity(m_pages.Size());
    for (i32 page = 0; page < m_pages.Size(); ++page)
    {
        const u32 height = page < m_pageHeights.Size() ? m_pageHeights[page] : 0;
        const u32 bytes = height * kPageWidth;
        SetDataSize(GetDataSize() + bytes);
        auto* job =
            new VornexRendererTextureCreationJob(postAsRenderTask, kPageWidth, height, 1, kTextureFormatA8,
                                                 kTextureJobFlagSrgb, m_pages[page], bytes, true, nullptr);
        if (job == nullptr)
        {
            MemFree(m_pages[page]);
            continue;
        }
        job->SetName(GetName());
        job->Post(false);
        RenderCore::FlushTasks(false);
        if (jobs.Add(job) < 0)
            delete job;
    }
    // Empties the list without freeing, since the jobs own the buffers now.
    m_pages.Clear();
    for (VornexRendererTextureCreationJob* job : jobs)
    {
        // A null result is stored as well, so that later textures keep their place.
        m_textures.Add(job->PostAndWait());
        delete job;
    }
}

void ResourceFont::ReleaseTextures()
{
    for (RenderingTexture* texture : m_textures)
    {
        if (texture != nullptr)
            PostTextureDeletion(texture);
    }
    m_textures.Clear();
    SetDataSize(0);
}

void ResourceFont::Clear()
{
    FreePages();
    ReleaseTextures();
    m_lineHeight = 0;
}

void ResourceFont::ClearContent()
{
    Clear();
    // AppendPage adds heights at the end, so old ones left here would be taken for those of the
    // new pages.
    m_pageHeights.Clear();
    m_glyphs.Clear();
}

void ResourceFont::FreePages()
{
    for (u8* pixels : m_pages)
        MemFree(pixels);
    // Emptying the list lets the destructor run this again after Clear without a second free.
    m_pages.Clear();
}

bool ResourceLanguagePackFont::Register()
{
    // Once registered, another pass would find the page list empty and release the textures in
    // use.
    if (m_registered)
        return true;
    CreateTextures(true);
    SetMadeLoaded(1);
    m_registered = ResourceManager::Get().RegisterResource(this);
    if (!m_registered)
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Font %s could not join the font pool: the name is taken",
                                       GetName() != nullptr ? GetName() : "");
    return m_registered;
}
