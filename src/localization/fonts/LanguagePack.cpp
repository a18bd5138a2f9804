#include "localization/fonts/LanguagePack.h"

#include "text/LocalizedStringTable.h"

LanguagePack::~LanguagePack()
{
    delete m_strings;
}

bool LanguagePack::ReadHeader(const char* path)
{
    (void)path;
    return false;
}

LanguagePack* LanguagePack::Load(const char* path, bool headerless)
{
    (void)path;
    (void)headerless;
    return nullptr;
}

LanguagePack* LanguagePack::CreateEmpty(const LanguagePack* header)
{
    auto* pack = new LanguagePack();
    if (pack == nullptr)
        return nullptr;
    pack->m_strings = new LocalizedStringTable();
    if (pack->m_strings == nullptr)
    {
        delete pack;
        return nullptr;
    }
    if (header != nullptr)
    {
        pack->m_guid = header->m_guid;
        pack->m_languageName = header->m_languageName;
    }
    return pack;
}

LanguagePackFont* LanguagePack::GetPackFont(i32 index) const
{
    (void)index;
    return nullptr;
}

ResourceFont* LanguagePack::GetFont(u32 fontId, u32 flags, float size, float* scaleX, float* scaleY,
                                    float* offsetX, float* offsetY)
{
    (void)fontId;
    (void)flags;
    (void)size;
    (void)scaleX;
    (void)scaleY;
    (void)offsetX;
    (void)offsetY;
    return nullptr;
}
